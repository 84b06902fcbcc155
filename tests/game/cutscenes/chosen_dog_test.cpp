// The second mode's cutscenes show the dog the player chose, in the hat and glasses it wears in play.
#include "game/cutscenes/ChosenDog.hpp"
#include "game/cutscenes/dog_hitting_cutscene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

class ChosenDogTest : public GameplayFixture {
 protected:
  // A new run with this choice stored (none when `dog` < 0), playing the second mode's level `level`.
  void play_as(int dog, int hat, int glasses, int level) {
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
    if (dog >= 0) {
      h->prefs().set_int(Keys::SelectedDog, dog);
      h->prefs().set_int(Keys::hat_of(dog), hat);
      h->prefs().set_int(Keys::glasses_of(dog), glasses);
    }
    play(2, level);
  }
  // The copies the level shows as it opens (its intro's), which hide the dog in play, put away.
  void end_intro(int level) {
    bw::Object* lvl = h->find("/Levels/Mode2/Level" + std::to_string(level));
    // It begins on the objective's OK; a scene may place its copy in its first seconds.
    ASSERT_TRUE(h->run_until(
        [&] {
          for (ChosenDog* copy : lvl->get_all_in_children<ChosenDog>())
            if (copy->object()->active_in_hierarchy() && copy->Mydog) return true;
          return false;
        },
        5.0));
    for (ChosenDog* copy : lvl->get_all_in_children<ChosenDog>()) copy->object()->set_active(false);
  }
  // The fur of a dog's model tells the four dogs apart.
  static std::string fur(const bw::Object& body) {
    const bw::Object* torso = body.find("Model/Torso");
    return torso != nullptr ? torso->get<bw::MeshRenderer>()->material : "";
  }
  // Which of a dressed model's items are shown, by name.
  static std::vector<std::string> shown(const bw::Object& list) {
    std::vector<std::string> out;
    for (const auto& c : list.children())
      if (c->active_self()) out.push_back(c->name());
    return out;
  }
};

TEST_F(ChosenDogTest, ACutsceneDogIsACopyOfTheChosenDogDressedAsInPlay) {
  struct Case {
    const char* what;
    int dog, hat, glasses;
    int expected_dog;
    std::vector<std::string> hats, pairs;
  };
  const std::vector<Case> cases = {
      {"no dog ever chosen: dog 0, undressed", -1, 0, 0, 0, {"None"}, {"None"}},
      {"dog 2 in hat 3 and glasses 1", 2, 3, 1, 2, {"Hat2"}, {"Glasses0"}},
      {"dog 3, glasses only", 3, 0, 2, 3, {"None"}, {"Glasses1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play_as(c.dog, c.hat, c.glasses, 1);
    begin_play();  // the intro has begun
    bw::Object* dog = h->find("/Levels/Mode2/Level1/Intro/Dog/Body");
    ASSERT_NE(dog, nullptr);
    ASSERT_TRUE(h->active("/Levels/Mode2/Level1/Intro/Dog"));
    ASSERT_NE(dog->get<ChosenDog>(), nullptr);
    bw::Object* copy = dog->get<ChosenDog>()->Mydog.get();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(dog->child_count(), 1u) << "one copy, made once";
    EXPECT_EQ(fur(*copy), fur(*h->find("/Actors/Dogs/Dog" + std::to_string(c.expected_dog) + "/Body")));
    EXPECT_EQ(shown(*copy->find("Hats")), c.hats);
    EXPECT_EQ(shown(*copy->find("Glasses")), c.pairs);
  }
}

TEST_F(ChosenDogTest, ADogPlacedByAScenesTemplateIsDressedToo) {
  play_as(1, 2, 3, 6);
  begin_play();
  // The level opens with it, on the objective's OK.
  ASSERT_TRUE(h->run_until([&] { return h->active("/Levels/Mode2/Level6/HitScene"); }, 5.0));
  h->run(2.0);
  bw::Object* placed = h->find("/Levels/Mode2/Level6/HitScene")->get<dog_hitting_cutscene>()->Mydog.get();
  ASSERT_NE(placed, nullptr);
  ASSERT_NE(placed->find("Body")->get<ChosenDog>(), nullptr);
  bw::Object* copy = placed->find("Body")->get<ChosenDog>()->Mydog.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(fur(*copy), fur(*h->find("/Actors/Dogs/Dog1/Body")));
  EXPECT_EQ(shown(*copy->find("Hats")), std::vector<std::string>{"Hat1"});
  EXPECT_EQ(shown(*copy->find("Glasses")), std::vector<std::string>{"Glasses2"});
}

// The renderers of `o` and below that draw now.
int drawn(const bw::Object& o) {
  int n = 0;
  for (const bw::MeshRenderer* r : o.get_all_in_children<bw::MeshRenderer>()) n += r->enabled() ? 1 : 0;
  return n;
}

TEST_F(ChosenDogTest, WhileAScenesCopyIsShownTheDogInPlayIsNotDrawnAndComesBackAfter) {
  struct Case {
    int level;
    const char* scene;  // the scene a level starts with the dog in play about
  };
  for (const Case c : {Case{3, "/Levels/Mode2/Level3/MomShouting"}, Case{6, "/Levels/Mode2/Level6/Treatment"},
                       Case{7, "/Levels/Mode2/Level7/BathScene"}}) {
    SCOPED_TRACE(c.scene);
    play_as(1, 0, 0, c.level);
    begin_play();
    end_intro(c.level);
    bw::Object* dog = h->find("/Actors/Dogs/Dog1");
    ASSERT_NE(dog, nullptr);
    dog->set_active(true);
    const int whole = drawn(*dog);
    ASSERT_GT(whole, 0);
    bw::Object* scene = h->find(c.scene);
    scene->set_active(true);
    h->run(0.5);
    std::vector<ChosenDog*> copies = scene->get_all_in_children<ChosenDog>();
    ASSERT_FALSE(copies.empty());
    EXPECT_GT(drawn(*copies.front()->object()), 0) << "the scene's copy is drawn";
    EXPECT_EQ(drawn(*dog), 0) << "and the dog in play is not";
    EXPECT_TRUE(dog->active_self()) << "only its drawing goes: its body stays in the world";
    scene->set_active(false);
    EXPECT_EQ(drawn(*dog), whole);
  }
}

TEST_F(ChosenDogTest, TwoCopiesShownTogetherKeepTheDogInPlayHiddenUntilBothGo) {
  play_as(0, 0, 0, 5);
  begin_play();
  end_intro(5);
  bw::Object* dog = h->find("/Actors/Dogs/Dog0");
  dog->set_active(true);
  const int whole = drawn(*dog);
  ASSERT_GT(whole, 0);
  bw::Object* first = h->find("/Levels/Mode2/Level5/Ending");
  bw::Object* second = h->find("/Levels/Mode2/Level5/Ending/Talk");
  bw::Object* other = h->find("/Levels/Mode2/Level5/Intro/Drinking/Dog/Body");
  ASSERT_TRUE(first && second && other);
  first->set_active(true);
  second->set_active(true);
  other->set_active(true);
  h->step();
  EXPECT_EQ(drawn(*dog), 0);
  second->set_active(false);
  EXPECT_EQ(drawn(*dog), 0) << "the other copy still shows";
  other->set_active(false);
  EXPECT_EQ(drawn(*dog), whole);
}

}  // namespace
}  // namespace brightwood::test
