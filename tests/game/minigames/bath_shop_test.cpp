// The bath, the shopping panel and its aisles, and the three-press counter.
#include "game/minigames/item_selection.hpp"
#include "game/minigames/object_selection.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "tests/game/minigames/minigames_fixture.hpp"

namespace brightwood::test {
namespace {

// Plays the bath and the shop through a headless harness, pressing controls by scene path and
// checking which objects are shown. The bath tests also hold direct pointers to the scene's
// behaviours, so they can read the confirmation count or make calls that no button would allow.
// Time moves only when a test runs the harness, which lets the checks sit just before and just
// after a delay. The shop tests send the trigger contacts themselves instead of walking the father
// into an aisle.
const std::string items = "/Bath/Dialog/Items/";

struct BathTest : MiniGameFixture {
  void SetUp() override {
    MiniGameFixture::SetUp();
    open("Bath");
    // Both pointers lead into the world owned by h. A new SetUp() replaces that world, so they
    // must be fetched again here each time.
    bath = &behaviour<object_selection>("/Bath");
    mom = &behaviour<bw::Animator>("/BathRoom/Mother");
  }
  bool pressable(const char* item) { return behaviour<bw::Button>(items + item).is_interactable(); }
  object_selection* bath = nullptr;
  bw::Animator* mom = nullptr;
};

TEST_F(BathTest, ShampooSoapAndTowelInTurnCompleteTheLevelThreeSecondsAfterTheTowel) {
  EXPECT_FALSE(active("/Father")) << "the bath has its own character and view";
  EXPECT_FALSE(active("/Camera"));
  EXPECT_TRUE(active("/BathRoom"));
  EXPECT_FALSE(pressable("Soap"));
  EXPECT_FALSE(pressable("Towel"));

  press(items + "Shampoo");
  EXPECT_TRUE(active("/Bath/Hand/InShampoo"));
  press("/Bath/Dialog/Use");
  EXPECT_TRUE(active("/Bath/Dialog")) << "the panel stays open for shampoo and soap";
  h->run(5.05);
  EXPECT_FALSE(active("/Bath/Dialog/Use"));
  EXPECT_TRUE(pressable("Soap"));
  EXPECT_FALSE(pressable("Shampoo"));

  press(items + "Soap");
  EXPECT_FALSE(active("/Bath/Hand/InShampoo"));
  EXPECT_TRUE(active("/Bath/Hand/InSoap"));
  press("/Bath/Dialog/Use");
  h->run(0.45);
  EXPECT_TRUE(mom->get_bool("Soap"));
  h->run(5.0);
  EXPECT_FALSE(mom->get_bool("Soap"));
  EXPECT_TRUE(pressable("Towel"));
  EXPECT_FALSE(pressable("Soap"));

  press(items + "Towel");
  press("/Bath/Dialog/Use");
  EXPECT_FALSE(active("/Bath/Dialog"));
  EXPECT_TRUE(active("/Bath/Hand/InTowel"));
  // Measured from the press on Use, the towel has left the hand by 5.45 seconds. The level is
  // still open at 8.35 and complete at 8.5, which brackets the three seconds.
  h->run(5.45);
  EXPECT_FALSE(active("/Bath/Hand/InTowel"));
  h->run(2.9);
  EXPECT_FALSE(level_completed());
  h->run(0.15);
  EXPECT_TRUE(level_completed());
}

TEST_F(BathTest, TheCompletionDelayFollowsTheThirdItem) {
  struct Case {
    int third;
    double delay;
  };
  // Each row runs on a fresh engine. Item 2 is checked at about 6.9 and 7.15 seconds after the
  // confirmation, items 1 and 3 at about 8.3 and 8.55.
  for (const Case& c : {Case{3, 3.0}, Case{1, 3.0}, Case{2, 2.0}}) {
    SCOPED_TRACE(c.third);
    SetUp();
    // Two confirmations already made with whatever was chosen.
    bath->count = 2;
    bath->object_clicked(c.third);
    bath->ok_button_bath();
    h->run(c.third == 2 ? 5.0 : 5.4);
    h->run(c.delay - 0.1);
    EXPECT_FALSE(level_completed());
    h->run(0.25);
    EXPECT_TRUE(level_completed());
  }
}

TEST_F(BathTest, ConfirmingWithNothingChosenDoesNotCountAndStartsNothing) {
  bath->ok_button_bath();
  EXPECT_EQ(bath->count, 0);
  EXPECT_EQ(bath->running_sequences(), 0u);
  EXPECT_TRUE(active("/Bath/Dialog"));
}

TEST_F(BathTest, EachItemCountsOnceWhileInHandAndNotDuringItsAnimation) {
  // Use pressed again and again on the shampoo, during its animation and after it.
  press(items + "Shampoo");
  // Three presses half a second apart all reach the button, yet only the first may raise the
  // count.
  for (int i = 0; i < 3; ++i) {
    press("/Bath/Dialog/Use");
    h->run(0.5);
  }
  EXPECT_EQ(bath->count, 1);
  h->run(4);
  EXPECT_FALSE(active("/Bath/Dialog/Use"));
  bath->object_clicked(2);
  // Use is hidden by now, so press() would report a failure. Calling the method directly proves
  // that the count is guarded by the behaviour itself and not just by the hidden button.
  for (int i = 0; i < 2; ++i) bath->ok_button_bath();
  EXPECT_EQ(bath->count, 1);

  // The soap, with presses while the mother still uses it.
  press(items + "Soap");
  press("/Bath/Dialog/Use");
  h->run(1);
  press("/Bath/Dialog/Use");
  bath->object_clicked(3);
  bath->ok_button_bath();
  EXPECT_EQ(bath->count, 2);
  // A third counted item completes the level in about 8.5 seconds, so fifteen seconds without
  // completion shows that the extra confirmations started nothing.
  h->run(15);
  EXPECT_FALSE(level_completed());
  EXPECT_TRUE(active("/Bath/Dialog"));

  // Only the towel in hand ends the bath.
  press(items + "Towel");
  press("/Bath/Dialog/Use");
  EXPECT_EQ(bath->count, 3);
  h->run(9);
  EXPECT_TRUE(level_completed());
}

const std::string screen = "/ShopScreen/";
const char* const aisle_names[] = {"Clothes", "Cosmetics", "Grocery", "Toys"};

TEST_F(MiniGameFixture, EachAisleClosesOnceItsTwoItemsAreTakenAndEightPicksCloseThePanel) {
  open("Shop");
  for (int k = 0; k < 4; ++k) {
    const std::string a = aisle_names[k];
    const std::string zone = "/Shop/" + a + "Aisle";
    SCOPED_TRACE(a);
    EXPECT_TRUE(active(zone + "/Footprints"));
    ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, zone, "/Father"));
    EXPECT_TRUE(active(screen + a + "2D"));
    EXPECT_TRUE(active(screen + "ShoppingScroll"));
    EXPECT_TRUE(active(screen + "BucketSet"));
    // Items and list entries are numbered across the aisles: k = 0 gives 1 and 2, k = 3 gives 7
    // and 8.
    press(screen + a + "2D/Item" + std::to_string(2 * k + 1));
    EXPECT_FALSE(active(screen + "ShoppingScroll/Entry" + std::to_string(2 * k + 1)));
    h->trigger(bw::ContactPhase::trigger_stay, zone, "/Father");
    EXPECT_TRUE(active(screen + a + "2D")) << "one item is still on the shelf";
    press(screen + a + "2D/Item" + std::to_string(2 * k + 2));
    // The aisle closes on a stay contact, so one is sent after the second pick.
    h->trigger(bw::ContactPhase::trigger_stay, zone, "/Father");
    EXPECT_FALSE(active(screen + a + "2D"));
    EXPECT_FALSE(behaviour<bw::MeshRenderer>(zone).enabled()) << "the aisle's own mesh is hidden";
    EXPECT_FALSE(active(zone + "/Footprints"));
  }
  EXPECT_FALSE(active("/ShopScreen")) << "eight picks";
  EXPECT_TRUE(active("/Shop/Done"));
}

