/*
 * Fills a bar while an object tagged "bark" is inside the zone, then plays the stray's flight as a
 * timed sequence. Entering and staying both go through bark(), which either adds a step to the bar
 * or, once it is full, starts runAway(). The bar's own fill amount is the only progress kept, so
 * leaving the zone silences the barking but loses nothing.
 */
#include "game/actors/Dogrun.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/image.hpp"

namespace brightwood {
namespace {

// The image that fills is the slider's first child; a missing slider, child or image gives null.
bw::Image* filling(const bw::Ref<bw::Image>& slider) {
  bw::Image* s = slider.get();
  bw::Object* bar = s != nullptr ? s->object()->child(0) : nullptr;
  return bar != nullptr ? bar->get<bw::Image>() : nullptr;
}

void show(const bw::Ref<bw::Image>& image, bool on) {
  if (bw::Image* i = image.get()) i->object()->set_active(on);
}

}  // namespace

void Dogrun::bark_audio(bool on) const {
  if (bw::Object* o = barking_sound.get())
    if (auto* s = o->get<bw::AudioSource>()) s->set_enabled(on);
}

void Dogrun::bark() {
  bw::Image* bar = filling(Frighten_slider);
  // The exact comparison relies on the fill stopping at 1: from empty, 33 steps of 0.03 reach
  // about 0.99 and the 34th would pass it.
  if (bar != nullptr && bar->fill_amount() == 1.0f) {
    start_sequence(runAway());
    return;
  }
  bark_audio(true);
  if (bar != nullptr) bar->set_fill_amount(bar->fill_amount() + 0.03f);
}

void Dogrun::on_trigger_enter(const bw::Contact& c) {
  if (c.object == nullptr || !c.compare_tag("bark")) return;
  show(Frighten_slider, true);
  kit::set_active(Barking_btn, true);
  bark();
}

void Dogrun::on_trigger_stay(const bw::Contact& c) {
  if (c.object != nullptr && c.compare_tag("bark")) bark();
}

void Dogrun::on_trigger_exit(const bw::Contact& c) {
  if (c.object == nullptr || !c.compare_tag("bark")) return;
  kit::set_active(Barking_btn, false);
  bark_audio(false);
}

bw::Sequence Dogrun::runAway() {
  show(Frighten_slider, false);
  kit::set_active(Barking_btn, false);
  kit::set_active(StrayDog, false);
  // One second separates hiding the standing stray from showing the running one; the level is
  // completed five seconds after that.
  co_await bw::wait(1);
  kit::set_active(StrayDog2, true);
  bark_audio(true);
  co_await bw::wait(5);
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) g->level_complete_dailoug(0.5f);
}

void Dogrun::describe(bw::TypeBuilder<Dogrun>& t) {
  t.field<&Dogrun::StrayDog>("StrayDog", "the stray dog standing");
  t.field<&Dogrun::StrayDog2>("StrayDog2", "the stray dog running off");
  t.field<&Dogrun::Barking_btn>("Barking_btn", "the bark button");
  t.field<&Dogrun::barking_sound>("barking_sound", "object with the barking audio source");
  t.field<&Dogrun::Frighten_slider>("Frighten_slider", "frighten bar; its first child is the filling image");
}

BW_REGISTER_TYPE(Dogrun);

}  // namespace brightwood
