// Scenes and templates from JSON arriving in live objects: object keys, every field type, creation
// order, paths inside scenes and templates, template instances and references, kept objects.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {
// An enum of this test's own, to show that a field can be given by name in JSON.
enum class LoadMode { idle, hover, attack };
}  // namespace

// A specialisation of an engine template cannot be written inside the unnamed namespace, so that
// is closed above and opened again below. It also has to come before LoadProbe::describe(), which
// registers a field of this type.
template <>
struct engine::EnumNames<LoadMode> {
    // The pairs give the spelling used in JSON, so "attack" in a scene arrives as
    // LoadMode::attack.
    static constexpr std::pair<std::string_view, LoadMode> values[] = {
        {"idle", LoadMode::idle}, {"hover", LoadMode::hover}, {"attack", LoadMode::attack}};
};

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::Ref;
using engine::TemplateRef;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Global because the components write to it from on_create(), where they have no way to reach the
// fixture.
std::vector<std::string> g_created;  // object names, in creation-call order

// The small component that other objects refer to: its value shows that fields arrived, and its
// creation call is logged.
struct LoadProbeItem : engine::Behaviour {
    int value = 0;
    void on_create() override { g_created.push_back(game_object().name()); }
    static void describe(engine::ClassInfo<LoadProbeItem>& c) { c.field("value", &LoadProbeItem::value); }
};
ENGINE_REGISTER(LoadProbeItem);

// One member for each field type the loader must fill. The defaults, such as false, 0 and idle,
// differ from what the test scene gives, so a field that was skipped shows up.
struct LoadProbe : engine::Behaviour {
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion turn;
    Color tint;
    Color tint_alpha;
    Rect area;
    LoadMode mode = LoadMode::idle;
    Ref<GameObject> target;
    Ref<LoadProbeItem> part;
    TemplateRef spawn;
    engine::TextureRef texture;
    engine::MaterialRef material;
    std::vector<int> counts;
    std::vector<Vector3> points;
    std::vector<Ref<GameObject>> targets;

    // Not listed in describe(), so JSON cannot set it. If part is still empty during on_create()
    // it stays "unset", which tells a call made too early from one made in time.
    std::string part_at_create = "unset";  // what the creation call saw through `part`
    void on_create() override {
        g_created.push_back(game_object().name());
        // Follows the reference while creation is running, recording both the name of the object
        // found and a field of it.
        if (LoadProbeItem* p = part.get())
            part_at_create = p->game_object().name() + "=" + std::to_string(p->value);
    }
    // speed has a minimum of 0 as in the error tests, but targets does not require names here, so
    // a null element is accepted.
    static void describe(engine::ClassInfo<LoadProbe>& c) {
        c.field("flag", &LoadProbe::flag)
            .field("count", &LoadProbe::count)
            .field("speed", &LoadProbe::speed, {.min = 0})
            .field("label", &LoadProbe::label)
            .field("v2", &LoadProbe::v2)
            .field("v3", &LoadProbe::v3)
            .field("v4", &LoadProbe::v4)
            .field("turn", &LoadProbe::turn)
            .field("tint", &LoadProbe::tint)
            .field("tint_alpha", &LoadProbe::tint_alpha)
            .field("area", &LoadProbe::area)
            .field("mode", &LoadProbe::mode)
            .field("target", &LoadProbe::target)
            .field("part", &LoadProbe::part)
            .field("spawn", &LoadProbe::spawn)
            .field("texture", &LoadProbe::texture)
            .field("material", &LoadProbe::material)
            .field("counts", &LoadProbe::counts)
            .field("points", &LoadProbe::points)
            .field("targets", &LoadProbe::targets);
    }
};
ENGINE_REGISTER(LoadProbe);

