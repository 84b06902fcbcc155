// Harness entry points that go through the engine models (buttons, texts, input axes).
#include "platform/harness/harness.hpp"

namespace bw {

bool Harness::press(const std::string&) { return false; }
std::string Harness::text(const std::string&) const { return {}; }
void Harness::set_axis(const std::string&, float) {}
void Harness::key_back() {}

}  // namespace bw
