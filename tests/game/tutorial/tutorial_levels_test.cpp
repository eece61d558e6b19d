// The hints as the shipped levels carry them: one generation of the lesson per level, each chain whole
// and in its order, the creation orders the notes rely on, and pictures that can be up together kept
// apart on the screen the level is for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path content = HELI_CONTENT_DIR;

// Where one object puts its picture. Each behaviour of the object gets a copy, so a note type
// found in the list leads straight to its place on the screen.
struct Hint {
    std::string object;
    json position;  // viewport units
    json inset;     // pixels; null without a screen-space texture
};

// The behaviours of a level's objects in creation order (parents before children), with the object
// each sits on.
std::vector<std::pair<std::string, Hint>> behaviours_of(const std::string& scene) {
    // A missing or broken scene file makes the parse throw, which fails the test instead of giving
    // an empty list.
    std::ifstream in(content / "scenes" / (scene + ".json"));
    const json doc = json::parse(in);
    std::vector<std::pair<std::string, Hint>> out;
    std::vector<const json*> stack;
    // A lambda can't call itself by name, so it is handed to itself as `self` to go down into the
    // children.
    auto walk = [&](const json& o, auto& self) -> void {
        Hint h{o.value("name", o.value("template", "")), o.value("position", json::array({0, 0, 0})),
               nullptr};
        // A pass of its own before the next loop: the texture may stand after the note in the
        // component list, and the copies made below must already carry the inset.
        for (const json& c : o.value("components", json::array()))
            if (c.value("type", "") == "ScreenTexture") h.inset = c.value("pixel_inset", json());
        for (const json& c : o.value("components", json::array())) out.emplace_back(c.value("type", ""), h);
        // Only the template's name is recorded, as in "template:pause_menu"; the template isn't
        // opened, so behaviours inside it don't appear in the list.
        if (o.contains("template")) out.emplace_back("template:" + o["template"].get<std::string>(), h);
        // Children come after all of their parent's entries. A child keeps the position written on
        // it, which is not added to its parent's.
        for (const json& child : o.value("children", json::array())) self(child, self);
    };
    for (const json& o : doc.at("objects")) walk(o, walk);
    return out;
}

// The first place of the type, or -1 if the level lacks it. As -1 is below every real index,
// "greater than" checks also catch a missing type, while "less than" checks need a presence check
// beside them.
std::ptrdiff_t index_of(const std::vector<std::pair<std::string, Hint>>& list, const std::string& type) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.first == type; });
    return it == list.end() ? -1 : it - list.begin();
}

// The order matters: the first test requires each name to come later in the level than the one
// before it. The second test uses the list only to tell which pictures belong to the lesson.
const std::vector<std::string> older_chain = {
    "GUI_calibrate_note", "GUI_rotor_note", "Hover_note",    "Views_NOTE", "accelerometer_note", "NOTE_Tilt",
    "tilt_note_side",     "Pedals_NOTE",    "Waypoint_NOTE", "Map_note",   "NOTE_cockpit"};
// The first entry stands for the whole group: its presence decides whether a level has weapons
// hints, and the others may not come before it.
const std::vector<std::string> weapons_chain = {"Target_view_note", "Target_note", "Fov_note_script",
                                                "Weapons_note"};
// The collective notes are left out, since which of them a level has depends on the aircraft; they
// are checked separately below.
const std::vector<std::string> fading_chain = {"NOTE_calibrate", "NOTE_hover",       "NOTE_pedals",
                                               "NOTE_control",   "NOTE_views",       "NOTE_pan",
                                               "NOTE_refuel",    "GUI_FLIR_tutorial"};

std::vector<std::string> levels_with_hints() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(content / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (name.find("_tutorial") != std::string::npos || name.find("Nevada1") != std::string::npos)
            out.push_back(name);
    }
    // A directory is read in no fixed order; sorting gives the same order of levels on each run.
    std::sort(out.begin(), out.end());
    return out;
}

// Whether the level's aircraft is armed ("Level_11_<key>_tutorial"; the Nevada1 levels fly the uh60).
bool armed(const std::string& level) {
    const std::size_t start = level.find("Level_11_"), end = level.find("_tutorial");
    // "Level_11_" has 9 characters. In "Level_11_uh60_tutorial" start is 0 and end is 13, so 4
    // characters from 9 on give "uh60". A prefix such as "LO_" moves both by 3 and gives the same
    // key.
    const std::string key = start == std::string::npos ? "uh60" : level.substr(start + 9, end - start - 9);
    std::ifstream in(fs::path(HELI_TOOLS_DATA_DIR) / "aircraft.json");
    const json data = json::parse(in);
    for (const json& a : data.at("aircraft"))
        if (a.at("key") == key) return a.at("armed").get<bool>();
    // The false returned below could pass for an unarmed aircraft, so an unknown key is made a
    // failure here.
    ADD_FAILURE() << "no aircraft " << key;
    return false;
}

