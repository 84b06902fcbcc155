# Physics (Bullet), navigation (Recast/Detour), movers and tweens: one library, headless by nature.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_path(TWEENY_INCLUDE tweeny/easing.h REQUIRED)

bw_platform_library(bw_physics physics nav movers tween LINK bw_core bw_models PkgConfig::BULLET
                    ${RECAST_LIB} ${DETOUR_LIB} ${DETOUR_CROWD_LIB})
# The libraries' own headers are not ours to keep warning-free.
target_include_directories(bw_physics SYSTEM PRIVATE ${RECAST_INCLUDE} ${TWEENY_INCLUDE})
