/*
 * Checks the preference store from typed values in memory to the JSON file and back. The first
 * tests use stores without a file; the PrefsStoreTest ones each get an empty directory and compare
 * what the store reports, what it logs and what is on disk. Much depends on lifetimes: a store on
 * a file holds its lock while it lives, so inner blocks and reassignment decide which store may
 * write. LogCapture objects are placed just before the calls whose messages are counted, and most
 * counts are exact, so an extra message fails a test as well as a missing one.
 */
#include "engine/prefs/prefs_store.h"

#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary, so the bytes come back unchanged. A file that is not there reads as an empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so a
// store opened on the next line sees the whole text.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Read straight from the file: a second store would find the writer's lock taken.
int saved_int(const fs::path& path, const char* key) {
    // A key that is not there gives 0, but a missing file or a missing "int" section throws, so a
    // save that wrote nothing cannot pass for a stored 0.
    return nlohmann::json::parse(read_file(path))["int"].value(key, 0);
}

// The exact bit pattern of a float; == would call -0.0f and 0.0f equal and miss a lost sign.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

class PrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time, in this or another
        // process, out of each other's files.
        dir_ = fs::temp_directory_path() / ("heli_prefs_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was cut short may have left a directory of this
        // name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
    }
    // Runs after the test body has returned, when the stores local to it are already destroyed.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path with_suffix(const char* suffix) const { return with_suffix(file_, suffix); }
    // Adds to the whole name, giving "prefs.json.tmp"; replacing the extension would give
    // "prefs.tmp".
    static fs::path with_suffix(const fs::path& path, const char* suffix) {
        return fs::path(path.string() + suffix);
    }

    fs::path dir_;
    fs::path file_;
};

TEST(PrefsStore, AbsentKeysReadAsDefaults) {
    PrefsStore prefs;
    EXPECT_EQ(prefs.get_int("lives"), 0);
    EXPECT_EQ(prefs.get_float("volume"), 0.0f);
    EXPECT_EQ(prefs.get_string("pilot"), "");
    EXPECT_FALSE(prefs.has_key("lives"));
    EXPECT_FALSE(prefs.dirty());
    EXPECT_FALSE(prefs.file().has_value());
}

TEST(PrefsStore, OneTypePerKeyAndKeysAreCaseSensitive) {
    PrefsStore prefs;
    prefs.set_int("level", 5);
    prefs.set_string("level", "five");
    // Setting the key as a string dropped its int, so the int getter falls back to its default
    // instead of returning the old 5.
    EXPECT_EQ(prefs.get_int("level"), 0);
    EXPECT_EQ(prefs.get_string("level"), "five");
    prefs.set_float("level", 2.5f);
    EXPECT_EQ(prefs.get_string("level"), "");
    EXPECT_EQ(prefs.get_float("level"), 2.5f);
    EXPECT_TRUE(prefs.has_key("level"));

    prefs.set_int("Lives", 3);
    EXPECT_EQ(prefs.get_int("lives"), 0);
    EXPECT_FALSE(prefs.has_key("lives"));
}

TEST(PrefsStore, OnlyAChangedValueMarksDirty) {
    PrefsStore prefs;
    prefs.set_int("a", 1);
    prefs.set_float("f", 0.5f);
    prefs.set_string("s", "x");
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(prefs.save());  // memory only: nothing to write, but clean afterwards
    EXPECT_FALSE(prefs.dirty());
    // The same values again, as the menus store their choices every frame.
    prefs.set_int("a", 1);
    prefs.set_float("f", 0.5f);
    prefs.set_string("s", "x");
    EXPECT_FALSE(prefs.dirty());

    struct Change {
        const char* what;
        std::function<void(PrefsStore&)> write;
    };
    // Changes that a plain comparison of values could miss: 1 and 1.0f are equal but of different
    // types, and a new key set to 0 reads as it did when absent, though has_key now differs.
    const Change changes[] = {
        {"a new value", [](PrefsStore& p) { p.set_int("a", 2); }},
        {"another type with an equal number", [](PrefsStore& p) { p.set_float("a", 1.0f); }},
        {"a new float", [](PrefsStore& p) { p.set_float("f", 0.25f); }},
        {"a new string", [](PrefsStore& p) { p.set_string("s", "y"); }},
        {"a new key holding a default", [](PrefsStore& p) { p.set_int("new", 0); }},
    };
    for (const Change& c : changes) {
        // A new store for each change, as one left dirty by an earlier case would hide a change
        // that was not noticed.
        PrefsStore fresh;
        fresh.set_int("a", 1);
        fresh.set_float("f", 0.5f);
        fresh.set_string("s", "x");
        // Leaves the store clean, so only c.write can make it dirty.
        ASSERT_TRUE(fresh.save());
        c.write(fresh);
        EXPECT_TRUE(fresh.dirty()) << c.what;
    }
}

