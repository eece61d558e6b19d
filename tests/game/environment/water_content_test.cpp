// The water in the shipped levels: every aircraft makes rotor-wash dust and river spray, every
// carrier-location level has the sea's underwater look, the boat missions' sea carries the slung
// boat over a sea bed, and mission 3's river is the water the spray reacts to.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/content_json.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::child;
using test::component;
using test::content_dir;
using test::content_files;
using test::each_object;
using test::read_json;

// The carrier location's levels: free flight and missions over location 12.
std::vector<fs::path> carrier_levels() {
    std::vector<fs::path> out;
    for (const fs::path& p :
         content_files("scenes", std::regex(R"((LO_)?(Level_\d+_\w+|mission\d+)\.json)"))) {
        const json scene = read_json(p);
        // The file is listed once per object made from location_12, so a scene holding two of them
        // would appear twice. An object without a template reads as an empty string and is passed
        // over.
        for (const json& o : scene.at("objects"))
            if (o.value("template", "") == "location_12") out.push_back(p);
    }
    return out;
}

TEST(WaterContentTest, EveryAircraftMakesDustAndRiverSprayFromSelfRemovingTemplates) {
    const auto aircraft = content_files("templates", std::regex(R"(aircraft_\w+\.json)"));
    // Without this floor an empty or shortened file list would let the loop below pass while
    // checking little or nothing.
    ASSERT_GE(aircraft.size(), 17u);
    for (const fs::path& p : aircraft) {
        SCOPED_TRACE(p.filename().string());
        const json heli = read_json(p).at("object");
        const json* dust = component(heli, "Sand_Effect");
        // The helpers give back null when nothing matches, so each lookup that is dereferenced
        // further down is asserted first; a failure ends the whole test at that aircraft.
        ASSERT_NE(dust, nullptr);
        const json* volume = child(heli, "Spray_volume");
        ASSERT_NE(volume, nullptr);
        const json* spray = component(*volume, "waterEffect_script");
        ASSERT_NE(spray, nullptr);
        const json* box = component(*volume, "BoxCollider");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->value("is_trigger", false))
            << "the spray volume must not change how the aircraft flies";
        // The dust ray starts 1 m under the aircraft's middle: inside the volume, so it passes through.
        const double top = box->at("center")[1].get<double>() + box->at("size")[1].get<double>() / 2;
        const double bottom = top - box->at("size")[1].get<double>();
        // Heights are relative to the volume's own object. With a centre at -2 and a height of 6,
        // top is 1 and bottom is -5, which meets both limits; a height of 3 would give -0.5 and
        // -3.5 and fail the second.
        EXPECT_GT(top, -1);
        EXPECT_LT(bottom, -4) << "reaches a few metres under the aircraft";

        // The component stores a bare template name, so the path is put together here. A name with
        // no file behind it shows up in this test instead of on the first puff in flight.
        const json dust_tmpl =
            read_json(content_dir / "templates" / (dust->at("sandEffect").get<std::string>() + ".json"));
        EXPECT_NE(component(dust_tmpl.at("object"), "ParticleSystem"), nullptr);
        EXPECT_NE(component(dust_tmpl.at("object"), "Lifetime"), nullptr) << "a puff is made every frame";
        const json spray_tmpl =
            read_json(content_dir / "templates" / (spray->at("waterEffect").get<std::string>() + ".json"));
        const json* emitter = child(spray_tmpl.at("object"), "waterEffect");
        ASSERT_NE(emitter, nullptr) << "leaving the river destroys the object named \"waterEffect\"";
        EXPECT_NE(component(*emitter, "ParticleSystem"), nullptr);
    }
}

