#include "game/register.hpp"

#include "game/levels/Objective.hpp"

namespace brightwood {

void register_levels_types(bw::TypeRegistry& r) { r.add<Objective>("Objective"); }

}  // namespace brightwood
