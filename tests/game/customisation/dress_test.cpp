/*
 * Drives the menu's dress screen and a level's changing spot through a running harness, then
 * checks stored keys, visible objects and material textures. Unlocked pieces live in the
 * preferences and outlast a run, while the clothes the father wears live in process-wide
 * materials. A test that wants a second run must therefore call reset_process_state() before
 * opening the menu again. On the dress screen, pressing a piece's lock only previews it on the
 * dummy, watching the video unlocks what was previewed, and pressing an unlocked piece puts it on
 * the father.
 */
#include <vector>

#include "game/customisation/Dress_selection.hpp"
#include "game/customisation/changeclothes.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "tests/game/customisation/customisation_fixture.hpp"

namespace brightwood {
namespace {

using testing::CustomisationFixture;

const std::string P = "/Canvas/Dress";

class DressTest : public CustomisationFixture {
 protected:
  // Any kind other than 's' gives a bottom: lock('s', 2) is "/Canvas/Dress/Tops/Top2/Lock" and
  // lock('b', 2) is "/Canvas/Dress/Bottoms/Bottom2/Lock".
  static std::string lock(char kind, int n) {
    return kind == 's' ? P + "/Tops/Top" + std::to_string(n) + "/Lock" : P + "/Bottoms/Bottom" + std::to_string(n) + "/Lock";
  }
  // The locks shown, tops first: "s1".."s4", "b1".."b4".
  std::vector<std::string> locks_shown() const {
    std::vector<std::string> out;
    for (char k : {'s', 'b'})
      for (int n = 1; n <= 4; ++n)
        if (h->active(lock(k, n))) out.push_back(k + std::to_string(n));
    return out;
  }
};

TEST_F(DressTest, FirstOpeningResetsTheDressKeysAndLaterOpeningsShowWhatWasUnlocked) {
  open_usable_menu();
  open_dress();
  EXPECT_EQ(pref(Keys::dressSelectionFT), 1);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(pref(Keys::dress_top_of(n)), 0);
    EXPECT_EQ(pref(Keys::dress_bottom_of(n)), 0);
  }
  EXPECT_EQ(locks_shown().size(), 8u);