// Compares with a tolerance, because turning degrees into a quaternion and applying it leaves
// small rounding errors where a 0 is expected.
void expect_near(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

class ContentLoadTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The list outlives each test, so names from an earlier one would otherwise stand at its
        // front.
        g_created.clear();
    }
    // A missing object or probe fails the test (the exception is reported by the test runner).
    LoadProbe& probe(const std::string& path) {
        LoadProbe* p = object(path).get_component<LoadProbe>();
        if (!p) throw std::runtime_error("no LoadProbe on " + path);
        return *p;
    }
};

TEST_F(ContentLoadTest, ObjectKeysAndEveryFieldTypeArrive) {
    // The bytes are no image, yet the texture below must not be a placeholder. At this stage it is
    // enough that the file exists.
    content_.file("textures/sky.png", "not decoded here");
    content_.file("materials/steel.json", "{}");
    // Probe comes first in the file and refers to Later and its Child, which follow. References
    // therefore cannot be resolved while the objects are still being read one by one.
    content_.scene("all", R"({"objects": [
        {"name": "Probe", "tag": "Player", "layer": 8, "keep_across_scenes": true,
         "position": [1, -2, 3.5], "scale": [2, 3, 4],
         "components": [{"type": "LoadProbe", "enabled": false,
            "flag": true, "count": -7, "speed": 2.5, "label": "hi \"there\"",
            "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [0, 90, 0],
            "tint": [0.5, 0.25, 1], "tint_alpha": [0.5, 0.25, 1, 0.125], "area": [10, 20, 30, 40],
            "mode": "attack", "target": "Later/Child", "part": "Later", "spawn": "Shot",
            "texture": "sky", "material": "steel",
            "counts": [3, 1, 2], "points": [[1, 2, 3], [4, 5, 6]], "targets": ["Later", null, "Probe"]}]},
        {"name": "Sleeper", "active": false},
        {"name": "Later", "components": [{"type": "LoadProbeItem", "value": 7}],
         "children": [{"name": "Child"}]}
    ]})");
    content_.tmpl("Shot", R"({"object": {"name": "Shot"}})");
    make_world();
    load("all");

    GameObject& go = object("Probe");
    EXPECT_EQ(go.tag(), "Player");
    EXPECT_EQ(go.layer(), 8);
    EXPECT_TRUE(go.keeps_across_scenes());
    EXPECT_EQ(go.transform().local_position(), Vector3(1, -2, 3.5f));
    EXPECT_EQ(go.transform().local_scale(), Vector3(2, 3, 4));
    // An inactive object is loaded all the same: find_any() sees it while find() passes over it.
    ASSERT_NE(world().find_any("Sleeper"), nullptr);
    EXPECT_FALSE(world().find_any("Sleeper")->active_self());
    EXPECT_EQ(world().find("Sleeper"), nullptr);

    LoadProbe& p = probe("Probe");
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -7);
    EXPECT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hi \"there\"");
    EXPECT_EQ(p.v2, Vector2(1, 2));
    EXPECT_EQ(p.v3, Vector3(1, 2, 3));
    EXPECT_EQ(p.v4, Vector4(1, 2, 3, 4));
    // Checks what the rotation does to a vector, not its four numbers, since a quaternion and its
    // negative are the same rotation. A turn of 90 about y takes forward (z) to right (x).
    expect_near(p.turn * Vector3(0, 0, 1), Vector3(1, 0, 0), "a field's Euler angles");
    // A colour of three numbers gets an alpha of 1, and the next line has the fourth one given.
    EXPECT_EQ(p.tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(p.tint_alpha, Color(0.5f, 0.25f, 1, 0.125f));
    EXPECT_EQ(p.area, Rect(10, 20, 30, 40));
    EXPECT_EQ(p.mode, LoadMode::attack);
    EXPECT_EQ(p.target.get(), world().find("Later/Child"));
    EXPECT_EQ(p.part.get(), object("Later").get_component<LoadProbeItem>());
    // The field and get_template() must lead to the same root object, not to two copies of the
    // template.
    EXPECT_EQ(p.spawn.root(), world().get_template("Shot").root());
    ASSERT_NE(p.spawn.root(), nullptr);
    EXPECT_TRUE(p.spawn.root()->is_template());
    EXPECT_EQ(p.texture.name(), "sky");
    ASSERT_TRUE(p.texture);
    EXPECT_FALSE(p.texture.asset()->placeholder);
    EXPECT_EQ(p.material.name(), "steel");
    EXPECT_EQ(p.counts, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p.points, (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(p.targets[0].get(), &object("Later"));
    // The null keeps its slot, so the list has three entries and "Probe" stays at index 2.
    EXPECT_EQ(p.targets[1].get(), nullptr);
    EXPECT_EQ(p.targets[2].get(), &go);
}

TEST_F(ContentLoadTest, ObjectsAreMadeInFileOrderAndCreationCallsSeeTheWholeScene) {
    content_.scene("order", R"({"objects": [
        {"name": "A", "components": [{"type": "LoadProbe", "part": "D"}], "children": [
            {"name": "B", "components": [{"type": "LoadProbeItem"}], "children": [
                {"name": "C", "components": [{"type": "LoadProbeItem"}]}]},
            {"name": "B2"}]},
        {"name": "D", "components": [{"type": "LoadProbeItem", "value": 7}]}
    ]})");
    make_world();
    load("order");

    // B2 has no component and so leaves no entry. Its place in the order is checked through
    // creation_order() below.
    EXPECT_EQ(g_created, (std::vector<std::string>{"A", "B", "C", "D"}));
    std::vector<std::string> by_creation;
    // Depth first, each parent before its children: all of B's subtree comes before its sibling
    // B2, and D last.
    for (const char* path : {"A", "A/B", "A/B/C", "A/B2", "D"}) by_creation.push_back(path);
    for (std::size_t i = 1; i < by_creation.size(); ++i)
        EXPECT_LT(object(by_creation[i - 1]).creation_order(), object(by_creation[i]).creation_order())
            << by_creation[i - 1] << " before " << by_creation[i];
    EXPECT_EQ(&object("A/B/C").transform().parent()->game_object(), &object("A/B"));
    // A's creation call already sees D, made later in the file, with its field set.
    EXPECT_EQ(probe("A").part_at_create, "D=7");
}

