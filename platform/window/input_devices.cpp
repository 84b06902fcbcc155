/*
 * Turns SDL events and the state of held keys and sticks into the game's own input. poll() first
 * drains the event queue through handle(), which passes keys to Input and presses to the ad
 * overlay, then to the UI, and then steers movement once from what is held. A pointer that lands
 * on no UI target becomes a look drag, kept in looking_ until it comes up. Movement goes through
 * an on-screen Joystick where one is free, and straight to the axes otherwise. World facilities
 * are looked up at each use and may be missing, hence the many null checks.
 */
#include "platform/window/input_devices.hpp"

#include <SDL.h>

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/window/ad_overlay.hpp"
#include "platform/window/window.hpp"

namespace bw {
namespace {

// The ranges rely on letters and digits being consecutive in both enums: SDL_SCANCODE_C is A + 2,
// so it gives Key::a + 2. SDL puts 0 after 9, so zero cannot join the range and is matched by
// itself below. Keys without a match give nullopt and are not passed to Input.
std::optional<Key> key_for(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::a) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::num1) + (s - SDL_SCANCODE_1));
  // The number pad types the same digits.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::num1) + (s - SDL_SCANCODE_KP_1));
  switch (s) {
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_KP_0:
      return Key::num0;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::back;
    case SDL_SCANCODE_SPACE:
      return Key::space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::enter;
    case SDL_SCANCODE_TAB:
      return Key::tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::backspace;
    case SDL_SCANCODE_LEFT:
      return Key::left;
    case SDL_SCANCODE_RIGHT:
      return Key::right;
    case SDL_SCANCODE_UP:
      return Key::up;
    case SDL_SCANCODE_DOWN:
      return Key::down;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return Key::shift;
    default:
      return std::nullopt;
  }
}

// Buttons become keyboard keys, so menus and game code need no separate path for a controller.
std::optional<Key> key_for(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::back;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::space;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::enter;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::right;
    default:
      return std::nullopt;
  }
}

}  // namespace

InputDevices::InputDevices(Window& window) : window_(window) {
  // Touches arrive as touches only; SDL's pretend mouse would press every button twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A failure here is only logged: keyboard, mouse and touch work without the controller
  // subsystem.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log_warning("no game controllers: ", SDL_GetError());
  SDL_StartTextInput();
}

