#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/registry.hpp"

namespace bw {

// Handlers bound in scene data (button presses, slider changes, animation events), run in
// order. A binding without its own argument receives the caller's value (a slider's value).
class Callbacks {
 public:
  struct Binding {
    Ref<Behaviour> target;
    const HandlerInfo* handler = nullptr;
    HandlerArg arg;
    bool has_arg = false;
  };

  void bind(Behaviour* target, std::string_view handler, HandlerArg arg = {});
  void add_listener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void invoke(const HandlerArg& dynamic = {}) const;
  void clear() {
    bindings_.clear();
    listeners_.clear();
  }
  bool empty() const { return bindings_.empty() && listeners_.empty(); }
  const std::vector<Binding>& bindings() const { return bindings_; }
  std::vector<Binding>& bindings() { return bindings_; }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::function<void()>> listeners_;
};

// Scene form: [{"target": "#gsh", "component": "Gameplay_Script_Handler", "handler": "pause", "arg": 1}]
// "component" may be left out when only one behaviour on the target has the handler.
template <>
struct FieldTraits<Callbacks> {
  static constexpr bool has_refs = true;
  static std::string type_name() { return "a list of handler bindings {\"target\", \"component\", \"handler\", \"arg\"}"; }
  static void read(const Json& j, Callbacks& out, LoadContext& ctx, const std::string& p);
  static void remap(Callbacks& c, const RemapTable& t);
  static Json write(const Callbacks& c);
};

}  // namespace bw
