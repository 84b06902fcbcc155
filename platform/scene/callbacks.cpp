/*
 * Turns lists of handler bindings from scene data into target and handler pairs, and runs them.
 * Loading has two stages: read() checks the shape of the entries and sizes the list at once, then
 * defers the search for objects, behaviours and handlers until a resolver is at hand. invoke()
 * later uses the stored pairs without looking up names again. When an object tree is copied,
 * remap() moves the copy's bindings over to the copied objects.
 */
#include "platform/scene/callbacks.hpp"

#include "platform/core/log.hpp"

namespace bw {

// Finds the handler by name in the target's type and stores the result. A null target, one without
// type information or an unknown name only logs a warning and leaves the list unchanged.
void Callbacks::bind(Behaviour* target, std::string_view handler, HandlerArg arg) {
  if (target == nullptr || target->type() == nullptr) {
    log_warning("cannot bind handler '", handler, "': target is not a registered behaviour");
    return;
  }
  const HandlerInfo* h = target->type()->handler(handler);
  if (h == nullptr) {
    log_warning("cannot bind handler '", handler, "': ", target->type()->name, " has no such handler");
    return;
  }
  // An empty variant means the binding has no argument of its own and will get the caller's value.
  // A bound 0 or false still counts as an argument.
  const bool has_arg = !std::holds_alternative<std::monostate>(arg);
  bindings_.push_back(Binding{target, h, std::move(arg), has_arg});
}

void Callbacks::invoke(const HandlerArg& dynamic) const {
  // Copies: a handler may rebind or destroy what holds this list.
  const auto bindings = bindings_;
  const auto listeners = listeners_;
  // The Ref is tested right before the call, so targets that are gone and slots that never
  // resolved are skipped. When a slider passes 0.5, a binding with its own argument 1 receives 1
  // and one without receives 0.5.
  for (const auto& b : bindings)
    if (Behaviour* t = b.target.get()) b.handler->call(*t, b.has_arg ? b.arg : dynamic);
  for (const auto& f : listeners) f();
}

namespace {
// Converts a JSON argument to the kind the handler takes. False means the JSON does not fit, and
// out is then unchanged.
bool arg_from_json(const Json& j, ArgKind kind, HandlerArg& out) {
  switch (kind) {
    // A handler without a parameter refuses a written "arg" of whatever value, even null.
    case ArgKind::none:
      return false;
    case ArgKind::boolean:
      if (!j.is_boolean()) return false;
      out = j.get<bool>();
      return true;
    case ArgKind::integer: {
      long long v = 0;
      // Both 1.5 and 3000000000 fail here: the first is not an integer, the second lies above
      // INT32_MAX.
      if (!json_integer(j, INT32_MIN, INT32_MAX, v)) return false;
      out = static_cast<int>(v);
      return true;
    }
    case ArgKind::number: {
      float f = 0;
      if (!json_float(j, f)) return false;
      out = f;
      return true;
    }
    case ArgKind::string:
      if (!j.is_string()) return false;
      out = j.get<std::string>();
      return true;
    case ArgKind::object:
      return j.is_string() || j.is_null();  // resolved later
  }
  return false;
}
}  // namespace

void FieldTraits<Callbacks>::read(const Json& j, Callbacks& out, LoadContext& ctx, const std::string& p) {
  if (!j.is_array()) return ctx.error(p, "expects " + type_name() + ", got " + describe_json(j));
  out.bindings().clear();
  // Slots are made for all entries up front, so slot i belongs to JSON entry i. A rejected entry
  // keeps an empty slot, which invoke() passes over.
  out.bindings().resize(j.size());
  // Taken now and captured by value, so a reference is resolved against the object being read,
  // whatever ctx.holder is when the deferred step runs.
  Object* holder = ctx.holder;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    const std::string ep = p + "/" + std::to_string(i);
    if (!e.is_object()) {
      ctx.error(ep, "expects a binding object, got " + describe_json(e));
      continue;
    }
    // Problems are gathered in ok instead of stopping at the first, so one load can report several
    // mistakes in the same entry.
    bool ok = true;
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "handler" && it.key() != "arg") {
        ctx.error(ep + "/" + it.key(), "unknown key in a handler binding; expected target, component, handler, arg");
        ok = false;
      }
    if (!e.contains("target") || !e["target"].is_string()) {
      ctx.error(ep + "/target", "a binding needs \"target\": a reference string");
      ok = false;
    }
    if (!e.contains("handler") || !e["handler"].is_string()) {
      ctx.error(ep + "/handler", "a binding needs \"handler\": a handler name");
      ok = false;
    }
    if (e.contains("component") && !e["component"].is_string()) {
      ctx.error(ep + "/component", "expects a behaviour type name");
      ok = false;
    }
    if (!ok) continue;
    // A template's list may be read again by an instance's overrides before references resolve;
    // the earlier read's bindings are gone then (the later read resolves its own).
    Callbacks* list = &out;
    const Callbacks::Binding* base = out.bindings().data();
    // The entry and its path are copied into the step, but the list and ctx are held by address
    // and must still exist when it runs.
    ctx.defer([list, base, i, e, ep, holder, &ctx](const LoadContext::Resolver& r) {
      if (list->bindings().data() != base || i >= list->bindings().size()) return;
      Callbacks::Binding* slot = &list->bindings()[i];
      const std::string ref = e["target"].get<std::string>();
      const std::string name = e["handler"].get<std::string>();
      std::string why;
      Object* o = resolve_object_ref(r, ref, holder, why);
      if (o == nullptr) return ctx.error(ep + "/target", "unresolved reference \"" + ref + "\": " + why);
      Behaviour* target = nullptr;
      const HandlerInfo* h = nullptr;
      const std::string comp = e.value("component", "");
      // The first behaviour in the object's order that has the handler wins. With "component"
      // given, behaviours of other type names are passed over first.
      for (auto& b : o->behaviours()) {
        if (!b->type()) continue;
        if (!comp.empty() && b->type()->name != comp) continue;
        if (const HandlerInfo* found = b->type()->handler(name)) {
          target = b.get();
          h = found;
          break;
        }
      }
      // Reached both when no behaviour matches "component" and when the matching ones lack the
      // handler; the message names the component if one was given.
      if (h == nullptr) {
        std::string msg = "unknown handler \"" + name + "\" on " + o->path();
        if (!comp.empty()) msg += " (behaviour " + comp + ")";
        return ctx.error(ep + "/handler", msg);
      }
      slot->target = target;
      slot->handler = h;
      if (e.contains("arg")) {
        if (!arg_from_json(e["arg"], h->arg, slot->arg))
          return ctx.error(ep + "/arg", "handler " + target->type()->name + "." + name + " takes " + arg_kind_name(h->arg) +
                                            ", got " + describe_json(e["arg"]));
        if (h->arg == ArgKind::object && e["arg"].is_string()) {
          Object* a = resolve_object_ref(r, e["arg"].get<std::string>(), holder, why);
          if (a == nullptr) return ctx.error(ep + "/arg", "unresolved reference " + describe_json(e["arg"]) + ": " + why);
          slot->arg = Ref<Object>(a);
        }
        // Also set for a null object argument. The handler then receives an empty argument, not
        // the caller's value.
        slot->has_arg = true;
      }
    });
  }
}

// Redirects targets and object arguments found in the table. Those outside the copied tree are not
// in it and keep pointing at the original, so a copied button can still call a shared manager.
void FieldTraits<Callbacks>::remap(Callbacks& c, const RemapTable& t) {
  for (auto& b : c.bindings()) {
    if (Behaviour* cur = b.target.get()) {
      auto it = t.find(cur);
      if (it != t.end()) b.target = static_cast<Behaviour*>(it->second);
    }
    if (auto* r = std::get_if<Ref<Object>>(&b.arg))
      if (Object* cur = r->get()) {
        auto it = t.find(cur);
        if (it != t.end()) *r = static_cast<Object*>(it->second);
      }
  }
}

Json FieldTraits<Callbacks>::write(const Callbacks& c) {
  Json a = Json::array();
  for (const auto& b : c.bindings()) {
    Json e;
    // A target that is gone is written as null, since its path can no longer be asked for.
    e["target"] = b.target ? Json(b.target->object()->path()) : Json(nullptr);
    e["handler"] = b.handler ? b.handler->name : "";
    a.push_back(e);
  }
  return a;
}

}  // namespace bw
