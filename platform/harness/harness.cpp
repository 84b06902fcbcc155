/*
 * Drives an engine without a window, frame by frame, for scripts and tests. Harness builds the
 * Engine from its options and advances it by a count of frames, by seconds or until a condition
 * holds. run_script() parses a text, passes each command to run_command() and stops at the first
 * failure. A command reports failure as a message, and an empty string means it succeeded.
 */
#include "platform/harness/harness.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>

#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key.hpp"
#include "platform/scene/registry.hpp"

namespace bw {

Harness::Harness(std::vector<std::shared_ptr<EngineModule>> modules) : Harness(Options{}, std::move(modules)) {}

Harness::Harness(Options options, std::vector<std::shared_ptr<EngineModule>> modules)
    : options_(std::move(options)), jitter_random_(options_.seed) {
  // With at most 0.9 the shortest frame is a tenth of the nominal one, so time always moves
  // forward.
  options_.frame_jitter = std::clamp(options_.frame_jitter, 0.0, 0.9);
  EngineOptions eo;
  eo.data_root = options_.data_root.empty() ? find_data_root() : options_.data_root;
  eo.data_dir = options_.data_dir;
  eo.seed = options_.seed;
  eo.ads = options_.ads;
  eo.open_urls = false;
  engine_ = std::make_unique<Engine>(std::move(eo), std::move(modules));
}

// With a frame time of 0.02 and jitter of 0.2, frames last between 0.016 and 0.024 s. The
// generator is seeded from the options, so the same seed repeats the same frame times.
double Harness::next_frame_time() {
  if (options_.frame_jitter <= 0) return options_.frame_time;
  std::uniform_real_distribution<double> spread(1.0 - options_.frame_jitter, 1.0 + options_.frame_jitter);
  return options_.frame_time * spread(jitter_random_);
}

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->frame(next_frame_time());
}

void Harness::run(double seconds) {
  // Written as a negation so that NaN returns here too.
  if (!(seconds > 0)) return;
  if (options_.frame_jitter > 0) {
    // Jittered frames differ in length, so the world's own unscaled clock decides the end. The
    // small margin keeps rounding from adding a frame.
    const double end = world().time().unscaled_time + seconds - 1e-9;
    while (world().time().unscaled_time < end) step();
    return;
  }
  // Rounds up to whole frames: 0.05 s at 0.02 s a frame is 2.5, so 3 run. Taking off 1e-9 first
  // keeps a quotient such as 3.0000000001 at 3.
  const double frames = std::ceil(seconds / options_.frame_time - 1e-9);
  // Converting a double beyond the int range is undefined, so a huge count is capped first.
  step(frames >= double(INT32_MAX) ? INT32_MAX : static_cast<int>(frames));
}

