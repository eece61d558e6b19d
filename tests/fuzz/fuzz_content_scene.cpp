// Scenes: each input is written as a scene into a content folder that holds the shipped templates,
// materials and assets, compiled by a fresh content library, and, when it compiles, loaded into a
// headless world that then runs one frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/engine.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// Everything of the shipped content but its scenes.
const fs::path& content_root() {
    static fuzz::ScratchDir scratch("content");
    static const bool copied = [] {
        for (const auto& entry : fs::directory_iterator(HELI_FUZZ_CONTENT_DIR))
            if (entry.is_directory() && entry.path().filename() != "scenes")
                fs::copy(entry.path(), scratch.path() / entry.path().filename(), fs::copy_options::recursive);
        fs::create_directories(scratch.path() / "scenes");
        return true;
    }();
    (void)copied;
    return scratch.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = content_root();
    fuzz::write_file(root / "scenes" / "fuzz.json", fuzz::as_text(data, size));

    engine::LogCapture quiet;
    std::vector<engine::ContentError> errors;
    engine::ContentLibrary library(root);
    const engine::CompiledContent* scene = library.scene_content("fuzz", errors);
    if (!scene) {
        FUZZ_CHECK(!errors.empty(), "a scene refused without a message");
        for (const auto& e : errors) FUZZ_CHECK(!e.format().empty(), "an empty message");
        return 0;
    }
    engine::ClassRegistry::instance().reset_statics();
    engine::WorldOptions options;
    options.content_root = root;
    const std::unique_ptr<engine::World> world = engine::create_world(options);
    if (world->load_scene_now("fuzz")) world->step_frame();
    return 0;
}
