# The window: SDL2 with an OpenGL 3.3 core context (through libepoxy), SDL_mixer sound, stb for
# images, PNG output and fonts. Only the desktop executable, its window test and the render
# benchmark link it; headless runs never do.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

bw_platform_library(bw_window window LINK bw_engine PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY
                    PkgConfig::STB)
target_compile_definitions(bw_window PRIVATE BW_FONT_DIR="/usr/share/fonts/truetype/dejavu")
