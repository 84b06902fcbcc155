/*
 * Pushes a physics body by the input axes while a hold button is down, and counts the pick-ups it
 * touches. The button flags only permit movement; the direction comes from the axes in
 * fixed_update().
 */
#include "game/actors/PlayerController.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/core/messages.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

void PlayerController::show_count() {
  if (bw::Text* t = countText.get()) t->set_message("Count: {count}", {{"count", std::to_string(count)}});
}

void PlayerController::start() {
  // The first instance to start takes the shared reference; later ones leave it alone.
  if (!pc) pc = this;
  count = 0;
  show_count();
  if (bw::Text* t = winText.get()) t->set_text("");
}

void PlayerController::fixed_update() {
  auto* rb = object()->get<bw::Rigidbody>();
  if (rb == nullptr) return;
  if (fwd != 1 && bwd != 1 && lft != 1 && rght != 1) {
    // Releasing the buttons stops the body dead, vertical motion included, instead of letting it
    // roll out.
    rb->set_velocity(bw::Vec3(0));
    return;
  }
  const float h = actors::axis(*world(), "Horizontal");
  const float v = actors::axis(*world(), "Vertical");
  // The horizontal axis is mirrored: with speed 10, an input of 1 pushes by -10 along x.
  rb->add_force(bw::Vec3(-h, 0, v) * speed);
}

void PlayerController::on_trigger_enter(const bw::Contact& c) {
  if (c.object == nullptr || !c.compare_tag("Pick Up")) return;
  // Hidden at once, so the same pick-up is not counted twice.
  c.object->set_active(false);
  count += 1;
  show_count();
  if (count > 11)
    if (bw::Text* t = winText.get()) t->set_text("You Win!");
}

void PlayerController::describe(bw::TypeBuilder<PlayerController>& t) {
  using P = PlayerController;
  t.field<&P::speed>("speed", "force per unit of input");
  t.field<&P::countText>("countText", "shows the count");
  t.field<&P::winText>("winText", "shows the win");
  t.handler<&P::forward>("forward");
  t.handler<&P::backward>("backward");
  t.handler<&P::left>("left");
  t.handler<&P::right>("right");
}

BW_REGISTER_TYPE(PlayerController);

}  // namespace brightwood
