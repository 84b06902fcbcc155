#include "platform/movers/register.hpp"

namespace bw {

void register_mover_types(TypeRegistry&) {}

}  // namespace bw
