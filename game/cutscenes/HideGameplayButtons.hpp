#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

class Gameplay_Script_Handler;

// On a cutscene: while its object is on, the gameplay buttons (pause, coins, the on-screen
// controls and the dog's buttons) stay hidden; they come back as the game left them when it ends.
class HideGameplayButtons : public bw::Behaviour {
 public:
  void on_enable() override;
  void on_disable() override;

  static void describe(bw::TypeBuilder<HideGameplayButtons>& t);

 private:
  bw::Ref<Gameplay_Script_Handler> held_;  // the controller holding them for this cutscene
};

}  // namespace brightwood
