/*
 * Ties a slider on the same object to one audio group through the sound manager. Awake subscribes
 * to the slider, enabling loads the stored value into it, and a change goes back through the
 * manager to be applied and saved. Without a slider or manager no volume moves either way.
 */
#include "game/audio/GroupVolumeSlider.hpp"

#include "game/audio/SoundManager_Script.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/slider.hpp"

namespace brightwood {

void GroupVolumeSlider::awake() {
  bw::Slider* s = object()->get<bw::Slider>();
  if (s == nullptr) return;
  bw::Ref<GroupVolumeSlider> self(this);
  s->on_value_changed.add_listener([self] {
    if (GroupVolumeSlider* me = self.get()) me->moved();
  });
}

void GroupVolumeSlider::on_enable() {
  bw::Slider* s = object()->get<bw::Slider>();
  SoundManager_Script* sm = SoundManager_Script::_instance.get();
  // Set without notifying, as a notification would run moved and save the value just read.
  if (s != nullptr && sm != nullptr) s->set_value_without_notify(sm->stored_volume(group));
}

void GroupVolumeSlider::moved() {
  bw::Slider* s = object()->get<bw::Slider>();
  SoundManager_Script* sm = SoundManager_Script::_instance.get();
  if (s != nullptr && sm != nullptr) sm->change_group_volume(group, s->value());
}

void GroupVolumeSlider::describe(bw::TypeBuilder<GroupVolumeSlider>& t) {
  t.field<&GroupVolumeSlider::group>("group", "whose volume it sets: effects, voices, ambience or music");
}

BW_REGISTER_TYPE(GroupVolumeSlider);

}  // namespace brightwood
