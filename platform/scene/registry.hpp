#pragma once
// What a behaviour's describe() needs, and what the scene loader reads back. The JSON library
// and the load context stay out: fields read through the non-template functions of
// field_traits.hpp, so a behaviour's .cpp compiles without either.
#include <array>
#include <cstring>
#include <filesystem>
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

// Old → new, for the references inside a copied subtree: a flat list in copy order, searched
// straight through while short and by halves once sorted. A copy reuses one table.
class RemapTable {
 public:
  using Pair = std::pair<const Handled*, Handled*>;
  void clear() {
    pairs_.clear();
    sorted_ = false;
  }
  void add(const Handled* from, Handled* to) { pairs_.emplace_back(from, to); }
  void seal();  // once every pair is in: sorts a long table for find()
  const Pair* find(const Handled* from) const;
  const Pair* end() const { return nullptr; }  // what find() returns for a pointer not copied
  std::size_t size() const { return pairs_.size(); }

 private:
  std::vector<Pair> pairs_;
  bool sorted_ = false;
};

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

// What a field's value type knows how to do, one table per type shared by every field of it:
// a describe() then instantiates no reader or writer of its own.
struct FieldOps {
  std::string (*type_name)() = nullptr;
  std::type_index (*referred)() = nullptr;  // null unless the type holds references to behaviours
  void (*copy)(const void* from, void* to) = nullptr;
  void (*read)(void* value, const Json&, LoadContext&, const std::string& pointer) = nullptr;
  void (*remap)(void* value, const RemapTable&) = nullptr;  // null for types without references
  void (*write)(const void* value, Json& out) = nullptr;    // the value as scene data
};

// One field: its value's address in a behaviour of the type, and its type's table.
struct FieldInfo {
  std::string name;
  std::string type_name;
  std::string description;
  bool required = false;                    // must be given (not null) wherever the type is placed in a scene
  bool shown_text = false;                  // words a player reads: each needs a translation
  std::type_index referred = typeid(void);  // the behaviour type a reference field points to
  const FieldOps* ops = nullptr;
  // The member pointer as data, and one function per owner and value type that applies it.
  void* (*locate)(const void* member, Behaviour&) = nullptr;
  alignas(void*) unsigned char member[2 * sizeof(void*)] = {};

  void* address(Behaviour& b) const { return locate(member, b); }

  void read(Behaviour& b, const Json& j, LoadContext& ctx, const std::string& pointer) const {
    ops->read(address(b), j, ctx, pointer);
  }
  void copy(const Behaviour& from, Behaviour& to) const { ops->copy(address(const_cast<Behaviour&>(from)), address(to)); }
  bool has_refs() const { return ops->remap != nullptr; }
  void remap(Behaviour& b, const RemapTable& t) const { ops->remap(address(b), t); }
  void write(const Behaviour& b, Json& out) const { ops->write(address(const_cast<Behaviour&>(b)), out); }
};

// What a type's own scene check sees: errors land at the file and JSON pointer where the field
// was written (or where the component was, when it was not).
class CheckContext {
 public:
  virtual ~CheckContext() = default;
  // An error about one field, e.g. c.error("Racing_Opponent", "IsRaceLevel needs Racing_Opponent").
  virtual void error(std::string_view field, std::string message) = 0;
  // An error about the component as a whole.
  void error(std::string message) { error({}, std::move(message)); }
  // The object the behaviour sits on, for checks that look at children or siblings.
  virtual const Object& object() const = 0;
  // The data folder the scene was read from, for checks of the files a field names.
  virtual const std::filesystem::path* data_root() const { return nullptr; }
};

// A handler keeps its member function as data: one caller serves every handler of a type with
// the same signature, rather than one compiled per handler.
struct HandlerInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  bool shown_text = false;  // its text argument is words a player reads
  void (*invoke)(const void* method, Behaviour&, const HandlerArg&) = nullptr;
  alignas(void*) unsigned char method[2 * sizeof(void*)] = {};

  void call(Behaviour& b, const HandlerArg& a) const { invoke(method, b, a); }
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const FrameHooks* frame_hooks = nullptr;
  std::unique_ptr<Behaviour> (*create)() = nullptr;
  bool (*is_instance)(const Behaviour&) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  // A check is a function, a member function or a lambda that captures nothing, kept without
  // std::function.
  struct Check {
    void (*run)(const void* data, const Behaviour&, CheckContext&) = nullptr;
    alignas(void*) unsigned char data[2 * sizeof(void*)] = {};  // the function, member pointer or lambda
    void operator()(const Behaviour& b, CheckContext& c) const { run(data, b, c); }
  };
  std::vector<Check> checks;

  bool needs_check() const;  // has checks or required fields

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
  // The table entry, made once per type in the registry's own file rather than in every caller.
  TypeInfo& add_info(std::string name, std::type_index type, const FrameHooks* hooks, std::unique_ptr<Behaviour> (*create)(),
                     bool (*is_instance)(const Behaviour&));

  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

