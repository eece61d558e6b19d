// Test fixtures: a fresh world with the null back ends, statics reset as in a fresh program run,
// and a scratch content folder that tests fill with small JSON files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/engine.h"

namespace test {

// A content folder under the system's temporary directory, removed afterwards.
class ScratchContent {
  public:
    ScratchContent();
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void scene(const std::string& name, const std::string& json);
    void tmpl(const std::string& name, const std::string& json);
    void file(const std::string& relative, const std::string& text);

  private:
    std::filesystem::path root_;
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes (or remakes) the world; options default to the scratch content folder.
    engine::World& make_world(engine::WorldOptions options = {});
    engine::World& world() { return *world_; }
    // Loads a scene from the scratch content; fails the test on errors.
    void load(const std::string& scene_name);
    // Steps headless frames of 1/25 s.
    void step(int frames = 1);
    // The first active object with this name or '/' path, else the first inactive one of that name;
    // throws (failing the test) naming it when there is none.
    engine::GameObject& object(const std::string& path);
    // A component of that object; throws naming both when the object has none.
    template <class T>
    T& at(const std::string& path) {
        T* c = object(path).get_component<T>();
        if (!c)
            throw std::runtime_error(path + " has no " + std::string(engine::detail::class_label(typeid(T))));
        return *c;
    }

    ScratchContent content_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace test
