// The task list panel's rows follow their tasks: each shows its hits against its target.
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/Objective.hpp"
#include "game/levels/Task_Model.hpp"
#include "levels_fixture.hpp"

namespace brightwood::test {

// The level under test is built once per test from two JSON texts: a row template, and a level
// whose ListCreator makes copies of that row under Content. The tests then send hits to the model
// and read the rows back through each task's objective reference, so a row bound to the wrong task
// shows up as a wrong label.
class TaskRows : public LevelsFixture {
 protected:
  // The base SetUp runs first, and templates is filled before load so that the "@Row" reference in
  // the level has something to resolve to. The task list repeats Break_Boxes on purpose, and gives
  // Pop_Balloon a target of 0.
  void SetUp() override {
    LevelsFixture::SetUp();
    templates = R"({"Row": {"name": "Row", "components": [{"type": "RectTransform"},
        {"type": "Objective", "objectiveText": "./Text", "objectiveProgressFiller": "./Fill",
         "objectiveProgressText": "./Progress"}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fill_method": "horizontal"}]},
        {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]}]}})";
    // The panel listens before the model announces its list: it comes first in the level.
    load(2, R"({"children": [{"name": "CarSpawn"}, {"name": "CharacterSpawn"},
        {"name": "Panel", "components": [{"type": "Canvas"}],
         "children": [{"name": "List", "components": [{"type": "RectTransform"},
           {"type": "ListCreator", "SpawnPoint": "./Content", "item": "@Row"}],
           "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}]},
        {"name": "Model", "components": [{"type": "Level_Model_Destruction", "Tasks": [
          {"taskType": "Break_Boxes", "Target": 3}, {"taskType": "Pop_Balloon", "Target": 0},
          {"taskType": "Break_Boxes", "Target": 2}]}]}]})");
  }
  // Dereferences the static instance unchecked, so it may be called only after load has created
  // the model.
  Level_Model_Destruction& model() { return *Level_Model_Destruction::instance; }
  // What task k's row shows: its progress label and how full its bar is.
  std::string label(std::size_t k) { return model().Tasks[k].objective->objectiveProgressText->text; }
  // Follows the same chain as label: both need the task's objective to be bound already, which the
  // test asserts before reading.
  float bar(std::size_t k) { return model().Tasks[k].objective->objectiveProgressFiller->fill_amount(); }
};

TEST_F(TaskRows, EachRowCountsItsOwnTasksHitsUpToItsTarget) {
  ASSERT_EQ(obj(level_path() + "/Panel/List/Content")->child_count(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // An ASSERT rather than an EXPECT, because label dereferences this objective on the next line.
    ASSERT_TRUE(model().Tasks[k].objective) << "row " << k << " is bound to its task";
    EXPECT_EQ(label(k), std::vector<std::string>({"0/3", "0/1", "0/2"})[k]) << "shown as soon as the row is bound";
  }

  struct Step {
    const char* what;
    Task_Type hit;
    std::vector<std::string> labels;
    std::vector<float> bars;
  };
  // The steps share one model that is not reset between them, so the expected values are running
  // totals and the order matters. For example, the three box hits in steps two, five and six take
  // row 0 through 1/3, 2/3 and 3/3.
  const std::vector<Step> steps = {
      {"a kind no task has shows nothing", Task_Type::Hit_dustbin, {"0/3", "0/1", "0/2"}, {0, 0, 0}},
      {"a box counts for the first box task only", Task_Type::Break_Boxes, {"1/3", "0/1", "0/2"}, {1.0f / 3, 0, 0}},
      {"a target of 0 is met by the first hit", Task_Type::Pop_Balloon, {"1/3", "1/1", "0/2"}, {1.0f / 3, 1, 0}},
      {"a second balloon changes nothing", Task_Type::Pop_Balloon, {"1/3", "1/1", "0/2"}, {1.0f / 3, 1, 0}},
      {"a second box", Task_Type::Break_Boxes, {"2/3", "1/1", "0/2"}, {2.0f / 3, 1, 0}},
      {"the third", Task_Type::Break_Boxes, {"3/3", "1/1", "0/2"}, {1, 1, 0}},
      {"past its target the row stays full, the later box task unreached",
       Task_Type::Break_Boxes,
       {"3/3", "1/1", "0/2"},
       {1, 1, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    model().ExecuteTask(s.hit);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(label(k), s.labels[k]) << "row " << k;
      // Compared with float tolerance, since thirds such as 1/3 have no exact float value.
      EXPECT_FLOAT_EQ(bar(k), s.bars[k]) << "row " << k;
    }
  }
}

}  // namespace brightwood::test
