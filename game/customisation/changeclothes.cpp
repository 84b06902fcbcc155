/*
 * Runs an outfit change in two stages: a contact tagged "Player" opens the panel, and the panel's
 * button starts a timed sequence. The sequence shows the fade for two seconds, then opens the
 * finish, puts the new texture on the material and switches the spot's own object off.
 */
#include "game/customisation/changeclothes.hpp"

#include "game/customisation/screen_helpers.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using kit::set_active;

void changeclothes::on_trigger_enter(const bw::Contact& c) {
  // Other bodies that enter leave the panel closed and the collider on, so the spot still waits
  // for the player.
  if (!c.compare_tag("Player")) return;
  set_active(ClothChanging2d, true);
  // The spot fires once.
  if (bw::Object* t = ClothChangingtrigger.get())
    if (auto* box = t->get<bw::BoxCollider>()) box->set_enabled(false);
}

void changeclothes::ClothChangePressed() {
  set_active(shirt, false);
  start_sequence(change());
}

bw::Sequence changeclothes::change() {
  set_active(FadeToBlack, true);
  co_await bw::wait(2.0);
  // No wait separates the steps from here on, so the fade goes, the finish opens and the outfit
  // changes in one resume of the sequence.
  set_active(FadeToBlack, false);
  set_active(levelcompletetrigger, true);
  customisation::set_texture(*this, boy_mat, DadDress);
  set_active(ClothChanging2d, false);
  object()->set_active(false);
}

void changeclothes::describe(bw::TypeBuilder<changeclothes>& t) {
  using C = changeclothes;
  t.field<&C::ClothChanging2d>("ClothChanging2d", "the changing panel")
      .field<&C::ClothChangingtrigger>("ClothChangingtrigger", "the object with the spot's box collider")
      .field<&C::shirt>("shirt", "switched off when the player changes")
      .field<&C::FadeToBlack>("FadeToBlack", "the fade shown while changing")
      .field<&C::levelcompletetrigger>("levelcompletetrigger", "the level's finish, opened after the change")
      .field<&C::boy_mat>("boy_mat", "material that takes the new outfit")
      .field<&C::DadDress>("DadDress", "texture of the new outfit")
      .handler<&C::ClothChangePressed>("ClothChangePressed");
}

BW_REGISTER_TYPE(changeclothes);

}  // namespace brightwood
