#include "game/register.hpp"

#include "game/cutscenes/TransitionTween.hpp"

namespace brightwood {

void register_cutscenes_types(bw::TypeRegistry& r) { r.add<TransitionTween>("TransitionTween"); }

}  // namespace brightwood
