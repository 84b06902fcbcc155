#pragma once
// The state of one scene-file load, for the loader and the field readers' .cpp files; behaviour
// code never needs it.
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/registry.hpp"

namespace bw {

// Context of one scene-file load: error collection and deferred reference resolution.
class LoadContext {
 public:
  struct Error {
    std::string file;
    std::string pointer;
    std::string message;
    std::string text() const { return file + "#" + pointer + ": " + message; }
  };
  // Resolves "#id", "/absolute/path", "@Template" or "./relative/path" from the object that holds the field.
  using Resolver = std::function<Object*(const std::string& ref, Object* holder, std::string& why)>;

  void error(const std::string& pointer, std::string message) { errors_.push_back({file_, pointer, std::move(message)}); }
  void defer(std::function<void(const Resolver&)> fixup) { fixups_.push_back({file_, std::move(fixup)}); }
  const std::vector<Error>& errors() const { return errors_; }
  void prefix_errors(std::size_t from, const std::string& prefix) {
    for (auto i = from; i < errors_.size(); ++i) errors_[i].message = prefix + errors_[i].message;
  }
  void set_file(std::string f) { file_ = std::move(f); }
  const std::string& file() const { return file_; }
  // Fixups may add more (a template built on first reference); run until none is left.
  void run_fixups(const Resolver& r) {
    while (!fixups_.empty()) {
      auto batch = std::move(fixups_);
      fixups_.clear();
      for (auto& [file, f] : batch) {
        file_ = file;
        f(r);
      }
    }
  }
  Object* holder = nullptr;  // the object whose behaviour is being read

 private:
  std::string file_;
  std::vector<Error> errors_;
  std::vector<std::pair<std::string, std::function<void(const Resolver&)>>> fixups_;
};

// An integer within [lo, hi], however large the JSON number: never wrapped or truncated.
inline bool json_integer(const Json& j, long long lo, long long hi, long long& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    out = j.get<std::int64_t>();
  } else {
    return false;
  }
  return out >= lo && out <= hi;
}

// A finite number a float can hold.
inline bool json_float(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// " (Name)" of a registered behaviour type, or nothing.
std::string registered_name(std::type_index t);
// Resolves a reference string to an object, or reports why not.
Object* resolve_object_ref(const LoadContext::Resolver& r, const std::string& ref, Object* holder, std::string& why);

}  // namespace bw
