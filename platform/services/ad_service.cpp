/*
 * Simulates a rewarded-video service by queueing delayed outcomes in pending_ and delivering them
 * from pump once the caller's clock has passed their due time. A load moves load_state_ from none
 * through loading to loaded, show hands the ad over to showing_, and the reward and the close
 * reach the handlers on video_ from a later pump. Only posted_ has a mutex; the rest of the state
 * belongs to the thread that calls pump.
 */
#include "platform/services/ad_service.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace bw {

SimulatedAdService::SimulatedAdService(SimulatedAdSettings settings) : settings_(std::move(settings)), rng_(settings_.seed) {}

void SimulatedAdService::initialize(std::function<void()> on_complete) {
  if (initialize_called_) {
    log_warning("ads: initialize called again; the service initialises once per process");
    return;
  }
  initialize_called_ = true;
  schedule(settings_.init_delay, [this, on_complete = std::move(on_complete)] {
    initialized_ = true;
    if (on_complete) on_complete();
  });
}

void SimulatedAdService::post_to_main_thread(std::function<void()> action) {
  std::lock_guard lock(posted_mutex_);
  posted_.push_back(std::move(action));
}

void SimulatedAdService::schedule(double delay, std::function<void()> deliver) {
  pending_.push_back({now_ + std::max(delay, 0.0), next_order_++, std::move(deliver)});
}

void SimulatedAdService::pump(double real_seconds_now) {
  // Before the first pump now_ is 0, so due times are bare delays: an init delay of 0.5 and a
  // first clock of 100 give 100.5.
  if (!pumped_) {
    // Whatever was asked before the first frame counts from that frame.
    for (Pending& p : pending_) p.due += real_seconds_now;
    shown_at_ += real_seconds_now;
    pumped_ = true;
  }
  now_ = std::max(now_, real_seconds_now);

  std::vector<std::function<void()>> posted;
  {
    // Actions run after the lock is released, so one that posts again doesn't deadlock; its new
    // action waits for the next pump.
    std::lock_guard lock(posted_mutex_);
    posted.swap(posted_);
  }
  for (auto& action : posted) action();

  if (showing_ && !rewarded_ && now_ >= shown_at_ + settings_.watch_seconds) {
    rewarded_ = true;
    if (auto rewarded = video_.on_rewarded) rewarded();
  }

  // Only what was queued before this frame: a callback that asks again (a close that loads the
  // next ad) is answered on a later frame, never in a loop within this one.
  const std::uint64_t limit = next_order_;
  std::vector<Pending> due;
  auto is_due = [&](const Pending& p) { return p.order < limit && p.due <= now_; };
  for (Pending& p : pending_) {
    if (is_due(p)) due.push_back(std::move(p));
  }
  // Entries leave the queue before delivery because a callback may schedule and so reallocate
  // pending_. Moving one out leaves its due and order readable for this test.
  std::erase_if(pending_, is_due);
  // Equal due times fall back to queue order, which keeps watch_to_end's reward ahead of its
  // close.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) p.deliver();
}

void SimulatedAdService::pay_out() {
  if (!showing_ || rewarded_) return;
  rewarded_ = true;
  schedule(0, [this] {
    if (auto rewarded = video_.on_rewarded) rewarded();
  });
}

void SimulatedAdService::close() {
  if (!showing_) return;
  showing_ = false;
  schedule(0, [this] {
    if (auto closed = video_.on_closed) closed();
  });
}

void SimulatedAdService::watch_to_end() {
  pay_out();
  close();
}

double SimulatedAdService::watch_seconds_left() const {
  if (!showing_) return 0.0;
  return std::max(0.0, shown_at_ + settings_.watch_seconds - now_);
}

void SimulatedAdService::Video::load(const AdRequest& request, std::string_view unit_id) {
  SimulatedAdService& s = service_;
  if (s.load_state_ != LoadState::none) {
    log_debug("ads: load ignored, an ad is already ", s.load_state_ == LoadState::loading ? "loading" : "loaded");
    return;
  }
  s.requests_.push_back({std::string(unit_id), request});
  s.load_state_ = LoadState::loading;
  // The outcome is drawn when the load starts, so the same seed and sequence of loads repeat the
  // same results.
  const bool fails = std::bernoulli_distribution(std::clamp(s.settings_.failure_rate, 0.0, 1.0))(s.rng_);
  s.schedule(s.settings_.load_delay, [&s, fails] {
    if (fails) {
      // The slot is freed before the handler runs, so the handler can ask for another ad.
      s.load_state_ = LoadState::none;
      if (auto failed = s.video_.on_failed_to_load) failed(s.settings_.failure_message);
    } else {
      s.load_state_ = LoadState::loaded;
      if (auto loaded = s.video_.on_loaded) loaded();
    }
  });
}

bool SimulatedAdService::Video::show() {
  SimulatedAdService& s = service_;
  if (s.load_state_ != LoadState::loaded || s.showing_) return false;
  s.load_state_ = LoadState::none;
  s.showing_ = true;
  s.rewarded_ = false;
  s.shown_at_ = s.now_;
  return true;
}

}  // namespace bw