TEST(PrefsStore, NonFiniteFloatsAreRefused) {
    LogCapture log;
    PrefsStore prefs;
    prefs.set_float("speed", 1.0f);
    prefs.set_float("speed", std::numeric_limits<float>::quiet_NaN());
    prefs.set_float("range", std::numeric_limits<float>::infinity());
    // A refused value leaves the key as it was: "speed" keeps its 1.0 and "range" is never made.
    // JSON has no number for either refused value.
    EXPECT_EQ(prefs.get_float("speed"), 1.0f);
    EXPECT_FALSE(prefs.has_key("range"));
    EXPECT_EQ(log.warnings(), 2u) << log.text();
}

TEST(PrefsStore, DefaultPathFollowsTheEnvironment) {
    // Copies the value, since a later setenv may overwrite what getenv points to. An unset
    // variable gives nullopt, so that it is not put back as an empty one.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");

    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::setenv("HOME", "/home/pilot", 1);
    EXPECT_EQ(PrefsStore::default_path(), fs::path("/data/heli/prefs.json"));
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty XDG_DATA_HOME counts as unset, so the path falls back to HOME; with neither, it is
    // in the working directory.
    EXPECT_EQ(PrefsStore::default_path(), fs::path("/home/pilot/.local/share/heli/prefs.json"));
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(PrefsStore::default_path(), fs::path("./heli-prefs.json"));

    // The environment belongs to the whole process, so later tests would see the changes. The
    // checks above are EXPECT, not ASSERT, so that a failure still gets here.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST_F(PrefsStoreTest, MissingFileIsAnEmptyStoreAndIsNotCreatedUntilSaved) {
    LogCapture log;
    PrefsStore prefs(file_);
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
    EXPECT_FALSE(prefs.has_key("x"));
    ASSERT_TRUE(prefs.file().has_value());
    EXPECT_EQ(*prefs.file(), file_);
    // With nothing changed, a flush succeeds without writing, so merely starting up makes no file.
    EXPECT_TRUE(prefs.flush_if_dirty());
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PrefsStoreTest, SaveAndReloadRoundTrip) {
    // Values that a careless text form would change: the sign of -0.0f, thirds that need every
    // digit, both ends of the normal range, and 1e-45f, which is subnormal.
    const float floats[] = {0.1f, -0.0f, 1.0f / 3.0f, FLT_MIN, FLT_MAX, -FLT_MAX, 1e-45f, 123456.789f};
    {
        // The block ends this store and so frees the file's lock; otherwise the reload below would
        // log that the file is in use.
        PrefsStore prefs(file_);
        prefs.set_int("lives", 3);
        prefs.set_int("min", INT_MIN);
        prefs.set_int("max", INT_MAX);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            prefs.set_float("f" + std::to_string(i), floats[i]);
        // Keys and values outside ASCII, and characters that JSON must escape. The dotted key
        // further down has to stay one plain key and not be taken as a path.
        prefs.set_string("h\xc3\xb6he \xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x9a\x81 \"quoted\"\n\\");
        prefs.set_string("empty", "");
        prefs.set_string("dotted.key[0]", "x");
        LogCapture log;
        EXPECT_TRUE(prefs.flush_if_dirty());
        EXPECT_FALSE(prefs.dirty());
        EXPECT_EQ(log.lines().size(), 0u) << log.text();
    }
    EXPECT_FALSE(fs::exists(with_suffix(".tmp")));

    // The file is the documented shape, readable by any JSON reader.
    const auto json = nlohmann::json::parse(read_file(file_));
    EXPECT_EQ(json["int"]["lives"], 3);
    EXPECT_EQ(json["string"]["empty"], "");
    EXPECT_TRUE(json["float"]["f0"].is_number_float());

    LogCapture log;
    const PrefsStore prefs(file_);
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
    // Loading fills in values without counting as a change, so a start followed by a flush does
    // not rewrite the file.
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(prefs.get_int("lives"), 3);
    EXPECT_EQ(prefs.get_int("min"), INT_MIN);
    EXPECT_EQ(prefs.get_int("max"), INT_MAX);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(bits(prefs.get_float("f" + std::to_string(i))), bits(floats[i])) << floats[i];
    EXPECT_EQ(prefs.get_string("h\xc3\xb6he \xe6\x97\xa5\xe6\x9c\xac"), "\xf0\x9f\x9a\x81 \"quoted\"\n\\");
    // Its value would read as "" even if it had been lost; only has_key tells the two apart.
    EXPECT_TRUE(prefs.has_key("empty"));
    EXPECT_EQ(prefs.get_string("dotted.key[0]"), "x");
}

