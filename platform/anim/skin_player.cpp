/*
 * Mixes several clips into one pose, with weights that glide instead of jumping. update turns
 * requests into target weights, steps each track's weight towards its target, sets the track times
 * and drops tracks that have faded out; pose then samples what is left and folds it together.
 * Tracks store an index into clips, so both calls need the same list in the same order for as long
 * as a track lives.
 */
#include "platform/anim/skin_player.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

void SkinPlayer::update(const std::vector<ClipRequest>& wanted, double seconds, const std::vector<SkeletonClip>& clips,
                        float fade) {
  const bool first = !started_;
  started_ = true;
  float total = 0;
  // Only requests that can play count towards the total, so a bad index takes no share. Weights 1
  // and 3 become targets 0.25 and 0.75.
  for (const ClipRequest& r : wanted)
    if (r.clip >= 0 && static_cast<std::size_t>(r.clip) < clips.size()) total += std::max(r.weight, 0.0f);
  std::vector<bool> was_wanted(tracks_.size());
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    was_wanted[i] = tracks_[i].target > 0;
    tracks_[i].target = 0;
  }
  struct Timing {
    float rate = 1;
    double at = -1;
  };
  // Runs parallel to tracks_ and must grow with it. A track nobody asked for keeps the defaults,
  // so it fades out at normal speed.
  std::vector<Timing> timing(tracks_.size());
  for (const ClipRequest& r : wanted) {
    if (r.clip < 0 || static_cast<std::size_t>(r.clip) >= clips.size() || r.weight <= 0 || total <= 0) continue;
    auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.clip == r.clip; });
    const double length = clips[static_cast<std::size_t>(r.clip)].length;
    if (it == tracks_.end()) {
      Track t;
      t.clip = r.clip;
      t.time = r.loop ? offset_ * length : 0;
      tracks_.push_back(t);
      was_wanted.push_back(false);
      timing.push_back({});
      it = tracks_.end() - 1;
    }
    const auto i = static_cast<std::size_t>(it - tracks_.begin());
    // A one-shot let go and asked for again plays from its start.
    if (!r.loop && !was_wanted[i] && it->target <= 0) it->time = 0;
    // Repeated requests for one clip add up in a single track, but loop, sync and timing come from
    // the last of them.
    it->target += r.weight / total;
    it->loop = r.loop;
    it->sync = r.sync;
    timing[i] = {r.rate, r.at};
  }
  // The most a weight may change in this call: 0.05 s of a 0.2 s fade gives 0.25, so a full fade
  // takes four such frames. A step of 1 reaches the target at once.
  const float step = fade > 0 && !first ? static_cast<float>(seconds) / fade : 1.0f;
  double synced_weight = 0, synced_length = 0, synced_rate = 0;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    t.weight += std::clamp(t.target - t.weight, -step, step);
    if (t.sync && t.weight > 0) {
      synced_weight += t.weight;
      synced_length += t.weight * clips[static_cast<std::size_t>(t.clip)].length;
      synced_rate += t.weight * timing[i].rate;
    }
  }
  // Synced cycles of different lengths share a phase that moves at their blended pace.
  if (synced_weight > 0 && synced_length > 0) {
    // Average rate over average length: equal weights of a 1 s and a 2 s cycle at rate 1 advance
    // the phase by seconds / 1.5.
    phase_ += seconds * (synced_rate / synced_weight) / (synced_length / synced_weight);
    phase_ -= std::floor(phase_);
  }
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    const double length = clips[static_cast<std::size_t>(t.clip)].length;
    if (timing[i].at >= 0)
      t.time = timing[i].at;
    else if (t.sync)
      t.time = phase_ * length;
    else
      t.time += seconds * timing[i].rate;
    if (t.loop && length > 0 && t.time > length) t.time = std::fmod(t.time, length);
    if (!t.loop) t.time = std::min(t.time, std::max(length, 0.0));
  }
  std::erase_if(tracks_, [](const Track& t) { return t.weight <= 0 && t.target <= 0; });
}

void SkinPlayer::pose(const Skeleton& s, const std::vector<SkeletonClip>& clips, Pose& out) const {
  float acc = 0;
  for (const Track& t : tracks_) {
    if (t.weight <= 0) continue;
    const SkeletonClip& c = clips[static_cast<std::size_t>(t.clip)];
    if (acc <= 0) {
      sample_clip(s, c, t.time, t.loop, out);
    } else {
      sample_clip(s, c, t.time, t.loop, scratch_);
      // This share makes the running result a weighted average: weights 0.5, 0.3 and 0.2 blend the
      // second in by 0.375 and the third by 0.2.
      blend_poses(out, scratch_, t.weight / (acc + t.weight));
    }
    acc += t.weight;
  }
  if (acc <= 0) {
    out = s.rest_pose();
  } else if (acc < 1) {
    // Fading out with nothing fading in: towards the rest pose.
    blend_poses(out, s.rest_pose(), 1 - acc);
  }
}

}  // namespace bw
