// The coins a level pays when it is completed (a first-mode level's reward, the coins its HUD
// counted as earned): the menu's coin bank carried into the level, the stored balance, the line
// on the level-complete panel.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

#include "game/customisation/MyStoreHandler.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_file.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

const std::string panel = "/LevelEndCanvas/LevelComplete";
const std::string coins_line = panel + "/Coins";

// Plays levels with a coin bank present or, when a test skips from_menu(), without one.
// from_menu() stores the balance before loading the menu and enters the level from there, so the
// bank made by the menu is the one that pays.
struct LevelCoinsTest : GameplayFixture {
  // A new run that opens the menu (where the coin bank lives) and then the level, as a player
  // reaches it; the levels are empty rooms, so only the controller ends them.
  void from_menu(int mode, int level, int balance) {
    bw::Harness::Options o;
    o.data_root = bare_levels_data_root();
    fresh(std::move(o));
    h->prefs().set_int(Keys::firstscene, 1);
    h->prefs().set_int(Keys::totalCoins_Earned, balance);
    ASSERT_TRUE(h->load_scene(scenes::menu));
    h->step();
    ASSERT_NE(bank(), nullptr);
    play(mode, level);
    past_loading();
  }
  MyStoreHandler* bank() const { return MyStoreHandler::myStoreInstance.get(); }
  // The fallback of -1 keeps a key that was never stored apart from an empty purse of 0.
  int balance() const { return h->prefs().get_int(Keys::totalCoins_Earned, -1); }
};

