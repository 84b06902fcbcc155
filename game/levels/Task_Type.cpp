/*
 * Looks up a task kind's objective text in a table indexed by the enum's numeric value.
 */
#include "game/levels/Task_Type.hpp"

#include <array>

namespace brightwood {

std::string task_text(Task_Type type) {
  // The order must follow Task_Type: Break_Crates is 1 and so takes the second entry, "Hit
  // Crates".
  static constexpr std::array<const char*, 18> texts = {
      "Break the boxes", "Hit Crates",    "Hit Bottles", "Hit the WaterMelons", "Hit Statues",  "Hit Barrels",  "Scare Kids",
      "Break Plants",    "Collect Coins", "Hit Vase",    "Hit Balls",           "Pop Balloons", "Hit Cushions", "Break Lamps",
      "Crush Laptops",   "Break Plates",  "Break Cups",  "Hit Dustbins",
  };
  const auto i = static_cast<std::int64_t>(type);
  // The signed range test comes before the cast, so a negative value cannot become an index.
  return i >= 0 && i < static_cast<std::int64_t>(texts.size()) ? texts[static_cast<std::size_t>(i)] : "";
}

}  // namespace brightwood
