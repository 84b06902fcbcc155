/*
 * Drives a stage on which one dog at a time is shown, with index naming the dog for the camera,
 * the lock display and the stored choice. Enabling the stage first writes any unlocks earned by
 * progress, then picks a dog, glides to it and refreshes the buttons; browsing repeats the last
 * two steps with a new index. Unlocks live in the preferences and are read back on each refresh,
 * so a change must be stored before lock_display runs. Hat and glasses buttons are passed on to
 * whichever list is currently enabled.
 */
#include "game/customisation/characterSelectionDad.hpp"

#include <string_view>

#include "game/customisation/Glasses_list.hpp"
#include "game/customisation/Hats_list.hpp"
#include "game/customisation/accessory_shelf.hpp"
#include "game/customisation/screen_helpers.hpp"
#include "game/cutscenes/TransitionTween_record.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/rect_transform.hpp"

namespace brightwood {
namespace {

using kit::set_active;

template <typename T>
T* at(const std::vector<bw::Ref<T>>& v, int i) {
  // An index outside the list and an empty reference both give null, so callers need a single
  // test.
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i].get() : nullptr;
}

template <typename List>
void enable_list(const std::vector<bw::Ref<bw::Object>>& parents, int i, bool on) {
  // A dog without a parent object, or a parent without this kind of list, is skipped quietly: not
  // every dog has to carry accessories.
  bw::Object* parent = at(parents, i);
  List* list = parent != nullptr ? parent->get<List>() : nullptr;
  if (list == nullptr) return;
  // Off first, so a list enabled earlier becomes the current one again and shows its stored item.
  list->set_enabled(false);
  if (on) list->set_enabled(true);
}

}  // namespace

// Dsg is shared by the whole class, so the stage that woke last is the one it names.
void characterSelectionDad::awake() { Dsg = this; }

bool characterSelectionDad::unlocked(int dog) const {
  // A dog with no stored entry reads as 0 and so counts as locked.
  return customisation::prefs(*this).get_int(Keys::char_unlock_of(dog), 0) == 1;
}

void characterSelectionDad::on_enable() {
  // Dog 0 is stored as unlocked on every enable, before first_dog_to_show runs. That search
  // therefore gets past dog 0 whenever there are characters, and its i - 1 cannot become negative.
  customisation::prefs(*this).set_int(Keys::char_unlock_of(0), 1);
  unlock_by_progress();
  index = first_dog_to_show();
  camera_glide();
  lock_display();
}

// Opens dogs by comparing each mode's stored progress with a table. With unlockLevel_mode1 at 4
// and dog 1 not yet announced, dog 1 is stored as unlocked and its card is shown. The shown key is
// set in the same pass, so staying at 4 does not announce the dog again on the next visit.
void characterSelectionDad::unlock_by_progress() {
  struct Threshold {
    std::string_view unlock_key;
    int value;
    std::string_view shown_key;
    int dog;
  };
  static constexpr Threshold thresholds[] = {
      {Keys::unlockLevel_mode1, 4, Keys::unlockLevel_Dog1_Dialoge, 1},
      {Keys::unlockLevel_mode1, 9, Keys::unlockLevel_Dog2_Dialoge, 2},
      {Keys::unlockLevel_mode2, 6, Keys::unlockLevel_Dog3_Dialoge, 3},
  };
  bw::Preferences& p = customisation::prefs(*this);
  std::vector<bw::Object*> shown;
  for (const Threshold& t : thresholds) {
    // Equality: a threshold passed while the stage stayed closed is not caught later.
    if (p.get_int(t.unlock_key, 0) != t.value || p.get_int(t.shown_key, 0) != 0) continue;
    p.set_int(Keys::char_unlock_of(t.dog), 1);
    p.set_int(t.shown_key, 1);
    set_active(Dog_Unlocking_Anim, true);
    // Dog 0 has no card, so the cards start with dog 1: dog 3 uses element 2. A missing card
    // leaves the unlock itself in force.
    if (bw::Object* card = at(Dog_cards, t.dog - 1)) {
      card->set_active(true);
      shown.push_back(card);
    }
  }
  // Called once after the loop because the spacing depends on how many cards were opened in this
  // visit.
  stack_cards(shown);
}

