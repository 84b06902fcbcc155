#pragma once

namespace brightwood {

// Which mode is being played. Static only: set by the menu, read by the gameplay scene, kept
// across scene loads and lost with the process (never saved).
class GameConstants {
 public:
  GameConstants() = delete;

  static inline bool Mode1 = false;
  static inline bool Mode2 = false;
  static inline bool Mode3 = false;

  // Clears all three; the menu sets at most one of them after this.
  static void clear() { Mode1 = Mode2 = Mode3 = false; }
};

// Build indices of the three scenes (data/scenes/build.json).
namespace scenes {
inline constexpr int splash = 0;
inline constexpr int menu = 1;
inline constexpr int gameplay = 2;
}  // namespace scenes

// Scene layers the game gives a meaning to (an object's "layer" in the scene files).
namespace layers {
// Ponds and pools: solid to bump into, never ground to stand on.
inline constexpr int water = 4;
}  // namespace layers

}  // namespace brightwood
