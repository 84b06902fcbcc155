/*
 * Lets the player browse one character's hats and keep one. Moving through them changes currentHat
 * and the display but not the preference, which only selection writes, so leaving without
 * selecting can return to the stored hat. The hats use their own preference key, separate from the
 * glasses.
 */
#include "game/customisation/Hats_list.hpp"

#include "game/customisation/accessory_shelf.hpp"
#include "game/customisation/screen_helpers.hpp"
#include "game/state/Keys.hpp"
#include "game/state/stored.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

int Hats_list::stored() const {
  return ::brightwood::stored::index(customisation::prefs(*this), Keys::hat_of(catID), static_cast<int>(Hats.size()));
}

// Makes this list the current one, then discards an unselected hat left from earlier browsing by
// showing the stored one.
void Hats_list::on_enable() {
  instance = this;
  ShowHat(stored());
}

// Index and display change together here, so the next step starts from the hat in view. The id
// itself is not range-checked.
void Hats_list::ShowHat(int hatID) {
  currentHat = hatID;
  customisation::show_only(Hats, hatID);
}

void Hats_list::NextHat() { ShowHat(customisation::step(currentHat, 1, Hats.size())); }
void Hats_list::PreviousHat() { ShowHat(customisation::step(currentHat, -1, Hats.size())); }

void Hats_list::SelectHat() { customisation::prefs(*this).set_int(Keys::hat_of(catID), currentHat); }

// Undoes browsing: if hat 0 is stored and hat 2 is in view, hat 0 returns and the store is
// untouched.
void Hats_list::Back_Hats() { ShowHat(stored()); }

// Ignores the two browse buttons and hands over just the lock and select controls.
void Hats_list::SetUI(const bw::Ref<bw::Object>&, const bw::Ref<bw::Object>&, const bw::Ref<bw::Object>& lockImage,
                      const bw::Ref<bw::Object>& lockbutton, const bw::Ref<bw::Object>& Selectbutton) {
  customisation::set_choosable(lockImage, lockbutton, Selectbutton);
}

void Hats_list::describe(bw::TypeBuilder<Hats_list>& t) {
  t.field<&Hats_list::catID>("catID", "the character id the choice is stored under")
      .field<&Hats_list::Hats>("Hats", "the character's hats; element 0 is shown by default")
      .field<&Hats_list::currentHat>("currentHat", "the hat shown")
      .handler<&Hats_list::NextHat>("NextHat")
      .handler<&Hats_list::PreviousHat>("PreviousHat")
      .handler<&Hats_list::SelectHat>("SelectHat")
      .handler<&Hats_list::Back_Hats>("Back_Hats");
}

BW_REGISTER_TYPE(Hats_list);

}  // namespace brightwood
