/*
 * Finds a graphic's rectangle on its own object and combines its colour's alpha with the canvas
 * groups around it.
 */
#include "platform/ui/graphic.hpp"

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace bw {

RectTransform* Graphic::rect_transform() const { return object()->get<RectTransform>(); }

float Graphic::effective_alpha() const { return color.a * group_alpha(*object()); }

}  // namespace bw
