// Preference files: a file the store cannot understand is moved aside byte for byte; one it
// loads saves to a file that loads and saves to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchDir scratch("prefs");
    const std::string input(fuzz::as_text(data, size));
    const fs::path first = scratch.path() / "a";
    const fs::path second = scratch.path() / "b";
    fuzz::empty_dir(scratch.path());
    fs::create_directories(first);
    fs::create_directories(second);
    const fs::path x = first / "prefs.json";
    const fs::path y = second / "prefs.json";
    fuzz::write_file(x, input);

    engine::LogCapture quiet;
    engine::PrefsStore a(x);
    if (!a.file()) return 0;  // left alone: nothing was read, nothing may change
    if (!fs::exists(x)) {
        const fs::path aside = first / "prefs.json.corrupt";
        FUZZ_CHECK(fs::exists(aside), "the file went missing instead of being moved aside");
        FUZZ_CHECK(fuzz::read_file(aside) == input, "the file moved aside differs from the original");
        return 0;
    }
    FUZZ_CHECK(a.save(), quiet.text());
    const std::string saved = fuzz::read_file(x);
    fuzz::write_file(y, saved);
    engine::PrefsStore b(y);
    FUZZ_CHECK(b.file() && fs::exists(y), "the saved file does not load: " + quiet.text());
    FUZZ_CHECK(b.save(), quiet.text());
    FUZZ_CHECK(fuzz::read_file(y) == saved,
               "a saved file saves differently:\n" + saved + "\nthen\n" + fuzz::read_file(y));
    return 0;
}
