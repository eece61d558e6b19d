// Objects and references: generations, lookups by name and tag, instantiate, destroy, activation.
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Both references are registered in describe, so instantiate can copy and redirect them. The
// counter is not, so it starts from 0 in a copy: with the original already at 1, a copied counter
// would read 2 after the copy's own on_create.
struct Linker : engine::Behaviour {
    Ref<GameObject> other;        // inside or outside the copied tree
    Ref<engine::Transform> part;  // a child of its own object
    int created = 0;
    void on_create() override { ++created; }
    static void describe(engine::ClassInfo<Linker>& c) {
        c.field("other", &Linker::other).field("part", &Linker::part);
    }
};
ENGINE_REGISTER(Linker);

// Has no describe: the enabled flag belongs to the base class, and changes stays an unregistered
// plain member, so it tells how often the callback ran on this very instance.
struct Lamp : engine::SwitchableComponent {
    int changes = 0;
    void on_enabled_changed() override { ++changes; }
};
ENGINE_REGISTER(Lamp);

class ObjectsTest : public test::WorldTest {
  protected:
    // The base SetUp goes first, then a fresh world, so world() is usable from the first line of a
    // test and nothing created by one test is found by another.
    void SetUp() override {
        WorldTest::SetUp();
        make_world();
    }
};

// Checks one reference to the object and one to a component of it, since destroying the object has
// to end both.
TEST_F(ObjectsTest, ReferencesReadAbsentAfterTheFlushAndThrowNamingTheObject) {
    GameObject& go = world().create_object("rotor");
    Ref<GameObject> ref = go;
    Ref<engine::Transform> t = go.transform();
    engine::destroy(go);
    EXPECT_TRUE(ref) << "destruction takes effect at the next flush";
    // One frame includes the flush that carries out the destruction; up to here the object is
    // still whole and can be used.
    step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    EXPECT_TRUE(ref == nullptr);
    try {
        // Access through an ended reference must throw and not hand out a stale pointer. If it
        // returned, FAIL would report it and leave the test.
        ref->name();
        FAIL() << "expected MissingObject";
    } catch (const engine::MissingObject& e) {
        // The object is gone by now, yet the message still has to carry its name, in quotes, so
        // that a log line points to the culprit.
        EXPECT_NE(std::string(e.what()).find("'rotor'"), std::string::npos) << e.what();
    }
    // A new object in the reused slot is not the old one.
    GameObject& again = world().create_object("again");
    EXPECT_FALSE(ref);
    // One side is live and the other ended. Equality must tell them apart even where both point to
    // the same slot.
    EXPECT_NE(Ref<GameObject>(again), ref);
}

// The second world gets an object of the same name at the same place in the creation order. A
// reference matched by name or by position alone would come alive again here.
TEST_F(ObjectsTest, ReferencesOfAnEarlierWorldNeverComeBack) {
    Ref<GameObject> old = world().create_object("a");
    make_world();
    world().create_object("a");
    EXPECT_FALSE(old);
}

TEST_F(ObjectsTest, LookupsSeeActiveObjectsInCreationOrder) {
    GameObject& first = world().create_object("twin");
    GameObject& second = world().create_object("twin");
    first.set_tag("Enemy");
    second.set_tag("Enemy");
    GameObject& third = world().create_object("other");
    third.set_tag("Enemy");
    EXPECT_EQ(engine::find("twin"), &first);
    EXPECT_EQ(engine::find_with_tag("Enemy"), &first);
    // Comparing whole vectors checks the order as well as the membership: a set with the right
    // objects in another order fails.
    EXPECT_EQ(engine::find_all_with_tag("Enemy"), (std::vector<GameObject*>{&first, &second, &third}));

    // Deactivating the first twin hides it from the name lookup and from the tag lookup, so the
    // second one becomes the first match.
    first.set_active(false);
    EXPECT_EQ(engine::find("twin"), &second);
    EXPECT_EQ(engine::find_all_with_tag("Enemy"), (std::vector<GameObject*>{&second, &third}));
    first.set_active(true);  // back in its creation-order place
    EXPECT_EQ(engine::find("twin"), &first);

    // Lookups have to follow later changes of name and tag. The renamed object keeps its Enemy tag
    // and so stays in the tag list, while the third leaves it by its new tag.
    second.set_name("renamed");
    third.set_tag("Friendly");
    EXPECT_EQ(engine::find("renamed"), &second);
    EXPECT_EQ(engine::find_all_with_tag("Enemy"), (std::vector<GameObject*>{&first, &second}));
    // A miss is an ordinary result, reported as null and not as an exception, so callers have to
    // check before they use it.
    EXPECT_EQ(engine::find("nothing"), nullptr);
    EXPECT_EQ(engine::find_with_tag("nothing"), nullptr);
}

