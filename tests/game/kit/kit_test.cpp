// The game kit: a missing target is one warning naming the caller's object and the call, and
// switching objects that a scene left out does nothing.
#include "game/kit/kit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/world.hpp"

namespace brightwood::test {
namespace {

struct Caller : bw::Behaviour {};

// The sink writes into the local `out`, so it is set back to nullptr before the function returns;
// a later log call would otherwise reach a dead vector. Other log levels are dropped and cannot
// upset a count.
std::vector<std::string> warnings_of(const std::function<void()>& f) {
  std::vector<std::string> out;
  bw::set_log_sink([&](bw::LogLevel level, std::string_view text) {
    if (level == bw::LogLevel::warning) out.emplace_back(text);
  });
  f();
  bw::set_log_sink(nullptr);
  return out;
}

TEST(GameKit, MissingTargetsAreOneWarningInOneWording) {
  bw::World w;
  bw::Object* parent = w.create("Level");
  Caller* caller = w.create("Door", parent)->add<Caller>();
  Gameplay_Script_Handler::gsh = nullptr;
  const bw::Ref<Caller> none;
  struct Case {
    const char* what;
    std::function<bool()> call;
    std::string warning;
  };
  const Case cases[] = {
      {"the controller", [&] { return controller(*caller, "ShowTask") != nullptr; },
       "/Level/Door: nothing answers Gameplay_Script_Handler.gsh.ShowTask"},
      {"another singleton", [&] { return kit::find(*caller, none, "Caller.instance.Open") != nullptr; },
       "/Level/Door: nothing answers Caller.instance.Open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts true, so that EXPECT_FALSE passes only if the call ran and returned nothing.
    bool found = true;
    // Comparing whole vectors checks number and wording together: no warning, a second one or a
    // changed word all fail.
    EXPECT_EQ(warnings_of([&] { found = c.call(); }), std::vector<std::string>{c.warning});
    EXPECT_FALSE(found);
  }
  // The opposite case: a live reference comes back as the object itself, without any warning.
  const bw::Ref<Caller> live(caller);
  EXPECT_TRUE(warnings_of([&] { EXPECT_EQ(kit::find(*caller, live, "Caller.instance.Open"), caller); }).empty());
}

TEST(GameKit, SwitchingSkipsWhatIsNotThere) {
  bw::World w;
  bw::Object* a = w.create("A");
  bw::Object* b = w.create("B");
  bw::Object* child = w.create("Child", b);
  // The null sits between the two objects, so B going off shows that the list is followed past it.
  kit::set_all_active({a, nullptr, b}, false);
  EXPECT_FALSE(a->active_self());
  EXPECT_FALSE(b->active_self());
  // B has one child, at index 0, so index 1 is just past the end.
  kit::set_child_active(b, 1, false);  // no second child
  kit::set_child_active(nullptr, 0, false);
  EXPECT_TRUE(child->active_self());
  kit::set_child_active(b, 0, false);
  EXPECT_FALSE(child->active_self());
}

}  // namespace
}  // namespace brightwood::test
