#pragma once
// What a behaviour's describe() needs, and what the scene loader reads back. The JSON library
// and the load context stay out: fields read through the non-template functions of
// field_traits.hpp, so a behaviour's .cpp compiles without either.
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace bw {

// Ordered: keys keep their file order, and small objects cost fewer allocations than a map.
using Json = nlohmann::ordered_json;
class Callbacks;
class LoadContext;  // load_context.hpp

// A handler's optional argument, as bound in scene data or passed by the caller.
using HandlerArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
enum class ArgKind { none, boolean, integer, number, string, object };
const char* arg_kind_name(ArgKind k);

// Old → new, for the references inside a copied subtree.
using RemapTable = std::unordered_map<const Handled*, Handled*>;

// Names of an enum's values, for scene files: specialise with BW_ENUM_NAMES.
template <typename E>
struct EnumNames;
#define BW_ENUM_NAMES(E, ...)                          \
  template <>                                          \
  struct bw::EnumNames<E> {                            \
    static constexpr std::array names = {__VA_ARGS__}; \
  }

template <typename T, typename = void>
struct FieldTraits;  // read/copy/remap/describe of one field type; specialised in field_traits.hpp

// Plain function pointers: each is one captureless function per field, handler or type.
struct FieldInfo {
  std::string name;
  std::string type_name;
  std::string description;
  void (*read)(Behaviour&, const Json&, LoadContext&, const std::string& pointer) = nullptr;
  void (*copy)(const Behaviour& from, Behaviour& to) = nullptr;
  void (*remap)(Behaviour&, const RemapTable&) = nullptr;  // null for fields without references
};

struct HandlerInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  void (*call)(Behaviour&, const HandlerArg&) = nullptr;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::uint8_t hooks = 0;
  std::unique_ptr<Behaviour> (*create)() = nullptr;
  bool (*is_instance)(const Behaviour&) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;

  const FieldInfo* field(std::string_view n) const;
  const HandlerInfo* handler(std::string_view n) const;
};

// Every behaviour type declares its fields and handlers once; scene loading, the harness and
// error messages all read this one table.
class TypeRegistry {
 public:
  template <typename T>
  TypeInfo& add(std::string name);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index t) const;
  std::vector<std::string> names() const;
  std::unique_ptr<Behaviour> create(const TypeInfo& t) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

TypeRegistry& type_registry();

namespace detail {
template <typename M>
struct member_traits;
template <typename C, typename V>
struct member_traits<V C::*> {
  using owner = C;
  using value = V;
};
template <typename F>
struct handler_traits;
template <typename C>
struct handler_traits<void (C::*)()> {
  using owner = C;
  static constexpr ArgKind kind = ArgKind::none;
};
template <typename C, typename A>
struct handler_traits<void (C::*)(A)> {
  using owner = C;
  using arg = std::remove_cvref_t<A>;
  static constexpr ArgKind kind = std::is_same_v<arg, bool>          ? ArgKind::boolean
                                  : std::is_same_v<arg, int>         ? ArgKind::integer
                                  : std::is_same_v<arg, float>       ? ArgKind::number
                                  : std::is_same_v<arg, std::string> ? ArgKind::string
                                  : std::is_same_v<arg, Object*>     ? ArgKind::object
                                                                     : ArgKind::none;
  static_assert(kind != ArgKind::none, "a handler takes nothing, or one bool, int, float, std::string or Object*");
};
}  // namespace detail

template <typename T>
struct TypeBuilder {
  TypeInfo& info;

  // fields.add<&Door::open_time>("open_time", "seconds the door stays open")
  template <auto Member>
  TypeBuilder& field(std::string name, std::string description = {});
  template <auto Method>
  TypeBuilder& handler(std::string name);
  // Fields and handlers of a registered base type.
  template <typename Base>
  TypeBuilder& inherit();
};

}  // namespace bw

#include "platform/scene/field_traits.hpp"

namespace bw {

template <typename T>
template <auto Member>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, std::string description) {
  using MT = detail::member_traits<decltype(Member)>;
  using V = typename MT::value;
  static_assert(std::is_base_of_v<typename MT::owner, T>, "field member must belong to the type or its base");
  using Tr = FieldTraits<V>;
  FieldInfo f;
  f.name = std::move(name);
  f.type_name = Tr::type_name();
  f.description = std::move(description);
  f.read = [](Behaviour& b, const Json& j, LoadContext& ctx, const std::string& ptr) {
    Tr::read(j, static_cast<T&>(b).*Member, ctx, ptr);
  };
  f.copy = [](const Behaviour& from, Behaviour& to) { static_cast<T&>(to).*Member = static_cast<const T&>(from).*Member; };
  if constexpr (Tr::has_refs) {
    f.remap = [](Behaviour& b, const RemapTable& t) { Tr::remap(static_cast<T&>(b).*Member, t); };
  }
  info.fields.push_back(std::move(f));
  return *this;
}

template <typename T>
template <auto Method>
TypeBuilder<T>& TypeBuilder<T>::handler(std::string name) {
  using HT = detail::handler_traits<decltype(Method)>;
  static_assert(std::is_base_of_v<typename HT::owner, T>, "handler must belong to the type or its base");
  HandlerInfo h;
  h.name = std::move(name);
  h.arg = HT::kind;
  h.call = [](Behaviour& b, const HandlerArg& a) {
    T& self = static_cast<T&>(b);
    if constexpr (HT::kind == ArgKind::none) {
      (self.*Method)();
    } else if constexpr (HT::kind == ArgKind::object) {
      const Ref<Object>* r = std::get_if<Ref<Object>>(&a);
      (self.*Method)(r ? r->get() : nullptr);
    } else {
      using A = typename HT::arg;
      if (const A* v = std::get_if<A>(&a)) {
        (self.*Method)(*v);
      } else if constexpr (std::is_same_v<A, float>) {
        if (const int* i = std::get_if<int>(&a))
          (self.*Method)(static_cast<float>(*i));
        else
          (self.*Method)(0.0f);
      } else {
        (self.*Method)(A{});
      }
    }
  };
  info.handlers.push_back(std::move(h));
  return *this;
}

template <typename T>
template <typename Base>
TypeBuilder<T>& TypeBuilder<T>::inherit() {
  static_assert(std::is_base_of_v<Base, T>, "inherit<Base>() needs a base class");
  const TypeInfo* base = type_registry().find(std::type_index(typeid(Base)));
  if (base == nullptr) throw std::logic_error("register the base type before " + info.name);
  // Base closures cast to Base&, which is right for a T as well.
  info.fields.insert(info.fields.end(), base->fields.begin(), base->fields.end());
  info.handlers.insert(info.handlers.end(), base->handlers.begin(), base->handlers.end());
  return *this;
}

template <typename T>
TypeInfo& TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours can be registered");
  static_assert(std::is_default_constructible_v<T>, "a registered behaviour needs a default constructor");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = std::type_index(typeid(T));
  info->hooks = hook_mask<T>();
  info->create = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
  info->is_instance = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
  TypeInfo& ref = *info;
  if (by_name_.count(name)) throw std::logic_error("behaviour type registered twice: " + name);
  by_type_[ref.type] = &ref;
  by_name_[name] = std::move(info);
  TypeBuilder<T> builder{ref};
  if constexpr (requires { T::describe(builder); }) T::describe(builder);
  return ref;
}

}  // namespace bw