InputDevices::~InputDevices() {
  // The controller has to be closed before its subsystem is shut down.
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vec2 InputDevices::keyboard_direction(const Input* in) const {
  // The arrows always move; the letters are the player's (WASD unless changed).
  auto down = [&](const char* action, SDL_Scancode arrow) {
    return held_keys_.count(arrow) > 0 || (in != nullptr && in->action(action));
  };
  Vec2 d(0);
  if (down("move_left", SDL_SCANCODE_LEFT)) d.x -= 1;
  if (down("move_right", SDL_SCANCODE_RIGHT)) d.x += 1;
  if (down("move_forward", SDL_SCANCODE_UP)) d.y += 1;
  if (down("move_back", SDL_SCANCODE_DOWN)) d.y -= 1;
  // Diagonals are cut to length 1, so they are no faster than straight movement: (1, 1) becomes
  // about (0.71, 0.71). Opposite keys have already cancelled to 0.
  const float l = glm::length(d);
  return l > 1 ? d / l : d;
}

Vec2 InputDevices::controller_stick(int x_axis, int y_axis) const {
  if (controller_ == nullptr) return Vec2(0);
  auto read = [&](int a) {
    // SDL's range is -32768 to 32767, so the far negative end comes out just below -1 and needs
    // the clamp. The dead zone works on each axis alone: a raw 5000 is 0.15 and reads as 0, while
    // 6000 is 0.18 and passes.
    const float v = static_cast<float>(SDL_GameControllerGetAxis(controller_, static_cast<SDL_GameControllerAxis>(a))) / 32767.0f;
    return std::abs(v) < 0.18f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // the stick's rest is never exactly 0
  };
  // SDL counts y downwards; negated, pushing up is positive, as in keyboard_direction().
  return {read(x_axis), -read(y_axis)};
}

void InputDevices::pointer_down(World& w, AdOverlay& overlay, int id, Vec2 p) {
  // The overlay is asked first, so a press during the video reaches neither the interface nor the
  // look drag.
  if (overlay.press(w.facility<SimulatedAdService>(), p, window_.width(), window_.height())) return;
  UiSystem* ui = w.facility<UiSystem>();
  if (ui == nullptr) return;
  ui->pointer_down(id, p);
  // This can be asked only after the UI has handled the press: no target held means the pointer is
  // free to turn the view.
  if (ui->pressed_target(id) == nullptr) looking_[id] = p;
}

void InputDevices::pointer_move(World& w, int id, Vec2 p) {
  if (UiSystem* ui = w.facility<UiSystem>()) ui->pointer_move(id, p);
  auto it = looking_.find(id);
  if (it == looking_.end()) return;
  if (Input* in = w.facility<Input>()) {
    in->add_axis_delta("Mouse X", (p.x - it->second.x) * look_per_pixel);
    in->add_axis_delta("Mouse Y", -(p.y - it->second.y) * look_per_pixel);
  }
  // Updated even without an Input, so the next move measures from here and does not jump.
  it->second = p;
}

void InputDevices::pointer_up(World& w, int id, Vec2 p) {
  // Erasing an id that was never looking does nothing, so presses that went to a control or the
  // overlay need no special case.
  looking_.erase(id);
  if (UiSystem* ui = w.facility<UiSystem>()) ui->pointer_up(id, p);
}

void InputDevices::handle(World& w, AdOverlay& overlay, const SDL_Event& e) {
  Input* in = w.facility<Input>();
  UiSystem* ui = w.facility<UiSystem>();
  // Mouse coordinates are in window points; the picture is in drawable pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.sdl(), &ww, &wh);
  // On a high-density display a window 800 points wide may have 1600 pixels, which makes the
  // factor 2. The max() keeps a zero-sized window from dividing by zero.
  const Vec2 to_pixels(static_cast<float>(window_.width()) / static_cast<float>(std::max(ww, 1)),
                       static_cast<float>(window_.height()) / static_cast<float>(std::max(wh, 1)));
  if (e.type == SDL_WINDOWEVENT) ++window_events_;  // shown, exposed, resized: draw again
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      // Stick motion and the wheel are noted only here; stick positions are read later in
      // move_stick().
      last_input_ = std::chrono::steady_clock::now();
      break;
    default:
      break;
  }
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN: {
      // Recorded before the early exits below, so held_keys_ matches the keyboard even when a key
      // is used up here. keyboard_direction() reads the arrows from it.
      held_keys_.insert(e.key.keysym.scancode);
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 || (alt && e.key.keysym.scancode == SDL_SCANCODE_RETURN)) {
        // Without the repeat check, holding the key would flip the window back and forth. The
        // break below keeps Alt+Enter from also counting as Enter in the game.
        if (!e.key.repeat) {
          if (auto* rs = w.facility<RenderSettings>())
            rs->set_fullscreen(!rs->fullscreen());
          else
            window_.toggle_fullscreen();
        }
        break;
      }
      // Enter ends the entry through the focus (UiSystem::press_focused), headless alike.
      if (ui != nullptr && ui->focused() != nullptr && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) ui->backspace();
      const auto k = key_for(e.key.keysym.scancode);
      // A key that closes the video stops here, so it does not also press something in the game
      // behind it.
      if (k && close_video(w, overlay, *k)) break;
      if (k && in != nullptr) {
        if (!e.key.repeat)
          in->press_key(*k);
        else if (*k == Key::up || *k == Key::down || *k == Key::left || *k == Key::right || *k == Key::tab)
          in->repeat_key(*k);  // held arrows walk through a menu
      }
      break;
    }
    case SDL_KEYUP:
      held_keys_.erase(e.key.keysym.scancode);
      if (auto k = key_for(e.key.keysym.scancode); k && in != nullptr) in->release_key(*k);
      break;
    case SDL_TEXTINPUT:
      if (ui != nullptr && ui->focused() != nullptr) ui->type_text(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      const Vec2 p = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * to_pixels;
      // Left is 0, right is 1, and the middle and side buttons share 2. Only 0 acts as a pointer
      // for the interface.
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      if (in != nullptr) {
        in->set_mouse_position(p);
        in->press_mouse_button(b);
      }
      if (b == 0) pointer_down(w, overlay, 0, p);
      break;
    }
    case SDL_MOUSEMOTION: {
      const Vec2 p = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * to_pixels;
      if (in != nullptr) in->set_mouse_position(p);
      if (ui != nullptr) ui->hover(p);
      // Without the left button there is no drag to follow; such motion only updates the position
      // and the hover.
      if ((e.motion.state & SDL_BUTTON_LMASK) != 0) pointer_move(w, 0, p);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const Vec2 p = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * to_pixels;
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      if (in != nullptr) in->release_mouse_button(b);
      if (b == 0) pointer_up(w, 0, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window; pointer ids above 0 are touches.
      const Vec2 p(e.tfinger.x * static_cast<float>(window_.width()), e.tfinger.y * static_cast<float>(window_.height()));
      // The low 16 bits plus 1 give ids from 1 to 65536, so a finger with id 0 becomes pointer 1
      // and cannot be mistaken for the mouse.
      const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
      if (e.type == SDL_FINGERDOWN) {
        if (in != nullptr) in->touch_begin(id, p);
        pointer_down(w, overlay, id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        if (in != nullptr) in->touch_move(id, p);
        pointer_move(w, id, p);
      } else {
        if (in != nullptr) in->touch_end(id);
        pointer_up(w, id, p);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // One controller is used at a time: others are ignored while it is open. Here `which` is a
      // device index, as SDL_GameControllerOpen() expects.
      if (controller_ == nullptr) {
        controller_ = SDL_GameControllerOpen(e.cdevice.which);
        if (controller_ != nullptr) log_info("game controller: ", SDL_GameControllerName(controller_));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal `which` is an instance id, not an index, so it is compared with the open
      // controller's id; unplugging another one changes nothing.
      if (controller_ != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto k = key_for(static_cast<SDL_GameControllerButton>(e.cbutton.button)); k && in != nullptr) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN && close_video(w, overlay, *k)) break;
        // A presses in menus (Space) and jumps, on whatever key the player put the jump.
        std::optional<Key> also;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) also = in->binding("jump");
        // With the jump on Space itself, one press of A would otherwise send the same key twice.
        if (also == k) also.reset();
        if (e.type == SDL_CONTROLLERBUTTONDOWN) {
          in->press_key(*k);
          if (also) in->press_key(*also);
        } else {
          in->release_key(*k);
          if (also) in->release_key(*also);
        }
      }
      break;
    default:
      break;
  }
}