TEST(TutorialLevels, EachLevelCarriesOneWholeLessonInItsOrderWithTheOrdersItsNotesNeed) {
    const std::vector<std::string> levels = levels_with_hints();
    // 11 x 2 + 4. With no levels found the loop below would check nothing and pass, so the count
    // has to hold first.
    ASSERT_EQ(levels.size(), 26u) << "11 tutorial flights with their twins and the four Nevada1 levels";
    int fading = 0;
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        const auto list = behaviours_of(level);
        const bool older = index_of(list, "Tutorial") >= 0;
        // The two sides must differ, so a level with both lessons fails and so does one with
        // neither.
        EXPECT_NE(older, index_of(list, "NOTE_hover") >= 0) << "one generation of the lesson, never both";
        const std::vector<std::string>& chain = older ? older_chain : fading_chain;
        // In the older lesson even the first note has to come after the toggle. The fading one has
        // no toggle, and from -1 its first note only has to exist.
        std::ptrdiff_t previous = older ? index_of(list, "Tutorial") : -1;
        for (const std::string& note : chain) {
            const std::ptrdiff_t at = index_of(list, note);
            EXPECT_GT(at, previous) << note << " is there, after the note before it (and the toggle)";
            // A missing note sets this back to -1, so it is reported once and the note after it
            // isn't blamed for it.
            previous = at;
        }
        const std::ptrdiff_t weapons = index_of(list, weapons_chain.front());
        EXPECT_EQ(weapons >= 0, armed(level)) << "the weapons hints go with the weapons";
        if (weapons >= 0) {
            // Asks for presence and for no place before the first weapons note; the order among
            // the rest is left free.
            for (const std::string& note : weapons_chain) EXPECT_GE(index_of(list, note), weapons) << note;
        }
        for (const char* note : {"start_note", "GUI_turnoff_engine", "GUI_map_note"})
            EXPECT_GE(index_of(list, note), 0) << note;

        const bool nevada = level.find("Nevada1") != std::string::npos;
        // Holds both ways: the Nevada1 levels must have the pause note and the others must not. It
        // also covers the "less than" check below, which a missing pause note would pass with -1.
        EXPECT_EQ(index_of(list, "GUI_pause_note") >= 0, nevada);
        if (nevada) {
            EXPECT_TRUE(older);
            // The hold comes before the calibration note looks at it, and the first tap reaches the
            // pause note before the toggle can turn the hints off.
            EXPECT_LT(index_of(list, "GUI_pause_note"), index_of(list, "Tutorial"));
            EXPECT_EQ(index_of(list, "template:pause_menu"), -1)
                << "the pause screen would end the hold at once";
        }
        const bool tiltrotor = level.find("_v22_") != std::string::npos;
        if (!older) {
            ++fading;
            // The tilt-rotor has a collective note of its own in place of the common one, and the
            // flight-modes note that follows it.
            EXPECT_EQ(index_of(list, "NOTE_paka") >= 0, !tiltrotor);
            EXPECT_EQ(index_of(list, "NOTE_paka_v22") >= 0, tiltrotor);
            EXPECT_EQ(index_of(list, "NOTE_flight_modes_v22") >= 0, tiltrotor);
        }
    }
    // Without a single fading level, half of the checks above would never have run.
    EXPECT_GT(fading, 0);
}

struct Box {
    double x0, y0, x1, y1;
    // The comparisons are strict, so boxes that only share an edge don't overlap: one that ends at
    // x = 400 may touch one that starts there.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The position is a fraction of the screen, the inset an offset and a size in pixels. On 1280 x
// 720, position 0.5, 0.5 with inset [-200, -100, 400, 200] gives 440..840 by 260..460. The inset
// must not be null.
Box on_screen(const Hint& h, double w, double h_px) {
    const double x = h.position[0].get<double>() * w + h.inset[0].get<double>();
    const double y = h.position[1].get<double>() * h_px + h.inset[1].get<double>();
    return {x, y, x + h.inset[2].get<double>(), y + h.inset[3].get<double>()};
}

TEST(TutorialLevels, TheWeaponsHintsNeverLieOverTheLessonOrOffTheScreen) {
    for (const std::string& level : levels_with_hints()) {
        SCOPED_TRACE(level);
        // rfind from position 0 matches only at the start of the name. Insets don't scale, so the
        // same 400 pixels take a larger share of the 960-wide screen, and a layout that fits one
        // size may fail on the other.
        const bool lo = level.rfind("LO_", 0) == 0;
        const double w = lo ? 960 : 1280, h = lo ? 640 : 720;
        const auto list = behaviours_of(level);
        // Only weapons against lesson is compared; pictures of the same group may share a place.
        // The fading notes aren't collected, so in their levels the weapons hints are checked
        // against the screen edges alone.
        std::vector<Box> lesson, weapons;
        for (const auto& [type, hint] : list) {
            // Has to come before on_screen, which reads the four numbers of the inset.
            if (hint.inset.is_null()) continue;
            const bool in_lesson = std::count(older_chain.begin(), older_chain.end(), type) > 0;
            const bool in_weapons = std::count(weapons_chain.begin(), weapons_chain.end(), type) > 0;
            if (!in_lesson && !in_weapons) continue;
            const Box b = on_screen(hint, w, h);
            EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= w && b.y1 <= h) << hint.object;
            (in_lesson ? lesson : weapons).push_back(b);
        }
        for (const Box& a : weapons)
            for (const Box& b : lesson) EXPECT_FALSE(a.overlaps(b));
    }
}

}  // namespace