TEST_F(LevelCoinsTest, ACompletedFirstModeLevelPaysItsCoinsIntoTheBalanceAndSaysSo) {
  struct Case {
    const char* what;
    int mode, level, balance;
    bool pays;
    int earned;  // what the HUD counted as earned in the level
  };
  const Case cases[] = {
      {"first level, empty purse", 1, 1, 0, true, 0},
      {"a middle level onto savings", 1, 6, 340, true, 0},
      {"the last level", 1, 10, 25, true, 0},
      {"a first-mode level with coins earned in it too", 1, 2, 10, true, 35},
      {"the second mode pays no reward", 2, 3, 80, false, 0},
      {"the second mode pays what its HUD counted", 2, 3, 80, false, 680},
      {"the third mode pays nothing", 3, 2, 80, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    from_menu(c.mode, c.level, c.balance);
    // The expected payment is the bank's reward for a first-mode level plus the HUD's coins. In
    // the second mode with 680 earned it is 0 + 680, so a balance of 80 becomes 760 and the panel
    // says "+680 coins".
    const int reward = (c.pays ? bank()->assignCoinsPerLevel(c.level) : 0) + c.earned;
    if (c.pays) {
      ASSERT_GT(reward, 0) << "the menu's coin bank gives every first-mode level a reward";
    }
    gsh()->earned_coins = c.earned;
    gsh()->level_complete_dailoug(0.5f);
    // The end was asked for with a delay of 0.5 s, so 0.3 s falls before it and the further 0.4 s
    // reaches 0.7 s, past it.
    h->run(0.3);
    EXPECT_EQ(balance(), c.balance) << "nothing is paid before the level ends";
    h->run(0.4);
    ASSERT_TRUE(h->active(panel));
    EXPECT_EQ(balance(), c.balance + reward);
    // The bank's own total is filled in by a payment and not by opening the menu: a level that
    // pays nothing leaves it at 0 even with 80 coins stored.
    EXPECT_EQ(bank()->totalCoins, reward > 0 ? c.balance + reward : 0);
    EXPECT_EQ(h->active(coins_line), reward > 0);
    if (reward > 0) {
      EXPECT_EQ(h->text(coins_line), "+" + std::to_string(reward) + " coins");
    }
  }
}

TEST_F(LevelCoinsTest, OnlyTheEndThatCountsPaysAndEachReplayPaysAgain) {
  from_menu(1, 4, 100);
  const int reward = bank()->assignCoinsPerLevel(4);
  // Two completions with delays of 0 and 1 s are asked for, then a failure. Running 1.2 s passes
  // both delays, so a second payment would already show in the balance.
  gsh()->level_complete_dailoug(0);
  gsh()->level_complete_dailoug(1);
  h->run(1.2);
  gsh()->level_fail_dailoug();
  h->run(0.2);
  EXPECT_EQ(balance(), 100 + reward) << "one payment however many ends are asked for";
  // The rate dialog's "not now" opens the panel again: no second payment.
  gsh()->not_now_rate();
  h->step();
  EXPECT_EQ(balance(), 100 + reward);

  gsh()->restart_game_play();
  h->step();
  past_loading();
  gsh()->level_complete_dailoug(0);
  h->run(0.2);
  EXPECT_EQ(balance(), 100 + 2 * reward) << "a replay of the level pays again";

  // A failure first: nothing is paid.
  gsh()->restart_game_play();
  h->step();
  past_loading();
  // The first end asked for decides: the completion that follows the failure neither pays nor
  // shows the coins line.
  gsh()->level_fail_dailoug();
  gsh()->level_complete_dailoug(0);
  h->run(0.2);
  EXPECT_EQ(balance(), 100 + 2 * reward);
  EXPECT_FALSE(h->active(coins_line));
}

TEST_F(LevelCoinsTest, ALevelTheBankHasNoRewardForPaysNothingAndTheBalanceNeverOverflows) {
  from_menu(1, 3, 10);
  // Rewards are looked up by level number, so this list reaches level 1 at most and level 3 lies
  // past its end. That must count as no reward, not as a read out of range.
  bank()->totalRewardsPerLevel = {0, 50};
  gsh()->level_complete_dailoug(0);
  h->run(0.2);
  EXPECT_EQ(balance(), 10);
  EXPECT_FALSE(h->active(coins_line));

  // A new run brings back the menu's own reward list. The balance starts 5 below the largest int,
  // so a level 2 reward of 5 or more has to stop exactly at the limit; a smaller one would make
  // this check fail.
  from_menu(1, 2, std::numeric_limits<int>::max() - 5);
  gsh()->level_complete_dailoug(0);
  h->run(0.2);
  EXPECT_EQ(balance(), std::numeric_limits<int>::max());

  from_menu(1, 2, 70);
  // Level 2 reads the entry -30; the balance must stay at 70 and not drop to 40.
  bank()->totalRewardsPerLevel = {0, 50, -30};
  gsh()->level_complete_dailoug(0);
  h->run(0.2);
  EXPECT_EQ(balance(), 70) << "a negative reward in the data takes no coins away";
  EXPECT_FALSE(h->active(coins_line));
}

TEST_F(LevelCoinsTest, WithoutACoinBankTheLevelStillEndsAndTheCallIsNamed) {
  bw::Harness::Options o;
  o.data_root = bare_levels_data_root();
  fresh(std::move(o));
  h->prefs().set_int(Keys::firstscene, 1);
  h->prefs().set_int(Keys::totalCoins_Earned, 30);
  // The level is entered without loading the menu first, which is what leaves the run without a
  // coin bank.
  play(1, 2);
  past_loading();
  std::vector<std::string> warnings;
  // The sink holds a reference to `warnings`, so it is taken off before the vector goes out of
  // scope. An ASSERT between the two calls could leave the test with the sink still set. The text
  // is copied into a string because a view need not outlive the call.
  bw::set_log_sink([&](bw::LogLevel level, std::string_view text) {
    if (level == bw::LogLevel::warning) warnings.emplace_back(text);
  });
  gsh()->level_complete_dailoug(0);
  h->run(0.2);
  bw::set_log_sink(nullptr);
  EXPECT_TRUE(h->active(panel));
  EXPECT_EQ(balance(), 30);
  EXPECT_FALSE(h->active(coins_line));
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) {
                            return w.find("nothing answers EventManager.onLevelCompleted") != std::string::npos;
                          }),
            1);
}

TEST_F(LevelCoinsTest, ANegativeRewardOrPriceIsALoadError) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("bw_coin_bank_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* what;
    const char* fields;
    const char* field;  // named in the error; empty: loads
  };
  const Case cases[] = {
      {"rewards and prices of 0 and more", R"("totalRewardsPerLevel": [0, 50], "costOfProduct": [0, 300])", ""},
      {"a negative reward", R"("totalRewardsPerLevel": [0, 50, -1])", "totalRewardsPerLevel"},
      {"a negative price", R"("costOfProduct": [0, -300])", "costOfProduct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded. Each row overwrites the file of the row before.
    std::ofstream(dir / "scene.json") << R"({"objects": [{"name": "CoinBank", "components": [{"type": "MyStoreHandler", )"
                                      << c.fields << "}]}]}";
    const auto errors = bw::load_scene_file(h->world(), dir, "scene.json");
    std::string all;
    for (const auto& e : errors) all += e.text() + "\n";
    if (*c.field == 0) {
      EXPECT_TRUE(errors.empty()) << all;
    } else {
      ASSERT_EQ(errors.size(), 1u) << all;
      // The error points at the whole list, not the entry: -1 at index 2 is reported as
      // "/objects/0/components/0/totalRewardsPerLevel".
      EXPECT_EQ(errors[0].pointer, std::string("/objects/0/components/0/") + c.field);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brightwood::test