// True tells the caller that the key is used up. showing() is false for a null service, so ads can
// be used after the check.
bool InputDevices::close_video(World& w, AdOverlay& overlay, Key k) {
  auto* ads = w.facility<SimulatedAdService>();
  if (!overlay.showing(ads) || (k != Key::back && k != Key::enter && k != Key::space)) return false;
  // The video's only control is its close button: back, Enter and A all take it.
  ads->close();
  return true;
}

void InputDevices::stick_steps(World& w, Vec2 pad) {
  // Pushed well over, the left stick steps through a menu as the arrows do, repeating while held.
  std::optional<Key> k;
  // The stronger axis decides and a tie goes to vertical: (0.7, 0.3) steps right, while (0.5, 0.5)
  // gives no step.
  if (std::max(std::abs(pad.x), std::abs(pad.y)) > 0.6f) {
    if (std::abs(pad.x) > std::abs(pad.y))
      k = pad.x > 0 ? Key::right : Key::left;
    else
      k = pad.y > 0 ? Key::up : Key::down;
  }
  const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  Input* in = w.facility<Input>();
  // A change of direction steps at once, and letting go stores nullopt, so a new push steps at
  // once too. Held for a second, the stick steps at about 0, 0.45, 0.6, 0.75 and 0.9 s.
  if (k != stick_key_) {
    stick_key_ = k;
    next_stick_step_ = now + 0.45;
    if (k && in != nullptr) in->tap_key(*k);
  } else if (k && now >= next_stick_step_) {
    // Counted from now rather than from the missed time, so a slow frame gives one step and not a
    // burst.
    next_stick_step_ = now + 0.15;
    if (in != nullptr) in->tap_key(*k);
  }
}

