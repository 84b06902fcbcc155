#pragma once
#include <string>
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Image;
}

namespace brightwood {

// A banner that shows a random picture and hides itself 1.2 s after each activation.
class Auto_hide : public bw::Behaviour {
 public:
  bw::Ref<bw::Image> Slogan;  // optional
  std::vector<std::string> Slogan_sprites;

  void on_enable() override;

  static void describe(bw::TypeBuilder<Auto_hide>& t);

 private:
  bw::Sequence hide_later();
};

}  // namespace brightwood
