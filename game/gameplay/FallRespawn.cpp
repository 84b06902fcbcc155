/*
 * Watches an object's height, remembers where it last stood steadily, and puts it back there when
 * it drops below kill_height. An optional black overlay then fades out.
 */
#include "game/gameplay/FallRespawn.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas_group.hpp"

namespace brightwood {

// The starting position serves until a better one is recorded, so it must itself be a place to
// stand.
void FallRespawn::awake() { safe_ = object()->position(); }

void FallRespawn::update() {
  bw::Object* o = object();
  const bw::Vec3 p = o->position();
  auto* body = o->get<bw::Rigidbody>();
  if (p.y < kill_height) {
    // Half a unit higher, so the object settles onto the ground instead of starting inside it.
    o->set_position(safe_ + bw::Vec3(0, 0.5f, 0));
    if (body != nullptr) {
      // Without this the body would keep its falling speed after the move.
      body->set_velocity({0, 0, 0});
      body->set_angular_velocity({0, 0, 0});
    }
    ++respawns_;
    bw::log_warning(o->path() + " fell out of the world and is back at its last safe place");
    if (fade) start_sequence(fade_in());
    return;
  }
  since_record_ += world()->time().delta;
  // Rising or falling at 0.5 or more is not steady; an object without a body always is.
  const bool steady = body == nullptr || std::abs(body->velocity().y) < 0.5f;
  if (p.y >= safe_height && steady && since_record_ >= safe_interval) {
    safe_ = p;
    since_record_ = 0;
  }
}

bw::Sequence FallRespawn::fade_in() {
  bw::Object* f = fade.get();
  auto* group = f != nullptr ? f->get<bw::CanvasGroup>() : nullptr;
  if (group == nullptr) co_return;
  f->set_active(true);
  // The overlay may be destroyed during a wait, so the reference is tested again on each step.
  bw::Ref<bw::CanvasGroup> g(group);
  const int steps = 12;
  for (int i = steps; i >= 0; --i) {
    if (!g) co_return;
    // Alpha runs 12/12, 11/12 and so on down to 0.
    g->set_alpha(static_cast<float>(i) / steps);
    // Real time: a pause during the fade must not leave the black over the pause dialog.
    co_await bw::wait_real(fade_time / steps);
  }
  if (bw::Object* still = fade.get()) still->set_active(false);
}

void FallRespawn::describe(bw::TypeBuilder<FallRespawn>& t) {
  t.field<&FallRespawn::kill_height>("kill_height", "height below which the object has left the world")
      .field<&FallRespawn::safe_height>("safe_height", "lowest height at which it counts as standing safely")
      .field<&FallRespawn::safe_interval>("safe_interval", "seconds between two records of the safe place")
      .field<&FallRespawn::fade>("fade", "a canvas group shown black and faded out on a respawn (optional)")
      .field<&FallRespawn::fade_time>("fade_time", "seconds of that fade");
}

BW_REGISTER_TYPE(FallRespawn);

}  // namespace brightwood