// Tests the condition before each frame and once more after the last. A condition that already
// holds runs no frame, and a limit of 0 still gets one test.
bool Harness::run_until(const std::function<bool()>& done, double max_seconds) {
  if (options_.frame_jitter > 0) {
    const double end = world().time().unscaled_time + max_seconds - 1e-9;
    while (world().time().unscaled_time < end) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // Counts nominal frame time, not the world's clock: a limit of 0.05 s at 0.02 s a frame allows 3
  // frames.
  for (double t = 0; t < max_seconds; t += options_.frame_time) {
    if (done()) return true;
    step();
  }
  return done();
}

// A path with no object counts as not active.
bool Harness::active(const std::string& path) const {
  const Object* o = find(path);
  return o != nullptr && o->active_in_hierarchy();
}

// Sends a contact straight to the receiver without the physics having to produce one; the Contact
// names the other object and leaves its remaining two members null. False means that one of the
// paths was not found, not that nobody reacted. No frame is run.
bool Harness::trigger(ContactPhase phase, const std::string& receiver, const std::string& other) {
  Object* r = find(receiver);
  Object* o = find(other);
  if (r == nullptr || o == nullptr) return false;
  world().dispatch_contact(phase, *r, Contact{o, nullptr, nullptr});
  return true;
}

namespace {

// Finds a preference's type by asking for it as string, integer and float in turn, each with an
// unlikely default that means "not there". A value equal to its default is therefore taken as
// missing. Floats print in the stream's short form: 1.0 gives "1", 0.5 gives "0.5".
std::string pref_as_text(const Preferences& p, const std::string& key) {
  std::string got = p.get_string(key, "\x01");
  if (got != "\x01") return got;
  const int i = p.get_int(key, INT32_MIN);
  if (i != INT32_MIN) return std::to_string(i);
  const float f = p.get_float(key, -1e30f);
  if (f == -1e30f) return "(absent)";
  std::ostringstream fs;
  fs << f;
  return fs.str();
}

}  // namespace

// Tells run_script() after which commands its check is worth calling. A new command counts as
// running frames unless it is listed here.
bool runs_frames(ScriptOp op) {
  switch (op) {
    case ScriptOp::axis:
    case ScriptOp::expect_active:
    case ScriptOp::expect_pref:
    case ScriptOp::expect_event:
    case ScriptOp::expect_text:
      return false;
    default:
      return true;
  }
}

// A script that does not parse fails before its first command runs. For each command the order is
// the command, then the check if frames may have run, then the after callback, which is skipped
// once something has failed.
ScriptResult run_script(Harness& h, const std::string& text, const std::function<void(const ScriptCommand&)>& after,
                        const ScriptCheck& check) {
  const ParsedScript parsed = parse_script(text);
  if (parsed.error) return ScriptResult{false, parsed.error->line, parsed.error->message};
  for (const ScriptCommand& c : parsed.commands) {
    std::string failure = run_command(h, c);
    if (failure.empty() && check && runs_frames(c.op)) failure = check(c);
    if (!failure.empty()) return ScriptResult{false, c.line, "line " + std::to_string(c.line) + ": " + c.source + ": " + failure};
    if (after) after(c);
  }
  return {};
}

// Required arguments are read by position and optional ones are tested with has(). Most commands
// that change something also step a frame, so the next command sees the result.
std::string run_command(Harness& h, const ScriptCommand& c) {
  const auto& a = c.args;
  switch (c.op) {
    case ScriptOp::press:
    case ScriptOp::force_press: {
      const PressResult r = c.op == ScriptOp::press ? h.press(a[0].text) : h.force_press(a[0].text);
      if (!r) return r.message;
      h.step();
      return {};
    }
    case ScriptOp::wait:
      h.run(a[0].number);
      return {};
    case ScriptOp::wait_for: {
      const double limit = c.has(1) ? a[1].number : 10.0;
      const std::string& path = a[0].text;
      // An object that cannot be pressed only has to be active; a pressable one must also accept a
      // press at that moment.
      auto ready = [&] { return h.active(path) && (!h.pressable(path) || h.can_press(path)); };
      if (h.run_until(ready, limit)) return {};
      // Tells the two failures apart: the object never appeared, or it is there but cannot be
      // pressed, with the reason from can_press().
      if (!h.active(path)) return path + " is not shown after " + format_seconds(limit);
      return h.can_press(path).message + " after " + format_seconds(limit);
    }
    case ScriptOp::activate: {
      Object* o = h.find(a[0].text);
      if (o == nullptr) return "no object at " + a[0].text;
      // Without a second argument the object is switched on; 0 switches it off.
      o->set_active(!c.has(1) || a[1].number != 0);
      h.step();
      return {};
    }
    case ScriptOp::call: {
      // What a bound button or animation event would call, for scenes whose data does not yet.
      Object* o = h.find(a[0].text);
      if (o == nullptr) return "no object at " + a[0].text;
      const std::string arg = c.has(2) ? a[2].text : std::string();
      // The first behaviour whose type has the handler takes the call. Later ones are not tried,
      // even when the argument does not fit.
      for (const auto& b : o->behaviours()) {
        const HandlerInfo* hi = b->type() != nullptr ? b->type()->handler(a[1].text) : nullptr;
        if (hi == nullptr) continue;
        HandlerArg value;
        // The whole text must be a number: "12x" stops at the x and is refused, and so is an empty
        // argument.
        const auto whole = [&](auto& out) {
          const auto r = std::from_chars(arg.data(), arg.data() + arg.size(), out);
          return r.ec == std::errc() && r.ptr == arg.data() + arg.size();
        };
        bool ok = true;
        switch (hi->arg) {
          case ArgKind::boolean:
            ok = arg == "true" || arg == "false";
            value = arg == "true";
            break;
          case ArgKind::integer: {
            int i = 0;
            ok = whole(i);
            value = i;
            break;
          }
          case ArgKind::number: {
            float f = 0;
            // from_chars also reads "inf" and "nan", which are refused here.
            ok = whole(f) && std::isfinite(f);
            value = f;
            break;
          }
          case ArgKind::string:
            value = arg;
            break;
          case ArgKind::object: {
            Object* target = h.find(arg);
            ok = target != nullptr;
            value = Ref<Object>(target);
            break;
          }
          case ArgKind::none:
            ok = !c.has(2);
            break;
        }
        if (!ok) return a[1].text + " takes " + arg_kind_name(hi->arg) + ", not \"" + arg + "\"";
        hi->call(*b, value);
        h.step();
        return {};
      }
      return "no handler " + a[1].text + " on " + a[0].text;
    }
    case ScriptOp::close_ad:
      // The player's tap on the close button of the advertisement on screen.
      if (!h.ads().showing()) return "no advertisement is showing";
      h.ads().close();
      h.step();
      return {};
    case ScriptOp::axis:
      // Runs no frame, so several axes can be set before the next command that steps.
      h.set_axis(a[0].text, static_cast<float>(a[1].number));
      return {};
    case ScriptOp::key:
      h.key(*key_from_name(a[0].text));
      h.step();
      return {};
    case ScriptOp::scene:
      if (!h.load_scene(static_cast<int>(a[0].number))) return "scene " + a[0].text + " did not load";
      return {};
    case ScriptOp::expect_active: {
      const std::string& path = a[0].text;
      const bool expect = !c.has(1) || a[1].number != 0;
      // Only an expected active object must exist; when inactive is expected, a missing object
      // passes.
      if (h.find(path) == nullptr && expect) return "no object at " + path;
      if (h.active(path) != expect) return path + (expect ? " is not active" : " is active");
      return {};
    }
    case ScriptOp::expect_pref: {
      const std::string got = pref_as_text(h.prefs(), a[0].text);
      // Compared as text, so an expected "1" matches the string "1", the integer 1 and the float
      // 1.0 alike.
      if (got != a[1].text) return a[0].text + " is " + got;
      return {};
    }
    case ScriptOp::expect_event: {
      const auto events = h.design_events();
      if (std::find(events.begin(), events.end(), a[0].text) == events.end()) return "no design event " + a[0].text;
      return {};
    }
    case ScriptOp::expect_text: {
      if (h.find(a[0].text) == nullptr) return "no object at " + a[0].text;
      const std::string got = h.text(a[0].text);
      if (got != a[1].text) return a[0].text + " shows \"" + got + "\"";
      return {};
    }
    case ScriptOp::walk_to:
    case ScriptOp::drive_to: {
      const double limit = c.has(1) ? a[1].number : 60.0;
      const MoveResult r = c.op == ScriptOp::walk_to ? h.walk_to(a[0].text, limit) : h.drive_to(a[0].text, limit);
      return r.ok ? std::string() : r.message;
    }
    case ScriptOp::walk_toward: {
      // A player heading somewhere who may stop short: a wall, a cutscene taking the controls.
      const std::int64_t before = h.world().time().frame;
      h.walk_to(a[0].text, c.has(1) ? a[1].number : 10.0);
      // The result of the walk is ignored, but if it ended without a frame one is run here, so
      // this command always advances the world.
      if (h.world().time().frame == before) h.step();
      return {};
    }
  }
  return "unknown command";
}

// Uses the stream's short form: 10.0 gives "10 s" and 2.5 gives "2.5 s".
std::string format_seconds(double s) {
  std::ostringstream o;
  o << s << " s";
  return o.str();
}

}  // namespace bw