void InputDevices::move_stick(World& w) {
  Input* input = w.facility<Input>();
  Vec2 d = keyboard_direction(input);
  const Vec2 pad = controller_stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  stick_steps(w, pad);
  // The stronger of the two wins; they are not added, so using both cannot exceed full speed.
  if (glm::length(pad) > glm::length(d)) d = pad;
  // A held direction with no driven joystick does not count as unchanged: the search runs again on
  // each poll, so a joystick that appears later is picked up.
  if (d == last_direction_ && (d == Vec2(0) || driven_)) {
    // Unchanged: the joystick (or the axes) keep what they were given.
  } else {
    Joystick* stick = driven_.get();
    if (stick == nullptr || !stick->active_and_enabled()) {
      stick = nullptr;
      // Joysticks already held are passed over, so the keys do not take one from a player's
      // pointer.
      for (Joystick* j : w.find_behaviours<Joystick>())
        if (j->active_and_enabled() && !j->held()) {
          stick = j;
          break;
        }
    }
    UiSystem* ui = w.facility<UiSystem>();
    // While pointer 0 has the joystick pressed, neither branch below runs, so the keys do not pull
    // against the drag.
    const bool finger_on_it = stick != nullptr && ui != nullptr && ui->pressed_target(0) == stick;
    if (stick != nullptr && !finger_on_it) {
      // Moving the on-screen stick itself keeps one path for the axes and "ispressing".
      const RectTransform* rt = stick->object()->get<RectTransform>();
      const Vec2 centre = rt != nullptr ? rt->canvas_rect().center() : Vec2(0);
      const float radius = rt != nullptr
                               ? 0.5f * std::min(rt->canvas_rect().size.x, rt->canvas_rect().size.y) * stick->handle_range
                               : 100.0f * stick->handle_range;
      // For a 200x160 joystick with handle_range 1 the radius is 80, so full right drags 80 units
      // from the centre. The press is made once and later changes only drag. Centring releases it
      // and clears driven_, so the next movement searches afresh.
      if (d == Vec2(0)) {
        stick->release();
        driven_ = {};
      } else {
        if (!stick->held()) stick->press_down(centre);
        stick->drag(centre + d * radius);
        driven_ = stick;
      }
    } else if (stick == nullptr) {
      if (Input* in = w.facility<Input>()) {
        in->set_axis("Horizontal", d.x);
        in->set_axis("Vertical", d.y);
      }
      // With no joystick to go through, the pressing flag is written here beside the axes.
      if (auto* prefs = w.facility<Preferences>()) prefs->set_int(Joystick::pressing_key, d == Vec2(0) ? 0 : 1);
    }
    last_direction_ = d;
  }
  // Q and E (unless changed) turn the view from the keyboard, as a drag over the look area would.
  const bool right = input != nullptr && input->action("turn_right"), left = input != nullptr && input->action("turn_left");
  // Both keys together cancel to 0.
  const float turn = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  if (turn != 0.0f)
    if (Input* in = w.facility<Input>()) in->add_axis_delta("Mouse X", turn * 0.6f);
  const Vec2 look = controller_stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  if (look != Vec2(0))
    if (Input* in = w.facility<Input>()) {
      in->add_axis_delta("Mouse X", look.x * 0.8f);
      // Not negated: controller_stick() already made up positive, which matches an upward drag in
      // pointer_move().
      in->add_axis_delta("Mouse Y", look.y * 0.8f);
    }
}

void InputDevices::poll(World& w, AdOverlay& overlay) {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) handle(w, overlay, e);
  // Runs after the queue is empty, so it sees the latest held keys, and on each poll even without
  // events, since the repeat timing and held turning depend on it.
  move_stick(w);
}

}  // namespace bw
