// Mission messages: what brings each message up in which mission, the message and note timelines with
// their pictures, overlapping note sequences after repeated entries, the radar panel's three notes,
// and the incoming note that removes itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/missions/banners.h"
#include "game/missions/completion.h"
#include "game/missions/messages.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;

// Every message of this file in one level; `incoming` is the incoming note's field text.
std::string messages_scene(const std::string& incoming = "") {
    // Two texts grow side by side: the quoted names for Land_capture's list and the objects
    // themselves. For i = 1 they gain `, "T1"` and `, {"name": "T1"}`. The list needs no comma
    // before its first name; the objects always follow others, so each brings its own.
    std::string terrorists, terrorist_objects;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "\"T" + std::to_string(i) + "\"";
        terrorists += (i ? ", " : "") + name;
        terrorist_objects += R"(, {"name": )" + name + "}";
    }
    // The vehicles get a renderer, so a test can hide one without removing it. The terrorists
    // above are bare objects, which leaves the Rigidbody for kill_terrorist() to add.
    std::string uaz_objects;
    for (int i = 1; i <= 3; ++i)
        uaz_objects +=
            R"(, {"name": "Uaz)" + std::to_string(i) +
            R"(", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}]})";
    // `incoming` is pasted right after the incoming_tex field, so a text that is not empty must
    // begin with a comma. Collider and main_Rotor hang at y = 100, far above the 20 m trigger
    // volume at the origin, so no entry happens unless enter() makes one.
    return R"({"objects": [
        {"name": "Capture", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "texture": "capture_msg", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "AudioSource", "clip": "capture_sound", "play_on_start": false},
            {"type": "Land_capture", "uaz1": "Uaz1", "uaz2": "Uaz2", "uaz3": "Uaz3", "vip_car": "Vip",
             "terrorist": [)" +
           terrorists + R"(]}]},
        {"name": "Rescue", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "texture": "rescue_msg", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "AudioSource", "clip": "rescue_sound", "play_on_start": false},
            {"type": "Land_rescue"}]},
        {"name": "route", "components": [{"type": "WaypointPath", "path_name": "route", "nodes": [[0, 0, 100], [100, 0, 100]]}]},
        {"name": "Vip", "components": [{"type": "PathMover", "path": "route", "speed": 5}]},
        {"name": "Volume", "components": [{"type": "BoxCollider", "is_trigger": true, "size": [20, 20, 20]},
                                           {"type": "entering_trigger"}]},
        {"name": "Note", "position": [0.5, 0.7, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "entering_note", "tex": "note_in", "tex_out": "note_out"}]},
        {"name": "Collider", "position": [0, 100, 0], "components": [
            {"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider"}]},
        {"name": "main_Rotor", "position": [0, 100, 0], "components": [{"type": "BoxCollider"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                             {"type": "Panel_text_radar", "textRadar": "Canvas/Panel/RadarText"}],
             "children": [{"name": "RadarText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
        {"name": "Incoming", "position": [0.5, 0.2, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "incoming_note", "incoming_tex": "incoming")" +
           incoming + R"(}],
         "children": [{"name": "Escort"}]})" +
           uaz_objects + terrorist_objects + "]}";
}

// Starts the one shared level in a given mission and gives short names to what the tests do and
// look at. Time is counted in frames, 25 to the second, through seconds() and frames_until().
class MessagesTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder pictures and sounds

    // Mission `mission` running, after its first frame; the previous level left its flags up.
    void start(int mission, const std::string& incoming = "") {
        // The scene text has to be registered before load() can find it by name.
        content_.scene("messages", messages_scene(incoming));
        make_world();
        target_waypoint::missionNr = mission;
        // Raised on purpose before the level loads, as if left over, so the note test can see that
        // the level clears it.
        entering_trigger::show_note = true;
        // Any value but 0 will do: a message that runs to its end writes 0, so the change shows
        // when that happened.
        engine::Prefs::set_int("mission_complete", mission);
        load("messages");
        step();
    }
    engine::ScreenTexture& image(const std::string& name) { return at<engine::ScreenTexture>(name); }
    // Tells whether the picture is switched on, not whether it can be seen: one faded to alpha 0
    // still counts as shown.
    bool shown(const std::string& name) { return image(name).enabled(); }
    bool sounding(const std::string& name) { return at<engine::AudioSource>(name).is_playing(); }
    // Only the renderer goes off; the object stays. Mission 2 accepts this, mission 6 wants the
    // vehicles gone.
    void hide_vehicle(int i) { at<engine::Renderer>("Uaz" + std::to_string(i)).set_enabled(false); }
    // In this scene a Rigidbody on a terrorist is what counts as killed; the object itself stays.
    void kill_terrorist(int i) { object("T" + std::to_string(i)).add_component<engine::Rigidbody>(); }
    // Calls the handler directly with the visitor's collider, so the frame of the entry is exact
    // and no physics is involved.
    void enter(const std::string& visitor) {
        at<entering_trigger>("Volume").on_trigger_enter(at<engine::BoxCollider>(visitor));
    }
    // Not the opposite of panel_hidden(): each wants the picture and the text to agree, so a panel
    // with only one of them on fails both.
    bool panel_shown() {
        return at<engine::Image>("Canvas/Panel").enabled() &&
               at<engine::Text>("Canvas/Panel/RadarText").enabled();
    }
    bool panel_hidden() {
        return !at<engine::Image>("Canvas/Panel").enabled() &&
               !at<engine::Text>("Canvas/Panel/RadarText").enabled();
    }
    // Frames stepped until `done` holds (at most `limit`); -1 when it never did.
    int frames_until(const std::function<bool()>& done, int limit = 1000) {
        // Steps before it checks, so the smallest result is 1, even when the condition held
        // already. Tests also use -1 as the wanted result, to prove that nothing happens within
        // the limit.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    // Adding 0.5 rounds to the nearest frame, since the cast cuts off the fraction: 2.2 s gives 55
    // frames.
    static constexpr int seconds(float s) { return static_cast<int>(s * 25 + 0.5f); }
};

// --- capture and rescue messages ---------------------------------------------------------------------

TEST_F(MessagesTest, EachMessageComesUpOnItsMissionsConditionOnly) {
    using Act = std::function<void()>;
    const Act three_hidden = [this] {
        for (int i = 1; i <= 3; ++i) hide_vehicle(i);
    };
    // Mission 6's full condition: the first two vehicles destroyed and all five terrorists killed.
    // Uaz3 stays visible, which is why the same acts bring nothing up in mission 2.
    const Act captured_6 = [this] {
        engine::destroy(object("Uaz1"));
        engine::destroy(object("Uaz2"));
        for (int i = 0; i < 5; ++i) kill_terrorist(i);
    };
    const Act fail = [] { Mission_failed::missionFailed = true; };
    const Act targets_done = [] { Complete_mission_5::splneno = true; };
    struct Case {
        int mission;
        const char* what;
        // Run in order, but all within the same frame, before the level steps again.
        std::vector<Act> acts;
        const char* message;  // the object whose message comes up, or null
        // Kept apart from the message: in mission 2 after a failure the car stops although no
        // message comes.
        bool car_stopped;
    };
    // The rows pair each condition with its near misses. A removed vehicle counts as hidden in
    // mission 2, but a hidden one does not count as removed in mission 6. An earlier failure holds
    // back the messages of missions 2 and 5, not that of mission 6.
    const Case cases[] = {
        {2, "three vehicles hidden", {three_hidden}, "Capture", true},
        {2,
         "two hidden",
         {[this] {
             hide_vehicle(1);
             hide_vehicle(3);
         }},
         nullptr,
         false},
        {2,
         "two hidden, one removed",
         {[this] {
             hide_vehicle(1);
             hide_vehicle(2);
             engine::destroy(object("Uaz3"));
         }},
         "Capture",
         true},
        {2, "three hidden after a failure", {fail, three_hidden}, nullptr, true},
        {12, "three hidden", {three_hidden}, nullptr, false},
        {6, "vehicles gone and terrorists killed", {captured_6}, "Capture", false},
        {6, "the same after a failure", {fail, captured_6}, "Capture", false},
        {6,
         "terrorist 4 alive",
         {[this] {
             engine::destroy(object("Uaz1"));
             engine::destroy(object("Uaz2"));
             for (int i = 0; i < 4; ++i) kill_terrorist(i);
         }},
         nullptr,
         false},
        {6,
         "vehicles only hidden",
         {[this] {
             hide_vehicle(1);
             hide_vehicle(2);
             for (int i = 0; i < 5; ++i) kill_terrorist(i);
         }},
         nullptr,
         false},
        {2, "vehicles gone and terrorists killed", {captured_6}, nullptr, false},
        {5, "targets done", {targets_done}, "Rescue", false},
        {17, "mission 5's flag left up", {targets_done}, "Rescue", false},
        {5, "targets done after a failure", {fail, targets_done}, nullptr, false},
        {5,
         "targets done after a crash",
         {[] { helicopter_script::crashedHelicopter = true; }, targets_done},
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + ": " + c.what);
        SetUp();
        start(c.mission);
        for (const Act& act : c.acts) act();
        step();
        // An empty name equals neither object's, so a case without a message expects both to stay
        // down.
        const std::string message = c.message ? c.message : "";
        EXPECT_EQ(at<Land_capture>("Capture").show, message == "Capture");
        EXPECT_EQ(at<Land_rescue>("Rescue").show, message == "Rescue");
        // The picture comes up 2 s after `show` is raised; 55 frames put the check just past that.
        step(seconds(2.2f));
        EXPECT_EQ(shown("Capture"), message == "Capture");
        EXPECT_EQ(shown("Rescue"), message == "Rescue");
        // The car is stopped in every frame once the vehicles are down.
        engine::send_message(object("Vip"), "StartMove");
        step();
        EXPECT_EQ(at<engine::PathMover>("Vip").is_moving(), !c.car_stopped);
        // A static flag, lowered so that the crash case does not spoil the next one.
        helicopter_script::crashedHelicopter = false;
    }
}

TEST_F(MessagesTest, TheMessageRunsTheBannerTimelineOnceAndResetsTheStoredResult) {
    start(2);
    EXPECT_FALSE(shown("Capture")) << "hidden when created";
    for (int i = 1; i <= 3; ++i) hide_vehicle(i);
    step();
    ASSERT_TRUE(at<Land_capture>("Capture").show);
    // Counted from the frame that raised `show`, hence the tolerance of one frame.
    EXPECT_NEAR(frames_until([&] { return shown("Capture"); }), seconds(2), 1);
    EXPECT_TRUE(sounding("Capture"));
    EXPECT_EQ(image("Capture").texture.name(), "capture_msg");
    EXPECT_NEAR(image("Capture").color.a, 1.0f, 0.02f);
    // The picture fades evenly over 8 s: alpha 1 on appearing, 0.5 after 4 s and 0 after 8 s.
    step(seconds(4));
    EXPECT_NEAR(image("Capture").color.a, 0.5f, 0.02f);
    step(seconds(4));
    EXPECT_NEAR(image("Capture").color.a, 0.0f, 0.01f);
    // The stored result must outlast the fade; it is still the 2 that start() wrote.
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 2) << "written only at the end";
    // On screen for 15 s in all.
    EXPECT_NEAR(frames_until([&] { return !shown("Capture"); }), seconds(7), 2);
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 0);
    // The vehicles are still hidden, so the condition holds all along and must not start a second
    // run.
    step(seconds(20));
    EXPECT_FALSE(shown("Capture")) << "once a level";
    EXPECT_EQ(log_.errors(), 0u) << log_.text();
}

