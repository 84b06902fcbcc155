#include "game/register.hpp"

namespace brightwood {

void register_audio_types(bw::TypeRegistry&) {}

}  // namespace brightwood
