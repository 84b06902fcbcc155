#pragma once
#include <memory>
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
  // Code that listens, after the bound handlers: f() with no argument.
  template <typename F>
  void add_listener(F f) {
    listeners_.push_back(std::make_shared<ListenerOf<F>>(std::move(f)));
  }
  void invoke(const HandlerArg& dynamic = {}) const;
  void clear() {
    bindings_.clear();
    listeners_.clear();
  }
  bool empty() const { return bindings_.empty() && listeners_.empty(); }
  const std::vector<Binding>& bindings() const { return bindings_; }
  std::vector<Binding>& bindings() { return bindings_; }

 private:
  struct Listener {
    virtual ~Listener() = default;
    virtual void call() = 0;
  };
  template <typename F>
  struct ListenerOf final : Listener {
    explicit ListenerOf(F fn) : f(std::move(fn)) {}
    void call() override { f(); }
    F f;
  };

  std::vector<Binding> bindings_;
  std::vector<std::shared_ptr<Listener>> listeners_;  // shared, so invoke() copies the list cheaply
};

// Scene form: [{"target": "#gsh", "component": "Gameplay_Script_Handler", "handler": "pause", "arg": 1}]
// "component" may be left out when only one behaviour on the target has the handler.
template <>
struct FieldTraits<Callbacks> {
  static constexpr bool has_refs = true;
  static std::string type_name() { return "a list of handler bindings {\"target\", \"component\", \"handler\", \"arg\"}"; }
  static void read(const Json& j, Callbacks& out, LoadContext& ctx, const std::string& p);
  static void remap(Callbacks& c, const RemapTable& t);
  static void write(Json& out, const Callbacks& c);
};

}  // namespace bw
