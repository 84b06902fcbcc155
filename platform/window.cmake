# The window: SDL2 with an OpenGL 3.3 core context (through libepoxy), SDL_mixer sound, stb for
# images, PNG output and fonts. Only the desktop executable, its window test and the render
# benchmark link it; headless runs never do.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Only to quieten ALSA, which SDL loads: its own complaints would reach the player's terminal.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

bw_platform_library(bw_window window LINK bw_engine PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY
                    PkgConfig::STB PkgConfig::ALSA)
target_compile_definitions(bw_window PRIVATE BW_FONT_DIR="/usr/share/fonts/truetype/dejavu")
# The window's icon, built in so it shows whatever folder the game runs from.
set(bw_icon ${CMAKE_SOURCE_DIR}/dist/icons/64x64/brightwood.png)
file(READ ${bw_icon} bw_icon_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bw_icon_bytes "${bw_icon_hex}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/window_icon.cpp CONTENT
     "#include <cstddef>\nnamespace bw {\nextern const unsigned char window_icon_png[] = {${bw_icon_bytes}};\nextern const std::size_t window_icon_png_size = sizeof window_icon_png;\n}\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bw_icon})
target_sources(bw_window PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/window_icon.cpp)