  // The second run starts with dressSelectionFT already 1, so the opening must leave the stored
  // pieces alone: top 3 and bottom 1 lose their locks and the other six keep theirs.
  reset_process_state();
  open_usable_menu([](bw::Preferences& p) {
    p.set_int(Keys::dressSelectionFT, 1);
    p.set_int(Keys::dress_top_of(3), 1);
    p.set_int(Keys::dress_bottom_of(1), 1);
  });
  open_dress();
  EXPECT_EQ(locks_shown(), (std::vector<std::string>{"s1", "s2", "s4", "b2", "b3", "b4"}));
  EXPECT_EQ(pref(Keys::dress_top_of(3)), 1) << "not reset after the first opening";
}

TEST_F(DressTest, TheRewardOpensExactlyThePiecesThatWerePreviewed) {
  struct Case {
    int top, bottom;  // previewed, 0 for none
    std::vector<std::string> open;
  };
  // The rows cover both pieces, a top alone, a bottom alone and the last top, so a reward that
  // opens a whole pair or a fixed piece fails at least one of them.
  const Case cases[] = {{2, 3, {"s2", "b3"}}, {2, 0, {"s2"}}, {0, 3, {"b3"}}, {4, 0, {"s4"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("top " + std::to_string(c.top) + " bottom " + std::to_string(c.bottom));
    reset_process_state();
    open_usable_menu(answered);
    open_dress();
    if (c.top) press(lock('s', c.top));
    if (c.bottom) press(lock('b', c.bottom));
    if (c.top) {
      EXPECT_EQ(texture("dummy_top"), "top_" + std::to_string(c.top));
    }
    if (c.bottom) {
      EXPECT_EQ(texture("dummy_bottom"), "bottom_" + std::to_string(c.bottom));
    }
    EXPECT_EQ(texture("dad_top"), "outfit_default") << "a preview leaves the father alone";
    EXPECT_TRUE(h->active(P + "/WatchVideo"));
    watch(P + "/WatchVideo");
    // Counting from 0 also covers "s0" and "b0", the keys a reward would touch if it took "nothing
    // previewed" for a piece number. Number 0 has no lock object, so the lock check starts at 1.
    for (char k : {'s', 'b'})
      for (int n = 0; n <= 4; ++n) {
        const std::string key = k + std::to_string(n);
        const bool open = std::find(c.open.begin(), c.open.end(), key) != c.open.end();
        EXPECT_EQ(pref(key, 0), open ? 1 : 0) << key;
        if (n > 0) {
          EXPECT_EQ(h->active(lock(k, n)), !open) << key;
        }
      }
    EXPECT_FALSE(has("b0"));
    EXPECT_TRUE(h->active(P + "/Worn"));
    EXPECT_FALSE(h->active(P + "/WatchVideo"));
  }
}

TEST_F(DressTest, PuttingOnDressesTheFatherInTheLevelUntilTheProgramEnds) {
  open_usable_menu([](bw::Preferences& p) {
    p.set_int(Keys::dressSelectionFT, 1);
    p.set_int(Keys::dress_top_of(2), 1);
    p.set_int(Keys::dress_bottom_of(4), 1);
  });
  open_dress();
  press(P + "/Tops/Top2");
  press(P + "/Bottoms/Bottom4");
  EXPECT_EQ(texture("dad_top"), "top_2");
  EXPECT_EQ(texture("dummy_top"), "top_2");
  EXPECT_EQ(texture("dad_bottom"), "bottom_4");
  EXPECT_TRUE(h->active(P + "/Worn"));
  EXPECT_FALSE(h->active(P + "/Default/Mark"));

  // Loading another scene in the same process keeps the outfit, so the father in the level must
  // carry the textures chosen in the menu.
  ASSERT_TRUE(h->load_scene(scenes::gameplay));
  bw::Object* top = h->find("/Actors/Father/Body/Model/Top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->get<bw::MeshRenderer>()->shared_material()->main_texture, "top_2");
  EXPECT_EQ(h->find("/Actors/Father/Body/Model/Bottom")->get<bw::MeshRenderer>()->shared_material()->main_texture, "bottom_4");

  ASSERT_TRUE(h->load_scene(scenes::menu));
  h->step(2);  // the menu's first frame puts up its loading screen
  menu_ready();
  open_dress();
  press(P + "/Default");
  EXPECT_EQ(texture("dad_top"), "outfit_default");
  EXPECT_EQ(texture("dad_bottom"), "outfit_default");
  EXPECT_TRUE(h->active(P + "/Default/Mark"));

  // Default has just undressed him, so a top goes on again first; otherwise the check after the
  // restart would pass with nothing to undo.
  press(P + "/Tops/Top2");
  reset_process_state();
  open_usable_menu();  // a program restart: the materials start over
  EXPECT_EQ(texture("dad_top"), "outfit_default");
}

TEST_F(DressTest, TheChangingSpotDressesTheFatherAfterTheFade) {
  open_usable_menu();
  bw::World& w = h->world();
  auto make = [&](const char* name, bool active) {
    bw::Object* o = w.create(name);
    o->set_active(active);
    return o;
  };
  bw::Object* panel = make("Panel", false);
  bw::Object* fade = make("Fade", false);
  bw::Object* finish = make("Finish", false);
  bw::Object* shirt = make("Shirt", true);
  // The spot stays inactive until its collider and all the fields of changeclothes are set, so the
  // component never becomes active half filled in.
  bw::Object* spot = make("Spot", false);
  auto* box = spot->add<bw::BoxCollider>();
  box->is_trigger = true;
  auto* change = spot->add<changeclothes>();
  change->ClothChanging2d = panel;
  change->ClothChangingtrigger = spot;
  change->shirt = shirt;
  change->FadeToBlack = fade;
  change->levelcompletetrigger = finish;
  change->boy_mat = "dad_top";
  change->DadDress = "top_3";
  spot->set_active(true);
  bw::Object* player = make("Player", true);
  player->set_tag("Player");
  player->add<bw::SphereCollider>();
  bw::Object* other = make("Other", true);
  other->add<bw::SphereCollider>();

  // Other has a collider but no Player tag, so its contact must be delivered and still open
  // nothing.
  ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/Spot", "/Other"));
  EXPECT_FALSE(panel->active_self());
  ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/Spot", "/Player"));
  EXPECT_TRUE(panel->active_self());
  EXPECT_FALSE(box->enabled());

  change->ClothChangePressed();
  EXPECT_FALSE(shirt->active_self());
  EXPECT_TRUE(fade->active_self());
  // The clothes change between 1.9 and 2.1 s after the press: the first check sees the old
  // texture, the second the new one with the fade, panel and spot all put away.
  h->run(1.9);
  EXPECT_EQ(texture("dad_top"), "outfit_default");
  h->run(0.2);
  EXPECT_FALSE(fade->active_self());
  EXPECT_TRUE(finish->active_self());
  EXPECT_EQ(texture("dad_top"), "top_3");
  EXPECT_FALSE(panel->active_self());
  EXPECT_FALSE(spot->active_self());
}

}  // namespace
}  // namespace brightwood
