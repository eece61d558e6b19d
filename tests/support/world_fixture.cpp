/*
 * Gives each test its own content folder on disk and a world built from it. Tests write JSON into
 * the folder first, then load a scene, which creates the world on demand, then step it and look up
 * objects.
 */
#include "support/world_fixture.h"

#include <unistd.h>
#include <atomic>
#include <fstream>

#include "engine/core/registry.h"

namespace test {

namespace {
std::atomic<int> g_counter{0};
}

ScratchContent::ScratchContent() {
    root_ = std::filesystem::temp_directory_path() /
            ("heli-test-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
    // Process ids get reused, so a folder left by an earlier run could carry the same name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
}

ScratchContent::~ScratchContent() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would terminate the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ScratchContent::file(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void ScratchContent::scene(const std::string& name, const std::string& json) {
    file("scenes/" + name + ".json", json);
}
void ScratchContent::tmpl(const std::string& name, const std::string& json) {
    file("templates/" + name + ".json", json);
}

void WorldTest::SetUp() { engine::ClassRegistry::instance().reset_statics(); }

void WorldTest::TearDown() { world_.reset(); }

engine::World& WorldTest::make_world(engine::WorldOptions options) {
    // Destroys the old world before the new one is built; the assignment alone would overlap them.
    world_.reset();
    // An explicit "content" is redirected too.
    if (options.content_root == "content") options.content_root = content_.root();
    world_ = engine::create_world(std::move(options));
    return *world_;
}

void WorldTest::load(const std::string& scene_name) {
    if (!world_) make_world();
    engine::LogCapture log;
    bool ok = world_->load_scene_now(scene_name);
    // A failed assertion returns from load only; the calling test continues.
    ASSERT_TRUE(ok) << log.text();
    ASSERT_EQ(log.errors(), 0u) << log.text();
}

void WorldTest::step(int frames) {
    // Needs an existing world; zero or negative counts do nothing.
    for (int i = 0; i < frames; ++i) world_->step_frame();
}

engine::GameObject& WorldTest::object(const std::string& path) {
    if (engine::GameObject* o = world().find(path)) return *o;
    if (engine::GameObject* o = world().find_any(path)) return *o;
    throw std::runtime_error("no object " + path);
}

}  // namespace test