TypeRegistry& type_registry();

// Types that register themselves from their own file: `BW_REGISTER_TYPE(objects_on_off);` in the
// type's .cpp, inside its namespace; a module adds every one with add_self_registered_types().
// The library holding them is linked whole (as objects), so no file's registration is dropped.
using TypeAdder = void (*)(TypeRegistry&);
struct RegisterType {
  explicit RegisterType(TypeAdder add);
};
void add_self_registered_types(TypeRegistry& r);
#define BW_REGISTER_TYPE(T) \
  [[maybe_unused]] static const ::bw::RegisterType bw_register_##T([](::bw::TypeRegistry& r) { r.add<T>(#T); })
// Every registered type with its fields (type, default, description), checks and handlers, as
// text for level designers.
std::string describe_types(const TypeRegistry& r);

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

// Calls the member function kept in `data` on `b`, with the argument as bound or passed.
template <typename T, typename M>
void invoke_handler(const void* data, Behaviour& b, const HandlerArg& a) {
  using HT = handler_traits<M>;
  M method;
  std::memcpy(&method, data, sizeof(M));
  // Through the owner's type: the method may belong to a second base of T.
  typename HT::owner& self = static_cast<T&>(b);
  if constexpr (HT::kind == ArgKind::none) {
    (self.*method)();
  } else if constexpr (HT::kind == ArgKind::object) {
    const Ref<Object>* r = std::get_if<Ref<Object>>(&a);
    (self.*method)(r ? r->get() : nullptr);
  } else {
    using A = typename HT::arg;
    if (const A* v = std::get_if<A>(&a)) {
      (self.*method)(*v);
    } else if constexpr (std::is_same_v<A, float>) {
      if (const int* i = std::get_if<int>(&a))
        (self.*method)(static_cast<float>(*i));
      else
        (self.*method)(0.0f);
    } else {
      (self.*method)(A{});
    }
  }
}

// What a describe() adds, done once here rather than inlined at every line of every describe().
void add_field(TypeInfo& info, std::string_view name, std::string_view description, const FieldOps* ops,
               void* (*locate)(const void* member, Behaviour&), const void* member, std::size_t size);
void add_handler(TypeInfo& info, std::string_view name, ArgKind arg,
                 void (*invoke)(const void* method, Behaviour&, const HandlerArg&), const void* method, std::size_t size);
void mark_required(TypeInfo& info);
void mark_shown_text(TypeInfo& info, bool handler);
void add_check(TypeInfo& info, const TypeInfo::Check& check);
void append_base(TypeInfo& info, TypeInfo& base);

template <typename T, typename M>
void* locate_field(const void* data, Behaviour& b) {
  M member;
  std::memcpy(&member, data, sizeof(M));
  return &(static_cast<T&>(b).*member);
}
}  // namespace detail

// A behaviour's describe():
//   static void describe(bw::TypeBuilder<Level_Model>& t) {
//     t.inherit<Level_Base>();                                   // the base's fields, handlers, checks
//     t.field<&Level_Model::IsRaceLevel>("IsRaceLevel", "the level is a race");
//     t.field<&Level_Model::Spawn>("Spawn", "where the car starts").required();
//     t.handler<&Level_Model::Restart>("Restart");
//     t.check([](const Level_Model& self, bw::CheckContext& c) {
//       if (self.IsRaceLevel && !self.Racing_Opponent) c.error("Racing_Opponent", "IsRaceLevel needs Racing_Opponent");
//     });
//   }
// A required field left out (or null) fails the scene load, naming the file and the component's
// JSON pointer. Checks run once references are resolved, on every placed instance (overrides
// applied) and on every template object a scene refers to; any error fails the load.
template <typename T>
struct TypeBuilder {
  TypeInfo& info;

  template <auto Member>
  TypeBuilder& field(std::string_view name, std::string_view description = {});
  // Marks the field declared just before as required.
  TypeBuilder& required();
  // Marks the field or handler declared just before as carrying words a player reads (a string,
  // a list of strings, a handler's text argument): the translators' tools find them in scene data.
  TypeBuilder& shown_text();
  template <auto Method>
  TypeBuilder& handler(std::string_view name);
  template <typename F>
  TypeBuilder& check(F fn);
  // Fields, handlers and checks of a base class, from its own describe(): the base need not be
  // registered, nor registered first.
  template <typename Base>
  TypeBuilder& inherit();

