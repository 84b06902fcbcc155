#pragma once
#include "platform/scene/registry.hpp"
#include "platform/ui/fwd.hpp"

namespace bw {

// Base of the drawn UI elements (images, texts). A graphic with raycast_target takes presses
// over its rectangle, which then go to the nearest pointer target on it or above it; a graphic
// without one there swallows the press (a loading screen blocks the menu under it).
class Graphic : public Behaviour {
 public:
  Color color;
  bool raycast_target = true;

  RectTransform* rect_transform() const;
  // What it is drawn with: its colour's alpha times every canvas group above it.
  float effective_alpha() const;

  void set_color(Color c) { color = c; }

 protected:
  template <typename T>
  static void describe_graphic(TypeBuilder<T>& t) {
    t.template field<&Graphic::color>("color", "tint, multiplied into the picture or the letters")
        .template field<&Graphic::raycast_target>("raycast_target", "takes presses over its rectangle");
  }
};

}  // namespace bw
