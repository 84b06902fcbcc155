/*
 * Takes health off when a contact is tagged as a hurdle, whether it came as a collision or a
 * trigger, and redraws the bar. Once nothing is left it shows the revive panel and all but stops
 * the clock, which Revive_Handler later restores.
 */
#include "game/gameplay/Health_Handler.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image.hpp"

namespace brightwood {

void Health_Handler::awake() { instance = this; }

void Health_Handler::on_collision_enter(const bw::Contact& other) { hit(other); }
void Health_Handler::on_trigger_enter(const bw::Contact& other) { hit(other); }

void Health_Handler::set_bar(float fill) {
  if (bw::Image* bar = Health_filler.get()) bar->set_fill_amount(fill);
}

void Health_Handler::hit(const bw::Contact& other) {
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  if (other.compare_tag("Hurdle")) {
    if (g != nullptr) g->Show_Hurt_Slogan();
    Health -= 5;
    // The first hurdle leaves 95 and a bar at 0.95; the twentieth reaches 0.
    set_bar(static_cast<float>(Health) / 100.0f);
  }
  if (Health <= 0) {
    if (g != nullptr)
      if (bw::Object* panel = g->Revive_panel.get()) panel->set_active(true);
    world()->time().time_scale = 0.00001;
  }
}

void Health_Handler::describe(bw::TypeBuilder<Health_Handler>& t) {
  t.field<&Health_Handler::Health_filler>("Health_filler", "the health bar; its fill shows health / 100");
}

BW_REGISTER_TYPE(Health_Handler);

}  // namespace brightwood
