#include "platform/harness/harness.hpp"

#include <sstream>

#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"

namespace bw {

Harness::Harness(std::vector<std::shared_ptr<EngineModule>> modules) : Harness(Options{}, std::move(modules)) {}

Harness::Harness(Options options, std::vector<std::shared_ptr<EngineModule>> modules) : options_(std::move(options)) {
  EngineOptions eo;
  eo.data_root = options_.data_root.empty() ? find_data_root() : options_.data_root;
  eo.data_dir = options_.data_dir;
  eo.seed = options_.seed;
  eo.ads = options_.ads;
  eo.open_urls = false;
  engine_ = std::make_unique<Engine>(std::move(eo), std::move(modules));
}

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->frame(options_.frame_time);
}

void Harness::run(double seconds) {
  const auto frames = static_cast<int>(std::ceil(seconds / options_.frame_time - 1e-9));
  step(frames);
}

bool Harness::run_until(const std::function<bool()>& done, double max_seconds) {
  for (double t = 0; t < max_seconds; t += options_.frame_time) {
    if (done()) return true;
    step();
  }
  return done();
}

bool Harness::active(const std::string& path) const {
  const Object* o = find(path);
  return o != nullptr && o->active_in_hierarchy();
}

bool Harness::trigger(ContactPhase phase, const std::string& receiver, const std::string& other) {
  Object* r = find(receiver);
  Object* o = find(other);
  if (r == nullptr || o == nullptr) return false;
  world().dispatch_contact(phase, *r, Contact{o, nullptr, nullptr});
  return true;
}

namespace {

std::string rest_of(std::istringstream& in) {
  std::string s;
  std::getline(in, s);
  const auto b = s.find_first_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(b);
}

}  // namespace

ScriptResult run_script(Harness& h, const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  auto fail = [&](std::string msg) { return ScriptResult{false, n, "line " + std::to_string(n) + ": " + line + ": " + msg}; };
  while (std::getline(lines, line)) {
    ++n;
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    if (cmd.empty() || cmd[0] == '#') continue;
    if (cmd == "press") {
      const std::string path = rest_of(in);
      if (!h.press(path)) return fail("no pressable button at " + path);
      h.step();
    } else if (cmd == "wait") {
      double s = -1;
      in >> s;
      if (s < 0) return fail("wait takes a number of seconds");
      h.run(s);
    } else if (cmd == "axis") {
      std::string name;
      float v = 0;
      if (!(in >> name >> v)) return fail("axis takes a name and a value");
      h.set_axis(name, v);
    } else if (cmd == "key") {
      std::string k;
      in >> k;
      if (k != "back") return fail("only the back key is known");
      h.key_back();
      h.step();
    } else if (cmd == "scene") {
      int index = -1;
      in >> index;
      if (!h.load_scene(index)) return fail("scene " + std::to_string(index) + " did not load");
    } else if (cmd == "expect-active") {
      std::string path, want = "true";
      in >> path;
      in >> want;
      const bool expect = want != "false";
      if (h.active(path) != expect) return fail(path + (expect ? " is not active" : " is active"));
    } else if (cmd == "expect-pref") {
      std::string key, value;
      if (!(in >> key >> value)) return fail("expect-pref takes a key and a value");
      const Preferences& p = h.prefs();
      std::string got = p.get_string(key, "\x01");
      if (got == "\x01") {
        const int i = p.get_int(key, INT32_MIN);
        if (i != INT32_MIN)
          got = std::to_string(i);
        else {
          const float f = p.get_float(key, -1e30f);
          std::ostringstream fs;
          fs << f;
          got = f == -1e30f ? "(absent)" : fs.str();
        }
      }
      if (got != value) return fail(key + " is " + got);
    } else if (cmd == "expect-event") {
      const std::string id = rest_of(in);
      const auto events = h.design_events();
      if (std::find(events.begin(), events.end(), id) == events.end()) return fail("no design event " + id);
    } else if (cmd == "expect-text") {
      std::string path;
      in >> path;
      const std::string want = rest_of(in);
      if (h.text(path) != want) return fail(path + " shows \"" + h.text(path) + "\"");
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
  }
  return {};
}

}  // namespace bw
