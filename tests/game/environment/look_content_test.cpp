// The look of the shipped levels: every location's sun (and its night twin's moon) turns with the
// aircraft and its render settings name the cameras' sky material; the carrier's sea has its thermal twin;
// the world objects of the missions carry the sensor tint with a white-hot picture and find the black-hot
// label when they are created; the night levels, and only they, are flown over a location's night twin and
// carry the night's ambient light and sky.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/content_json.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::component;
using test::content_dir;
using test::content_files;
using test::read_json;

// Visits the parent before its children, depth first. The flag handed to `visit` is the state in
// the whole hierarchy, not the object's own: a child marked active under an inactive parent
// arrives as false. An object without the key counts as active.
void each_object(const json& object, const std::function<void(const json&, bool)>& visit,
                 bool active = true) {
    active = active && object.value("active", true);
    visit(object, active);
    if (object.contains("children"))
        for (const json& c : object.at("children")) each_object(c, visit, active);
}

TEST(LookContentTest, EveryLocationsSunTurnsAndItsSkyCanBeTinted) {
    // The optional suffix takes in the night twins, so day and night locations pass the same
    // checks.
    const auto locations = content_files("templates", std::regex(R"(location_\d+(_night)?\.json)"));
    // Without a lower bound, an empty list would let the loop below pass without checking
    // anything.
    ASSERT_GE(locations.size(), 12u);
    for (const fs::path& p : locations) {
        SCOPED_TRACE(p.filename().string());
        const json loc = read_json(p).at("object");
        // A null result means the object lacks the component. The fatal ASSERT is needed because
        // the pointer is dereferenced just below.
        const json* settings = component(loc, "RenderSettings");
        ASSERT_NE(settings, nullptr);
        const std::string sky = settings->value("skybox", "");
        ASSERT_FALSE(sky.empty());
        EXPECT_TRUE(read_json(content_dir / "materials" / (sky + ".json")).at("colors").contains("_Tint"));
        bool sun = false;
        // Looks at direct children only. Both components must sit on the object named Sun itself.
        for (const json& c : loc.at("children"))
            if (c.at("name") == "Sun") sun = component(c, "Sun_rotate") && component(c, "Light");
        EXPECT_TRUE(sun);
    }
}

TEST(LookContentTest, TheMissionsTintTheirWorldObjectsAndOnlyTheNightLevelsTheirAmbientLight) {
    const std::set<std::string> night = {"mission13",    "mission14",    "mission27",    "mission28",
                                         "LO_mission13", "LO_mission14", "LO_mission27", "LO_mission28"};
    const std::set<std::string> world_materials = {"vehicle", "building", "deck"};
    std::size_t tinted_levels = 0, seas = 0;
    for (const fs::path& p : content_files("scenes", std::regex(R"((LO_)?mission\d+\.json)"))) {
        const std::string name = p.stem().string();
        SCOPED_TRACE(name);
        const json scene = read_json(p);
        // `i` counts the scene's root objects; `buttons` and `first_tinted` hold such indices,
        // with -1 for none met yet.
        int buttons = -1, first_tinted = -1, ambient = 0, i = 0;
        for (const json& o : scene.at("objects")) {
            if (o.value("template", "") == "sensor_buttons") buttons = i;
            const std::string tmpl = o.value("template", "");
            if (tmpl.rfind("location_", 0) == 0) {
                // Compares two booleans, so it fails both ways: a night level over a day location,
                // and a day level over a night twin. The length test comes first to keep `size() -
                // 6` from wrapping on a short name. For "location_3_night", 16 characters, the
                // substring starts at 10 and is "_night".
                EXPECT_EQ(tmpl.size() > 6 && tmpl.substr(tmpl.size() - 6) == "_night", night.count(name) > 0)
                    << tmpl << ": night levels are flown over the location's night twin";
            }
            // The visitor runs for the root and everything below it while `i` stands still, so a
            // tinted child counts at its root's place.
            each_object(o, [&](const json& obj, bool active) {
                if (component(obj, "Texture_change_ambient")) ++ambient;
                const json* tint = component(obj, "Texture_change");
                const json* renderer = component(obj, "MeshRenderer");
                if (tint) {
                    if (first_tinted < 0) first_tinted = i;
                    EXPECT_EQ(tint->value("whiteTex", ""), "white_hot") << obj.value("name", "");
                    EXPECT_TRUE(active) << obj.value("name", "") << ": created after the label goes off";
                    EXPECT_NE(renderer, nullptr) << obj.value("name", "");
                } else if (renderer && active) {
                    // An object without the tint may not use one of the shared world materials,
                    // but only if it is active; inactive ones are let through.
                    for (const json& m : renderer->at("materials"))
                        EXPECT_FALSE(world_materials.count(m.get<std::string>()))
                            << obj.value("name", "") << " keeps its look in the sensor view";
                }
                if (const json* w = component(obj, "water_switch")) {
                    ++seas;
                    EXPECT_EQ(w->value("SmartWater", ""), "Sea/Sea_surface");
                    EXPECT_EQ(w->value("FlirWater", ""), "Sea/Sea_surface_flir");
                }
            });
            ++i;
        }
        // Levels with no tinted object have no order to keep and are not counted.
        if (first_tinted >= 0) {
            ++tinted_levels;
            EXPECT_LT(buttons, first_tinted)
                << "the black-hot label must exist when the world objects look for it";
        }
        // Exactly one on a night level: a second ambient component fails as well as a missing one.
        EXPECT_EQ(ambient, night.count(name) ? 1 : 0);
    }
    // These totals keep the conditional checks above from passing merely because no scene
    // contained what they look for.
    EXPECT_GE(tinted_levels, 30u);
    EXPECT_GE(seas, 1u) << "the carrier's missions switch the sea in the sensor view";
    EXPECT_TRUE(fs::exists(content_dir / "textures" / "white_hot.png"));
}

}  // namespace