// The cards share one place on the announcement. Two dogs can open at one visit (the first mode
// at 9 and the second at 6, passed while the stage stayed closed), and their cards would print
// over each other: several stand one above the other round that place, in the order of the dogs.
void characterSelectionDad::stack_cards(const std::vector<bw::Object*>& shown) {
  // The original places are measured once and reused. Reading them again after a card had been
  // moved would add a new offset to the old one on each later visit. An empty reference still gets
  // an entry, which keeps both lists on the same index.
  if (card_places_.size() != Dog_cards.size()) {
    card_places_.clear();
    for (const auto& c : Dog_cards) {
      const auto* rt = c.get() != nullptr ? c->get<bw::RectTransform>() : nullptr;
      card_places_.push_back(rt != nullptr ? rt->anchored_position : bw::Vec2{0, 0});
    }
  }
  // Centres the group on the shared place. One card gives a middle of 0 and stays put; two give
  // 0.5, so with a height of 100 the first goes 45 up and the second 45 down, 90 apart.
  const float middle = (static_cast<float>(shown.size()) - 1) / 2;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    auto* rt = shown[k]->get<bw::RectTransform>();
    if (rt == nullptr) continue;
    bw::Vec2 place{0, 0};
    for (std::size_t i = 0; i < Dog_cards.size(); ++i)
      if (Dog_cards[i].get() == shown[k]) place = card_places_[i];
    // Nine tenths of a card's height apart: a card's two lines fill a little over half of it.
    rt->anchored_position = {place.x, place.y + (middle - static_cast<float>(k)) * rt->size_delta.y * 0.9f};
  }
}

// Finds the last dog of the unbroken unlocked run that starts at dog 0. With dogs 0 and 1 open and
// 2 locked it returns 1, even if dog 3 is open. When all are open, or there are no characters, it
// returns 0.
int characterSelectionDad::first_dog_to_show() const {
  const int count = static_cast<int>(characters.size());
  int i = 0;
  while (i < count && customisation::prefs(*this).get_int(Keys::char_unlock_of(i), 0) != 0) ++i;
  return i == count ? 0 : i - 1;
}

void characterSelectionDad::camera_glide() {
  // Viewpoints are a separate list from the characters, so the index is checked against this one
  // before it is used.
  const bool known = index >= 0 && index < static_cast<int>(CameraTransform.size());
  const TransitionTween* view = known ? &CameraTransform[static_cast<std::size_t>(index)] : nullptr;
  bw::Object* end = view != nullptr ? view->endingTransform.get() : nullptr;
  bw::Object* camera = cameraObject.get();
  bw::TweenSystem* tw = bw::tweens(*world());
  if (end == nullptr || camera == nullptr || tw == nullptr) {
    bw::log_warning(object()->path(), ": no camera glide to viewpoint ", index);
    return;
  }
  // The rotation is joined to the move rather than appended, so the camera turns while it travels
  // and both take the viewpoint's duration.
  tw->sequence()
      .append(tw->move(*camera, end->position(), view->tweenDuration))
      .join(tw->rotate(*camera, end->euler(), view->tweenDuration));
}

// Brings the buttons, the lock and the accessory lists into line with the stored state of the dog
// at index. Call it after each change of index or of an unlock. Only the shown dog's lock and
// lists are touched.
void characterSelectionDad::lock_display() {
  const bool u = unlocked(index);
  if (bw::Object* lock = at(locks, index)) lock->set_active(!u);
  set_active(video_btn, !u);
  set_active(select_btn, u);
  set_active(Ads_0n_buttons, u);
  enable_list<Hats_list>(Hats_parents, index, u);
  enable_list<Glasses_list>(Glasses_parents, index, u);
}

void characterSelectionDad::Next() {
  // Wraps on the number of viewpoints, not of characters: with four viewpoints, a step forward
  // from 3 gives 0 and a step back from 0 gives 3.
  index = customisation::step(index, 1, CameraTransform.size());
  camera_glide();
  kit::click();
  lock_display();
}

void characterSelectionDad::Previous() {
  // The index has to change first, since both the glide and the lock display read it.
  index = customisation::step(index, -1, CameraTransform.size());
  camera_glide();
  kit::click();
  lock_display();
}

void characterSelectionDad::select_button() {
  kit::click();
  // Stores whatever dog is shown; lock_display keeps the choose button active only while that dog
  // is unlocked.
  customisation::prefs(*this).set_int(Keys::SelectedDog, index);
}

void characterSelectionDad::show_rewarded() {
  kit::click();
  customisation::show_rewarded(*this);
}

void characterSelectionDad::RewardedVideoComplete() {
  // Stored before the refresh, because lock_display reads the preference back to swap the video
  // button for the choose button and to enable the dog's lists.
  customisation::prefs(*this).set_int(Keys::char_unlock_of(index), 1);
  lock_display();
}

void characterSelectionDad::Open_Hat_selection() {
  // The dog, glasses and hat button groups share the stage, so opening one switches the other two
  // off.
  set_active(Pet_selection_button, false);
  set_active(Pet_Glasses_button, false);
  set_active(Pet_hat_buttons, true);
}

void characterSelectionDad::Open_Glasses_selection() {
  set_active(Pet_selection_button, false);
  set_active(Pet_Glasses_button, true);
  set_active(Pet_hat_buttons, false);
}

namespace {

template <typename List>
List* current_list(const char* call) {
  // The list type's static instance stands for the list now in use. When it is empty the warning
  // names the button's call and the caller does nothing.
  List* list = List::instance.get();
  if (list == nullptr) bw::log_warning("dog stage: ", call, ": no list is enabled");
  return list;
}

}  // namespace

