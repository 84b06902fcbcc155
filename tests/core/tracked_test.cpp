#include "platform/scene/tracked.hpp"

#include <gtest/gtest.h>

#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace bw::test {
namespace {

struct Member : Behaviour {
  TrackedSlot tracked;
};

struct TrackedTest : ::testing::Test {
  World world;
  Tracked<Member> list;
  std::vector<Member*> members;
  void SetUp() override {
    for (int i = 0; i < 6; ++i) members.push_back(world.create("m" + std::to_string(i))->add<Member>());
  }
  std::vector<Member*> pick(std::initializer_list<int> is) const {
    std::vector<Member*> out;
    for (int i : is) out.push_back(members[static_cast<std::size_t>(i)]);
    return out;
  }
};

// Leaving and joining again keep everyone else's order (canvases of one sort order draw in it),
// through the closing of gaps too; a member joins once however often it is added.
TEST_F(TrackedTest, KeepsJoiningOrderThroughLeavesAndRejoins) {
  for (Member* m : members) list.add(m);
  list.add(members[2]);
  EXPECT_EQ(list.snapshot(), pick({0, 1, 2, 3, 4, 5}));
  list.remove(members[0]);
  list.remove(members[3]);
  EXPECT_EQ(list.snapshot(), pick({1, 2, 4, 5}));
  list.add(members[0]);
  EXPECT_EQ(list.snapshot(), pick({1, 2, 4, 5, 0}));
  list.remove(members[1]);
  list.remove(members[4]);
  list.remove(members[4]);  // not a member any more: nothing happens
  list.remove(members[2]);  // most of the list is gaps now: it closes up
  EXPECT_EQ(list.snapshot(), pick({5, 0}));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_FALSE(list.contains(members[2]));
  EXPECT_TRUE(list.contains(members[0]));
  list.add(members[3]);
  EXPECT_EQ(list.snapshot(), pick({5, 0, 3}));
}

TEST_F(TrackedTest, SkipsMembersDestroyedWithoutLeaving) {
  for (Member* m : members) list.add(m);
  world.destroy(members[1]->object());
  world.frame(0.01);
  EXPECT_EQ(list.snapshot(), pick({0, 2, 3, 4, 5}));
  list.remove(members[0]);
  EXPECT_EQ(list.snapshot(), pick({2, 3, 4, 5}));
}

}  // namespace
}  // namespace bw::test