TEST_F(ContentLoadTest, RotationIsEulerDegreesZThenXThenYOrAQuaternion) {
    struct Case {
        const char* rotation;
        Vector3 v;
        Vector3 expected;  // worked out by hand: left-handed, y up, z forward
    };
    // Two-axis cases tell the order apart. For "[90, 90, 0]" the x turn takes up to forward and
    // the y turn takes that to the right, (1, 0, 0). In the other order the y turn would leave up
    // alone and the result would be (0, 0, 1). Three numbers are angles and four a quaternion: [0,
    // 2, 0, 2] normalises to about (0, 0.707, 0, 0.707), a y turn of 90.
    const Case cases[] = {
        {"[90, 0, 0]", {0, 0, 1}, {0, -1, 0}},   // pitch: nose down
        {"[0, 90, 0]", {0, 0, 1}, {1, 0, 0}},    // yaw: right
        {"[0, 0, 90]", {0, 1, 0}, {-1, 0, 0}},   // roll: left
        {"[90, 90, 0]", {0, 1, 0}, {1, 0, 0}},   // x before y
        {"[0, 90, 90]", {0, 1, 0}, {0, 0, 1}},   // z before y
        {"[90, 0, 90]", {1, 0, 0}, {0, 0, 1}},   // z before x
        {"[0, 2, 0, 2]", {0, 0, 1}, {1, 0, 0}},  // x, y, z, w, normalised
        {"[0, 0, 0, 1]", {0, 0, 1}, {0, 0, 1}},
    };
    std::string objects;
    // One object per case, named r0, r1 and so on, so the index leads from the table to the
    // object.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        objects += std::string(i ? "," : "") + "{\"name\": \"r" + std::to_string(i) +
                   "\", \"rotation\": " + cases[i].rotation + "}";
    content_.scene("rot", "{\"objects\": [" + objects + "]}");
    make_world();
    load("rot");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expect_near(object("r" + std::to_string(i)).transform().local_rotation() * cases[i].v,
                    cases[i].expected, cases[i].rotation);
}