TEST_F(MessagesTest, AFailureAfterTheRescueMessageStartedDoesNotCutItShort) {
    start(5);
    Complete_mission_5::splneno = true;
    // The picture came up at 2 s, so it has been on for about 1 s here and has 14 of its 15 s
    // left.
    step(seconds(3));
    ASSERT_TRUE(shown("Rescue"));
    Mission_failed::missionFailed = true;
    helicopter_script::crashedHelicopter = true;
    EXPECT_NEAR(frames_until([&] { return !shown("Rescue"); }), seconds(14), 4);
    // Reaching the end still resets the stored result, although the mission has failed meanwhile.
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 0);
}

// --- mission 28's note -------------------------------------------------------------------------------

TEST_F(MessagesTest, AnEntryShowsTheNoteFrom2sToAbout12sAndClearsTheRequestAt10s) {
    start(28);
    EXPECT_FALSE(entering_trigger::show_note) << "cleared before the first frame";
    EXPECT_FALSE(shown("Note"));
    EXPECT_EQ(image("Note").texture.name(), "note_in");
    // The wait of 3 s is longer than the note's 2 s delay, so a note set off by the rotor would be
    // up by now.
    enter("main_Rotor");
    step(seconds(3));
    EXPECT_FALSE(entering_trigger::show_note) << "only the body collider counts";
    EXPECT_FALSE(shown("Note"));

    enter("Collider");
    EXPECT_NEAR(frames_until([&] { return shown("Note"); }), seconds(2), 1);
    EXPECT_EQ(image("Note").texture.name(), "note_in");
    EXPECT_NEAR(image("Note").color.a, 1.0f, 0.02f);
    step(seconds(4));
    EXPECT_NEAR(image("Note").color.a, 0.5f, 0.02f);
    EXPECT_TRUE(entering_trigger::show_note);
    // 2 s of delay, 4 s of fading and these 4 s make the 10 s after the entry. The note itself
    // stays on for another 2 s.
    EXPECT_NEAR(frames_until([&] { return !entering_trigger::show_note; }), seconds(4), 2);
    EXPECT_TRUE(shown("Note"));
    EXPECT_NEAR(frames_until([&] { return !shown("Note"); }), seconds(2), 2);
    // The later sequences that are still running show nothing more.
    EXPECT_EQ(frames_until([&] { return shown("Note"); }, seconds(15)), -1);
}