TEST_F(PrefsStoreTest, SaveReplacesALeftoverTemporaryAndCreatesParentDirectories) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.json";
    write_file(dir_ / "prefs.json.tmp", "{\"int\": {\"stale");  // as left by a crash mid-write
    // The first path has the leftover beside it, the second needs two directories made; neither
    // may end with a temporary file.
    for (const fs::path& path : {file_, nested}) {
        PrefsStore prefs(path);
        prefs.set_int("score", 1200);
        ASSERT_TRUE(prefs.save()) << path;
        EXPECT_FALSE(fs::exists(fs::path(path.string() + ".tmp"))) << path;
        EXPECT_EQ(saved_int(path, "score"), 1200) << path;
    }
}

TEST_F(PrefsStoreTest, CorruptFilesAreMovedAsideReportedOnceAndReplacedOnSave) {
    // Each reason is a piece of the message expected in the log. Where it begins with numbers they
    // are line and column: 1:16 is the comma before the closing brace, and 2:13 is the opening
    // quote of the second "a". The two limits are one step outside the range of a 32-bit int.
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"syntax error", "{\"int\": {\"a\": 1,}}", ":1:16: $.int: trailing comma"},
        {"empty file", "", "empty input"},
        {"not an object", "[1, 2]", "expected an object"},
        {"section not an object", "{\"int\": [1]}", "$.int: section \"int\" must be an object"},
        {"unknown section", "{\"bool\": {}}", "unknown section \"bool\""},
        {"string in the int section", "{\"int\": {\"a\": \"1\"}}", "$.int.a: expected an integer"},
        {"fraction in the int section", "{\"int\": {\"a\": 1.5}}", "expected an integer, found 1.5"},
        {"int above 32 bits", "{\"int\": {\"a\": 2147483648}}", "out of the 32-bit range"},
        {"int below 32 bits", "{\"int\": {\"a\": -2147483649}}", "out of the 32-bit range"},
        {"huge unsigned int", "{\"int\": {\"a\": 18446744073709551615}}", "out of the 32-bit range"},
        {"string in the float section", "{\"float\": {\"a\": \"x\"}}", "expected a number"},
        {"float out of range", "{\"float\": {\"a\": 1e300}}", "out of float range"},
        {"number in the string section", "{\"string\": {\"a\": 1}}", "expected a string"},
        {"key in two sections", "{\"int\": {\"a\": 1},\n \"string\": {\"a\": \"x\"}}",
         ":2:13: $.string.a: key \"a\" appears in both the \"int\" and the \"string\" sections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the previous case's copy still there, this one would be moved to another name, as
        // the next test shows.
        fs::remove(with_suffix(".corrupt"));
        write_file(file_, c.text);

        LogCapture log;
        PrefsStore prefs(file_);
        // One message carries the path, the reason and the new name, so the checks below all look
        // at the same line.
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_EQ(log.count(file_.string() + " is corrupt", LogLevel::error), 1u) << log.text();
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
        EXPECT_TRUE(log.contains("moved it to " + with_suffix(".corrupt").string())) << log.text();

        EXPECT_FALSE(prefs.has_key("a"));
        EXPECT_FALSE(fs::exists(file_));
        // The text is kept byte for byte, so nothing the player had is lost with the move.
        EXPECT_EQ(read_file(with_suffix(".corrupt")), c.text);

        prefs.set_int("fresh", 1);
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(saved_int(file_, "fresh"), 1);
        // The save writes a new file under the usual name and leaves the copy alone.
        EXPECT_EQ(read_file(with_suffix(".corrupt")), c.text);
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
    }
}

