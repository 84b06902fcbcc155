/*
 * Moves an object along a smooth curve at constant speed, and spins wheels. start_move() has
 * rebuild() turn the control points into a dense polyline, samples_, and measure() store the
 * distance to each sample in lengths_. update() then advances one number, distance_, and sample()
 * converts it to a position. The two arrays must stay equal in length, so any change to samples_
 * needs measure() after it. The path is read once per start, so moving its points later has no
 * effect until the next one.
 */
#include "platform/movers/spline_mover.hpp"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// Four control points on an open path make 3 * 16 + 1 = 49 samples.
constexpr int samples_per_segment = 16;

// The curve passes through p1 at t = 0 and p2 at t = 1; the outer points shape the tangents.
Vec3 catmull_rom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f *
         ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void SplineMover::set_path(Object* new_path) {
  path = new_path;
  points.clear();
  start_move();
}

void SplineMover::set_path(std::vector<Vec3> world_points) {
  // rebuild() prefers a live path object over points, so the old one has to be dropped for the new
  // points to count.
  path.reset();
  points = std::move(world_points);
  start_move();
}

void SplineMover::start_move() {
  rebuild();
  distance_ = 0;
  direction_ = 1;
  paused_ = false;
  // A single point is enough with move_to_path, because the object's own position becomes the
  // second sample.
  moving_ = !samples_.empty() && (samples_.size() >= 2 || move_to_path);
  if (!moving_) return;
  if (!move_to_path) {
    object()->set_position(samples_.front());
    return;
  }
  // Puts a straight leg from the object to the first point in front of the curve. The lengths from
  // rebuild() are then one entry short, so they are measured again.
  samples_.insert(samples_.begin(), object()->position());
  measure();
}

void SplineMover::stop() {
  moving_ = false;
  paused_ = false;
}

// Keeps distance_, so resume() carries on from the same place, whereas after stop() the path has
// to be started again.
void SplineMover::pause() { paused_ = true; }
void SplineMover::resume() { paused_ = false; }

float SplineMover::length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

void SplineMover::rebuild() {
  std::vector<Vec3> pts;
  if (Object* p = path.get()) {
    for (const auto& c : p->children()) pts.push_back(c->position());
  } else {
    pts = points;
  }
  samples_.clear();
  lengths_.clear();
  if (pts.empty()) return;
  const bool wrap = closed && loop == PathLoop::loop && pts.size() > 2;
  // Repeating the first point adds the segment that closes the loop.
  if (wrap) pts.push_back(pts.front());
  const std::size_t n = pts.size();
  auto at = [&](long i) {
    if (wrap) {
      const long m = static_cast<long>(n) - 1;  // the repeated first point is not a control point of its own
      // The second modulo handles negative indices: with four points, at(-1) is the fourth and
      // at(5) is the second, so the curve is smooth across the seam.
      return pts[static_cast<std::size_t>(((i % m) + m) % m)];
    }
    // An open path repeats its end points as the missing neighbours.
    return pts[static_cast<std::size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
  };
  samples_.push_back(pts.front());
  for (std::size_t s = 0; s + 1 < n; ++s) {
    const long i = static_cast<long>(s);
    // Starts at 1 because the sample at 0 is already there as the end of the previous segment.
    for (int k = 1; k <= samples_per_segment; ++k)
      samples_.push_back(catmull_rom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / samples_per_segment));
  }
  measure();
}