// Covers two separate things: how a path with slashes is resolved, and how an inactive parent
// hides a child whose own flag is still on.
TEST_F(ObjectsTest, PathsAndChildrenOfInactiveParents) {
    GameObject& heli = world().create_object("heli");
    GameObject& rotor = world().create_object("rotor");
    rotor.transform().set_parent(&heli.transform());
    EXPECT_EQ(engine::find("heli/rotor"), &rotor);
    EXPECT_EQ(engine::find("/heli/rotor"), &rotor);
    EXPECT_EQ(engine::find("/rotor"), nullptr) << "a leading slash starts at the roots";
    // Only the parent's flag is switched. The child keeps its own flag and is inactive through the
    // hierarchy, which is enough to drop it from the global lookup.
    heli.set_active(false);
    EXPECT_TRUE(rotor.active_self());
    EXPECT_FALSE(rotor.active_in_hierarchy());
    EXPECT_EQ(engine::find("rotor"), nullptr);
    EXPECT_EQ(heli.transform().find("rotor"), &rotor.transform())
        << "the transform's own search sees inactive ones";
}

// The original holds one reference out of its tree and one into it. The copy must keep the first
// as it is and turn the second to its own child, or a copied missile would go on steering the
// original's fin.
TEST_F(ObjectsTest, InstantiateCopiesFieldsAndRedirectsInnerReferences) {
    GameObject& outside = world().create_object("outside");
    GameObject& original = world().create_object("missile");
    GameObject& fin = world().create_object("fin");
    fin.transform().set_parent(&original.transform());
    // Gives the child an offset of its own, so that the position check at the end can tell a child
    // moved along with the copy from one left at the original's place.
    fin.transform().set_local_position({0, 0, -1});
    auto& link = original.add_component<Linker>();
    link.other = outside;
    link.part = fin.transform();
    original.set_tag("Bullet");

    GameObject& copy = engine::instantiate(original, {10, 0, 0}, engine::Quaternion::identity());
    EXPECT_EQ(copy.name(), "missile(Clone)");
    EXPECT_EQ(copy.tag(), "Bullet");
    auto* copied = copy.get_component<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->created, 1) << "the copy's creation call runs inside instantiate";
    EXPECT_EQ(copied->other.get(), &outside) << "references out of the tree stay";
    // An assertion that stops the test, because the next lines go through the reference and an
    // empty one would throw.
    ASSERT_TRUE(copied->part);
    // Compares by address with the copy's first child: a name check would not do, since both fins
    // are called "fin".
    EXPECT_EQ(&copied->part->game_object(), &copy.transform().child(0).game_object());
    EXPECT_NE(copied->part.get(), &fin.transform());
    EXPECT_EQ(copy.transform().child(0).game_object().name(), "fin");
    // The copy stands at (10, 0, 0) unrotated and the fin's local offset is (0, 0, -1), which
    // gives (10, 0, -1). The child's name has no "(Clone)" added; that goes to the root.
    EXPECT_EQ(copy.transform().child(0).position(), engine::Vector3(10, 0, -1));
}

// Only the parent is passed to destroy. The child must stay findable until the flush and then go
// with it.
TEST_F(ObjectsTest, DestroyTakesChildrenAndWaitsForTheFlush) {
    GameObject& parent = world().create_object("parent");
    GameObject& child = world().create_object("child");
    child.transform().set_parent(&parent.transform());
    Ref<GameObject> c = child;
    engine::destroy(parent);
    EXPECT_EQ(engine::find("child"), &child);
    step(1);
    EXPECT_FALSE(c);
    EXPECT_EQ(engine::find("child"), nullptr);
}

// A frame is 0.04 s here. After 12 frames 0.48 s have passed, short of the 0.5 s delay; 50 frames
// at time scale 0 add nothing; one more frame at scale 1 reaches 0.52 s and the object goes.
TEST_F(ObjectsTest, DestroyWithADelayCountsScaledTime) {
    GameObject& go = world().create_object("smoke");
    Ref<GameObject> ref = go;
    engine::destroy(go, 0.5f);
    step(12);  // 0.48 s
    EXPECT_TRUE(ref);
    world().clock().set_time_scale(0);
    step(50);
    EXPECT_TRUE(ref) << "paused time does not count";
    world().clock().set_time_scale(1);
    step(1);
    EXPECT_FALSE(ref);
}

