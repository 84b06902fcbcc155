#pragma once
#include <string>

#include "platform/scene/ref.hpp"
#include "platform/scene/world.hpp"

namespace bw {

class Preferences;

// What the player must be told that no scene shows: a scene that failed to load, progress that
// does not reach the disk. One line each at the top of the screen, over everything and taking no
// presses, on "/Notice" (made the first time there is something to say and kept across loads):
// "/Notice/Saving" while the store does not save, "/Notice/Message" for a while after show().
class NoticeSystem final : public System {
 public:
  static constexpr double message_seconds = 10.0;

  explicit NoticeSystem(Preferences& prefs) : prefs_(prefs) {}
  // Shown from the end of this frame for message_seconds of real time.
  void show(std::string message);
  void end_frame(World& w) override;

 private:
  Object* board(World& w);

  Preferences& prefs_;
  Ref<Object> board_;
  std::string message_;
  bool message_new_ = false;
  double message_until_ = 0;
  std::string saving_shown_;
};

}  // namespace bw
