/*
 * Turns device events into held state and one-frame edges. Presses and releases set an edge only
 * when the held state changes, so a repeated event counts once, and both edges can stand in the
 * same frame. Actions resolve through the bindings to a key and then read the same key arrays.
 * end_frame() has to run after the frame's readers, or edges, deltas and ended touches would carry
 * over.
 */
#include "platform/input/input.hpp"

#include <algorithm>

namespace bw {
namespace {

float find_or_zero(const std::map<std::string, float, std::less<>>& m, std::string_view name) {
  auto it = m.find(name);
  return it == m.end() ? 0.0f : it->second;
}

bool valid_button(int b) { return b >= 0 && b < 3; }

}  // namespace

Input::Input() {
  define_action("move_forward", Key::w);
  define_action("move_back", Key::s);
  define_action("move_left", Key::a);
  define_action("move_right", Key::d);
  define_action("turn_left", Key::q);
  define_action("turn_right", Key::e);
}

// Redefining an action changes only its default; the key in use stays until reset_bindings().
void Input::define_action(std::string_view action, Key default_key) {
  for (Binding& b : bindings_)
    if (b.action == action) {
      b.default_key = default_key;
      return;
    }
  bindings_.push_back({std::string(action), default_key, default_key});
}

std::optional<Key> Input::binding(std::string_view action) const {
  for (const Binding& b : bindings_)
    if (b.action == action) return b.key;
  return std::nullopt;
}

// With move_forward on w and move_back on s, binding move_forward to s puts move_back on w and
// returns "move_back". An unknown action, or the key it already has, changes nothing.
std::optional<std::string> Input::bind(std::string_view action, Key k) {
  Binding* target = nullptr;
  for (Binding& b : bindings_)
    if (b.action == action) target = &b;
  if (target == nullptr || target->key == k) return std::nullopt;
  std::optional<std::string> swapped;
  for (Binding& b : bindings_)
    if (&b != target && b.key == k) {
      b.key = target->key;
      swapped = b.action;
    }
  // Written after the loop, which still hands out the old key.
  target->key = k;
  return swapped;
}

void Input::reset_bindings() {
  for (Binding& b : bindings_) b.key = b.default_key;
}

bool Input::action(std::string_view a) const {
  const auto k = binding(a);
  return k && key(*k);
}

bool Input::action_down(std::string_view a) const {
  const auto k = binding(a);
  return k && key_down(*k);
}

// The sum is not clamped: a held 0.5 plus a delta of 0.25 reads 0.75.
float Input::get_axis(std::string_view name) const { return find_or_zero(axes_, name) + find_or_zero(deltas_, name); }

void Input::set_axis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end())
    axes_.emplace(std::string(name), value);
  else
    it->second = value;
}

void Input::add_axis_delta(std::string_view name, float delta) {
  auto it = deltas_.find(name);
  if (it == deltas_.end())
    deltas_.emplace(std::string(name), delta);
  else
    it->second += delta;
}

void Input::press_key(Key k) {
  if (k >= Key::count) return;
  if (!held_[index(k)]) down_[index(k)] = true;
  held_[index(k)] = true;
}

void Input::release_key(Key k) {
  if (k >= Key::count) return;
  if (held_[index(k)]) up_[index(k)] = true;
  held_[index(k)] = false;
}

// On a key already held this gives no new key_down(), only key_up(), and ends the hold.
void Input::tap_key(Key k) {
  press_key(k);
  release_key(k);
}

void Input::repeat_key(Key k) {
  if (k < Key::count && held_[index(k)]) down_[index(k)] = true;
}

// The key still counts as held, so key() stays true.
void Input::consume_key(Key k) {
  if (k < Key::count) down_[index(k)] = false;
}

bool Input::mouse_button(int b) const { return valid_button(b) && mouse_held_[b]; }
bool Input::mouse_button_down(int b) const { return valid_button(b) && mouse_down_[b]; }
bool Input::mouse_button_up(int b) const { return valid_button(b) && mouse_up_[b]; }

void Input::press_mouse_button(int b) {
  if (!valid_button(b)) return;
  if (!mouse_held_[b]) mouse_down_[b] = true;
  mouse_held_[b] = true;
}

void Input::release_mouse_button(int b) {
  if (!valid_button(b)) return;
  if (mouse_held_[b]) mouse_up_[b] = true;
  mouse_held_[b] = false;
}

void Input::touch_begin(int id, Vec2 position) {
  // Ends an earlier touch with this id, so touch() finds the new one; the old entry stays listed
  // until end_frame().
  touch_end(id);
  touches_.push_back({id, position, {0, 0}, TouchPhase::began});
}

void Input::touch_move(int id, Vec2 position) {
  for (auto& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) {
      // Several moves in one frame add up: x from 10 to 13 to 18 gives a delta of 8.
      t.delta += position - t.position;
      t.position = position;
      // A touch that began this frame keeps that phase, so readers don't miss its start.
      if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
    }
}

void Input::touch_end(int id) {
  for (auto& t : touches_)
    if (t.id == id) t.phase = TouchPhase::ended;
}

const Touch* Input::touch(int id) const {
  for (const auto& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) return &t;
  return nullptr;
}

void Input::set_window_focused(bool focused) {
  // Stays set even if focus returns within the frame.
  if (window_focused_ && !focused) focus_lost_ = true;
  window_focused_ = focused;
}

void Input::end_frame(World&) {
  focus_lost_ = false;
  down_.fill(false);
  up_.fill(false);
  mouse_down_.fill(false);
  mouse_up_.fill(false);
  deltas_.clear();
  // Ended touches go first; the loop below would turn them stationary and they would linger.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::ended; }),
                 touches_.end());
  for (auto& t : touches_) {
    t.delta = {0, 0};
    t.phase = TouchPhase::stationary;
  }
}

}  // namespace bw
