#include "platform/services/ad_service.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace bw {
namespace {

class SimulatedAds : public ::testing::Test {
 protected:
  void make(SimulatedAdSettings settings) {
    service = std::make_unique<SimulatedAdService>(std::move(settings));
    RewardedVideo& video = service->rewarded_video();
    video.on_loaded = [this] { record("loaded"); };
    video.on_failed_to_load = [this](std::string_view message) { record("failed: " + std::string(message)); };
    video.on_rewarded = [this] { record("rewarded"); };
    video.on_closed = [this] { record("closed"); };
  }
  void record(std::string event) {
    EXPECT_EQ(std::this_thread::get_id(), main_thread) << event << " off the main thread";
    events.push_back(std::move(event));
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }
  void load() { service->rewarded_video().load(AdRequest{}.add_extra("color_bg", "9B30FF"), "unit"); }

  std::thread::id main_thread = std::this_thread::get_id();
  std::unique_ptr<SimulatedAdService> service;
  std::vector<std::string> events;
  using Events = std::vector<std::string>;
};

TEST_F(SimulatedAds, InitialisationCompletesThroughPumpAfterTheDelay) {
  make({.init_delay = 0.5});
  int completions = 0;
  service->initialize([&] {
    ++completions;
    EXPECT_EQ(std::this_thread::get_id(), main_thread);
  });
  service->initialize([&] { completions += 100; });  // once per process
  EXPECT_EQ(completions, 0) << "nothing arrives outside pump";
  service->pump(10.0);  // the delay counts from the first frame
  service->pump(10.49);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(service->initialized());
  service->pump(10.5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(service->initialized());
  service->pump(30.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(SimulatedAds, PostedActionsRunOnTheMainThreadInPump) {
  make({});
  std::vector<int> ran;
  std::thread worker([&] {
    service->post_to_main_thread([&] {
      EXPECT_EQ(std::this_thread::get_id(), main_thread);
      ran.push_back(1);
      service->post_to_main_thread([&] { ran.push_back(2); });  // waits for the next frame
    });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  service->pump(0.0);
  EXPECT_EQ(ran, std::vector<int>{1});
  service->pump(0.016);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(SimulatedAds, LoadFinishesAfterTheDelayAndDuplicatesAreIgnored) {
  make({.load_delay = 1.0});
  service->pump(100.0);
  load();
  load();  // pending: ignored
  service->pump(100.9);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(service->rewarded_video().is_loaded());
  service->pump(101.0);
  EXPECT_EQ(take(), Events{"loaded"});
  EXPECT_TRUE(service->rewarded_video().is_loaded());
  load();  // loaded: ignored
  service->pump(105.0);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(service->requests().size(), 1u);
}

TEST_F(SimulatedAds, FailedLoadReportsTheMessageAndAllowsAnotherLoad) {
  make({.load_delay = 0.2, .failure_rate = 1.0, .failure_message = "Network error"});
  service->pump(0.0);
  load();
  service->pump(0.2);
  EXPECT_EQ(take(), Events{"failed: Network error"});
  EXPECT_FALSE(service->rewarded_video().is_loaded());
  EXPECT_FALSE(service->rewarded_video().show());
  load();
  EXPECT_EQ(service->requests().size(), 2u);
}

TEST_F(SimulatedAds, FailuresFollowTheSeed) {
  auto outcomes = [](std::uint32_t seed) {
    SimulatedAdService ads({.load_delay = 0.0, .failure_rate = 0.5, .seed = seed});
    std::string seen;
    ads.rewarded_video().on_loaded = [&] { seen += 'L'; };
    ads.rewarded_video().on_failed_to_load = [&](std::string_view) { seen += 'F'; };
    for (int i = 0; i < 40; ++i) {
      ads.rewarded_video().load({}, "unit");
      ads.pump(i);
      if (ads.rewarded_video().show()) ads.close();
    }
    return seen;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(first.size(), 40u);
  EXPECT_EQ(first, outcomes(7));
  EXPECT_NE(first.find('L'), std::string::npos);
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first, outcomes(8));
}

TEST_F(SimulatedAds, ShowWithoutALoadedAdGrantsNothing) {
  make({.load_delay = 1.0, .watch_seconds = 5.0});
  service->pump(0.0);
  EXPECT_FALSE(service->rewarded_video().show());
  load();
  EXPECT_FALSE(service->rewarded_video().show()) << "still loading";
  service->pay_out();
  service->close();
  service->watch_to_end();
  service->pump(0.5);
  EXPECT_FALSE(service->showing());
  EXPECT_TRUE(take().empty());
}

TEST_F(SimulatedAds, PayOutAndCloseArriveWithTheNextPump) {
  make({.load_delay = 0.0});
  service->pump(0.0);
  load();
  service->pump(0.1);
  ASSERT_EQ(take(), Events{"loaded"});
  ASSERT_TRUE(service->rewarded_video().show());
  EXPECT_TRUE(service->showing());
  EXPECT_FALSE(service->rewarded_video().is_loaded()) << "a shown ad is used up";
  EXPECT_FALSE(service->rewarded_video().show());
  service->pay_out();
  service->pay_out();
  service->close();
  EXPECT_TRUE(take().empty());
  service->pump(0.2);
  EXPECT_EQ(take(), (Events{"rewarded", "closed"}));
  EXPECT_FALSE(service->showing());
}

TEST_F(SimulatedAds, ClosingEarlyEarnsNoReward) {
  make({.load_delay = 0.0, .watch_seconds = 5.0});
  service->pump(0.0);
  load();
  service->pump(0.0);
  take();
  ASSERT_TRUE(service->rewarded_video().show());
  service->pump(4.0);
  EXPECT_DOUBLE_EQ(service->watch_seconds_left(), 1.0);
  service->close();
  service->pump(6.0);
  service->pump(20.0);
  EXPECT_EQ(take(), Events{"closed"});
}

TEST_F(SimulatedAds, WatchingToTheEndOfTheTimePaysOutOnce) {
  make({.load_delay = 0.0, .watch_seconds = 5.0});
  service->pump(0.0);
  load();
  service->pump(1.0);
  take();
  ASSERT_TRUE(service->rewarded_video().show());
  service->pump(5.9);
  EXPECT_TRUE(take().empty());
  service->pump(6.0);
  EXPECT_EQ(take(), Events{"rewarded"});
  EXPECT_EQ(service->watch_seconds_left(), 0.0);
  service->watch_to_end();
  service->pump(6.1);
  EXPECT_EQ(take(), Events{"closed"}) << "the reward is not paid twice";
}

TEST_F(SimulatedAds, CloseThatLoadsAgainIsAnsweredOnALaterFrame) {
  make({.load_delay = 0.0});
  service->rewarded_video().on_closed = [this] {
    record("closed");
    load();
  };
  service->pump(0.0);
  load();
  service->pump(0.0);
  ASSERT_EQ(take(), Events{"loaded"});
  ASSERT_TRUE(service->rewarded_video().show());
  service->close();
  service->pump(1.0);
  EXPECT_EQ(take(), Events{"closed"});
  service->pump(1.0);
  EXPECT_EQ(take(), Events{"loaded"});
  EXPECT_EQ(service->requests().size(), 2u);
}

TEST_F(SimulatedAds, RecordsEveryRequestWithItsUnit) {
  make({.load_delay = 0.0, .failure_rate = 1.0});
  service->set_request_configuration({.child_directed_treatment = ChildDirectedTreatment::unspecified});
  service->set_mediation_consent(false);
  const AdRequest request = AdRequest{}
                                .add_test_device("SIMULATOR")
                                .add_keyword("family")
                                .tag_child_directed(false)
                                .add_extra("color_bg", "9B30FF")
                                .add_extra("npa", "1");
  service->rewarded_video().load(request, "rewarded-unit");
  service->pump(0.0);
  service->rewarded_video().load(AdRequest{}, "other-unit");

  ASSERT_EQ(service->requests().size(), 2u);
  EXPECT_EQ(service->requests()[0].unit_id, "rewarded-unit");
  EXPECT_EQ(service->requests()[0].request.test_devices, std::vector<std::string>{"SIMULATOR"});
  EXPECT_EQ(service->requests()[0].request.keywords, std::vector<std::string>{"family"});
  EXPECT_EQ(service->requests()[0].request.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}, {"npa", "1"}}));
  EXPECT_EQ(service->requests()[1].unit_id, "other-unit");
  EXPECT_TRUE(service->requests()[1].request.extras.empty());
  EXPECT_EQ(service->mediation_consent(), false);
  EXPECT_EQ(service->request_configuration().child_directed_treatment, ChildDirectedTreatment::unspecified);
}

}  // namespace
}  // namespace bw
