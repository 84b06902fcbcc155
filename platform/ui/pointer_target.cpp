/*
 * A press is accepted only while the behaviour is active and enabled and group_interactable passes
 * its object.
 */
#include "platform/ui/pointer_target.hpp"

#include "platform/ui/canvas_group.hpp"

namespace bw {

bool PointerTarget::accepts_pointer() const { return active_and_enabled() && group_interactable(*object()); }

}  // namespace bw
