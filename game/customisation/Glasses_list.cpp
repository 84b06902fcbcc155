/*
 * Lets the player browse one character's glasses and keep a pair. Browsing changes only
 * currentGlasses and what is displayed; the preference is written solely on selection, so going
 * back can restore the stored pair. The stored index is read through a helper that is given the
 * list's size.
 */
#include "game/customisation/Glasses_list.hpp"

#include "game/customisation/accessory_shelf.hpp"
#include "game/customisation/screen_helpers.hpp"
#include "game/state/Keys.hpp"
#include "game/state/stored.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

int Glasses_list::stored() const {
  return ::brightwood::stored::index(customisation::prefs(*this), Keys::glasses_of(catID), static_cast<int>(Glasses.size()));
}

// Reading the store again here drops any pair that was browsed to but not selected before the list
// was disabled.
void Glasses_list::on_enable() {
  instance = this;
  ShowGlasses(stored());
}

// The single place that changes currentGlasses, which keeps it matched to the pair displayed. The
// id is not checked here; callers pass one obtained from stored() or step().
void Glasses_list::ShowGlasses(int glassesID) {
  currentGlasses = glassesID;
  customisation::show_only(Glasses, glassesID);
}

void Glasses_list::NextGlasses() { ShowGlasses(customisation::step(currentGlasses, 1, Glasses.size())); }
void Glasses_list::PreviousGlasses() { ShowGlasses(customisation::step(currentGlasses, -1, Glasses.size())); }

// Writes the pair on display under this character's key. With 1 stored and 3 displayed, selecting
// stores 3, whereas Back_glasses would show 1 again.
void Glasses_list::SelectGlassed() { customisation::prefs(*this).set_int(Keys::glasses_of(catID), currentGlasses); }

void Glasses_list::Back_glasses() { ShowGlasses(stored()); }

// The browse buttons are accepted but unused; only the lock image, lock button and select button
// are passed on.
void Glasses_list::SetUI(const bw::Ref<bw::Object>&, const bw::Ref<bw::Object>&, const bw::Ref<bw::Object>& lockImage,
                         const bw::Ref<bw::Object>& lockbutton, const bw::Ref<bw::Object>& Selectbutton) {
  customisation::set_choosable(lockImage, lockbutton, Selectbutton);
}

void Glasses_list::describe(bw::TypeBuilder<Glasses_list>& t) {
  t.field<&Glasses_list::catID>("catID", "the character id the choice is stored under")
      .field<&Glasses_list::Glasses>("Glasses", "the character's glasses; element 0 is shown by default")
      .field<&Glasses_list::currentGlasses>("currentGlasses", "the pair of glasses shown")
      .handler<&Glasses_list::NextGlasses>("NextGlasses")
      .handler<&Glasses_list::PreviousGlasses>("PreviousGlasses")
      .handler<&Glasses_list::SelectGlassed>("SelectGlassed")
      .handler<&Glasses_list::Back_glasses>("Back_glasses");
}

BW_REGISTER_TYPE(Glasses_list);

}  // namespace brightwood
