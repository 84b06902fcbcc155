#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class AudioSource;
}

namespace brightwood {

// A picture choice: the third option starts the escape cutscene, any other is marked and buzzes
// for two seconds. Tries are unlimited.
class puzzle_escape : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> select;  // one selection mark per option
  bw::Ref<bw::AudioSource> audioS;          // wrong-choice sound
  bw::Ref<bw::Object> cutscene;

  void select_shadow(int option);

  bw::Sequence rightChoice();
  bw::Sequence wrongChoice(int option);

  static void describe(bw::TypeBuilder<puzzle_escape>& t);
};

}  // namespace brightwood
