#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/picture.hpp"

namespace bw {

class Font;

// Colours in recipes: "#rgb", "#rrggbb", "#rrggbbaa" or a plain name ("white", "red", "sky", ...).
std::optional<Color> parse_colour(std::string_view text);

// Draws the picture a generator recipe describes: words separated by spaces, the first naming the
// kind.
//   <pattern> [colour] [colour] [repeats] [pixels]   solid, stripes, checks, dots, bricks, waves,
//                                                    noise, planks, grid, gradient
//   rounded [radius]        white rounded rectangle (radius: fraction of the side)
//   button [radius]         the same, shaded darker towards the bottom
//   circle | ring [width] | knob
//   icon <name>             one of icon_names()
//   sign <back> <ink> <words...>   lettering on a board (needs `font`)
//   skyline <sky> <buildings> | mountains <sky> <hills>   horizon pictures for skies
// nullopt with the reason in `why` for a recipe it cannot read.
std::optional<Picture> generate_texture(std::string_view recipe, std::string& why, Font* font = nullptr);

// Lettering in `ink` centred on a `back` board of w × h pixels.
Picture render_text_image(Font& font, std::string_view text, int width, int height, const Color& back, const Color& ink);

}  // namespace bw
