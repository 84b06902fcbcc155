/*
 * Holds the table of behaviour types and the text that messages and listings make from it. A
 * type's entry is made by add_info; its describe() then fills it through the functions in detail,
 * which append fields, handlers and checks as plain function pointers plus the bytes of a member
 * pointer. Adders queued by RegisterType touch no registry until add_self_registered_types() runs
 * them, so lookups of those types find nothing before that call. The lookup for references in
 * copied subtrees, the shortening of JSON for messages and the reading of colours are here too.
 */
#include "platform/scene/registry.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/scene/load_context.hpp"

namespace bw {

const char* arg_kind_name(ArgKind k) {
  switch (k) {
    case ArgKind::none:
      return "no argument";
    case ArgKind::boolean:
      return "a boolean";
    case ArgKind::integer:
      return "an integer";
    case ArgKind::number:
      return "a number";
    case ArgKind::string:
      return "a string";
    case ArgKind::object:
      return "an object reference";
  }
  return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const HandlerInfo* TypeInfo::handler(std::string_view n) const {
  for (const auto& h : handlers)
    if (h.name == n) return &h;
  return nullptr;
}

bool TypeInfo::needs_check() const {
  if (!checks.empty()) return true;
  for (const auto& f : fields)
    if (f.required) return true;
  return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  // The entry sits behind a unique_ptr, so the pointer returned stays good when later
  // registrations rehash the map.
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
  auto it = by_type_.find(t);
  return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, _] : by_name_) out.push_back(n);
  // The map has no useful order; sorting keeps listings the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

std::unique_ptr<Behaviour> TypeRegistry::create(const TypeInfo& t) const {
  auto b = t.create();
  // The instance keeps the entry's address, not a copy, so the TypeInfo passed in must stay where
  // it is for as long as the instance uses it.
  b->type_ = &t;
  if (t.frame_hooks != nullptr) b->frame_hooks_ = t.frame_hooks;
  return b;
}

namespace {
constexpr std::size_t remap_scan_limit = 16;  // up to here a straight search is the quicker
}  // namespace

void RemapTable::seal() {
  // 16 pairs stay in copy order, 17 get sorted. A pair added to a sorted table would break the
  // order find() halves by, so clear() comes before refilling.
  sorted_ = pairs_.size() > remap_scan_limit;
  // std::less gives a total order over unrelated pointers, which a plain < does not promise;
  // find() must compare the same way.
  if (sorted_)
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return std::less<>()(a.first, b.first); });
}

const RemapTable::Pair* RemapTable::find(const Handled* from) const {
  if (sorted_) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), from,
                               [](const Pair& p, const Handled* k) { return std::less<>()(p.first, k); });
    // lower_bound stops at the first key not below the one sought, which may be a different,
    // larger one, hence the equality test.
    return it != pairs_.end() && it->first == from ? &*it : nullptr;
  }
  for (const Pair& p : pairs_)
    if (p.first == from) return &p;
  return nullptr;
}

TypeInfo& TypeRegistry::add_info(std::string name, std::type_index type, const FrameHooks* hooks,
                                 std::unique_ptr<Behaviour> (*create)(), bool (*is_instance)(const Behaviour&)) {
  // Thrown before either map is touched, so a repeated name leaves the first entry as it was.
  if (by_name_.count(name)) throw std::logic_error("behaviour type registered twice: " + name);
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  info->frame_hooks = hooks;
  info->create = create;
  info->is_instance = is_instance;
  // Taken before the unique_ptr is moved into the map; the move hands over ownership but leaves
  // the TypeInfo at the same address, so this reference and the one in by_type_ stay valid.
  TypeInfo& ref = *info;
  by_type_[ref.type] = &ref;
  by_name_[name] = std::move(info);
  return ref;
}

namespace detail {

void add_field(TypeInfo& info, std::string_view name, std::string_view description, const FieldOps* ops,
               void* (*locate)(const void* member, Behaviour&), const void* member, std::size_t size) {
  FieldInfo& f = info.fields.emplace_back();
  f.name = name;
  f.type_name = ops->type_name();
  f.description = description;
  f.ops = ops;
  f.locate = locate;
  // The caller's static_assert has checked that size fits the buffer. locate copies the bytes back
  // into a variable of the exact member pointer type before using it.
  std::memcpy(f.member, member, size);
  // Without this function the field keeps typeid(void), which matches no registered type.
  if (ops->referred != nullptr) f.referred = ops->referred();
}

void add_handler(TypeInfo& info, std::string_view name, ArgKind arg,
                 void (*invoke)(const void* method, Behaviour&, const HandlerArg&), const void* method, std::size_t size) {
  HandlerInfo& h = info.handlers.emplace_back();
  h.name = name;
  h.arg = arg;
  h.invoke = invoke;
  std::memcpy(h.method, method, size);
}

void mark_required(TypeInfo& info) {
  if (info.fields.empty()) throw std::logic_error(info.name + ": required() needs a field declared before it");
  // Marks whatever entered the list last: straight after inherit() that is the base's last field.
  info.fields.back().required = true;
}

void mark_shown_text(TypeInfo& info, bool handler) {
  if (handler && !info.handlers.empty())
    info.handlers.back().shown_text = true;
  else if (!info.fields.empty())
    info.fields.back().shown_text = true;
  else
    throw std::logic_error(info.name + ": shown_text() needs a field or handler declared before it");
}

void add_check(TypeInfo& info, const TypeInfo::Check& check) { info.checks.push_back(check); }

// Moves the base's lists to the end of the type's own and leaves base emptied. Since field() and
// handler() return the first match, an entry declared before inherit() wins over a base entry of
// the same name.
void append_base(TypeInfo& info, TypeInfo& base) {
  auto move_all = [](auto& from, auto& to) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  move_all(base.fields, info.fields);
  move_all(base.handlers, info.handlers);
  move_all(base.checks, info.checks);
}

}  // namespace detail