// Destroying a component ends references to it and takes it out of get_component, but leaves the
// object it sat on alive.
TEST_F(ObjectsTest, ComponentsCanBeDestroyedAlone) {
    GameObject& go = world().create_object("target");
    auto& link = go.add_component<Linker>();
    Ref<Linker> ref = link;
    engine::destroy(link);
    step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.get_component<Linker>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(ObjectsTest, CreationCallWaitsForFirstActivation) {
    GameObject& go = world().create_object("dormant");
    // Has to come before add_component: on an active object the creation call would run at once
    // and there would be nothing left to wait for.
    go.set_active(false);
    auto& link = go.add_component<Linker>();
    EXPECT_EQ(link.created, 0);
    go.set_active(true);
    EXPECT_EQ(link.created, 1);
    // A second round of switching off and on shows that the creation call belongs to the first
    // activation and is not repeated by later ones.
    go.set_active(false);
    go.set_active(true);
    EXPECT_EQ(link.created, 1);
}

TEST_F(ObjectsTest, DetachChildrenKeepsWorldPoses) {
    GameObject& parent = world().create_object("parent");
    parent.transform().set_position({1, 2, 3});
    parent.transform().set_rotation(engine::Quaternion::euler(0, 90, 0));
    GameObject& child = world().create_object("child");
    // Passing false keeps the child's local values and lets its world pose change; the local
    // position is set explicitly right after.
    child.transform().set_parent(&parent.transform(), false);
    child.transform().set_local_position({0, 0, 1});
    engine::Vector3 before = child.transform().position();
    // The 90 degree turn about y takes the local (0, 0, 1) to (1, 0, 0), and adding the parent's
    // (1, 2, 3) gives (2, 2, 3). The comparison is approximate because the turn is computed in
    // floats.
    EXPECT_TRUE(engine::Vector3::approximately(before, {2, 2, 3}));
    // Detaching must rewrite the local values of the child: without its parent, its local position
    // has to become the old world position.
    parent.transform().detach_children();
    EXPECT_EQ(child.transform().parent(), nullptr);
    EXPECT_TRUE(engine::Vector3::approximately(child.transform().position(), before));
    EXPECT_EQ(parent.transform().child_count(), 0);
}

TEST_F(ObjectsTest, TransformsComposeThroughParents) {
    GameObject& parent = world().create_object("p");
    parent.transform().set_position({0, 10, 0});
    parent.transform().set_rotation(engine::Quaternion::euler(0, 90, 0));
    parent.transform().set_local_scale({2, 2, 2});
    GameObject& child = world().create_object("c");
    child.transform().set_parent(&parent.transform(), false);
    child.transform().set_local_position({0, 0, 1});  // 1 m ahead in the parent, scaled by 2, turned to +x
    EXPECT_TRUE(engine::Vector3::approximately(child.transform().position(), {2, 10, 0}));
    // Forward is a direction: the parent's turn applies, the scale of 2 does not, so the length
    // stays 1.
    EXPECT_TRUE(engine::Vector3::approximately(child.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(
        engine::Vector3::approximately(parent.transform().inverse_transform_point({2, 10, 0}), {0, 0, 1}));
    // Setting a world position runs the chain backwards. Taking off the parent's (0, 10, 0) leaves
    // (0, 0, 4), undoing the turn gives (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0,
    // 0).
    child.transform().set_position({0, 10, 4});
    EXPECT_TRUE(engine::Vector3::approximately(child.transform().local_position(), {-2, 0, 0}));
}

}  // namespace

namespace {

TEST_F(ObjectsTest, SwitchableComponentsKeepTheirFlagInCopiesAndContent) {
    GameObject& original = world().create_object("lamp");
    auto& lamp = original.add_component<Lamp>();
    lamp.set_enabled(false);
    // Sets the value it already has, which must not call on_enabled_changed again.
    lamp.set_enabled(false);
    EXPECT_EQ(lamp.changes, 1) << "only a change is a change";
    GameObject& copy = engine::instantiate(original);
    auto* copied = copy.get_component<Lamp>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(copied->changes, 0) << "a copy takes the flag without a change";

    // The same flag read from content: "enabled" is accepted for Lamp although the class describes
    // no fields of its own.
    content_.scene("lamps",
                   R"({"objects": [{"name": "l", "components": [{"type": "Lamp", "enabled": false}]}]})");
    load("lamps");
    EXPECT_FALSE(engine::find("l")->get_component<Lamp>()->enabled());
}

}  // namespace
