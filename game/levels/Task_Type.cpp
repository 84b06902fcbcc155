/*
 * Turns a task kind into its label by using the enum value as an index, so the table must keep the
 * order of Task_Type: Scare_Hit_kids is 6 and picks "Scare Kids".
 */
#include "game/levels/Task_Type.hpp"

#include <array>

#include "platform/core/messages.hpp"

namespace brightwood {

std::string task_text(Task_Type type) {
  static constexpr std::array<const char*, 18> texts = {
      bw::N_("Break the boxes"), bw::N_("Hit Crates"),   bw::N_("Hit Bottles"),   bw::N_("Hit the WaterMelons"),
      bw::N_("Hit Statues"),     bw::N_("Hit Barrels"),  bw::N_("Scare Kids"),    bw::N_("Break Plants"),
      bw::N_("Collect Coins"),   bw::N_("Hit Vase"),     bw::N_("Hit Balls"),     bw::N_("Pop Balloons"),
      bw::N_("Hit Cushions"),    bw::N_("Break Lamps"),  bw::N_("Crush Laptops"), bw::N_("Break Plates"),
      bw::N_("Break Cups"),      bw::N_("Hit Dustbins"),
  };
  const auto i = static_cast<std::int64_t>(type);
  // A negative value, or one from 18 up, gives an empty text instead of a read outside the table.
  return i >= 0 && i < static_cast<std::int64_t>(texts.size()) ? texts[static_cast<std::size_t>(i)] : "";
}

}  // namespace brightwood
