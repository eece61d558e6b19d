// Many objects going in one flush: siblings, a parent together with children queued on their own,
// and what the survivors' lists look like afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// This fixture makes its world in SetUp(), since its test builds objects in code. The content
// tests call make_world() themselves, after writing their files.
class BulkDestroyTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        make_world();
    }
    GameObject& child_of(GameObject& parent, const std::string& name) {
        GameObject& o = engine::create_object(name);
        o.transform().set_parent(&parent.transform(), false);
        return o;
    }
    static std::vector<std::string> names(const GameObject& parent) {
        std::vector<std::string> out;
        // Collects direct children only, in list order, so one comparison checks both who is left
        // and how they are ordered.
        for (const engine::Transform* t : parent.transform().children())
            out.push_back(t->game_object().name());
        return out;
    }
};

TEST_F(BulkDestroyTest, SiblingsAndTheirParentsGoTogetherAndTheSurvivorsKeepTheirOrder) {
    GameObject& convoy = engine::create_object("convoy");
    GameObject& escort = engine::create_object("escort");
    std::vector<Ref<GameObject>> trucks, crews;
    for (int i = 0; i < 8; ++i) {
        GameObject& truck = child_of(convoy, "truck" + std::to_string(i));
        trucks.emplace_back(truck);
        // Each crew hangs below its own truck, so destroying a truck must take a crew that nobody
        // queued.
        crews.emplace_back(child_of(truck, "crew" + std::to_string(i)));
    }
    Ref<GameObject> jeep = child_of(escort, "jeep");
    // The picks cover neighbours (1, 2), a lone one (5) and the last in the list (7), leaving 0,
    // 3, 4 and 6.
    for (int i : {1, 2, 5, 7}) engine::destroy(*trucks[std::size_t(i)]);
    engine::destroy(*jeep);  // queued on its own, then its parent too
    engine::destroy(escort);
    // Truck 3 is not queued, so this crew goes alone and its parent has to stay, without a child.
    engine::destroy(*crews[3]);
    step();

    EXPECT_EQ(names(convoy), (std::vector<std::string>{"truck0", "truck3", "truck4", "truck6"}));
    EXPECT_EQ(convoy.transform().child_count(), 4);
    // With 1 and 2 gone the list is 0, 3, 4, 6, so truck 4 moves from index 4 to index 2.
    EXPECT_EQ(trucks[4]->transform().sibling_index(), 2);
    EXPECT_EQ(convoy.transform().find("truck3/crew3"), nullptr);
    EXPECT_NE(convoy.transform().find("truck4/crew4"), nullptr);
    for (int i : {1, 2, 5, 7}) {
        EXPECT_FALSE(trucks[std::size_t(i)]) << i;
        EXPECT_FALSE(crews[std::size_t(i)]) << "children go with their parent " << i;
    }
    EXPECT_FALSE(crews[3]);
    EXPECT_FALSE(jeep);
    EXPECT_EQ(engine::find("escort"), nullptr);
    EXPECT_EQ(engine::find("truck5"), nullptr);
    EXPECT_EQ(engine::find("truck6"), &*trucks[6]);

    // The lists stay usable: a survivor moves to the end, and goes in the next flush.
    trucks[0]->transform().set_parent(nullptr);
    // Leaving the list and coming back appends: 0, 3, 4, 6 becomes 3, 4, 6, 0.
    trucks[0]->transform().set_parent(&convoy.transform());
    EXPECT_EQ(names(convoy), (std::vector<std::string>{"truck3", "truck4", "truck6", "truck0"}));
    // Here the child is queued before its parent. Truck 0 and crew 4 are not queued themselves, so
    // their Refs below go empty only through convoy, one and two levels down.
    engine::destroy(*trucks[3]);
    engine::destroy(convoy);
    step();
    EXPECT_FALSE(trucks[0]);
    EXPECT_FALSE(crews[4]);
}

}  // namespace