// A helicopter template: the root's references point at its own rotor and blade.
constexpr const char* kHeli = R"({"object": {"name": "Heli", "tag": "Player",
    "components": [{"type": "LoadProbe", "label": "heli", "count": 1, "target": "Rotor/Blade", "part": "Rotor",
                    "targets": [".", "Rotor"]}],
    "children": [{"name": "Rotor", "components": [{"type": "LoadProbeItem", "value": 3}],
                  "children": [{"name": "Blade"}]}]}})";

TEST_F(ContentLoadTest, TemplateInstancesResolveToTheirOwnCopyAndTakeSceneOverrides) {
    // The scene copies Heli directly twice and twice more inside Squad, so a reference that ended
    // up in the wrong copy has three others to point at.
    content_.tmpl("Heli", kHeli);
    // A template of templates: an override inside it resolves from its own root.
    content_.tmpl("Squad", R"({"object": {"name": "Squad",
        "components": [{"type": "LoadProbe", "target": "Lead/Rotor"}],
        "children": [{"template": "Heli", "name": "Lead", "components": [{"type": "LoadProbe", "target": "."}]},
                     {"template": "Heli", "name": "Wing"}]}})");
    content_.scene("s", R"({"objects": [
        {"template": "Heli", "name": "Heli1", "position": [1, 2, 3],
         "components": [{"type": "LoadProbe", "count": 5, "target": "Tower"}, {"type": "LoadProbeItem", "value": 9}],
         "children": [{"name": "Gun"}]},
        {"template": "Heli"},
        {"name": "Tower", "components": [{"type": "LoadProbe", "target": "Heli1/Rotor/Blade"}]},
        {"template": "Squad"}
    ]})");
    make_world();
    load("s");

    GameObject& h1 = object("Heli1");
    LoadProbe& p1 = probe("Heli1");
    EXPECT_EQ(h1.tag(), "Player");
    EXPECT_EQ(h1.transform().local_position(), Vector3(1, 2, 3));
    EXPECT_EQ(p1.count, 5);                        // overridden
    EXPECT_EQ(p1.label, "heli");                   // kept from the template
    EXPECT_EQ(p1.target.get(), &object("Tower"));  // a scene override names scene objects
    // The override does not mention part, so it keeps the template's "Rotor", found below this
    // copy.
    EXPECT_EQ(p1.part.get(), object("Heli1/Rotor").get_component<LoadProbeItem>());
    ASSERT_EQ(p1.targets.size(), 2u);
    EXPECT_EQ(p1.targets[0].get(), &h1);
    EXPECT_EQ(p1.targets[1].get(), &object("Heli1/Rotor"));
    // An override of a class the template's root already has changes that component and does not
    // add a second.
    EXPECT_EQ(h1.get_components<LoadProbe>().size(), 1u);
    // The template has a LoadProbeItem on its Rotor but none on its root, so this one is added to
    // the root.
    ASSERT_NE(h1.get_component<LoadProbeItem>(), nullptr);
    EXPECT_EQ(h1.get_component<LoadProbeItem>()->value, 9);
    ASSERT_EQ(h1.transform().child_count(), 2);
    // Children given in the scene follow those of the template: Rotor is 0 and Gun is 1.
    EXPECT_EQ(h1.transform().child(1).game_object().name(), "Gun");

    LoadProbe& p2 = probe("Heli");  // the plain instance keeps the template's name and references
    EXPECT_EQ(p2.target.get(), world().find("Heli/Rotor/Blade"));
    // Without this check both instances could share one blade and still look right by name.
    EXPECT_NE(p2.target.get(), world().find("Heli1/Rotor/Blade"));
    EXPECT_EQ(p2.count, 1);
    EXPECT_EQ(probe("Tower").target.get(), world().find("Heli1/Rotor/Blade"));

    EXPECT_EQ(probe("Squad").target.get(), world().find("Squad/Lead/Rotor"));
    // The "." was written in Squad's file, so it means Squad's root although it sits on Lead. In
    // Heli's own file the same "." means the Heli copy, as targets[0] showed above.
    EXPECT_EQ(probe("Squad/Lead").target.get(), world().find("Squad"));
    // Wing has no override, so its target is still the blade of its own copy, two templates down.
    EXPECT_EQ(probe("Squad/Wing").target.get(), world().find("Squad/Wing/Rotor/Blade"));
    EXPECT_EQ(probe("Squad/Wing").part.get(),
              world().find("Squad/Wing/Rotor")->get_component<LoadProbeItem>());
}