TEST_F(PrefsStoreTest, LaterCorruptCopiesTakeTheNextFreeName) {
    write_file(with_suffix(".corrupt"), "first");
    // ".corrupt" is taken from the start, so the first round goes to ".corrupt.1" and, with that
    // taken too, the second to ".corrupt.2". The suffix in the text shows which copy is which.
    for (const char* suffix : {".corrupt.1", ".corrupt.2"}) {
        write_file(file_, std::string("not json ") + suffix);
        LogCapture log;
        PrefsStore prefs(file_);
        EXPECT_TRUE(log.contains("moved it to " + with_suffix(suffix).string(), LogLevel::error))
            << log.text();
        EXPECT_EQ(read_file(with_suffix(suffix)), std::string("not json ") + suffix);
    }
    EXPECT_EQ(read_file(with_suffix(".corrupt")), "first");
}

TEST_F(PrefsStoreTest, AFileThatCannotBeReadIsLeftAlone) {
    // Reading a directory fails whatever the user's rights are, so this holds for root as well.
    // Unlike a corrupt file, one that cannot be read is not moved aside; the store gives up its
    // file instead.
    fs::create_directories(file_);  // a directory where the file should be
    LogCapture log;
    PrefsStore prefs(file_);
    EXPECT_EQ(log.count(file_.string(), LogLevel::error), 1u) << log.text();
    EXPECT_TRUE(log.contains("memory only")) << log.text();
    EXPECT_FALSE(prefs.file().has_value());

    prefs.set_int("a", 1);
    // Without a file, a save has nothing to write and succeeds.
    EXPECT_TRUE(prefs.save());
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_FALSE(fs::exists(with_suffix(".corrupt")));
    EXPECT_EQ(prefs.get_int("a"), 1);
}

TEST_F(PrefsStoreTest, AFailedSaveKeepsTheDataAndIsReportedOncePerReason) {
    // A regular file where a folder should be stops the save even for root.
    write_file(dir_ / "blocker", "a file, not a directory");
    const fs::path path = dir_ / "blocker" / "prefs.json";
    // The store keeps this path although it cannot be used yet; the later saves succeed through
    // the same object.
    PrefsStore prefs(path);
    prefs.set_int("score", 7);
    prefs.set_string("pilot", "Ana");
    const std::string failed = "could not save preferences to " + path.string();

    LogCapture log;
    EXPECT_FALSE(prefs.save());
    // The failed save leaves the store dirty, so each flush tries again. That makes six failures
    // with one reason and one message.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs.flush_if_dirty());
    EXPECT_EQ(log.count(failed, LogLevel::error), 1u) << log.text();
    EXPECT_TRUE(log.contains("cannot create directory")) << log.text();
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.get_int("score"), 7);
    EXPECT_EQ(prefs.get_string("pilot"), "Ana");
    EXPECT_EQ(read_file(dir_ / "blocker"), "a file, not a directory");

    // Another reason is reported once more.
    fs::remove(dir_ / "blocker");
    // Makes the parent directory too, so the save now gets as far as the rename, which fails
    // because a file cannot replace a directory.
    fs::create_directories(path / "in the way");
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs.flush_if_dirty());
    EXPECT_EQ(log.count(failed, LogLevel::error), 2u) << log.text();
    EXPECT_TRUE(log.contains("cannot rename a temporary file to " + path.string())) << log.text();

    // After a success the same failure is news again.
    fs::remove_all(path);
    // The store has stayed dirty through every failure, so this writes the values set at the
    // start. Success also clears the remembered reason.
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(saved_int(path, "score"), 7);
    fs::remove(path);
    fs::create_directories(path / "in the way");
    // The save left the store clean, and a flush would then do nothing and return true; the new
    // value makes it try again.
    prefs.set_int("score", 8);
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs.flush_if_dirty());
    EXPECT_EQ(log.count(failed, LogLevel::error), 3u) << log.text();
    // One message for each of the two reasons, and one for the second reason coming back after a
    // success.
    EXPECT_EQ(log.lines().size(), 3u) << log.text();
    // Nothing of the failed attempts is left behind.
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        EXPECT_TRUE(entry.path() == path || entry.path() == with_suffix(path, ".lock")) << entry.path();
}

