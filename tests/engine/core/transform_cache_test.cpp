// World values kept by transforms: whatever changes, and whichever transform of a chain was read
// before, a read gives what the parent chain gives now, to the bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The world values from the local ones, up the chain, in the order the transform composes them.
Vector3 chain_position(const Transform& t) {
    // Starts with the local position and lets every parent, nearest first, scale, turn and then
    // shift it. Another order would give other values as soon as a parent is both scaled and
    // turned.
    Vector3 p = t.local_position();
    for (const Transform* a = t.parent(); a; a = a->parent())
        p = a->local_rotation() * Vector3::scale(a->local_scale(), p) + a->local_position();
    return p;
}
Quaternion chain_rotation(const Transform& t) {
    // Each parent's rotation is put on the left, so the innermost turn is applied first.
    Quaternion q = t.local_rotation();
    for (const Transform* a = t.parent(); a; a = a->parent()) q = a->local_rotation() * q;
    return q;
}
Vector3 chain_scale(const Transform& t) {
    // Multiplies the scales component by component and leaves the rotations out, which is why it
    // can differ from what the matrix does to a point.
    Vector3 s = t.local_scale();
    for (const Transform* a = t.parent(); a; a = a->parent()) s = Vector3::scale(a->local_scale(), s);
    return s;
}
Matrix4x4 chain_matrix(const Transform& t) {
    // Built from the local values alone, like the others here, so no kept world value can slip
    // into the expected result.
    Matrix4x4 m = Matrix4x4::trs(t.local_position(), t.local_rotation(), t.local_scale());
    for (const Transform* a = t.parent(); a; a = a->parent())
        m = Matrix4x4::trs(a->local_position(), a->local_rotation(), a->local_scale()) * m;
    return m;
}

// Compares exactly and not approximately, so the transform and the helpers have to compute in the
// same order. Reading all values also brings the transform up to date, so a test that depends on
// unread transforms must call this last.
void expect_current(const Transform& t, const std::string& what) {
    SCOPED_TRACE(what + ": " + t.game_object().name());
    EXPECT_EQ(t.position(), chain_position(t));
    EXPECT_EQ(t.rotation(), chain_rotation(t));
    EXPECT_EQ(t.lossy_scale(), chain_scale(t));
    const Matrix4x4 m = t.local_to_world(), want = chain_matrix(t);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.data[i], want.data[i]) << "matrix element " << i;
}

class TransformCacheTest : public test::WorldTest {
  protected:
    // Builds root, mid and leaf as a chain, with other standing apart. The root is turned and
    // unevenly scaled, so values composed in a wrong order or left over from before differ
    // visibly.
    void SetUp() override {
        WorldTest::SetUp();
        make_world();
        root_ = &engine::create_object("root").transform();
        mid_ = &engine::create_object("mid").transform();
        leaf_ = &engine::create_object("leaf").transform();
        other_ = &engine::create_object("other").transform();
        mid_->set_parent(root_, false);
        leaf_->set_parent(mid_, false);
        root_->set_position({1, 2, 3});
        root_->set_rotation(Quaternion::euler(10, 20, 30));
        root_->set_local_scale({2, 1, 0.5f});
        mid_->set_local_position({0, 1, 4});
        mid_->set_local_rotation(Quaternion::euler(0, 45, 0));
        leaf_->set_local_position({0.5f, 0, -2});
        other_->set_position({-7, 0, 9});
        other_->set_local_scale({3, 3, 3});
    }
    // Plain pointers to transforms owned by the world; SetUp sets them anew for each test.
    Transform* root_ = nullptr;
    Transform* mid_ = nullptr;
    Transform* leaf_ = nullptr;
    Transform* other_ = nullptr;
};

