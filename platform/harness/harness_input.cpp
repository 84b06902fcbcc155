// Harness entry points that go through the engine models (buttons, texts, input axes).
#include "platform/harness/harness.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace bw {

bool Harness::press(const std::string& path) {
  Object* o = find(path);
  if (o == nullptr) return false;
  // The same call a click on the button ends in.
  if (auto* s = o->get<Selectable>()) return s->click();
  return false;
}

std::string Harness::text(const std::string& path) const {
  const Object* o = find(path);
  if (o == nullptr) return {};
  if (const auto* t = o->get<Text>()) return t->text;
  if (const auto* t = o->get_in_children<Text>(true)) return t->text;
  return {};
}

void Harness::set_axis(const std::string& name, float value) {
  if (auto* in = world().facility<Input>()) in->set_axis(name, value);
}

void Harness::key_back() {
  if (auto* in = world().facility<Input>()) in->tap_key(Key::back);
}

}  // namespace bw