TEST_F(MiniGameFixture, AnAisleEnteredAfterItsItemsAreTakenClosesAtTheFirstStep) {
  open("Shop");
  // Both items already gone before the player walks in.
  h->find(screen + "Clothes2D/Item1")->set_active(false);
  h->find(screen + "Clothes2D/Item2")->set_active(false);
  h->trigger(bw::ContactPhase::trigger_enter, "/Shop/ClothesAisle", "/Father");
  EXPECT_TRUE(active(screen + "Clothes2D"));
  h->trigger(bw::ContactPhase::trigger_stay, "/Shop/ClothesAisle", "/Father");
  EXPECT_FALSE(active(screen + "Clothes2D"));
  EXPECT_FALSE(active(screen + "ShoppingScroll"));
  EXPECT_TRUE(active("/Shop/CosmeticsAisle/Footprints"));
}

TEST_F(MiniGameFixture, TheCounterGoesAwayAtItsThirdPress) {
  bw::Object* o = h->world().create("Counter");
  auto* c = o->add<item_selection>();
  c->counter();
  c->counter();
  EXPECT_TRUE(o->active_self());
  c->counter();
  EXPECT_FALSE(o->active_self());
  EXPECT_EQ(c->count, 3);
}

}  // namespace
}  // namespace brightwood::test