TEST_F(ContentLoadTest, TemplateReferencesGiveTheLiveTemplateAndCopiesPointIntoThemselves) {
    content_.tmpl("Heli", kHeli);
    // A spawner that spawns itself.
    content_.tmpl("Spawner", R"({"object": {"name": "Spawner",
        "components": [{"type": "LoadProbe", "spawn": "Spawner", "target": "."}]}})");
    content_.scene("s", R"({"objects": [
        {"name": "Pad", "components": [{"type": "LoadProbe", "spawn": "Heli", "targets": ["Spawn"]}]},
        {"name": "Spawn", "components": [{"type": "LoadProbe", "spawn": "Spawner"}]}
    ]})");
    make_world();
    load("s");

    TemplateRef heli = probe("Pad").spawn;
    ASSERT_TRUE(heli);
    EXPECT_EQ(heli.root(), world().get_template("Heli").root());
    EXPECT_TRUE(heli.root()->is_template());
    EXPECT_EQ(world().find("Heli"), nullptr) << "a template is not in the scene";

    // This copy is made at run time and not by the loader, and its references must be moved to the
    // new objects in the same way.
    GameObject& copy = engine::instantiate(heli);
    EXPECT_EQ(copy.name(), "Heli(Clone)");
    EXPECT_FALSE(copy.is_template());
    LoadProbe& cp = *copy.get_component<LoadProbe>();
    // Child 0 of the copy is its Rotor, and child 0 of that is the Blade.
    EXPECT_EQ(cp.target.get(), &copy.transform().child(0).child(0).game_object());
    EXPECT_EQ(cp.part.get(), copy.transform().child(0).game_object().get_component<LoadProbeItem>());
    ASSERT_EQ(cp.targets.size(), 2u);
    EXPECT_EQ(cp.targets[0].get(), &copy);
    // The references were already moved when on_create() ran: part led to the copy's Rotor with
    // its value of 3.
    EXPECT_EQ(cp.part_at_create, "Rotor=3");

    TemplateRef spawner = probe("Spawn").spawn;
    ASSERT_TRUE(spawner);
    LoadProbe& tp = *spawner.root()->get_component<LoadProbe>();
    // Inside the template itself both fields lead to its own root. They part on copying: target,
    // an object reference, follows the copy, while spawn, a template reference, stays.
    EXPECT_EQ(tp.spawn.root(), spawner.root());
    EXPECT_EQ(tp.target.get(), spawner.root());
    GameObject& s1 = engine::instantiate(spawner);
    LoadProbe& sp1 = *s1.get_component<LoadProbe>();
    EXPECT_EQ(sp1.spawn.root(), spawner.root()) << "a copy spawns from the template, not from itself";
    EXPECT_EQ(sp1.target.get(), &s1);
    // Spawns a second generation through the field of the first copy. The new object must again
    // point at itself and not at s1.
    GameObject& s2 = engine::instantiate(sp1.spawn);
    EXPECT_EQ(s2.get_component<LoadProbe>()->target.get(), &s2);
}