TEST_F(PrefsStoreTest, ASecondCopyOnTheFileKeepsItsChangesInMemory) {
    PrefsStore first(file_);
    first.set_int("level", 3);
    ASSERT_TRUE(first.save());
    const std::string saved = read_file(file_);

    {
        LogCapture log;
        // The first store is alive and holds the lock, so this one reads the file but may not
        // write it.
        PrefsStore second(file_);
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_EQ(log.count(file_.string() + " is in use by another copy", LogLevel::warning), 1u)
            << log.text();
        EXPECT_FALSE(second.file().has_value());
        EXPECT_EQ(second.get_int("level"), 3) << "the player still sees their progress";

        second.set_int("level", 9);
        // True although nothing is written: for a store that works in memory only, that is not a
        // failure, and the warning is not repeated.
        EXPECT_TRUE(second.save());
        EXPECT_TRUE(second.flush_if_dirty());
        EXPECT_EQ(read_file(file_), saved);
        EXPECT_EQ(log.lines().size(), 1u) << log.text();

        first.set_int("level", 4);
        EXPECT_TRUE(first.save()) << "the first copy still writes";
    }

    // A copy that finds the lock taken only when it first saves gives way then.
    const fs::path later = dir_ / "new" / "prefs.json";
    // The lock lies beside the file, so it can only be taken once the folder exists.
    PrefsStore early(later);  // no folder yet, so no lock
    {
        // Its save makes the folder and takes the lock, ahead of the store that was opened first.
        PrefsStore owner(later);
        owner.set_int("a", 1);
        ASSERT_TRUE(owner.save());
        LogCapture log;
        early.set_int("a", 2);
        // Here the early store finds the lock taken. It drops its file and goes on in memory, so
        // the owner's 1 is not overwritten by its 2.
        EXPECT_TRUE(early.save());
        EXPECT_EQ(log.count(later.string() + " is in use by another copy", LogLevel::warning), 1u)
            << log.text();
        EXPECT_FALSE(early.file().has_value());
        EXPECT_EQ(saved_int(later, "a"), 1);
    }

    // Once the first copy is gone, the next one is the writer.
    first = PrefsStore();
    LogCapture log;
    // Assigning an empty store to the first one gave up its lock, so this one gets it without a
    // warning.
    PrefsStore next(file_);
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
    ASSERT_TRUE(next.file().has_value());
    // The 4 from the first store's last save; the second store's 9 never reached the file.
    EXPECT_EQ(next.get_int("level"), 4);
    next.set_int("level", 5);
    ASSERT_TRUE(next.save());
    EXPECT_EQ(saved_int(file_, "level"), 5);
}

