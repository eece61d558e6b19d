/*
 * Checks that input injected between frames reaches readers only through a snapshot. Nearly every
 * test follows the same path: inject events or set values, call snapshot with the elapsed time,
 * then query touches, pointer, keys or axes. A touch or key shows at most one change per snapshot,
 * so later events for it wait their turn and the number of snapshot calls matters. Tests build
 * their own InputState; the assertion handler is the shared state, which one fixture swaps and
 * restores. The last tests check key names against the enumeration in both directions.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/assert.h"

namespace engine {
namespace {

// Elapsed seconds for tests that don't look at timing. The drag test passes 0.25 and 0.5 instead,
// which floats represent exactly, so its sums are easy to follow.
constexpr float frame = 0.04f;

struct PhaseCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only letters, digits or underscores, as GoogleTest requires.
    const char* name;
    TouchPhase phase;
};

// Runs the same sequence for both ways a touch can finish, so ended and canceled must look alike
// to readers apart from the reported phase.
class TapRelease : public testing::TestWithParam<PhaseCase> {};

// A press and release between two frames must show as a press, then a release, then nothing.
TEST_P(TapRelease, SpansTwoSnapshotsThenDisappears) {
    InputState input;
    input.inject_touch(4, TouchPhase::began, {10, 20});
    input.inject_touch(4, GetParam().phase, {10, 20});

    input.snapshot(frame);
    // ASSERT rather than EXPECT, because touch(0) on an empty list would break the contract and
    // blur the real failure.
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).finger_id, 4);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::began);
    EXPECT_TRUE(input.pointer_down());
    EXPECT_TRUE(input.pointer_held());
    EXPECT_FALSE(input.pointer_up());
    // One finger drives only the default pointer; index 1 must stay idle.
    EXPECT_FALSE(input.pointer_down(1));
    EXPECT_FALSE(input.pointer_held(1));
    EXPECT_EQ(input.pointer_position(), Vector2(10, 20));

    input.snapshot(frame);
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).phase, GetParam().phase);
    EXPECT_FALSE(input.pointer_down());
    // Held is already false in the snapshot that reports up, so down and held overlap but held and
    // up don't.
    EXPECT_FALSE(input.pointer_held());
    EXPECT_TRUE(input.pointer_up());
    EXPECT_FALSE(input.pointer_up(1));

    // The finished touch is listed for exactly one snapshot, then dropped without any further
    // event.
    input.snapshot(frame);
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.pointer_up());
    EXPECT_FALSE(input.pointer_held());
    EXPECT_EQ(input.pointer_position(), Vector2(10, 20)) << "the pointer keeps its last position";
}

INSTANTIATE_TEST_SUITE_P(Input, TapRelease,
                         testing::Values(PhaseCase{"ended", TouchPhase::ended},
                                         PhaseCase{"canceled", TouchPhase::canceled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputState, DragMovesOncePerSnapshotThenRests) {
    InputState input;
    input.inject_touch(0, TouchPhase::began, {100, 200});
    input.snapshot(0.25f);
    // With no event queued, a begun touch turns stationary. The time since it began counts from
    // the first snapshot, so only this second 0.25 is included.
    input.snapshot(0.25f);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::stationary);
    EXPECT_FLOAT_EQ(input.touch(0).delta_time, 0.25f);

    // Two moves in one interval: the second waits for the next frame.
    input.inject_touch(0, TouchPhase::moved, {130, 190});
    input.inject_touch(0, TouchPhase::moved, {140, 195});
    input.snapshot(0.5f);
    const Touch& moved = input.touch(0);
    EXPECT_EQ(moved.phase, TouchPhase::moved);
    EXPECT_EQ(moved.position, Vector2(130, 190));
    EXPECT_EQ(moved.delta_position, Vector2(30, -10));
    // Resting frames don't restart the clock: 0.25 from the stationary snapshot plus 0.5 from this
    // one gives 0.75.
    EXPECT_FLOAT_EQ(moved.delta_time, 0.75f) << "time since it began";
    // The mouse axes are a tenth of the pointer's movement: 30 gives 3.0 and -10 gives -1.0.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -1.0f);
    EXPECT_EQ(input.pointer_position(), Vector2(130, 190));

    // Applies the second queued move. Its delta is measured from the first, (140, 195) - (130,
    // 190) = (10, 5), and the time restarts at that earlier move.
    input.snapshot(0.25f);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::moved);
    EXPECT_EQ(input.touch(0).delta_position, Vector2(10, 5));
    EXPECT_FLOAT_EQ(input.touch(0).delta_time, 0.25f);

    // The queue is empty now, so the position stays while delta and axes fall back to zero;
    // otherwise a resting finger would keep steering.
    input.snapshot(0.25f);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::stationary);
    EXPECT_EQ(input.touch(0).position, Vector2(140, 195));
    EXPECT_EQ(input.touch(0).delta_position, Vector2());
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 0.0f);
    EXPECT_TRUE(input.pointer_held());
    EXPECT_FALSE(input.pointer_down());
}

TEST(InputState, RepeatedBeganAndStationaryAtNewPlaceAreMoves) {
    InputState input;
    input.inject_touch(2, TouchPhase::began, {5, 5});
    input.snapshot(frame);
    // The finger is already down, so this began counts as a move of (8 - 5, 9 - 5) = (3, 4) and
    // must not register as a second press.
    input.inject_touch(2, TouchPhase::began, {8, 9});
    input.snapshot(frame);
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::moved);
    EXPECT_EQ(input.touch(0).delta_position, Vector2(3, 4));
    EXPECT_FALSE(input.pointer_down());

    input.inject_touch(2, TouchPhase::stationary, {8, 9});
    input.snapshot(frame);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::stationary);
    // The position decides, not the reported phase: one unit to the right turns this stationary
    // event into a move.
    input.inject_touch(2, TouchPhase::stationary, {9, 9});
    input.snapshot(frame);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::moved);
    EXPECT_EQ(input.touch(0).delta_position, Vector2(1, 0));
}

TEST(InputState, SecondFingerBecomesPrimaryWithoutAPress) {
    InputState input;
    // Ids deliberately out of order: touches are listed by when they began.
    input.inject_touch(7, TouchPhase::began, {10, 10});
    input.inject_touch(3, TouchPhase::began, {50, 60});
    input.snapshot(frame);
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touches()[0].finger_id, 7);
    EXPECT_EQ(input.touches()[1].finger_id, 3);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::began);
    EXPECT_EQ(input.pointer_position(), Vector2(10, 10));

    // The release carries its own position, so the last bit of travel, 12 - 10 = 2, is still
    // reported with the ended phase.
    input.inject_touch(7, TouchPhase::ended, {12, 10});
    input.snapshot(frame);
    ASSERT_EQ(input.touch_count(), 2);
    // Up follows the first listed touch, even though finger 3 is still on the screen.
    EXPECT_TRUE(input.pointer_up());
    EXPECT_EQ(input.touch(0).delta_position, Vector2(2, 0));
    EXPECT_EQ(input.touch(1).phase, TouchPhase::stationary);

    // Finger 7 leaves the list here and finger 3 shifts from index 1 to 0. Code that tracks a
    // finger across frames therefore has to match finger_id, not the index.
    input.snapshot(frame);
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).finger_id, 3);
    EXPECT_EQ(input.pointer_position(), Vector2(50, 60));
    EXPECT_TRUE(input.pointer_held());
    EXPECT_FALSE(input.pointer_down()) << "the second finger did not begin this frame";
    EXPECT_FALSE(input.pointer_up());

    input.inject_touch(3, TouchPhase::moved, {70, 40});
    input.snapshot(frame);
    EXPECT_EQ(input.pointer_position(), Vector2(70, 40));
    // Measured from finger 3's own last position, 70 - 50 = 20, not from where finger 7 was
    // lifted.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2.0f);
}

TEST(InputState, EventsForFingersNotDownAreIgnored) {
    for (TouchPhase phase :
         {TouchPhase::moved, TouchPhase::stationary, TouchPhase::ended, TouchPhase::canceled}) {
        SCOPED_TRACE(static_cast<int>(phase));
        InputState input;
        input.inject_touch(1, TouchPhase::began, {1, 1});
        input.inject_touch(9, phase, {30, 30});
        input.snapshot(frame);
        ASSERT_EQ(input.touch_count(), 1);
        EXPECT_EQ(input.touch(0).finger_id, 1);
        // A second snapshot catches an event that was merely postponed instead of dropped.
        input.snapshot(frame);
        ASSERT_EQ(input.touch_count(), 1) << "the ignored event must not linger";
        EXPECT_EQ(input.touch(0).phase, TouchPhase::stationary);
    }

    // A move queued after the release reaches a finger that is gone by then.
    InputState input;
    input.inject_touch(1, TouchPhase::began, {1, 1});
    input.snapshot(frame);
    input.inject_touch(1, TouchPhase::ended, {1, 1});
    input.inject_touch(1, TouchPhase::moved, {5, 5});
    input.snapshot(frame);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::ended);
    // The ended touch is removed and the leftover move finds no finger 1, so it must not create a
    // touch at (5, 5).
    input.snapshot(frame);
    EXPECT_EQ(input.touch_count(), 0);
}

TEST(InputState, SameFingerLiftedAndPressedAgainIsANewTouch) {
    InputState input;
    input.inject_touch(1, TouchPhase::began, {1, 1});
    input.inject_touch(1, TouchPhase::ended, {1, 1});
    input.inject_touch(1, TouchPhase::began, {40, 40});
    input.snapshot(frame);
    // Three events for one finger need three snapshots: began, ended, began.
    input.snapshot(frame);
    EXPECT_TRUE(input.pointer_up());
    input.snapshot(frame);
    // The old touch goes and the new one appears in the same snapshot, so the count is 1 with no
    // empty frame between.
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_TRUE(input.pointer_down());
    EXPECT_EQ(input.touch(0).position, Vector2(40, 40));
    // Zero rather than (39, 39): the new touch doesn't inherit the position of the old one.
    EXPECT_EQ(input.touch(0).delta_position, Vector2());
}

// Replaces the assertion handler with one that counts and returns, so a failed check lets the call
// continue and its fallback result can be examined.
class RecordingAssert : public testing::Test {
  protected:
    void SetUp() override {
        failures = 0;
        previous_ = set_assert_handler([](const char*, const std::string&, const char*, int) { ++failures; });
    }
    // Without this, later tests would run with the counting handler, and the one expecting
    // ContractViolation would see no throw.
    void TearDown() override { set_assert_handler(previous_); }
    // Static so that the handler, a lambda without captures, can reach it. It outlives each test,
    // hence the reset in SetUp.
    static inline int failures = 0;

  private:
    AssertHandler previous_ = nullptr;
};

TEST_F(RecordingAssert, OutOfRangeTouchIsAnIdleTouch) {
    InputState input;
    input.inject_touch(5, TouchPhase::began, {10, 10});
    input.snapshot(frame);
    // With one touch present, these are just below the range, the first index past it, and far
    // beyond.
    for (int index : {-1, 1, 1000}) {
        SCOPED_TRACE(index);
        failures = 0;
        const Touch& idle = input.touch(index);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(idle.phase, TouchPhase::stationary);
        EXPECT_EQ(idle.position, Vector2());
        EXPECT_EQ(idle.delta_position, Vector2());
        // The fallback must not be mistaken for the real finger.
        EXPECT_NE(idle.finger_id, 5);
    }
    failures = 0;
    EXPECT_EQ(input.touch(0).finger_id, 5);
    EXPECT_EQ(failures, 0);
}

TEST(InputState, OutOfRangeTouchUsesTheDefaultContractHandler) {
    // No touch exists, so even index 0 is out of range.
    InputState input;
    EXPECT_THROW(input.touch(0), ContractViolation);
}

TEST(InputState, KeyPressAndReleaseInOneIntervalSpanTwoSnapshots) {
    InputState input;
    input.inject_key(Key::LeftShift, true);
    input.inject_key(Key::LeftShift, false);
    input.inject_key(Key::Space, true);
    input.inject_key(Key::Space, true);  // auto-repeat is no second press

    // Waiting is per key: the release of LeftShift is put off while both presses show together.
    input.snapshot(frame);
    EXPECT_TRUE(input.key(Key::LeftShift));
    EXPECT_TRUE(input.key_down(Key::LeftShift));
    EXPECT_FALSE(input.key_up(Key::LeftShift));
    EXPECT_TRUE(input.key_down(Key::Space));
    EXPECT_FALSE(input.key(Key::RightShift));

    input.snapshot(frame);
    EXPECT_FALSE(input.key(Key::LeftShift));
    EXPECT_FALSE(input.key_down(Key::LeftShift));
    EXPECT_TRUE(input.key_up(Key::LeftShift));
    EXPECT_TRUE(input.key(Key::Space));
    EXPECT_FALSE(input.key_down(Key::Space));

    // Space gets no new event and stays held; a key remains down until its release is injected.
    input.snapshot(frame);
    EXPECT_FALSE(input.key_up(Key::LeftShift));
    EXPECT_TRUE(input.key(Key::Space));

    input.inject_key(Key::Space, false);
    EXPECT_TRUE(input.key(Key::Space)) << "injection waits for the next snapshot";
    input.snapshot(frame);
    EXPECT_TRUE(input.key_up(Key::Space));
}

struct AxisCase {
    std::vector<Key> held;
    float horizontal;
    float vertical;
};

TEST(InputState, KeysDriveHorizontalAndVertical) {
    // Keys for the same direction don't add up, so D with RightArrow is 1, not 2. Opposite keys
    // cancel even across the two sets: A with RightArrow is 0.
    const AxisCase cases[] = {
        {{}, 0, 0},
        {{Key::RightArrow}, 1, 0},
        {{Key::D}, 1, 0},
        {{Key::LeftArrow}, -1, 0},
        {{Key::A}, -1, 0},
        {{Key::D, Key::RightArrow}, 1, 0},
        {{Key::A, Key::RightArrow}, 0, 0},
        {{Key::UpArrow}, 0, 1},
        {{Key::W, Key::UpArrow}, 0, 1},
        {{Key::S}, 0, -1},
        {{Key::DownArrow, Key::A}, -1, -1},
        {{Key::W, Key::DownArrow, Key::D}, 1, 0},
        {{Key::Space, Key::H, Key::V}, 0, 0},
    };
    for (const AxisCase& c : cases) {
        std::string keys;
        for (Key k : c.held) keys += std::string(key_name(k)) + " ";
        SCOPED_TRACE(keys);
        InputState input;
        for (Key k : c.held) input.inject_key(k, true);
        input.snapshot(frame);
        EXPECT_FLOAT_EQ(input.axis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(input.axis("Vertical"), c.vertical);
    }
}

TEST(InputState, AxisOverrideHoldsUntilCleared) {
    InputState input;
    // D alone would give 1, so reading 0.3 below proves the override replaces the keys instead of
    // adding to them.
    input.inject_key(Key::D, true);
    input.set_axis("Horizontal", 0.3f);
    input.set_axis("Throttle", -0.5f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f) << "not before the snapshot";
    input.snapshot(frame);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(input.axis("Throttle"), -0.5f);
    EXPECT_FLOAT_EQ(input.axis("Unknown"), 0.0f);
    // The override isn't set again, so this shows that it lasts beyond one snapshot.
    input.snapshot(frame);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.3f);

    input.set_axis("Horizontal", -0.8f);
    input.snapshot(frame);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.8f);

    input.clear_axis("Horizontal");
    // Clearing a name that has no override is allowed and leaves its axis at 0.
    input.clear_axis("Never set");
    // Clearing waits for the snapshot too, so an axis can't change in the middle of a frame.
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.8f);
    input.snapshot(frame);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f) << "back to the keys";
    EXPECT_FLOAT_EQ(input.axis("Throttle"), -0.5f);
    EXPECT_FLOAT_EQ(input.axis("Never set"), 0.0f);
}

TEST(InputState, AccelerationDefaultsFlatAndChangesAtSnapshot) {
    InputState input;
    EXPECT_EQ(input.acceleration(), Vector3(0, 0, -1));
    input.set_acceleration({0.25f, -0.5f, -0.75f});
    EXPECT_EQ(input.acceleration(), Vector3(0, 0, -1));
    EXPECT_EQ(input.snapshot_count(), 0u);
    input.snapshot(frame);
    // Nothing new is set before this one; the last acceleration must persist.
    input.snapshot(frame);
    EXPECT_EQ(input.acceleration(), Vector3(0.25f, -0.5f, -0.75f));
    EXPECT_EQ(input.snapshot_count(), 2u);
}

// Names of the regular groups are built here independently of the key table.
TEST(Keys, NamesFollowTheEnumeration) {
    // Each group is a run of consecutive enumerators whose names count up from first_number: F1
    // with count 12 covers F1 to F12.
    const struct {
        Key first;
        int count;
        std::string prefix;
        int first_number;
    } groups[] = {
        {Key::Alpha0, 10, "Alpha", 0},
        {Key::F1, 12, "F", 1},
        {Key::Keypad0, 10, "Keypad", 0},
    };
    for (int i = 0; i < 26; ++i) {
        // Relies on A to Z being consecutive both in the enumeration and in the character set.
        EXPECT_EQ(key_name(static_cast<Key>(static_cast<int>(Key::A) + i)), std::string(1, char('A' + i)));
    }
    for (const auto& g : groups) {
        for (int i = 0; i < g.count; ++i) {
            EXPECT_EQ(key_name(static_cast<Key>(static_cast<int>(g.first) + i)),
                      g.prefix + std::to_string(g.first_number + i));
        }
    }
    EXPECT_EQ(key_name(Key::Space), "Space");
    EXPECT_EQ(key_name(Key::LeftShift), "LeftShift");
    EXPECT_EQ(key_name(Key::RightArrow), "RightArrow");
    EXPECT_EQ(key_name(Key::Delete), "Delete");
    EXPECT_EQ(key_name(Key::KeypadMinus), "KeypadMinus");
    EXPECT_EQ(key_name(Key::Equals), "Equals");
    // key_count is one past the last key, and the lookup must answer with an empty name.
    EXPECT_EQ(key_name(static_cast<Key>(key_count)), "");
}

TEST(Keys, EveryNameRoundTripsAndOthersAreRejected) {
    // Holds views, not copies, so the names must stay alive after key_name returns.
    std::set<std::string_view> seen;
    // Walks the values from 0 to key_count - 1, which requires an enumeration without gaps.
    for (std::size_t i = 0; i < key_count; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = key_name(key);
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
        EXPECT_EQ(key_from_name(name), key) << name;
    }
    // Pins the size, so adding or removing a key fails here until the number is updated.
    EXPECT_EQ(key_count, 85u);
    EXPECT_EQ(key_from_name("Alpha1"), Key::Alpha1);
    // Matching is exact: wrong case, a missing side, numbers past a group's end and a trailing
    // space are all refused.
    for (const char* bad : {"", "a", "leftshift", "Shift", "Alpha10", "F13", "Space "}) {
        EXPECT_EQ(key_from_name(bad), std::nullopt) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace engine
