#pragma once

namespace brightwood {

// Implemented by every behaviour that offers a rewarded advertisement; the advertising
// controller calls it when the advertisement pays out. Such a behaviour derives from both
// bw::Behaviour and this interface.
class RewardedVideoListenrer {
 public:
  virtual ~RewardedVideoListenrer() = default;
  virtual void RewardedVideoComplete() = 0;
};

}  // namespace brightwood
