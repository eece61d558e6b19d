// Saving killed at random moments, over and over: the file always reads back whole, as a state some
// save wrote and never older than the last one read, and killed writers' temporary files do not pile up.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// State n: the counter and a payload made from it, long enough that a save takes a while.
std::string payload(int n) {
    return std::string(16 * 1024, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

// The child: saves state after state, `saves` of them or until it is killed (or, should the test
// stall, for a few seconds).
[[noreturn]] void keep_saving(const fs::path& file, int saves) {
    try {
        PrefsStore prefs(file);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const int last_saved = prefs.get_int("n");
        for (int i = 1; i <= saves; ++i) {
            if (std::chrono::steady_clock::now() > until) ::_exit(1);
            prefs.set_int("n", last_saved + i);
            prefs.set_string("payload", payload(last_saved + i));
            prefs.save();
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

TEST(PrefsStoreKill, AWriterKilledAtAnyMomentLeavesTheOldStateOrTheNew) {
    const fs::path dir = fs::temp_directory_path() / ("heli_prefs_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";

    // Kills spread over the time a writer takes to start and save twice, however long that is on
    // this machine.
    std::chrono::steady_clock::duration two_saves{};
    for (int run = 0; run < 2; ++run) {  // the second, as the first also makes the file
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) keep_saving(file, 2);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        two_saves = std::chrono::steady_clock::now() - start;
    }
    fs::remove(file);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::chrono::steady_clock::duration::rep> delay(0, two_saves.count());
    int last = 0;
    // On a busy machine many kills come before a save ends; go on until enough have ended.
    for (int kill = 0; kill < 200 || (last <= 20 && kill < 1000); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) keep_saving(file, INT_MAX);
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << status;

        LogCapture log;
        const PrefsStore prefs(file);
        ASSERT_EQ(log.lines().size(), 0u) << log.text();
        ASSERT_TRUE(prefs.file().has_value());
        const int n = prefs.get_int("n");
        ASSERT_EQ(prefs.get_string("payload"), n == 0 ? std::string() : payload(n));
        ASSERT_GE(n, last) << "a saved state was lost";
        last = n;
        // The reader holds the lock now, so it has cleared what killed writers left.
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            ASSERT_TRUE(name == "prefs.json" || name == "prefs.json.lock") << name;
        }
    }
    EXPECT_GT(last, 20) << "too few saves finished for the kills to mean much";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