  bool last_was_handler_ = false;
};

}  // namespace bw

#include "platform/scene/field_traits.hpp"

namespace bw {

template <typename V>
inline constexpr FieldOps field_ops = [] {
  using Tr = FieldTraits<V>;
  FieldOps ops;
  ops.type_name = &Tr::type_name;
  if constexpr (requires { Tr::referred(); }) ops.referred = &Tr::referred;
  ops.copy = [](const void* from, void* to) { *static_cast<V*>(to) = *static_cast<const V*>(from); };
  ops.read = [](void* v, const Json& j, LoadContext& ctx, const std::string& p) { Tr::read(j, *static_cast<V*>(v), ctx, p); };
  ops.write = [](const void* v, Json& out) { Tr::write(out, *static_cast<const V*>(v)); };
  if constexpr (Tr::has_refs) ops.remap = [](void* v, const RemapTable& t) { Tr::remap(*static_cast<V*>(v), t); };
  return ops;
}();

template <typename T>
template <auto Member>
TypeBuilder<T>& TypeBuilder<T>::field(std::string_view name, std::string_view description) {
  using MT = detail::member_traits<decltype(Member)>;
  static_assert(std::is_base_of_v<typename MT::owner, T>, "field member must belong to the type or its base");
  using M = decltype(Member);
  static_assert(sizeof(M) <= sizeof(FieldInfo::member));
  static constexpr M member = Member;
  detail::add_field(info, name, description, &field_ops<typename MT::value>, &detail::locate_field<T, M>, &member, sizeof(M));
  last_was_handler_ = false;
  return *this;
}

template <typename T>
template <auto Method>
TypeBuilder<T>& TypeBuilder<T>::handler(std::string_view name) {
  using M = decltype(Method);
  using HT = detail::handler_traits<M>;
  static_assert(std::is_base_of_v<typename HT::owner, T>, "handler must belong to the type or its base");
  static_assert(sizeof(M) <= sizeof(HandlerInfo::method));
  static constexpr M method = Method;
  detail::add_handler(info, name, HT::kind, &detail::invoke_handler<T, M>, &method, sizeof(M));
  last_was_handler_ = true;
  return *this;
}

template <typename T>
TypeBuilder<T>& TypeBuilder<T>::required() {
  detail::mark_required(info);
  return *this;
}

template <typename T>
TypeBuilder<T>& TypeBuilder<T>::shown_text() {
  detail::mark_shown_text(info, last_was_handler_);
  return *this;
}

template <typename T>
template <typename F>
TypeBuilder<T>& TypeBuilder<T>::check(F fn) {
  static_assert(std::is_invocable_v<F&, const T&, CheckContext&>, "a check takes (const T&, bw::CheckContext&)");
  static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(TypeInfo::Check::data),
                "a check is a function, a member function or a lambda that captures nothing");
  TypeInfo::Check check;
  std::memcpy(check.data, &fn, sizeof(F));
  check.run = [](const void* data, const Behaviour& b, CheckContext& c) {
    F f;
    std::memcpy(&f, data, sizeof(F));
    const T& self = static_cast<const T&>(b);
    if constexpr (std::is_member_function_pointer_v<F>)
      (self.*f)(c);
    else
      f(self, c);
  };
  detail::add_check(info, check);
  return *this;
}

template <typename T>
template <typename Base>
TypeBuilder<T>& TypeBuilder<T>::inherit() {
  static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "inherit<Base>() needs a base class");
  TypeInfo base;
  base.name = info.name;
  TypeBuilder<Base> b{base};
  static_assert(
      requires { Base::describe(b); }, "inherit<Base>() needs Base::describe()");
  Base::describe(b);
  // Base closures cast to Base&, which is right for a T as well.
  detail::append_base(info, base);
  return *this;
}

template <typename T>
TypeInfo& TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours can be registered");
  static_assert(std::is_default_constructible_v<T>, "a registered behaviour needs a default constructor");
  TypeInfo& ref = add_info(
      std::move(name), typeid(T), &Behaviour::hooks_of<T>, [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); },
      [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; });
  TypeBuilder<T> builder{ref};
  if constexpr (requires { T::describe(builder); }) T::describe(builder);
  return ref;
}

}  // namespace bw