TypeRegistry& type_registry() {
  // Built on the first call, so code running before main() can use it too.
  static TypeRegistry registry;
  return registry;
}

namespace {
std::vector<TypeAdder>& self_registered() {
  static std::vector<TypeAdder> adders;  // filled before main(), in no set order
  return adders;
}
}  // namespace

RegisterType::RegisterType(TypeAdder add) { self_registered().push_back(add); }

void add_self_registered_types(TypeRegistry& r) {
  // A second run on the same registry throws at the first adder, as its name is already taken.
  for (TypeAdder add : self_registered()) add(r);
}

std::string registered_name(std::type_index t) {
  const TypeInfo* info = type_registry().find(t);
  return info ? " (" + info->name + ")" : "";
}

std::string describe_types(const TypeRegistry& r) {
  std::string out;
  for (const auto& name : r.names()) {
    const TypeInfo& t = *r.find(name);
    out += name + "\n";
    // Defaults are not stored anywhere: a fresh instance is built and its fields are written out
    // as JSON, so each type's constructor runs here.
    const auto sample = r.create(t);
    for (const auto& f : t.fields) {
      std::string type = f.type_name;
      const std::string generic = "a behaviour of the field's type";
      if (const TypeInfo* to = r.find(f.referred); to != nullptr)
        if (const auto at = type.find(generic); at != std::string::npos) type.replace(at, generic.size(), "a " + to->name);
      out += "  " + f.name + ": " + type;
      if (f.required)
        out += ", required";
      else {
        Json value;
        f.write(*sample, value);
        const std::string def = value.dump();
        if (def.size() <= 60 && def != "null" && def != "[]") out += ", default " + def;
      }
      if (!f.description.empty()) out += "\n      " + f.description;
      out += "\n";
    }
    for (const auto& h : t.handlers)
      out += "  handler " + h.name + (h.arg == ArgKind::none ? "()" : std::string("(") + arg_kind_name(h.arg) + ")") + "\n";
  }
  return out;
}

namespace {
// Only as much of a value as a message shows: a huge or deep value costs no more than a small one.
void dump_prefix(const Json& j, std::string& out, std::size_t limit) {
  // The limit is soft: pieces go in whole and may overshoot it. Whenever something is left out,
  // the text is already longer than the limit, which is how describe_json() knows to add dots.
  // Each nested level adds a bracket, so depth is bounded too.
  if (out.size() > limit) return;
  // Cutting a string by bytes can split a UTF-8 character; the default handler would throw on
  // that, this one puts in a replacement character.
  const auto text = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
  if (j.is_array() || j.is_object()) {
    out += j.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
      if (!first) out += ", ";
      first = false;
      if (j.is_object()) out += text(Json(it.key().substr(0, limit))) + ": ";
      dump_prefix(it.value(), out, limit);
    }
    out += j.is_array() ? ']' : '}';
  } else if (j.is_string() && j.get_ref<const std::string&>().size() > limit) {
    // Even cut to the limit, the two quotes push the text past it: 60 characters become at least
    // 62.
    out += text(Json(j.get_ref<const std::string&>().substr(0, limit)));
  } else {
    out += text(j);
  }
}
}  // namespace

std::string describe_json(const Json& j) {
  std::string s;
  dump_prefix(j, s, 60);
  // 57 characters and three dots make 60 again.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  switch (j.type()) {
    case Json::value_t::string:
      return s;
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "the boolean " + s;
    case Json::value_t::array:
      return "an array " + s;
    case Json::value_t::object:
      return "an object " + s;
    default:
      return "the number " + s;
  }
}

Object* resolve_object_ref(const LoadContext::Resolver& r, const std::string& ref, Object* holder, std::string& why) {
  if (!r) {
    why = "no resolver";
    return nullptr;
  }
  return r(ref, holder, why);
}

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool parse_color(const Json& j, Color& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float v[4] = {1, 1, 1, 1};
    // Two digits per channel after the '#': three rounds for 7 characters, four for 9. "#ff8000"
    // gives 1, 128/255 (about 0.5) and 0, and the fourth value stays 1.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = hex_digit(s[1 + i * 2]), lo = hex_digit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has been read, so a failed parse leaves the caller's colour as
    // it was.
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Array numbers are taken as they are, with no division by 255.
      if (!json_float(j[i], v[i])) return false;
    }
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
  }
  return false;
}

const std::string& Contact::tag() const {
  // The function returns a reference, so the empty tag has to outlive the call.
  static const std::string none;
  return object ? object->tag() : none;
}

Object* Contact::root() const { return object ? object->root() : nullptr; }

}  // namespace bw
