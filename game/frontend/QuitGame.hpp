#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The Quit buttons of the main menu and of the pause dialog's confirmation: the program ends as
// when the window is closed, with what is stored kept.
class QuitGame : public bw::Behaviour {
 public:
  void Quit();

  static void describe(bw::TypeBuilder<QuitGame>& t);
};

}  // namespace brightwood
