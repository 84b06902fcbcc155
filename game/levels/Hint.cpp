/*
 * Switches the hint on as soon as this object is activated and off when the wait ends; an empty
 * reference is skipped both times.
 */
#include "game/levels/Hint.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Hint::on_enable() { start_sequence(show()); }

bw::Sequence Hint::show() {
  kit::set_active(hint, true);
  co_await bw::wait(2);
  kit::set_active(hint, false);
}

void Hint::describe(bw::TypeBuilder<Hint>& t) { t.field<&Hint::hint>("hint", "the hint shown for 2 seconds"); }

BW_REGISTER_TYPE(Hint);

}  // namespace brightwood
