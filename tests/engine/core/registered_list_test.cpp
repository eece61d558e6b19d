// The services' registration lists: the order things came in survives any removals, a second add
// changes nothing, and a removal of something never added is harmless.
#include "engine/core/registered_list.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Item {
    int id;
};

std::vector<int> ids(const engine::RegisteredList<Item>& list) {
    std::vector<int> out;
    for (const Item* i : list.list()) out.push_back(i->id);
    return out;
}

TEST(RegisteredList, KeepsArrivalOrderThroughRemovalsAndIgnoresRepeats) {
    std::array<Item, 100> items{};
    engine::RegisteredList<Item> list;
    for (int i = 0; i < 100; ++i) {
        items[static_cast<std::size_t>(i)].id = i;
        list.add(items[static_cast<std::size_t>(i)]);
    }
    list.add(items[5]);
    Item stranger{-1};
    list.remove(stranger);
    // Every odd one goes: more than enough holes to be closed without a read in between.
    for (int i = 1; i < 100; i += 2) list.remove(items[static_cast<std::size_t>(i)]);
    list.remove(items[1]);
    list.add(items[1]);  // back, at the end
    std::vector<int> expected;
    for (int i = 0; i < 100; i += 2) expected.push_back(i);
    expected.push_back(1);
    EXPECT_EQ(ids(list), expected);

    list.clear();
    EXPECT_TRUE(list.list().empty());
    list.add(items[7]);
    EXPECT_EQ(ids(list), std::vector<int>{7});
}

}  // namespace
