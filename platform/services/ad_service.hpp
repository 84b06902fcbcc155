#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class ChildDirectedTreatment { unspecified, yes, no };

// Applies to every request of the process.
struct RequestConfiguration {
  ChildDirectedTreatment child_directed_treatment = ChildDirectedTreatment::unspecified;
};

struct AdRequest {
  std::vector<std::string> test_devices;
  std::vector<std::string> keywords;
  bool child_directed = false;
  std::map<std::string, std::string> extras;

  AdRequest& add_test_device(std::string id) {
    test_devices.push_back(std::move(id));
    return *this;
  }
  AdRequest& add_keyword(std::string word) {
    keywords.push_back(std::move(word));
    return *this;
  }
  AdRequest& tag_child_directed(bool directed) {
    child_directed = directed;
    return *this;
  }
  AdRequest& add_extra(std::string key, std::string value) {
    extras.insert_or_assign(std::move(key), std::move(value));
    return *this;
  }
};

// The process's one rewarded-video slot. Events arrive on the main thread.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  // Ignored while a load is pending or an ad is loaded and not yet shown.
  virtual void load(const AdRequest& request, std::string_view unit_id) = 0;
  virtual bool is_loaded() const = 0;
  // False, and nothing happens, when no ad is loaded.
  virtual bool show() = 0;

  std::function<void()> on_loaded;
  std::function<void(std::string_view message)> on_failed_to_load;
  std::function<void()> on_rewarded;
  std::function<void()> on_closed;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // `on_complete` may come from another thread on a real service; hand work to the main thread
  // with post_to_main_thread.
  virtual void initialize(std::function<void()> on_complete) = 0;
  virtual void set_request_configuration(const RequestConfiguration& configuration) = 0;
  // The consent setting of the mediation partner that takes one.
  virtual void set_mediation_consent(bool consent) = 0;
  virtual RewardedVideo& rewarded_video() = 0;
  // Safe to call from any thread; the action runs on the main thread.
  virtual void post_to_main_thread(std::function<void()> action) = 0;
};

struct SimulatedAdSettings {
  double init_delay = 0.5;     // seconds until initialisation completes
  double load_delay = 1.0;     // seconds until a load finishes
  double failure_rate = 0.0;   // chance that a load fails, 0..1
  double watch_seconds = 5.0;  // how long a shown ad runs before it pays out
  std::uint32_t seed = 1;
  std::string failure_message = "No fill";
};

// A stand-in for the desktop and the tests. Nothing happens on its own: the engine calls pump()
// once per frame on the main thread and every callback (initialisation, loaded, failed,
// rewarded, closed, posted actions) is delivered from there.
class SimulatedAdService final : public AdService {
 public:
  struct LoadRecord {
    std::string unit_id;
    AdRequest request;
  };

  explicit SimulatedAdService(SimulatedAdSettings settings = {});

  void initialize(std::function<void()> on_complete) override;
  void set_request_configuration(const RequestConfiguration& configuration) override { configuration_ = configuration; }
  void set_mediation_consent(bool consent) override { mediation_consent_ = consent; }
  RewardedVideo& rewarded_video() override { return video_; }
  void post_to_main_thread(std::function<void()> action) override;

  // `real_seconds_now` is the real (unscaled) clock: ads keep running while the game is paused.
  void pump(double real_seconds_now);

  // The player's side of a shown ad; their events arrive with the next pump.
  void pay_out();       // reward now, without waiting for the watch time
  void close();         // leave the ad, rewarded or not
  void watch_to_end();  // pay_out, then close

  bool initialized() const { return initialized_; }
  bool showing() const { return showing_; }
  double watch_seconds_left() const;
  const RequestConfiguration& request_configuration() const { return configuration_; }
  std::optional<bool> mediation_consent() const { return mediation_consent_; }
  // Loads actually started, in order; ignored duplicates are not listed.
  const std::vector<LoadRecord>& requests() const { return requests_; }
  const SimulatedAdSettings& settings() const { return settings_; }

 private:
  enum class LoadState { none, loading, loaded };

  class Video final : public RewardedVideo {
   public:
    explicit Video(SimulatedAdService& service) : service_(service) {}
    void load(const AdRequest& request, std::string_view unit_id) override;
    bool is_loaded() const override { return service_.load_state_ == LoadState::loaded; }
    bool show() override;

   private:
    SimulatedAdService& service_;
  };

  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> deliver;
  };

  void schedule(double delay, std::function<void()> deliver);
  void fire_rewarded();

  SimulatedAdSettings settings_;
  std::mt19937 rng_;
  Video video_{*this};
  RequestConfiguration configuration_;
  std::optional<bool> mediation_consent_;
  std::vector<LoadRecord> requests_;
  bool initialize_called_ = false;
  bool initialized_ = false;
  LoadState load_state_ = LoadState::none;
  bool showing_ = false;
  bool rewarded_ = false;
  double shown_at_ = 0.0;
  double now_ = 0.0;
  bool pumped_ = false;
  std::uint64_t next_order_ = 0;
  std::vector<Pending> pending_;
  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace bw
