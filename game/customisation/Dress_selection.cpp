/*
 * Lets the player preview, wear and unlock tops and bottoms, whose ids run from 1. The Menu
 * methods dress only the dummy, remember the id and offer the video; the Gameplay methods dress
 * the played character as well. When a video completes, the remembered ids are stored as open and
 * their locks hidden. Enabling the screen rebuilds the locks from those stored flags.
 */
#include "game/customisation/Dress_selection.hpp"

#include "game/customisation/screen_helpers.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using customisation::set_texture;
using kit::set_active;

void Dress_selection::start() { dsh = this; }

void Dress_selection::on_enable() {
  bw::Preferences& p = customisation::prefs(*this);
  // This first-time flag makes the reset to closed run once per preferences store; without it each
  // opening of the screen would wipe the unlocked pieces.
  if (p.get_int(Keys::dressSelectionFT, 0) == 0) {
    p.set_int(Keys::dressSelectionFT, 1);
    for (int n = 1; n <= 4; ++n) {
      p.set_int(Keys::dress_top_of(n), 0);
      p.set_int(Keys::dress_bottom_of(n), 0);
    }
  }
  for (int n = 1; n <= 4; ++n) {
    // Ids map to lock elements with the tops first: top 1 is element 0 and top 4 is element 3,
    // while bottom 1 is element 4 (1 + 3) and bottom 4 is element 7.
    if (p.get_int(Keys::dress_top_of(n), 0) == 1) hide_lock(n - 1);
    if (p.get_int(Keys::dress_bottom_of(n), 0) == 1) hide_lock(n + 3);
  }
}

// An element outside All_locks is ignored, so a shorter list of overlays is allowed.
void Dress_selection::hide_lock(int element) {
  if (element >= 0 && element < static_cast<int>(All_locks.size())) set_active(All_locks[element], false);
}

// Turns an id counted from 1 into its texture, so id 1 gives element 0. Ids below 1 or past the
// list's end give null after a warning naming the calling method; callers then return before
// changing anything. The pointer refers into the list itself and must not outlive a change to it.
const std::string* Dress_selection::piece(const std::vector<std::string>& list, int id, const char* call) const {
  if (id >= 1 && id <= static_cast<int>(list.size())) return &list[id - 1];
  bw::log_warning(object()->path(), ": ", call, "(", id, "): no such piece");
  return nullptr;
}

// Preview only: Top_GP is left alone, so the played character keeps its top. Set_Tid is what
// RewardedVideoComplete later opens.
void Dress_selection::setTopsMenu(int T_id) {
  const std::string* t = piece(Tops, T_id, "setTopsMenu");
  if (t == nullptr) return;
  set_active(Select_default, false);
  set_texture(*this, Dummy_Top, *t);
  Set_Tid = T_id;
  set_active(Select, false);
  set_active(watch_vid_btn, true);
}

void Dress_selection::setBottomsMenu(int B_id) {
  const std::string* t = piece(bottoms, B_id, "setBottomsMenu");
  if (t == nullptr) return;
  set_active(Select_default, false);
  set_texture(*this, Dummy_bottom, *t);
  // Set_Tid is not cleared here, so previewing top 2 and then bottom 3 lets a single video open
  // both.
  Set_Bid = B_id;
  set_active(Select, false);
  set_active(watch_vid_btn, true);
}

// Wears the top at once, on the character and the dummy. No unlock flag is checked here, so the
// caller must pick this method only for an open piece. Set_Tid stays as it was, since nothing is
// left to unlock.
void Dress_selection::setTopsGameplay(int T_id) {
  const std::string* t = piece(Tops, T_id, "setTopsGameplay");
  if (t == nullptr) return;
  set_active(Select_default, false);
  set_texture(*this, Top_GP, *t);
  set_texture(*this, Dummy_Top, *t);
  set_active(Select, true);
  set_active(watch_vid_btn, false);
}

void Dress_selection::setBottomsGameplay(int B_id) {
  const std::string* t = piece(bottoms, B_id, "setBottomsGameplay");
  if (t == nullptr) return;
  set_active(Select_default, false);
  set_texture(*this, Bottom_GP, *t);
  set_texture(*this, Dummy_bottom, *t);
  set_active(Select, true);
  set_active(watch_vid_btn, false);
}

// Resets only the top; a bottom already worn stays on, although the default marker is shown.
void Dress_selection::select_defaultTop() {
  set_active(Select_default, true);
  set_texture(*this, Top_GP, Default_text);
  set_texture(*this, Dummy_Top, Default_text);
  set_active(watch_vid_btn, false);
  set_active(Select, false);
}

void Dress_selection::select_defaultBottom() {
  set_active(Select_default, true);
  set_texture(*this, Dummy_bottom, Default_text);
  set_texture(*this, Bottom_GP, Default_text);
  set_active(watch_vid_btn, false);
  set_active(Select, false);
}

void Dress_selection::showRewardedAd_unlockDress() { customisation::show_rewarded(*this); }

void Dress_selection::RewardedVideoComplete() {
  // Exactly the pieces that were previewed: a piece never previewed is neither stored nor shown
  // open.
  bw::Preferences& p = customisation::prefs(*this);
  // 0 means that no top was previewed. The setters accept ids from 1 only, so 0 can never clash
  // with a real piece.
  if (Set_Tid != 0) {
    p.set_int(Keys::dress_top_of(Set_Tid), 1);
    hide_lock(Set_Tid - 1);
  }
  if (Set_Bid != 0) {
    p.set_int(Keys::dress_bottom_of(Set_Bid), 1);
    hide_lock(Set_Bid + 3);
  }
  set_active(Select, true);
  set_active(Select_default, false);
  set_active(watch_vid_btn, false);
}

// Set_Tid and Set_Bid are not described because they are filled by previews, and
// RewardedVideoComplete is reached through its listener interface, not as a handler.
void Dress_selection::describe(bw::TypeBuilder<Dress_selection>& t) {
  using D = Dress_selection;
  t.field<&D::Tops>("Tops", "textures of tops 1 to 4")
      .field<&D::bottoms>("bottoms", "textures of bottoms 1 to 4")
      .field<&D::Default_text>("Default_text", "texture of the default outfit")
      .field<&D::Dummy_Top>("Dummy_Top", "material of the dummy's top")
      .field<&D::Dummy_bottom>("Dummy_bottom", "material of the dummy's bottom")
      .field<&D::Top_GP>("Top_GP", "material of the played character's top")
      .field<&D::Bottom_GP>("Bottom_GP", "material of the played character's bottom")
      .field<&D::Select>("Select", "shown while the previewed piece is worn")
      .field<&D::watch_vid_btn>("watch_vid_btn", "the watch-video button")
      .field<&D::Select_default>("Select_default", "marker of the default outfit")
      .field<&D::All_locks>("All_locks", "lock overlays: tops 1 to 4, then bottoms 1 to 4")
      .handler<&D::setTopsMenu>("setTopsMenu")
      .handler<&D::setBottomsMenu>("setBottomsMenu")
      .handler<&D::setTopsGameplay>("setTopsGameplay")
      .handler<&D::setBottomsGameplay>("setBottomsGameplay")
      .handler<&D::select_defaultTop>("select_defaultTop")
      .handler<&D::select_defaultBottom>("select_defaultBottom")
      .handler<&D::showRewardedAd_unlockDress>("showRewardedAd_unlockDress");
}

BW_REGISTER_TYPE(Dress_selection);

}  // namespace brightwood