// Each step changes one thing; the leaf is read first (so its parents are only read through it),
// then every transform is checked, and the leaf's version must have moved exactly when its pose can.
TEST_F(TransformCacheTest, EveryChangeReachesTheTransformsBelowIt) {
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves_leaf;
    };
    // The steps build on each other: each starts from the state the one before has left, and the
    // parent of the leaf changes on the way. Moving or removing one can turn the moves_leaf of
    // later ones wrong.
    const Step steps[] = {
        {"the root moves",
         [&] {
             root_->set_local_position({4, 5, 6});
         },
         true},
        {"the middle turns in the world", [&] { mid_->set_rotation(Quaternion::euler(5, 80, 0)); }, true},
        {"the root is scaled",
         [&] {
             root_->set_local_scale({1, 3, 1});
         },
         true},
        {"an unrelated object moves",
         [&] {
             // The leaf is not below this transform yet, so its version has to stay; after the
             // change of parent the same kind of move must reach it.
             other_->translate({1, 0, 0});
         },
         false},
        {"the root turns about itself",
         [&] {
             root_->rotate({0, 30, 0});
         },
         true},
        {"the middle turns by euler angles",
         [&] {
             mid_->set_local_euler_angles({0, 0, 15});
         },
         true},
        {"the leaf moves under another parent, keeping its pose", [&] { leaf_->set_parent(other_); }, true},
        {"its old parent moves",
         [&] {
             // The leaf now hangs under other_, so its former ancestor must no longer touch it.
             root_->translate({0, -3, 0}, engine::Space::world);
         },
         false},
        {"its new parent moves",
         [&] {
             other_->set_position({0, 0, 0});
         },
         true},
        {"the middle leaves the root, keeping its local values", [&] { mid_->set_parent(nullptr, false); },
         false},
        {"the leaf goes back under the middle without keeping its pose",
         [&] { leaf_->set_parent(mid_, false); }, true},
        {"the middle moves",
         [&] {
             // Reaches the leaf again, because the step before has put it back under the middle.
             mid_->set_position({9, 9, 9});
         },
         true},
        {"the middle lets go of its children", [&] { mid_->detach_children(); }, true},
        {"the leaf looks at the root", [&] { leaf_->look_at(*root_); }, true},
    };
    for (const Step& s : steps) {
        (void)leaf_->position();
        // Taken after the read above, so it stands for an up-to-date leaf and a difference can
        // only come from the change that follows.
        const std::uint64_t before = leaf_->world_version();
        s.change();
        // The leaf goes first: checking a parent before it would refresh that parent and could
        // hide a leaf that misses changes higher up.
        expect_current(*leaf_, s.what);
        for (const Transform* t : {root_, mid_, other_}) expect_current(*t, s.what);
        // Checks both directions: a version that stands still hides a change, and one that moves
        // without cause makes its readers do work for nothing.
        EXPECT_EQ(leaf_->world_version() != before, s.moves_leaf) << s.what;
    }
}

TEST_F(TransformCacheTest, AChildReadBeforeItsParentsSeesTheGrandparentMove) {
    // Nothing above the leaf has been read on its own: only through the leaf.
    const Vector3 first = leaf_->position();
    root_->set_local_position({100, 0, 0});
    // Makes sure that the move changes the leaf at all; otherwise the comparison after it would
    // prove little.
    EXPECT_NE(leaf_->position(), first);
    expect_current(*leaf_, "after the grandparent moved");
    // Twice in a row, with the middle read in between, as the physics step does.
    (void)mid_->rotation();
    root_->set_local_rotation(Quaternion::euler(0, 90, 0));
    // The second turn comes while the transforms below are still out of date from the first. It
    // must not be lost because they were marked already.
    root_->set_local_rotation(Quaternion::euler(0, 180, 0));
    expect_current(*leaf_, "after the grandparent turned twice");
}

TEST_F(TransformCacheTest, ACopyStartsFromItsOriginalsValues) {
    (void)leaf_->position();
    // The copy goes under other_, which is scaled by 3 and stands elsewhere. The original's leaf
    // was read just before, so world values carried over from it would be wrong here.
    GameObject& copy = world().instantiate(root_->game_object(), nullptr, nullptr, other_);
    Transform& copied_leaf = copy.transform().child(0).child(0);
    EXPECT_EQ(copied_leaf.local_position(), leaf_->local_position());
    expect_current(copied_leaf, "the copy's leaf");
    // Moves the new parent after the copy's leaf has been read, to show that the copy is tied into
    // its own chain and not into the original's.
    other_->set_position({0, 50, 0});
    expect_current(copied_leaf, "after the copy's parent moved");
}

}  // namespace
