#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class MeshRenderer;
}

namespace brightwood {

// The paint of one car model, the same in the garage and in a level: enabled, it shows the
// colour picked for its car ("Car" + id + " Paint"); the garage's colour picker calls Pick.
class CarPaint : public bw::Behaviour {
 public:
  int carId = 0;
  std::vector<bw::Color> colors;                 // what the picker offers
  std::vector<bw::Ref<bw::MeshRenderer>> paint;  // the painted parts

  void on_enable() override;
  void Pick(int color);

  static void describe(bw::TypeBuilder<CarPaint>& t);

 private:
  void apply(int color);
};

}  // namespace brightwood
