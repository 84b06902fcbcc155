/*
 * Puts a random picture on the banner at each activation, fits the banner to that picture and
 * starts the wait that switches the banner off.
 */
#include "game/levels/Auto_hide.hpp"

#include "platform/core/random.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/image.hpp"

namespace brightwood {

void Auto_hide::on_enable() {
  // With no pictures to choose from the banner keeps what it shows.
  if (bw::Image* image = Slogan.get(); image != nullptr && !Slogan_sprites.empty()) {
    // This relies on range() leaving out its upper bound: with three pictures the index has to be
    // 0, 1 or 2.
    const int i = bw::random().range(0, static_cast<int>(Slogan_sprites.size()));
    image->set_sprite(Slogan_sprites[static_cast<std::size_t>(i)]);
    image->set_native_size();
  }
  start_sequence(hide_later());
}

bw::Sequence Auto_hide::hide_later() {
  co_await bw::wait(1.2);
  object()->set_active(false);
}

void Auto_hide::describe(bw::TypeBuilder<Auto_hide>& t) {
  t.field<&Auto_hide::Slogan>("Slogan", "the banner's picture (optional)");
  t.field<&Auto_hide::Slogan_sprites>("Slogan_sprites", "pictures to choose from at random");
}

BW_REGISTER_TYPE(Auto_hide);

}  // namespace brightwood