TEST_F(PrefsStoreTest, ACorruptFileInUseByAnotherCopyIsLeftInPlace) {
    // The folder exists, so the owner takes the lock at once, even with no file yet. The broken
    // text is then written behind its back.
    const PrefsStore owner(file_);
    write_file(file_, "{\"int\": ");
    LogCapture log;
    // It reports the corruption but may not move a file whose lock another store holds. The single
    // line also means no separate warning about the file being in use.
    const PrefsStore second(file_);
    EXPECT_EQ(log.count(file_.string() + " is corrupt", LogLevel::error), 1u) << log.text();
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_EQ(read_file(file_), "{\"int\": ");
    EXPECT_FALSE(fs::exists(with_suffix(".corrupt")));
}

TEST_F(PrefsStoreTest, LinksAtTemporaryNamesAreNeverWrittenThrough) {
    const fs::path victim = dir_ / "victim";
    write_file(victim, "keep me");
    write_file(file_, "{\"int\": {\"score\": 1}}");
    // A link left from an earlier run is cleared on start; links planted while the game runs, at
    // the fixed name earlier versions used and at one of the current pattern, are never opened.
    fs::create_symlink(victim, with_suffix(".tmp.AAAAAA"));
    PrefsStore prefs(file_);
    // symlink_status looks at the link itself; a plain exists would follow it to the victim.
    EXPECT_FALSE(fs::exists(fs::symlink_status(with_suffix(".tmp.AAAAAA"))));
    // Planted after the store has started, so its clearing at the start cannot have removed them
    // and the save has to cope with them.
    fs::create_symlink(victim, with_suffix(".tmp"));
    fs::create_symlink(victim, with_suffix(".tmp.BBBBBB"));
    prefs.set_int("score", 2);
    ASSERT_TRUE(prefs.save());

    EXPECT_EQ(read_file(victim), "keep me");
    // The saved file is a regular file of its own, not one of the planted links renamed into
    // place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
    EXPECT_EQ(saved_int(file_, "score"), 2);
}

TEST_F(PrefsStoreTest, ALinkedFileIsSavedThroughTheLink) {
    fs::create_directories(dir_ / "synced");
    const fs::path target = dir_ / "synced" / "heli.json";
    write_file(target, "{\"int\": {\"score\": 1}}");
    struct Case {
        const char* name;
        fs::path link_to;
    };
    // The relative link counts from the folder it lies in, not from the working directory. The
    // last case goes through two links to reach the target.
    const Case cases[] = {{"relative", fs::path("synced") / "heli.json"},
                          {"absolute", target},
                          {"through another link", dir_ / "hop"}};
    fs::create_symlink(target, dir_ / "hop");
    // Carries over between cases, as all three links lead to one file: each reads what the last
    // one saved, and the score goes from 1 to 4.
    int score = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link only; the file it leads to stays.
        fs::remove(file_);
        fs::create_symlink(c.link_to, file_);
        PrefsStore prefs(file_);
        EXPECT_EQ(prefs.get_int("score"), score);
        prefs.set_int("score", ++score);
        ASSERT_TRUE(prefs.save());
        // A rename onto the link's own path would have replaced it with a regular file and left
        // the target with the old score.
        EXPECT_TRUE(fs::is_symlink(file_));
        EXPECT_EQ(fs::read_symlink(file_), c.link_to);
        EXPECT_EQ(saved_int(target, "score"), score);
    }

    // A link to a file not made yet creates it when its folder exists, and creates no folder.
    fs::remove(file_);
    fs::create_symlink(dir_ / "synced" / "new.json", file_);
    PrefsStore fresh(file_);
    fresh.set_int("score", 1);
    ASSERT_TRUE(fresh.save());
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(saved_int(dir_ / "synced" / "new.json", "score"), 1);

    fs::remove(file_);
    fs::create_symlink(dir_ / "unplugged" / "heli.json", file_);
    // The link's target lies in a folder that does not exist. A plain path gets its parent
    // directories made, but here the save has to fail and leave the link as it is.
    PrefsStore dangling(file_);
    dangling.set_int("score", 1);
    LogCapture log;
    EXPECT_FALSE(dangling.save());
    EXPECT_TRUE(log.contains(file_.string() + ": it is a link to", LogLevel::error)) << log.text();
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_FALSE(fs::exists(dir_ / "unplugged"));
}

}  // namespace
}  // namespace engine
