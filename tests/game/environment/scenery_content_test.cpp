// The scenery in the shipped content: every wreck a kill can leave removes itself, every aircraft
// casts the terrain rays and culls the small scenery, and each location's ground carries its props,
// none of them with a collider that an aircraft, a gun, the sight or a ray could meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/environment/terrain_detail.h"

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

// Any component whose type contains "Collider" counts, so box, sphere and mesh colliders are all
// found without a list of types. The early return only passes over an object without components;
// the walk goes on.
bool has_collider(const json& object) {
    bool found = false;
    each_object(object, [&](const json& o) {
        if (!o.contains("components")) return;
        for (const json& c : o.at("components"))
            if (c.at("type").get<std::string>().find("Collider") != std::string::npos) found = true;
    });
    return found;
}

// Looks in the game's own list of layers, so the test follows when that list changes.
bool culled(int layer) {
    const auto& layers = KORVA::layerCullDistances::culled_layers;
    return std::find(std::begin(layers), std::end(layers), layer) != std::end(layers);
}

TEST(SceneryContentTest, EveryWreckAKillLeavesRemovesItself) {
    // Many scenes name the same wreck; the set has each one checked once.
    std::set<std::string> wrecks;
    // Searches the raw text, so the field is found at any depth. An empty value does not match,
    // since at least one character is required. The re delimiter is needed because the pattern
    // itself contains a bracket followed by a quote, which would end a plain raw string.
    const std::regex field(R"re("(vrak_Prefab|vrak|hum_vrak)": "([^"]+)")re");
    for (const fs::path& p : content_files("scenes", std::regex(R"(.*\.json)"))) {
        std::ifstream in(p);
        // The text has a name because the match iterators point into it; a temporary would be gone
        // before the loop reads it. The extra brackets keep the line from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), field), end; m != end; ++m)
            wrecks.insert((*m)[2]);
    }
    // Two known wrecks must be among the matches, or a search that finds nothing would let the
    // loop pass without checking anything.
    EXPECT_TRUE(wrecks.count("vehicle_wreck") && wrecks.count("building_wreck"));
    for (const std::string& name : wrecks) {
        SCOPED_TRACE(name);
        const json wreck = read_json(content_dir / "templates" / (name + ".json"));
        EXPECT_NE(component(wreck.at("object"), "Prefab_destroy"), nullptr);
    }
}

TEST(SceneryContentTest, EveryAircraftCastsTheTerrainRaysAndCullsTheSmallScenery) {
    const auto aircraft = content_files("templates", std::regex(R"(aircraft_\w+\.json)"));
    // Stops the test when the file pattern finds too few aircraft, since an empty list would pass
    // every check below.
    ASSERT_GE(aircraft.size(), 17u);
    for (const fs::path& p : aircraft) {
        SCOPED_TRACE(p.filename().string());
        // Copied into a value of its own, because the document it is taken from is a temporary.
        // The pointers found below refer into this copy.
        const json heli = read_json(p).at("object");
        EXPECT_NE(component(heli, "Teren_raycast"), nullptr) << "on the aircraft's own object";
        const json* camera = child(heli, "main_Camera");
        ASSERT_NE(camera, nullptr);
        EXPECT_NE(component(*camera, "layerCullDistances"), nullptr);
        // The view cameras draw the small-scenery layer, or there would be nothing to cull.
        for (const char* view : {"main_Camera", "Cockpit_camera"}) {
            const json& cam = *component(*child(heli, view), "Camera");
            // A missing mask reads as -1, which has all 32 bits set once unsigned, so such a
            // camera draws every layer.
            const auto mask = static_cast<std::uint32_t>(cam.value("culling_mask", -1));
            // Layer 24 is bit 24 of the mask.
            EXPECT_TRUE(mask & (1u << 24)) << view;
        }
    }
}

// Each ground location: windmills, beacons, a road with waiting civil cars; at sea a sailing boat.
TEST(SceneryContentTest, EachLocationsGroundCarriesItsPropsWithoutColliders) {
    // Digits must follow the underscore directly, so the terrain_tile_ templates are not picked up
    // here.
    const auto terrains = content_files("templates", std::regex(R"(terrain_\d+\.json)"));
    ASSERT_EQ(terrains.size(), 6u);
    // Children with these names are passed over by all the checks below, so they may have
    // colliders.
    const std::set<std::string> ground = {"Terrain", "Ground_beyond", "Carrier"};
    for (const fs::path& p : terrains) {
        SCOPED_TRACE(p.filename().string());
        const json terrain = read_json(p).at("object");
        int windmills = 0, beacons = 0, cars = 0, sails = 0;
        std::set<std::string> paths;
        // Paths are collected in the same pass that checks the cars, so a location must list a
        // path before the cars that drive on it.
        for (const json& o : terrain.at("children")) {
            const std::string name = o.value("name", "");
            if (ground.count(name)) continue;
            EXPECT_FALSE(has_collider(o)) << name << " is scenery: nothing may meet it";
            if (component(o, "WaypointPath")) paths.insert(name);
            each_object(o, [&](const json& x) {
                const std::string what = x.value("name", "");
                const int layer = x.value("layer", 0);
                // A drawn object may stay on layer 0. On another layer it must be one that is
                // culled by distance, and not 29, the layer of the terrain tiles.
                if (component(x, "MeshRenderer") && layer != 0) {
                    EXPECT_TRUE(culled(layer) && layer != 29) << what;
                }
                if (const json* rotor = component(x, "mlyn_rotate")) {
                    (void)rotor;
                    const json* body = component(x, "Rigidbody");
                    // Inside the lambda a failed ASSERT leaves only this call: the walk goes on to
                    // the next object, and this windmill is not counted.
                    ASSERT_NE(body, nullptr) << what;
                    // A missing field reads as false and fails, so the flag has to be written out
                    // in the content.
                    EXPECT_TRUE(body->value("is_kinematic", false)) << what;
                    ++windmills;
                }
                if (component(x, "Light_Pulse_Script")) {
                    // The pulsing script and its light must be on the same object.
                    EXPECT_NE(component(x, "Light"), nullptr) << what;
                    ++beacons;
                }
                if (const json* wait = component(x, "Civil_vehicle_wait")) {
                    // Without the field the time reads as 0 and fails, so every car needs a wait
                    // of its own.
                    EXPECT_GT(wait->value("waiting_time", 0.0), 0) << what;
                    const json* mover = component(x, "PathMover");
                    ASSERT_NE(mover, nullptr) << what;
                    // The mover names its path by text; a misspelled name, or a path listed later,
                    // is not in the set.
                    EXPECT_TRUE(paths.count(mover->at("path").get<std::string>())) << what;
                    ++cars;
                }
                if (component(x, "sail_foam")) {
                    EXPECT_NE(component(x, "MeshRenderer"), nullptr) << what;
                    EXPECT_FALSE(x.value("children", json::array()).empty()) << what << ": parts that follow";
                    ++sails;
                }
            });
        }
        const bool sea = p.filename() == "terrain_12.json";
        // Comparing the two truths checks both directions: terrain_12 must have no windmills at
        // all, and each other location at least one.
        EXPECT_EQ(windmills > 0, !sea);
        EXPECT_EQ(beacons > 0, !sea);
        EXPECT_EQ(cars > 0, !sea);
        EXPECT_EQ(sails > 0, sea);
    }
}

// Searches the scene's top level only and returns the first match, or null. The pointer refers
// into the scene, which must outlive it.
const json* object_named(const json& scene, const std::string& name) {
    for (const json& o : scene.at("objects"))
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// The free-flight levels over an open valley floor carry the terrain tiles and the gunship; the
// carrier's carry the jet that lands on the arresting wire. Missions, tutorials and the target range's
// location carry none: their floors have their own things standing on them.
TEST(SceneryContentTest, FreeFlightLevelsCarryTilesTheGunshipOrTheCarriersJet) {
    // The missions are read as well, although they match neither pattern below; that way the test
    // proves that they carry no tiles, gunship or jet.
    const auto levels = content_files("scenes", std::regex(R"((LO_)?(Level_\d+_\w+|mission\d+)\.json)"));
    const std::regex valley(R"((LO_)?Level_(10|11|13|14)_[a-z0-9]+\.json)");
    const std::regex carrier(R"((LO_)?Level_12_[a-z0-9]+\.json)");
    int valleys = 0, carriers = 0;
    for (const fs::path& p : levels) {
        SCOPED_TRACE(p.filename().string());
        const json scene = read_json(p);
        const std::string file = p.filename().string();
        const bool tiled = std::regex_match(file, valley), jet = std::regex_match(file, carrier);
        // A bool adds 0 or 1, so these count the files of each kind.
        valleys += tiled;
        carriers += jet;
        int tiles = 0;
        bool aircraft_made = false;
        for (const json& o : scene.at("objects")) {
            // An object without a template reads as an empty string and matches neither prefix.
            const std::string from = o.value("template", "");
            if (from.rfind("aircraft_", 0) == 0) aircraft_made = true;
            if (from.rfind("terrain_tile_", 0) != 0) continue;
            ++tiles;
            const json tile = read_json(content_dir / "templates" / (from + ".json")).at("object");
            // Per-frame calls follow creation order: a tile reads the rays the aircraft cast this frame.
            EXPECT_TRUE(aircraft_made) << o.value("name", "") << " comes after the aircraft";
            EXPECT_NE(component(tile, "Teren_activator"), nullptr);
            const json* slab = component(tile, "BoxCollider");
            ASSERT_NE(slab, nullptr) << "the tile's own collider, which the terrain rays meet";
            // The tile is met by rays but must not stop anything solid, so its box has to be a
            // trigger.
            EXPECT_TRUE(slab->value("is_trigger", false));
            EXPECT_EQ(tile.value("layer", 0), 29) << "the layer the height ray and the player's shots pass";
            const json& children = tile.at("children");
            // The loops below read children 2 to 4 by index, so a shorter list must end the test
            // first.
            ASSERT_GE(children.size(), 5u);
            // Only the children are searched, because the tile itself has the trigger checked
            // above.
            for (std::size_t i = 0; i < children.size(); ++i) EXPECT_FALSE(has_collider(children[i])) << i;
            // These three must be on layers that are culled by distance; the first two children
            // are exempt.
            for (std::size_t i = 2; i < 5; ++i) EXPECT_TRUE(culled(children[i].value("layer", 0))) << i;
        }
        // Exactly nine tiles in a valley level and none anywhere else.
        EXPECT_EQ(tiles, tiled ? 9 : 0);
        const json* zone = object_named(scene, "AC130_zone");
        // The zone must be there in valley levels and absent from all others, so a stray one in a
        // mission fails too.
        EXPECT_EQ(zone != nullptr, tiled);
        if (zone) {
            EXPECT_EQ(component(*zone, "ac130_radius")->value("player", ""), "player_Helicopter/Collider");
            const json* gunship = object_named(scene, "AC130");
            ASSERT_NE(gunship, nullptr);
            EXPECT_NE(component(*gunship, "renderer_enable"), nullptr);
            // A missing field reads as true and fails: the gunship has to be told not to start its
            // circuit on creation.
            EXPECT_FALSE(component(*gunship, "PathMover")->value("start_on_create", true));
            EXPECT_FALSE(has_collider(*gunship));
        }
        const json* hornet = object_named(scene, "Hornet");
        EXPECT_EQ(hornet != nullptr, jet);
        if (hornet) {
            EXPECT_NE(component(*hornet, "Nimitz_rope"), nullptr);
            // The jet, the wire and the sound trigger share layer 23, and each needs a trigger
            // collider: a sphere on the jet, a box on the other two.
            for (const char* name : {"Hornet", "Drat_4", "Hornet_sound_trigger"}) {
                const json& o = *object_named(scene, name);
                EXPECT_EQ(o.value("layer", 0), 23) << name << ": a layer of its own";
                const json* c =
                    component(o, std::string(name) == "Hornet" ? "SphereCollider" : "BoxCollider");
                ASSERT_NE(c, nullptr) << name;
                EXPECT_TRUE(c->value("is_trigger", false)) << name;
            }
            EXPECT_NE(component(*object_named(scene, "Hornet_sound_trigger"), "AudioSource"), nullptr);
            ASSERT_NE(object_named(scene, "Drat_4V"), nullptr);
            // The second wire object is only for show, so nothing may meet it.
            EXPECT_FALSE(has_collider(*object_named(scene, "Drat_4V")));
        }
    }
    // Four valley numbers times 17 levels is 68. The minimum catches files that were renamed and
    // no longer match the patterns, which would otherwise pass as levels without scenery.
    EXPECT_GE(valleys, 4 * 17);
    EXPECT_GE(carriers, 17);
}

}  // namespace
