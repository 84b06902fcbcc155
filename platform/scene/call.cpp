/*
 * Logs which object's call found no target, writing "(no object)" when the caller is null or has
 * no object.
 */
#include "platform/scene/call.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace bw {

void warn_unanswered(const Behaviour* caller, std::string_view call) {
  const Object* o = caller != nullptr ? caller->object() : nullptr;
  log_warning(o != nullptr ? o->path() : std::string("(no object)"), ": nothing answers ", call);
}

}  // namespace bw
