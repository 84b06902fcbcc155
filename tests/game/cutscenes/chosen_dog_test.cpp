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
    past_loading();  // the intro has begun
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
  ASSERT_TRUE(h->run_until([&] { return h->active("/Levels/Mode2/Level6/HitScene"); }, 5.0));
  bw::Object* placed = h->find("/Levels/Mode2/Level6/HitScene")->get<dog_hitting_cutscene>()->Mydog.get();
  ASSERT_NE(placed, nullptr);
  ASSERT_NE(placed->find("Body")->get<ChosenDog>(), nullptr);
  bw::Object* copy = placed->find("Body")->get<ChosenDog>()->Mydog.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(fur(*copy), fur(*h->find("/Actors/Dogs/Dog1/Body")));
  EXPECT_EQ(shown(*copy->find("Hats")), std::vector<std::string>{"Hat1"});
  EXPECT_EQ(shown(*copy->find("Glasses")), std::vector<std::string>{"Glasses2"});
}

}  // namespace
}  // namespace brightwood::test