TEST(WaterContentTest, EveryCarrierLevelHasTheSeaAndItsUnderwaterLook) {
    const auto levels = carrier_levels();
    ASSERT_GE(levels.size(), 17u);
    const std::regex boat_mission(R"((LO_)?mission(17|18|19|20|34|40)\.json)");
    for (const fs::path& p : levels) {
        SCOPED_TRACE(p.filename().string());
        const json scene = read_json(p);
        // Both pointers point into this iteration's scene and must not outlive it. The sea is
        // looked for among the top-level objects only, while the underwater component is searched
        // for through each_object, and a later match replaces an earlier one.
        const json* sea = nullptr;
        const json* underwater = nullptr;
        for (const json& o : scene.at("objects")) {
            if (o.value("name", "") == "Sea") sea = &o;
            each_object(o, [&](const json& x) {
                if (component(x, "Underwater_script")) underwater = &x;
            });
        }
        ASSERT_NE(sea, nullptr);
        const json* contact = component(*sea, "more_collider");
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(contact->value("player", ""), "player_Helicopter/Collider");
        ASSERT_NE(underwater, nullptr);
        const json& look = *component(*underwater, "Underwater_script");
        const json& planes = look.at("gameObjects").at("waterPlanes");
        ASSERT_FALSE(planes.empty());
        EXPECT_EQ(planes[0], "Sea/Sea_surface");
        EXPECT_NE(component(*underwater, "AudioSource"), nullptr) << "the underwater sound";
        const json bubble = read_json(content_dir / "templates" /
                                      (look.at("gameObjects").at("bubble").get<std::string>() + ".json"));
        EXPECT_NE(component(bubble.at("object"), "WaterBubbles"), nullptr);

        // regex_match needs the whole file name to fit, so mission17.json and LO_mission17.json
        // count as boat missions and mission170.json does not.
        const bool boats = std::regex_match(p.filename().string(), boat_mission);
        // Comparing with boats checks both directions: a boat mission must have the boat surface
        // and the bed, and any other carrier level must have neither.
        EXPECT_EQ(component(*sea, "more_hladina_boat") != nullptr, boats);
        EXPECT_EQ(child(*sea, "Sea_bed") != nullptr, boats) << "an aircraft that sinks through comes to rest";
    }
}

TEST(WaterContentTest, MissionThreesRiverIsTheSprayingWaterWithWavesOnBothBanks) {
    const json scene = read_json(content_dir / "scenes" / "mission3.json");
    int reaches = 0, waves = 0;
    for (const json& o : scene.at("objects"))
        each_object(o, [&](const json& x) {
            const std::string name = x.value("name", "");
            // rfind with position 0 can match only at the start, so this is a prefix test. A reach
            // named River01 would enter the branch and fail, because the spray answers to the
            // exact name River02.
            if (name.rfind("River", 0) == 0) {
                EXPECT_EQ(name, "River02");
                const json* box = component(x, "BoxCollider");
                // Inside the lambda a failed ASSERT returns from the lambda alone: the walk goes
                // on to the next object and this reach is not counted.
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->value("is_trigger", false));
                // Drawn on an ordinary layer: the main camera stops drawing the water layer at 500 m.
                bool drawn = false;
                // A child with no layer entry counts as layer 0. The loop variable hides the
                // child() helper within this loop.
                for (const json& child : x.value("children", json::array()))
                    drawn = drawn || (component(child, "MeshRenderer") && child.value("layer", 0) == 0);
                EXPECT_TRUE(drawn) << "a reach's water is drawn on layer 0";
                ++reaches;
            }
            if (component(x, "WaveAnimation")) ++waves;
        });
    EXPECT_GE(reaches, 10);
    // The two counters are scene-wide: 10 reaches need 20 wave components in total. Which reach a
    // wave belongs to is not checked.
    EXPECT_EQ(waves, 2 * reaches);
    const json wave = read_json(content_dir / "materials" / "shore_wave.json");
    for (const char* texture : {"_MainTex", "_Cutout"}) EXPECT_TRUE(wave.at("textures").contains(texture));
    EXPECT_TRUE(wave.contains("color"));
    EXPECT_TRUE(wave.at("matrices").contains("_WavesBaseMatrix"));
}

}  // namespace
