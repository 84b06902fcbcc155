/*
 * Plays the garage screen by its buttons and checks the stored choices, the controls shown and the
 * scene reached. A car is browsed to, bought with the coins of MyStoreHandler unless it is owned,
 * and then driven. The first Drive for a car opens its colour picker, and the next one loads the
 * level after about two seconds. Ownership, paint and coins are stored preferences, which the
 * level reads to dress the player's car. Tests with several runs call reset_process_state before
 * each new start.
 */
#include "game/customisation/CarPaint.hpp"
#include "game/customisation/MyStoreHandler.hpp"
#include "game/customisation/VehicleSelection_Handler.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "tests/game/customisation/customisation_fixture.hpp"

namespace brightwood {
namespace {

using testing::CustomisationFixture;

const std::string G = "/Canvas/Garage";

class GarageTest : public CustomisationFixture {
 protected:
  // Looks the handler up by path at each call and dereferences the result, so it is for use while
  // the menu scene is loaded.
  VehicleSelection_Handler& garage() { return *h->find(G)->get<VehicleSelection_Handler>(); }
  MyStoreHandler& bank() { return *MyStoreHandler::myStoreInstance.get(); }
  // Each press moves one car on, so right(2) from car 0 shows car 2. The last car is 3.
  void right(int times) {
    for (int i = 0; i < times; ++i) press(G + "/Right");
  }
  // The path is relative to the car given, so the same helper reads the garage's cars and the one
  // driven in the level.
  static bw::Color body_colour(bw::Object* car) { return car->find("Model/Body")->get<bw::MeshRenderer>()->draw_color(); }
};

TEST_F(GarageTest, CarZeroIsOwnedItsFirstChoiceOpensTheColourPickerAndTheNextStartsTheLevel) {
  open_usable_menu();
  open_garage();
  EXPECT_TRUE(GameConstants::Mode1) << "the garage belongs to the first mode";
  EXPECT_TRUE(h->active(G + "/Drive"));
  EXPECT_FALSE(h->active(G + "/Left"));
  EXPECT_TRUE(h->active(G + "/Right"));
  EXPECT_FALSE(h->active(G + "/Buy"));
  EXPECT_FALSE(h->active(G + "/Locked"));

  press(G + "/Drive");
  EXPECT_TRUE(h->active(G + "/Picker0"));
  EXPECT_TRUE(garage().inColorPicker);
  // Stored as soon as the picker opens, before a colour is chosen. It marks the picker as shown,
  // which is why the next Drive starts the level.
  EXPECT_EQ(pref(Keys::car_color(0)), 1);
  EXPECT_FALSE(h->active(G + "/Right"));
  EXPECT_FALSE(h->active(G + "/CoinBar"));
  EXPECT_TRUE(h->active(G + "/Drive"));

  press(G + "/Picker0/Colours/Colour3");
  // Colours count from 0: Colour3 stores 3 and paints the body with palette[3].
  EXPECT_EQ(pref(Keys::car_paint(0)), 3);
  bw::Object* car = h->find("/GarageStage/Cars/Car0");
  const std::vector<bw::Color>& palette = car->get<CarPaint>()->colors;
  EXPECT_EQ(body_colour(car), palette[3]);

  press(G + "/Drive");
  EXPECT_FALSE(h->active(G + "/Drive"));
  // The menu must still be active at 1.9 seconds and gone after 2.1; the extra step lets the
  // requested scene become the active one.
  h->run(1.9);
  EXPECT_EQ(h->world().active_scene(), scenes::menu);
  h->run(0.2);
  h->step();
  EXPECT_EQ(h->world().active_scene(), scenes::gameplay);
  EXPECT_EQ(pref(Keys::SelectedCar), 0);
}

TEST_F(GarageTest, ACarIsBoughtAtExactlyItsPriceAndNotOneCoinShort) {
  // Tries both sides of the price: exactly enough coins, then one too few.
  for (int short_by : {0, 1}) {
    SCOPED_TRACE("short by " + std::to_string(short_by));
    reset_process_state();
    open_usable_menu();
    open_garage();
    right(2);
    // The price comes from the bank's data, so the test holds when prices change. It must be above
    // 0, or one coin short would be a negative balance.
    const int price = bank().returnCostOfProduct(2);
    ASSERT_GT(price, 0);
    EXPECT_EQ(h->text(G + "/Locked/Price"), std::to_string(price));
    EXPECT_TRUE(h->active(G + "/Buy"));
    EXPECT_FALSE(h->active(G + "/Drive"));
    // The coin label follows the bank on the next frame, hence the step before it is read.
    bank().setTotalCoins(price - short_by);
    h->step();
    EXPECT_EQ(h->text(G + "/CoinBar/Amount"), std::to_string(price - short_by));
    press(G + "/Buy");
    h->step();
    if (short_by == 0) {
      EXPECT_EQ(pref(Keys::totalCoins_Earned), 0);
      EXPECT_EQ(pref(Keys::car_owned(2)), 1);
      EXPECT_TRUE(h->active(G + "/Drive"));
      EXPECT_FALSE(h->active(G + "/Locked"));
      EXPECT_FALSE(h->active(G + "/NotEnoughCoins"));
      EXPECT_EQ(h->text(G + "/CoinBar/Amount"), "0");
    } else {
      EXPECT_TRUE(h->active(G + "/NotEnoughCoins"));
      // A refused purchase takes nothing: the balance stays at price - 1 and no ownership key is
      // written.
      EXPECT_EQ(pref(Keys::totalCoins_Earned), price - 1);
      EXPECT_FALSE(has(Keys::car_owned(2)));
      EXPECT_FALSE(h->active(G + "/Drive"));
      press(G + "/NotEnoughCoins/Panel/Ok");
      EXPECT_FALSE(h->active(G + "/NotEnoughCoins"));
    }
  }
}

TEST_F(GarageTest, BrowsingHidesTheButtonsAtBothEndsAndShowsEachCarsStats) {
  open_usable_menu();
  open_garage();
  right(3);
  EXPECT_EQ(garage().shownId, 3);
  EXPECT_FALSE(h->active(G + "/Right"));
  EXPECT_TRUE(h->active(G + "/Left"));
  EXPECT_TRUE(h->active(G + "/Stats/Stats3"));
  EXPECT_FALSE(h->active(G + "/Stats/Stats0"));
  // The camera glides to the car instead of jumping, so its z is compared only after the move has
  // had 2.1 seconds.
  h->run(2.1);
  EXPECT_NEAR(h->find("/GarageStage/Camera")->position().z, garage().cameraLookAt_ZAxis[3], 1e-3f);
  press(G + "/Left");
  press(G + "/Left");
  press(G + "/Left");
  EXPECT_EQ(garage().shownId, 0);
  EXPECT_FALSE(h->active(G + "/Left"));
  EXPECT_TRUE(h->active(G + "/Drive"));
}

TEST_F(GarageTest, LeavingTheColourPickerBringsTheCoinsBackOnTheNextVisit) {
  open_usable_menu();
  open_garage();
  press(G + "/Drive");
  ASSERT_TRUE(h->active(G + "/Picker0"));
  // Back leaves the garage altogether, not just the picker, so the next visit has to restore the
  // controls the picker had hidden.
  press(G + "/Back");
  EXPECT_TRUE(h->active("/Canvas/LevelSelection1"));
  EXPECT_FALSE(h->active("/GarageStage"));
  press("/Canvas/LevelSelection1/Garage");
  EXPECT_TRUE(h->active(G + "/CoinBar"));
  EXPECT_TRUE(h->active(G + "/VideoCoins"));
  EXPECT_TRUE(h->active(G + "/Right"));
  EXPECT_FALSE(h->active(G + "/Picker0"));
  // The picker was shown once: this choice drives.
  press(G + "/Drive");
  h->run(2.2);
  h->step();
  EXPECT_EQ(h->world().active_scene(), scenes::gameplay);
}

TEST_F(GarageTest, TheBackdropFollowsTheFirstModesSelectedLevel) {
  struct Case {
    int level;
    bool city;
  };
  // Levels 6 and 9 show the city and the others the mountains. Level 8 checks the neighbour of 9,
  // and -3 a stored value that is no level at all.
  for (const Case c : {Case{8, false}, Case{9, true}, Case{6, true}, Case{1, false}, Case{-3, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) { p.set_int(Keys::Selected_level_mode1, c.level); });
    open_garage();
    EXPECT_EQ(h->active("/GarageStage/City"), c.city);
    EXPECT_EQ(h->active("/GarageStage/Mountains"), !c.city);
    EXPECT_EQ(h->world().facility<bw::RenderSettings>()->sky_material(), c.city ? "sky_city" : "sky_mountains");
  }
}

TEST_F(GarageTest, TheCoinBankPaysForAWatchedVideoOnlyInTheStore) {
  for (bool in_store : {true, false}) {
    SCOPED_TRACE(in_store ? "in the store" : "elsewhere");
    reset_process_state();
    open_usable_menu([](bw::Preferences& p) {
      answered(p);
      p.set_int(Keys::totalCoins_Earned, 40);
    });
    open_garage();
    // Set after the garage has opened, so that this value is the one in force when the video pays.
    // From 40 coins the balance becomes 40 + videoReward in the store and stays 40 elsewhere.
    bank().inMyStoreRewardedAds = in_store;
    watch(G + "/VideoCoins");
    EXPECT_EQ(pref(Keys::totalCoins_Earned), in_store ? 40 + bank().videoReward : 40);
  }
}

TEST_F(GarageTest, TheChosenCarAndColourSurviveARestartAndDriveInTheLevel) {
  // Both starts use persistent(), so the second run finds what the first one stored. The second
  // passes no seed, which would otherwise put the coins back to 1000.
  open_usable_menu([](bw::Preferences& p) { p.set_int(Keys::totalCoins_Earned, 1000); }, persistent());
  open_garage();
  right(1);
  press(G + "/Buy");
  press(G + "/Drive");
  press(G + "/Picker1/Colours/Colour4");
  h->step();
  reset_process_state();
  open_usable_menu({}, persistent());  // the program restarts
  open_garage();
  EXPECT_EQ(pref(Keys::totalCoins_Earned), 1000 - bank().returnCostOfProduct(1));
  // The garage opens at car 0 again, so one press reaches the bought car.
  right(1);
  EXPECT_TRUE(h->active(G + "/Drive")) << "still owned";
  const bw::Color picked = h->find("/GarageStage/Cars/Car1")->get<CarPaint>()->colors[4];
  EXPECT_EQ(body_colour(h->find("/GarageStage/Cars/Car1")), picked);
  press(G + "/Drive");  // the colour was picked before: this one drives
  h->run(2.2);
  h->step();
  ASSERT_EQ(h->world().active_scene(), scenes::gameplay);
  EXPECT_EQ(pref(Keys::SelectedCar), 1);

  bw::Object* car = h->find("/Actors/PlayerCar");
  car->set_active(true);  // as the level spawns it
  EXPECT_FALSE(h->active("/Actors/PlayerCar/Body/Car0"));
  EXPECT_TRUE(h->active("/Actors/PlayerCar/Body/Car1"));
  EXPECT_EQ(body_colour(h->find("/Actors/PlayerCar/Body/Car1")), picked);
}

TEST_F(GarageTest, GameplayDogsWearTheirStoredHatAndGlasses) {
  open_usable_menu([](bw::Preferences& p) {
    // Stored values are one above the item's index, because 0 stands for nothing worn: hat 3 shows
    // Hat2 and glasses 1 show Glasses0. Dog 0 has no keys here and wears None.
    p.set_int(Keys::hat_of(2), 3);
    p.set_int(Keys::glasses_of(2), 1);
  });
  ASSERT_TRUE(h->load_scene(scenes::gameplay));
  h->find("/Actors/Dogs/Dog2")->set_active(true);
  h->find("/Actors/Dogs/Dog0")->set_active(true);
  const std::string two = "/Actors/Dogs/Dog2/Body/";
  EXPECT_TRUE(h->active(two + "Hats/Hat2"));
  EXPECT_FALSE(h->active(two + "Hats/None"));
  EXPECT_FALSE(h->active(two + "Hats/Hat0"));
  EXPECT_TRUE(h->active(two + "Glasses/Glasses0"));
  EXPECT_TRUE(h->active("/Actors/Dogs/Dog0/Body/Hats/None"));
  EXPECT_FALSE(h->active("/Actors/Dogs/Dog0/Body/Hats/Hat0"));
  EXPECT_TRUE(h->active("/Actors/Dogs/Dog0/Body/Glasses/None"));
}

}  // namespace
}  // namespace brightwood
