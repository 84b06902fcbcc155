// The window carries the game's icon, as a window manager reads it.
#include <gtest/gtest.h>

#include "tests/window/window_fixture.hpp"

// After the test headers: X11's macros (None, Bool, Success) would break them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace bw {
namespace {

TEST(WindowIcon, TheWindowCarriesTheGamesIconForTheWindowManager) {
  std::string why;
  auto module = bw::testing::open_test_window(320, 240, why);
  if (!module) GTEST_SKIP() << why;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(module->window().sdl(), &info) || info.subsystem != SDL_SYSWM_X11) GTEST_SKIP() << "not an X11 window";
  Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(display, info.info.x11.window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data),
            Success);
  ASSERT_NE(data, nullptr) << "no icon on the window";
  // Width, height, then ARGB pixels, each in a long.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  ASSERT_GE(count, 2u);
  const unsigned long w = values[0], h = values[1];
  EXPECT_EQ(w, 64u);
  EXPECT_EQ(h, 64u);
  ASSERT_EQ(count, 2 + w * h);
  // The middle is the house's wall, opaque; a corner outside the rounded tile is clear.
  const unsigned long middle = values[2 + (h / 2) * w + w / 2], corner = values[2];
  EXPECT_EQ(middle >> 24 & 0xff, 0xffu);
  EXPECT_EQ(corner >> 24 & 0xff, 0u);
  XFree(data);
}

}  // namespace
}  // namespace bw
