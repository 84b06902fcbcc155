// Numbers in the store that lie outside what the game can use (a file edited by hand, an older
// build): each is brought into range when read, and sums with them never overflow.
#include <functional>
#include <limits>

#include "game/customisation/MyStoreHandler.hpp"
#include "tests/game/customisation/customisation_fixture.hpp"

namespace brightwood {
namespace {

using testing::CustomisationFixture;

constexpr int most = std::numeric_limits<int>::max();

// The bank exists once the menu is open, so bank() must not be called before open_usable_menu().
class StoredValues : public CustomisationFixture {
 protected:
  MyStoreHandler& bank() { return *MyStoreHandler::myStoreInstance.get(); }
  // Gives the positions of all hats switched on, where 0 is None and k is Hat(k-1). Returning a
  // list rather than one number lets a test catch two hats shown at once or none.
  std::vector<int> hats_shown(int dog) const {
    std::vector<int> on;
    const char* names[] = {"None", "Hat0", "Hat1", "Hat2", "Hat3"};
    const std::string hats = "/DogStage/Dogs/Dog" + std::to_string(dog) + "/Body/Hats/";
    for (int k = 0; k < 5; ++k)
      if (h->find(hats + names[k])->active_self()) on.push_back(k);
    return on;
  }
};

TEST_F(StoredValues, CoinsNeverOverflowNorShowBelowZero) {
  // A video adds 100. On 2147483637 the plain sum would pass the largest int, so the balance stops
  // at 2147483647; on -500 the debt counts as 0 first, giving 100 and not -400.
  struct Case {
    const char* name;
    int stored;
    bool video;
    int balance;  // the game's balance afterwards
    const char* shown;
  } cases[] = {
      {"a video on a balance near the largest int", most - 10, true, most, "2147483647"},
      {"a negative balance", -500, false, 0, "0"},
      {"a video on a negative balance", -500, true, 100, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) {
      answered(p);
      p.set_int(Keys::totalCoins_Earned, c.stored);
    });
    open_garage();
    ASSERT_EQ(bank().videoReward, 100);
    if (c.video) watch("/Canvas/Garage/VideoCoins");
    h->step();
    EXPECT_EQ(bank().getTotalCoins(), c.balance);
    // The stored key is compared only after a payment; without one, the row asks just what is read
    // and shown.
    if (c.video) {
      EXPECT_EQ(pref(Keys::totalCoins_Earned), c.balance);
    }
    EXPECT_EQ(h->text("/Canvas/Garage/CoinBar/Amount"), c.shown);
  }
}

TEST_F(StoredValues, AnUnlockValueOfZeroOrBelowStillOpensTheFirstLevel) {
  for (int mode : {1, 2, 3})
    for (int stored : {0, -3, std::numeric_limits<int>::min()}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", stored " + std::to_string(stored));
      reset_process_state();
      open_usable_menu([&](bw::Preferences& p) { p.set_int(Keys::unlockLevel_mode(mode), stored); });
      open_mode(mode);
      // Each of the three values must act like 1: level 1 open, level 2 still locked. The smallest
      // int is there for sums that would wrap round.
      EXPECT_FALSE(locked(mode, 1));
      EXPECT_TRUE(locked(mode, 2));
      press(level_button(mode, 1));
      EXPECT_TRUE(has_event(std::string("Level_Clicked_mode") + (mode == 1 ? "one" : mode == 2 ? "two" : "three") + "_1"));
    }
}

TEST_F(StoredValues, AHatIndexPastTheListShowsTheLastHatAndTheNextOneWraps) {
  for (int stored : {most, 99, -1}) {
    SCOPED_TRACE(stored);
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) { p.set_int(Keys::hat_of(0), stored); });
    open_dog_stage();
    // Too large an index falls back to the last hat, position 4, and -1 to None, position 0. Next
    // then wraps from 4 to 0 or moves from 0 to 1, which shows that it starts from the corrected
    // index and not the stored one.
    const std::vector<int> first = stored < 0 ? std::vector<int>{0} : std::vector<int>{4};
    EXPECT_EQ(hats_shown(0), first);
    press("/Canvas/DogSelection/DogButtons/Accessories/Hats");
    press("/Canvas/DogSelection/HatButtons/Next");
    EXPECT_EQ(hats_shown(0), std::vector<int>{stored < 0 ? 1 : 0});
  }
}

}  // namespace
}  // namespace brightwood
