// The weapons hints: the shown and done times of the four notes (with the hint toggle either way), the
// chain held at the target note by the outside view, a switch to the outside view while the target
// note is up, a pause, and a tap on the weapons note's area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/aircraft/views.h"
#include "game/tutorial/weapons_hints.h"
#include "support/world_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using namespace KORVA;

struct ChainRow {
    const char* object;
    const char* type;
    const char* position;
    bool* done;
    float shown_at;  // s from the level's first frame
    float done_at;
};

const std::vector<ChainRow>& chain() {
    static const std::vector<ChainRow> rows{
        {"TargetView", "Target_view_note", "[0.2, 0.8, 0]", &Target_view_note::target_view_note_gone, 3, 7},
        {"Target", "Target_note", "[0.8, 0.8, 0]", &Target_note::target_note_gone, 8.5f, 15.5f},
        {"Fov", "Fov_note_script", "[0.2, 0.2, 0]", &Fov_note_script::fov_note_gone, 17.5f, 24.5f},
        {"Weapons", "Weapons_note", "[0.8, 0.2, 0]", &Weapons_note::weapons_note_gone, 26.5f, 34.5f},
    };
    return rows;
}

// Each note is 200 x 100 pixels about its anchor; the weapons note covers 1436..1636 by 166..266.
std::string chain_scene() {
    std::string objects;
    for (const ChainRow& row : chain())
        objects += std::string(objects.empty() ? "" : ", ") + R"({"name": ")" + row.object +
                   R"(", "position": )" + row.position + R"(, "components": [
            {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
            {"type": ")" +
                   row.type + R"(", "tex": "pic_)" + row.object + R"("}]})";
    return R"({"objects": [)" + objects + "]}";
}

constexpr Vector2 on_weapons{1536, 216};
constexpr float frame = 0.04f;

class WeaponsHintsTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder pictures

    // The level loaded in the cockpit view (the outside one with `outside`); the notes' done flags
    // come up from an earlier level.
    void start(bool outside = false) {
        content_.scene("weapons", chain_scene());
        make_world();
        for (const ChainRow& row : chain()) *row.done = true;
        Flir_script::inThird = outside;
        load("weapons");
    }
    bool up(const std::string& note) { return at<engine::ScreenTexture>(note).enabled(); }
    void run(float seconds) { step(static_cast<int>(seconds / frame + 0.5f)); }
    // Frames stepped until `note` is up (at most `limit` s); its time in s, or -1.
    float until_up(const std::string& note, float limit) {
        for (int f = 1; f * frame <= limit; ++f) {
            step();
            if (up(note)) return f * frame;
        }
        return -1;
    }
};

TEST_F(WeaponsHintsTest, TheChainRunsOnItsTimesWhateverTheHintToggleSays) {
    for (bool hints : {false, true}) {
        SCOPED_TRACE(hints ? "hints on" : "hints off");
        start();
        Tutorial::tutorialOn = hints;
        std::vector<float> shown(chain().size(), -1), done(chain().size(), -1);
        std::vector<bool> was_up(chain().size(), false);
        std::vector<int> showings(chain().size(), 0);
        for (int f = 1; f <= 40 * 25; ++f) {
            step();
            for (std::size_t i = 0; i < chain().size(); ++i) {
                const ChainRow& row = chain()[i];
                const bool now = up(row.object);
                if (now && !was_up[i]) {
                    ++showings[i];
                    if (shown[i] < 0) shown[i] = f * frame;
                    EXPECT_EQ(at<engine::ScreenTexture>(row.object).texture.name(),
                              "pic_" + std::string(row.object));
                }
                was_up[i] = now;
                if (*row.done && done[i] < 0) done[i] = f * frame;
            }
        }
        for (std::size_t i = 0; i < chain().size(); ++i) {
            const ChainRow& row = chain()[i];
            const float slack = 0.2f * static_cast<float>(i + 1);
            EXPECT_GE(shown[i], row.shown_at) << row.object;
            EXPECT_LE(shown[i], row.shown_at + slack) << row.object;
            EXPECT_GE(done[i], row.done_at) << row.object;
            EXPECT_LE(done[i], row.done_at + slack) << row.object;
            EXPECT_EQ(showings[i], 1) << row.object;
        }
    }
}

TEST_F(WeaponsHintsTest, TheOutsideViewHoldsTheChainAtTheTargetNote) {
    start(true);
    const float first = until_up("TargetView", 5);
    EXPECT_NEAR(first, 3, 0.1f);
    run(12 - first);
    EXPECT_FALSE(up("TargetView"));
    EXPECT_TRUE(Target_view_note::target_view_note_gone);
    EXPECT_FALSE(up("Target"));
    Flir_script::inThird = false;
    EXPECT_NEAR(until_up("Target", 3), 1.5f, 0.1f);
}

// The delay sequences started before the picture came up still end, one a frame, until 1.5 s after it;
// each shows the picture until the next frame hides it again. After that it stays hidden.
TEST_F(WeaponsHintsTest, TheOutsideViewHidesTheTargetNoteWhoseDoneFlagStillComesOnTime) {
    start();
    const float shown = until_up("Target", 10);
    ASSERT_GT(shown, 0);
    run(1);
    Flir_script::inThird = true;
    bool up_after_frame_calls = true;
    world().set_phase_observer([&](engine::FramePhase phase) {
        if (phase == engine::FramePhase::sequences) up_after_frame_calls = up("Target");
    });
    step();
    world().set_phase_observer({});
    EXPECT_FALSE(up_after_frame_calls) << "hidden by the switch's own frame";
    run(0.52f);
    float done = -1;
    for (int f = 1; f <= 10 * 25 && done < 0; ++f) {
        step();
        EXPECT_FALSE(up("Target")) << f;
        if (Target_note::target_note_gone) done = shown + 1.56f + f * frame;
    }
    EXPECT_NEAR(done, shown + 7, 0.15f);
    run(2);
    EXPECT_FALSE(up("Fov")) << "nothing starts in the outside view";
    Flir_script::inThird = false;
    EXPECT_NEAR(until_up("Fov", 3), 2, 0.1f);
}

TEST_F(WeaponsHintsTest, APauseFreezesTheTimersAndHoldsThePicture) {
    start();
    ASSERT_GT(until_up("TargetView", 5), 0);
    world().clock().set_time_scale(0);
    run(20);
    EXPECT_TRUE(up("TargetView"));
    EXPECT_FALSE(Target_view_note::target_view_note_gone);
    world().clock().set_time_scale(1);
    run(3.8f);
    EXPECT_TRUE(up("TargetView"));
    run(0.4f);
    EXPECT_FALSE(up("TargetView"));
}

TEST_F(WeaponsHintsTest, ATapOnTheWeaponsNoteShowsItAtOnceUntilItsOwnTurnOff) {
    start();
    step();
    world().input().inject_touch(0, TouchPhase::began, on_weapons);
    step();
    EXPECT_TRUE(up("Weapons"));
    EXPECT_EQ(at<engine::ScreenTexture>("Weapons").texture.name(), "") << "its picture comes with its delay";
    world().input().inject_touch(0, TouchPhase::ended, on_weapons);
    run(30);
    EXPECT_TRUE(up("Weapons"));
    run(6);  // the chain's own showing, 2 + 8 s after the field-of-view note's done flag
    EXPECT_FALSE(up("Weapons"));
}

}  // namespace
