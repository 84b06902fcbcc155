/*
 * Adds the fifteen minigame behaviour types to the type registry, pairing each C++ class with the
 * string it is registered under.
 */
#include "game/register.hpp"

#include "game/minigames/Atmtrigger.hpp"
#include "game/minigames/EyeScanner_Handler.hpp"
#include "game/minigames/KeyCodePress.hpp"
#include "game/minigames/ListCreator.hpp"
#include "game/minigames/QuizScreenHandler.hpp"
#include "game/minigames/Shopping3dClothes.hpp"
#include "game/minigames/Shopping3dCosmetics.hpp"
#include "game/minigames/Shopping3dGrocery.hpp"
#include "game/minigames/Shopping3dToys.hpp"
#include "game/minigames/Shopping_Mall_Item_Selection.hpp"
#include "game/minigames/item_selection.hpp"
#include "game/minigames/object_selection.hpp"
#include "game/minigames/piano.hpp"
#include "game/minigames/pianoplay.hpp"
#include "game/minigames/puzzle_escape.hpp"

namespace brightwood {

// A new minigame behaviour needs its include above and one line here. The string is written out
// separately from the class, so renaming a class leaves its registered name unchanged until the
// string is edited too. Each string here equals its class name, odd capitals and underscores
// included.
void register_minigames_types(bw::TypeRegistry& r) {
  r.add<QuizScreenHandler>("QuizScreenHandler");
  r.add<EyeScanner_Handler>("EyeScanner_Handler");
  r.add<KeyCodePress>("KeyCodePress");
  r.add<piano>("piano");
  r.add<pianoplay>("pianoplay");
  r.add<Atmtrigger>("Atmtrigger");
  r.add<puzzle_escape>("puzzle_escape");
  r.add<object_selection>("object_selection");
  r.add<Shopping_Mall_Item_Selection>("Shopping_Mall_Item_Selection");
  r.add<Shopping3dClothes>("Shopping3dClothes");
  r.add<Shopping3dCosmetics>("Shopping3dCosmetics");
  r.add<Shopping3dGrocery>("Shopping3dGrocery");
  r.add<Shopping3dToys>("Shopping3dToys");
  r.add<item_selection>("item_selection");
  r.add<ListCreator>("ListCreator");
}

}  // namespace brightwood