void characterSelectionDad::NextHat() {
  if (Hats_list* l = current_list<Hats_list>("NextHat")) {
    // The list moves first, so SetUI is called with the new item already current.
    l->NextHat();
    l->SetUI(nextHat, previousHat, {}, {}, select_button_hat);
  }
}

void characterSelectionDad::PreviousHat() {
  if (Hats_list* l = current_list<Hats_list>("PreviousHat")) {
    l->PreviousHat();
    l->SetUI(nextHat, previousHat, {}, {}, select_button_hat);
  }
}

void characterSelectionDad::NextGlasses() {
  if (Glasses_list* l = current_list<Glasses_list>("NextGlasses")) {
    l->NextGlasses();
    l->SetUI(nextGlasses, previousGlasses, {}, {}, select_button_glasses);
  }
}

void characterSelectionDad::PreviousGlasses() {
  if (Glasses_list* l = current_list<Glasses_list>("PreviousGlasses")) {
    l->PreviousGlasses();
    l->SetUI(nextGlasses, previousGlasses, {}, {}, select_button_glasses);
  }
}

void characterSelectionDad::Set_Hat() {
  if (Hats_list* l = current_list<Hats_list>("Set_Hat")) l->SelectHat();
}

void characterSelectionDad::Set_Glasses() {
  if (Glasses_list* l = current_list<Glasses_list>("Set_Glasses")) l->SelectGlassed();
}

void characterSelectionDad::Back_From_Hats() {
  if (Hats_list* l = current_list<Hats_list>("Back_From_Hats")) l->Back_Hats();
}

void characterSelectionDad::Back_From_Glasses() {
  if (Glasses_list* l = current_list<Glasses_list>("Back_From_Glasses")) l->Back_glasses();
}

// RewardedVideoComplete is not among the handlers because it is reached through the listener
// interface. The card places are not a field either, since they are measured from the scene at run
// time.
void characterSelectionDad::describe(bw::TypeBuilder<characterSelectionDad>& t) {
  using C = characterSelectionDad;
  t.field<&C::characters>("characters", "the dogs on the stage, dog 0 first")
      .field<&C::locks>("locks", "lock overlay of each dog")
      .field<&C::CameraTransform>("CameraTransform", "the camera viewpoint of each dog")
      .field<&C::cameraObject>("cameraObject", "the stage camera that glides")
      .field<&C::index>("index", "the dog shown")
      .field<&C::select_btn>("select_btn", "the choose button")
      .field<&C::video_btn>("video_btn", "the watch-a-video-to-unlock button")
      .field<&C::Ads_0n_buttons>("Ads_0n_buttons", "buttons shown only for an unlocked dog")
      .field<&C::Dog_Unlocking_Anim>("Dog_Unlocking_Anim", "the unlock announcement")
      .field<&C::Dog_cards>("Dog_cards", "announcement cards of dogs 1, 2 and 3")
      .field<&C::Pet_selection_button>("Pet_selection_button", "the dog browsing buttons")
      .field<&C::Pet_Glasses_button>("Pet_Glasses_button", "the glasses browsing buttons")
      .field<&C::Pet_hat_buttons>("Pet_hat_buttons", "the hat browsing buttons")
      .field<&C::Hats_parents>("Hats_parents", "per dog, the object carrying its Hats_list")
      .field<&C::Glasses_parents>("Glasses_parents", "per dog, the object carrying its Glasses_list")
      .field<&C::select_button_hat>("select_button_hat", "choose button of the hat list")
      .field<&C::select_button_glasses>("select_button_glasses", "choose button of the glasses list")
      .field<&C::nextHat>("nextHat", "next hat button")
      .field<&C::previousHat>("previousHat", "previous hat button")
      .field<&C::nextGlasses>("nextGlasses", "next glasses button")
      .field<&C::previousGlasses>("previousGlasses", "previous glasses button")
      .handler<&C::Next>("Next")
      .handler<&C::Previous>("Previous")
      .handler<&C::select_button>("select_button")
      .handler<&C::show_rewarded>("show_rewarded")
      .handler<&C::Open_Hat_selection>("Open_Hat_selection")
      .handler<&C::Open_Glasses_selection>("Open_Glasses_selection")
      .handler<&C::NextHat>("NextHat")
      .handler<&C::PreviousHat>("PreviousHat")
      .handler<&C::NextGlasses>("NextGlasses")
      .handler<&C::PreviousGlasses>("PreviousGlasses")
      .handler<&C::Set_Hat>("Set_Hat")
      .handler<&C::Set_Glasses>("Set_Glasses")
      .handler<&C::Back_From_Hats>("Back_From_Hats")
      .handler<&C::Back_From_Glasses>("Back_From_Glasses");
}

BW_REGISTER_TYPE(characterSelectionDad);

}  // namespace brightwood
