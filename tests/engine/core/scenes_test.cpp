// Scene switches at the end of the frame, asynchronous loading, objects kept across scenes, and
// the preference store's flushes.
#include <gtest/gtest.h>

#include <fstream>

#include "support/world_fixture.h"

namespace {

// Records when objects are made in relation to the switch. The statics outlive the scenes, and
// listing them in describe lets the registry put them back to their initial values.
struct SceneProbe : engine::Behaviour {
    static inline int created = 0;
    static inline std::string seen_scene;
    void on_create() override {
        ++created;
        // Takes the name at the moment of creation; read later, it could not show whether the name
        // was set before or after the objects.
        seen_scene = engine::Scenes::active_name();
    }
    static void describe(engine::ClassInfo<SceneProbe>& c) {
        c.static_field("created", &SceneProbe::created).static_field("seen_scene", &SceneProbe::seen_scene);
    }
};
ENGINE_REGISTER(SceneProbe);

class ScenesTest : public test::WorldTest {
  protected:
    // Writes three scenes that differ in the object's name, in_one to in_three. No world is made
    // here, so a test can still choose its own world options.
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"one", "two", "three"})
            content_.scene(name, std::string(R"({"objects": [{"name": "in_)") + name +
                                     R"(", "components": [{"type": "SceneProbe"}]}]})");
    }
};

TEST_F(ScenesTest, ASwitchTakesEffectAtTheEndOfTheFrameAndTheLastRequestWins) {
    load("one");
    engine::Ref<engine::GameObject> old = engine::find("in_one");
    EXPECT_TRUE(engine::Scenes::load("two"));
    // Both requests are accepted and return true; the later one replaces the earlier, which is
    // never carried out.
    EXPECT_TRUE(engine::Scenes::load("three"));
    EXPECT_EQ(engine::Scenes::active_name(), "one");
    step(1);
    EXPECT_EQ(engine::Scenes::active_name(), "three");
    EXPECT_EQ(SceneProbe::seen_scene, "three") << "the new scene's name is set before its objects are made";
    EXPECT_FALSE(old);
    EXPECT_EQ(engine::find("in_two"), nullptr);
    EXPECT_NE(engine::find("in_three"), nullptr);
    // One from "one" and one from "three". Had "two" been loaded on the way, the count would be 3.
    EXPECT_EQ(SceneProbe::created, 2) << "statics outlive scenes";
}

TEST_F(ScenesTest, UnknownAndPathLikeNamesAreRefusedAtOnce) {
    load("one");
    // An unknown name, two that would be paths, and an empty one: a scene name must not reach
    // outside or into the folders.
    for (const char* name : {"nowhere", "../one", "scenes/one", ""}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_FALSE(engine::Scenes::load(name));
        // Counted before load_async is called, so this is the one error of the plain load.
        EXPECT_EQ(log.errors(), 1u) << log.text();
        // The asynchronous form still returns an operation, already failed, so a caller can ask it
        // without a null check.
        auto op = engine::Scenes::load_async(name);
        EXPECT_TRUE(op->failed());
    }
    // Gives a wrongly accepted request time to take effect before the active scene is checked.
    step(3);
    EXPECT_EQ(engine::Scenes::active_name(), "one");
}

TEST_F(ScenesTest, KeptObjectsSurviveASwitch) {
    load("one");
    engine::GameObject& music = engine::create_object("music");
    engine::GameObject& child = engine::create_object("track");
    child.transform().set_parent(&music.transform());
    // Called with the child on purpose: marking the child alone would lose its parent, and the
    // path lookup at the end would fail.
    engine::keep_across_scenes(child);  // marks its root
    engine::Ref<engine::GameObject> kept = child;
    engine::Scenes::load("two");
    step(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine::find("music/track"), &child);
}

TEST_F(ScenesTest, AsyncLoadReportsProgressAndAdvancesWhilePaused) {
    load("one");
    // With game time stopped, any progress below must come from frames and not from scaled time.
    world().clock().set_time_scale(0);
    auto op = engine::Scenes::load_async("two");
    std::vector<float> progress;
    // Progress is noted before each frame, so four values mean that the fourth frame finished the
    // load. The limit of 6 turns a load that never ends into a failure instead of a hang.
    for (int i = 0; i < 6 && !op->is_done(); ++i) {
        progress.push_back(op->progress());
        step(1);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.3f, 0.6f, 0.9f}));
    EXPECT_TRUE(op->is_done());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine::Scenes::active_name(), "two");
}

TEST_F(ScenesTest, PreferencesAreWrittenAtTheEndOfAChangingFrameAndOnPause) {
    auto file = content_.root() / "prefs" / "prefs.json";
    engine::WorldOptions options;
    options.prefs_file = file;
    make_world(options);
    load("one");
    engine::Prefs::set_int("startCount", 3);
    // Setting a value changes only the store in memory; the file appears with the end of the
    // frame.
    EXPECT_FALSE(std::filesystem::exists(file));
    step(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        // A second store reads the file anew, so the value cannot come from the memory of the
        // world's own store.
        engine::PrefsStore reread(file);
        EXPECT_EQ(reread.get_int("startCount"), 3);
    }
    world().prefs().set_string("vehicle", "apache");
    // No frame is run after the change, so the write can only come from the pause.
    world().app_pause(true);
    engine::PrefsStore reread(file);
    EXPECT_EQ(reread.get_string("vehicle"), "apache");
    // Missing keys read as 0 and as an empty string, without an error.
    EXPECT_EQ(reread.get_int("absent"), 0);
    EXPECT_EQ(reread.get_string("absent"), "");
}

}  // namespace