void SplineMover::measure() {
  lengths_.assign(samples_.size(), 0.0f);
  for (std::size_t i = 1; i < samples_.size(); ++i) lengths_[i] = lengths_[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
}

Vec3 SplineMover::sample(float d, Vec3* tangent) const {
  // Finds the segment around d: with lengths 0, 2, 5 and d = 3, i is 2 and t is 1/3. A d at or
  // past the end gives the last sample. Callers must ensure at least two samples, since the
  // segment needs both of its ends.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  std::size_t i = it == lengths_.begin() ? 1 : static_cast<std::size_t>(it - lengths_.begin());
  i = std::clamp<std::size_t>(i, 1, samples_.size() - 1);
  const float seg = lengths_[i] - lengths_[i - 1];
  const float t = seg > 0 ? std::clamp((d - lengths_[i - 1]) / seg, 0.0f, 1.0f) : 0.0f;
  if (tangent != nullptr) *tangent = samples_[i] - samples_[i - 1];
  return glm::mix(samples_[i - 1], samples_[i], t);
}

void SplineMover::on_enable() {
  // An object disabled midway continues where it was; one that was stopped or had finished starts
  // over.
  if (!moving_) start_move();
}

void SplineMover::update() {
  if (!moving_ || paused_ || samples_.size() < 2) return;
  const float total = length();
  distance_ += static_cast<float>(direction_) * speed * static_cast<float>(world()->time().delta);
  switch (loop) {
    case PathLoop::once:
      if (distance_ >= total) {
        // Cut to the exact end, and the position is still set below, so the object comes to rest
        // on the last point.
        distance_ = total;
        moving_ = false;
      }
      break;
    case PathLoop::loop:
      // Keeps the overshoot for an even speed: 10.5 on a path of 10 becomes 0.5. A path of zero
      // length would make fmod return NaN.
      if (total > 0) distance_ = std::fmod(distance_, total);
      break;
    case PathLoop::ping_pong:
      if (distance_ >= total || distance_ <= 0) {
        distance_ = std::clamp(distance_, 0.0f, total);
        direction_ = -direction_;
      }
      break;
  }
  Vec3 tangent;
  object()->set_position(sample(distance_, &tangent));
  // On the way back the object faces where it is going, not along the path's forward direction.
  tangent *= static_cast<float>(direction_);
  // Repeated points give a zero tangent that cannot be normalized; the object then keeps its
  // rotation.
  if (face_along_path && glm::length(tangent) > 1e-5f)
    object()->set_rotation(glm::quatLookAtLH(glm::normalize(tangent), Vec3(0, 1, 0)));
}

void SplineMover::describe(TypeBuilder<SplineMover>& t) {
  t.field<&SplineMover::path>("path", "an object whose children, in order, are the path's points");
  t.field<&SplineMover::points>("points", "world points of the path, used when `path` is empty");
  t.field<&SplineMover::speed>("speed", "units per second along the path");
  t.field<&SplineMover::loop>("loop", "what happens at the end of the path");
  t.field<&SplineMover::closed>("closed", "a looping path runs from its last point back to its first");
  t.field<&SplineMover::face_along_path>("face_along_path", "turn the object to look along the path");
  t.field<&SplineMover::move_to_path>("move_to_path", "start from where the object stands instead of at the first point");
  t.handler<&SplineMover::start_move>("start_move");
  t.handler<&SplineMover::stop>("stop");
  t.handler<&SplineMover::pause>("pause");
  t.handler<&SplineMover::resume>("resume");
}

void WheelSpinner::update() {
  // A zero axis has no direction to turn about, and normalizing it would give NaN.
  if (glm::length(axis) < 1e-6f) return;
  const float angle = glm::radians(degrees_per_second * static_cast<float>(world()->time().delta));
  // Multiplying on the right turns about the object's own axis, and normalizing stops rounding
  // errors from building up over many frames. At 360 degrees per second, a frame of 0.02 seconds
  // turns it by 7.2 degrees.
  object()->set_local_rotation(glm::normalize(object()->local_rotation() * glm::angleAxis(angle, glm::normalize(axis))));
}

void WheelSpinner::describe(TypeBuilder<WheelSpinner>& t) {
  t.field<&WheelSpinner::axis>("axis", "local axis the object turns about");
  t.field<&WheelSpinner::degrees_per_second>("degrees_per_second", "turning rate");
}

}  // namespace bw