TEST_F(MessagesTest, TheDeliveredPictureTakesOverForLaterSequencesAndStays) {
    start(28);
    enter("Collider");
    step(seconds(3));
    ASSERT_TRUE(shown("Note"));
    EXPECT_EQ(image("Note").texture.name(), "note_in");
    // Raised while the first note is on screen, so a change of picture can only come from a
    // sequence that starts later.
    Complete_mission_28::splneno = true;
    // The first sequence started after it gives the picture 2 s later.
    EXPECT_NEAR(frames_until([&] { return image("Note").texture.name() == "note_out"; }), seconds(2), 2);
    EXPECT_TRUE(shown("Note"));
    // Lowering the flag and waiting 30 s lets every running sequence end. The next entry then
    // shows whether the picture itself was kept, not merely chosen again from the flag.
    Complete_mission_28::splneno = false;
    step(seconds(30));
    enter("Collider");
    EXPECT_NEAR(frames_until([&] { return shown("Note"); }), seconds(2), 1);
    EXPECT_EQ(image("Note").texture.name(), "note_out") << "kept for the rest of the level";
}

TEST_F(MessagesTest, RepeatedEntriesEachBringTheNote) {
    struct Case {
        const char* what;
        float again;   // s after the first entry
        // A renewed note goes 12 s after the second entry: 11 + 12 = 23, 15 + 12 = 27, 30 + 12 =
        // 42. Without renewal it keeps the first entry's 12.
        float hidden;  // s after the first entry when the note goes
        bool renewed;  // comes up opaque again 2 s after the second entry
    };
    const Case cases[] = {
        // Still requested: nothing starts over.
        {"while the first is fading", 5, 12, false},
        // The request was cleared but the first entry's sequences still run.
        {"just after the request was cleared, the note still up", 11, 23, true},
        {"after the first note has gone", 15, 27, true},
        {"after every earlier sequence has ended", 30, 42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so sequences still running from the case before cannot bring
        // a note up here.
        SetUp();
        start(28);
        enter("Collider");
        step(seconds(c.again));
        enter("Collider");
        if (c.renewed) {
            // One frame past the 2 s delay, so the note is up even if it comes a frame late. That
            // extra frame is added back in the total below.
            step(seconds(2) + 1);
            EXPECT_TRUE(shown("Note"));
            EXPECT_NEAR(image("Note").color.a, 1.0f, 0.02f);
            step(seconds(4));
            EXPECT_TRUE(shown("Note"));
            EXPECT_NEAR(image("Note").color.a, 0.5f, 0.02f);
        }
        const int left = frames_until([&] { return !shown("Note"); });
        // Adds up all frames since the first entry. For the entry at 11 s: 275 + 151 + left should
        // come near 575, so about 149 are left. For the one at 5 s: 125 + left near 300, so about
        // 175.
        EXPECT_NEAR(seconds(c.again) + (c.renewed ? seconds(6) + 1 : 0) + left, seconds(c.hidden), 3);
        EXPECT_EQ(frames_until([&] { return shown("Note"); }, seconds(25)), -1);
    }
}

// --- mission 37's radar panel ------------------------------------------------------------------------

TEST_F(MessagesTest, TheRadarPanelShowsFor5sAsEachSiteIsDoneInTurn) {
    start(37);
    EXPECT_TRUE(panel_hidden()) << "switched off before the first frame";
    // The second site is reported alone first. The counter must stay at 0, as a site counts only
    // once those before it have.
    Complete_mission_37::splneno2 = true;
    step(3);
    EXPECT_TRUE(panel_hidden()) << "the second site waits for the first";
    EXPECT_EQ(at<Panel_text_radar>("Canvas/Panel").radarDone_num, 0);

    // The first two in one frame: both notes start, the panel goes once.
    Complete_mission_37::splneno1 = true;
    step();
    EXPECT_TRUE(panel_shown());
    EXPECT_EQ(at<Panel_text_radar>("Canvas/Panel").radarDone_num, 2);
    EXPECT_NEAR(frames_until([&] { return panel_hidden(); }), seconds(5), 1);
    // The two notes started together and must end together; a second showing within 3 s would mean
    // they ran one after the other.
    EXPECT_EQ(frames_until([&] { return panel_shown(); }, seconds(3)), -1);

    Complete_mission_37::splneno3 = true;
    step();
    EXPECT_TRUE(panel_shown());
    EXPECT_EQ(at<Panel_text_radar>("Canvas/Panel").radarDone_num, 3);
    EXPECT_NEAR(frames_until([&] { return panel_hidden(); }), seconds(5), 1);
    // The counter stops at 3, so a fourth site neither raises it nor brings the panel back.
    Complete_mission_37::splneno4 = true;
    step(seconds(3));
    EXPECT_TRUE(panel_hidden()) << "no panel for a fourth site";
    EXPECT_EQ(at<Panel_text_radar>("Canvas/Panel").radarDone_num, 3);
}

// --- incoming note -----------------------------------------------------------------------------------

TEST_F(MessagesTest, TheIncomingNoteShowsUntilItRemovesItself) {
    struct Case {
        // JSON text pasted into the incoming note's component, with its own leading comma.
        const char* fields;
        float time_out;
        bool child_stays;
    };
    // The first row leaves both fields out and so checks the defaults: 15 s, and the child goes
    // with the note. The second detaches the child, which then outlives it.
    const Case cases[] = {
        {"", 15, false},
        {R"(, "timeOut": 3, "detachChildren": true)", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        SetUp();
        start(12, c.fields);
        ASSERT_TRUE(shown("Incoming")) << "from the moment it exists";
        EXPECT_EQ(image("Incoming").texture.name(), "incoming");
        const int gone = frames_until([&] { return engine::find("Incoming") == nullptr; });
        // The 1 is the frame start() already stepped after loading. With a timeOut of 3 the sum
        // should be near 75.
        EXPECT_NEAR(gone + 1, seconds(c.time_out), 2);
        EXPECT_EQ(engine::find("Escort") != nullptr, c.child_stays);
    }
}

}  // namespace