// A spawn field just refers to a template, so this circle ends, whereas two templates that copy
// each other are refused as containing themselves.
TEST_F(ContentLoadTest, ATemplateMaySpawnAnotherThatContainsIt) {
    // A turret spawns waves; a wave holds a turret. Only inline copies make a cycle.
    content_.tmpl(
        "Turret",
        R"({"object": {"name": "Turret", "components": [{"type": "LoadProbe", "spawn": "Wave"}]}})");
    content_.tmpl("Wave", R"({"object": {"name": "Wave", "children": [{"template": "Turret"}]}})");
    content_.scene("s", R"({"objects": [{"template": "Turret"}]})");
    make_world();
    load("s");
    TemplateRef wave = probe("Turret").spawn;
    ASSERT_TRUE(wave);
    GameObject& w = engine::instantiate(wave);
    // The turret inside the spawned wave leads back to the same Wave template that the wave was
    // made from.
    EXPECT_EQ(w.transform().child(0).game_object().get_component<LoadProbe>()->spawn.root(), wave.root());
}

TEST_F(ContentLoadTest, AnOverrideAddsEachComponentOfAClassTheTemplateLacks) {
    content_.tmpl("Box",
                  R"({"object": {"name": "Box", "components": [{"type": "LoadProbeItem", "value": 1}]}})");
    // Box brings one LoadProbeItem and no LoadProbe, so the first entry changes what is there and
    // the other two are additions.
    content_.scene("s", R"({"objects": [{"template": "Box", "components": [
        {"type": "LoadProbeItem", "value": 2}, {"type": "LoadProbe", "count": 1}, {"type": "LoadProbe", "count": 2}]}]})");
    make_world();
    load("s");
    auto parts = object("Box").get_components<LoadProbeItem>();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->value, 2);
    auto probes = object("Box").get_components<LoadProbe>();
    // Whether to change or add is decided by what the template has. The second LoadProbe therefore
    // does not overwrite the first one, which this same override added.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->count, 1);
    EXPECT_EQ(probes[1]->count, 2);
}

TEST_F(ContentLoadTest, KeptObjectsSurviveASceneLoadAndTheRestIsGone) {
    content_.scene("first", R"({"objects": [
        {"name": "Keeper", "keep_across_scenes": true,
         "components": [{"type": "LoadProbe", "target": "Temp", "part": "Keeper/Own"}],
         "children": [{"name": "Own", "components": [{"type": "LoadProbeItem"}]}]},
        {"name": "Temp"}
    ]})");
    content_.scene("second", R"({"objects": [{"name": "Fresh"}]})");
    make_world();
    load("first");
    // Held as a Ref, so that after the load it can be asked whether its object still exists.
    Ref<GameObject> temp = world().find("Temp");
    // A plain reference to the component, used again after the load. That works because Keeper
    // itself survives and is not made anew.
    LoadProbe& keeper = probe("Keeper");
    load("second");

    EXPECT_EQ(world().active_scene(), "second");
    EXPECT_NE(world().find("Keeper/Own"), nullptr);
    EXPECT_NE(world().find("Fresh"), nullptr);
    EXPECT_FALSE(temp);
    EXPECT_EQ(world().find("Temp"), nullptr);
    // Temp was destroyed with the first scene, so the kept object's reference to it now reads as
    // null.
    EXPECT_EQ(keeper.target.get(), nullptr);
    // Own carries no keep flag. It stays because it is a child of Keeper, and so this reference
    // still holds.
    EXPECT_EQ(keeper.part.get(), world().find("Keeper/Own")->get_component<LoadProbeItem>());
    std::vector<std::string> roots;
    for (GameObject* r : world().roots()) roots.push_back(r->name());
    // The kept root comes before those of the new scene.
    EXPECT_EQ(roots, (std::vector<std::string>{"Keeper", "Fresh"}));
}

}  // namespace
