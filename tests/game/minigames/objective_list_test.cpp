// The objective list in the gameplay scene: one row per task of each announced list.
#include <vector>

#include "game/gameplay/EventManager.hpp"
#include "game/levels/Objective.hpp"
#include "game/levels/Task_Model.hpp"
#include "game/minigames/ListCreator.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

// Announces task lists through the event manager and checks the rows that the list builds under
// its content object. The task vectors are kept in named variables because the announcement writes
// into them: each task receives a link to its row, which the tests compare with the row found in
// the scene. The list has to be active to hear an announcement, so the setup switches on its
// parents first.
const std::string list = "/MiniGames/Tasks/ObjectiveList";
const std::string rows = list + "/Viewport/Content";

struct ObjectiveListTest : GameplayFixture {
  void SetUp() override {
    GameplayFixture::SetUp();
    h->prefs().set_int(Keys::firstscene, 1);
    play(3, 1);
    h->find("/MiniGames")->set_active(true);
    h->find("/MiniGames/Tasks")->set_active(true);
  }
  // Only the text is filled in, so a task's link to its row starts empty and a link found later
  // must come from the announcement.
  static std::vector<Task_Model> tasks(std::initializer_list<const char*> texts) {
    std::vector<Task_Model> out;
    for (const char* t : texts) {
      Task_Model task;
      task.objectiveText = t;
      out.push_back(task);
    }
    return out;
  }
  bw::Object& content() { return *h->find(rows); }
  bw::Vec2 size() { return content().get<bw::RectTransform>()->size_delta; }
};

TEST_F(ObjectiveListTest, EachAnnouncementAddsOneRowPerTaskAndSizesTheContent) {
  auto first = tasks({"Break the boxes", "Hit Crates", "Pop Balloons"});
  EventManager::DoFireObjectiveInitializedEvent(first);
  ASSERT_EQ(content().child_count(), 3u);
  // Three rows of 134 make a height of 402.
  EXPECT_EQ(size(), bw::Vec2(0, 402));
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    bw::Object* row = content().child(k);
    // The rows go downwards from the top: 0, -134 and -268.
    EXPECT_FLOAT_EQ(row->get<bw::RectTransform>()->anchored_position.y, -134.0f * static_cast<float>(k));
    // Drawn one row height apart: placed once, by the layout, not again by the object's position.
    const bw::Rect drawn = row->get<bw::RectTransform>()->canvas_rect();
    const bw::Rect top = content().child(0)->get<bw::RectTransform>()->canvas_rect();
    EXPECT_FLOAT_EQ(drawn.min.y, top.min.y - 134.0f * static_cast<float>(k));
    Objective* o = row->get<Objective>();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(first[k].objective.get(), o) << "the task knows its row";
    EXPECT_EQ(o->objectiveText->text, first[k].objectiveText);
  }
  EXPECT_EQ(h->find(list)->get<ListCreator>()->numberOfItems, 3);

  // An empty list: no row, the content shrinks; the earlier rows stay.
  auto none = tasks({});
  EventManager::DoFireObjectiveInitializedEvent(none);
  // The height follows the latest list alone, while the rows pile up: no tasks give a height of 0
  // with three rows still there.
  EXPECT_EQ(size(), bw::Vec2(0, 0));
  EXPECT_EQ(content().child_count(), 3u);

  auto second = tasks({"Hit Vase"});
  EventManager::DoFireObjectiveInitializedEvent(second);
  EXPECT_EQ(content().child_count(), 4u);
  // New rows are added after the old ones, so the fourth child belongs to the second list.
  EXPECT_EQ(content().child(3)->get<Objective>()->objectiveText->text, "Hit Vase");
}

TEST_F(ObjectiveListTest, AnInactiveListHearsNothing) {
  h->find("/MiniGames/Tasks")->set_active(false);
  auto some = tasks({"Hit Statues"});
  EventManager::DoFireObjectiveInitializedEvent(some);
  EXPECT_EQ(content().child_count(), 0u);
  // The empty link confirms that no row was made for the task anywhere, not just that none
  // appeared under this content object.
  EXPECT_FALSE(some[0].objective);
}

}  // namespace
}  // namespace brightwood::test
