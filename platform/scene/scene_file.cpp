/*
 * Loads scene JSON into object trees, within limits on bytes, nesting and object count, and ties
 * each error to a file and a JSON pointer. Text goes through a bounded parser into a document. One
 * builder per load walks it, collecting templates before building the objects that use them.
 * References, required fields and type checks wait until the trees stand, because they may look at
 * objects built later. The world is changed only after a load without errors. The build list of
 * scenes uses the same reading, parsing and path rules.
 */
#include "platform/scene/scene_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "platform/core/log.hpp"

namespace bw {
namespace {

// Escapes one key for use in a JSON pointer, in a single pass so that the "~" of a written "~1" is
// not escaped again: "a/b~c" becomes "a~1b~0c".
std::string escape_pointer_key(std::string_view key) {
  std::string s;
  for (char c : key) s += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return s;
}

// Builds the document from parser events, so depth is capped before any recursion and an error
// knows the JSON pointer where it happened.
class BoundedDom {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  BoundedDom(Json& root, int max_depth) : root_(root), max_depth_(max_depth) {}

  // Each handler's result tells the parser whether to go on. put() returns the address of a stored
  // value, so a scalar does not stop the parse; only fail() does.
  bool null() { return put(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return put(Json(v)) != nullptr; }
  bool number_integer(number_integer_t v) { return put(Json(v)) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return put(Json(v)) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return put(Json(v)) != nullptr; }
  bool string(string_t& v) { return put(Json(std::move(v))) != nullptr; }
  bool binary(binary_t&) { return fail("binary values are not JSON text"); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  // The parser calls this only inside an object, so a frame is open. The key waits in the frame
  // for the next put(), and stays there afterwards so that fail() can name it.
  bool key(string_t& k) {
    frames_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    std::string what = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." reads better without the tag.
    if (const auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
      what = what.substr(close + 2);
    return fail(what);
  }

  std::string pointer;
  std::string why;

 private:
  struct Frame {
    // Points into the parent container. A later push_back on the parent could move its elements,
    // but the parent gets no new child until this frame is popped.
    Json* value;
    std::string key;
  };

  // Stores a value where the parser now stands: as the root when no container is open, at the end
  // of an open array, or under the last key of an open object. Returns the stored value's address
  // so that open() can make it the next frame.
  Json* put(Json v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.value->is_array()) {
      f.value->push_back(std::move(v));
      return &f.value->back();
    }
    // A repeated key finds the slot it already has, so the last value wins: {"a":1,"a":2} gives 2.
    Json& slot = (*f.value)[f.key];
    slot = std::move(v);
    return &slot;
  }
  bool open(Json empty) {
    // Tested before the container is stored or a frame pushed. With a limit of 2, "[[" is accepted
    // and the third "[" is refused.
    if (static_cast<int>(frames_.size()) >= max_depth_)
      return fail("nested deeper than " + std::to_string(max_depth_) + " levels");
    Json* c = put(std::move(empty));
    frames_.push_back({c, {}});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }
  // The pointer of the value being read: open containers hold their child as the last element.
  bool fail(std::string message) {
    pointer.clear();
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Json& v = *frames_[i].value;
      if (v.is_array()) {
        const std::size_t n = v.size();
        // An outer array already holds the child being read, so that child is at n - 1. The
        // innermost array does not yet hold the value that failed, so its index is n: an error
        // after "[1,2," is reported at "/2".
        pointer += "/" + std::to_string(i + 1 < frames_.size() ? n - 1 : n);
      } else {
        pointer += "/" + escape_pointer_key(frames_[i].key);
      }
    }
    why = std::move(message);
    return false;
  }

  Json& root_;
  int max_depth_;
  std::vector<Frame> frames_;
};

}  // namespace

// Parses the text through BoundedDom. On failure `out` is null again, never half a document, and
// `pointer` and `why` tell where and what; on success those two are left as they were.
bool parse_json(std::string_view text, int max_depth, Json& out, std::string& pointer, std::string& why) {
  out = Json();
  BoundedDom dom(out, max_depth);
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &dom);
  } catch (const std::exception& e) {
    // An exception thrown out of the parse skips fail(), so its text has to be kept here, and the
    // pointer may stay empty.
    dom.why = e.what();
  }
  if (ok) return true;
  pointer = dom.pointer;
  why = dom.why.empty() ? "invalid JSON" : dom.why;
  out = Json();
  return false;
}

// Reads a whole file of at most max_bytes; a file of exactly that size is accepted. On failure
// `out` is empty and `why` says what went wrong.
bool read_regular_file(const std::filesystem::path& path, std::size_t max_bytes, std::string& out, std::string& why) {
  out.clear();
  // Non-blocking, so a FIFO is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // The type and size are asked of the open descriptor, not of the path, so they belong to the
  // file that is then read even if the path is replaced meanwhile.
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok)
    why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) {
    // A folder can be opened read-only without an error, so it has to be caught here.
    why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    ok = false;
  } else if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    why = "larger than " + std::to_string(max_bytes) + " bytes";
    ok = false;
  }
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    char extra;
    for (;;) {
      // One byte past the size seen, to notice a file that grows past the limit while read.
      char* at = got < out.size() ? out.data() + got : &extra;
      // Once the buffer is full this asks for one byte, never for zero: a zero-length read returns
      // 0 and would look like the end of the file.
      const ssize_t n = ::read(fd, at, got < out.size() ? out.size() - got : 1);
      // A signal interrupted the read before any data came, so the same read is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      // The buffer was already full, so the byte just read is in `extra`. With a limit of 10 and
      // 10 bytes held, an 11th is refused; with 4 held, it is appended and the loop probes for the
      // next.
      if (got >= out.size()) {
        if (out.size() + 1 > max_bytes) {
          why = "larger than " + std::to_string(max_bytes) + " bytes";
          ok = false;
          break;
        }
        out.push_back(extra);
        ++got;
        continue;
      }
      got += static_cast<std::size_t>(n);
    }
    // A file that shrank after fstat ends early, and this cuts off the zero bytes that resize()
    // had put in the unread tail.
    if (ok) out.resize(got);
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

// Turns a name written in scene data into a path relative to the data folder, with links and ".."
// resolved, so one file has one spelling: "scenes/../scenes/a.json" gives "scenes/a.json". The
// include cycle test compares these strings and depends on that. The file must exist, since
// canonical() fails otherwise.
std::optional<std::string> resolve_data_path(const std::filesystem::path& data_root, const std::string& file, std::string& why) {
  namespace fs = std::filesystem;
  if (file.empty()) {
    why = "an empty file name";
    return std::nullopt;
  }
  // System calls end a path at the first NUL, so the file opened would not be the one named by the
  // whole string.
  if (file.find('\0') != std::string::npos) {
    why = "a file name with a NUL character";
    return std::nullopt;
  }
  const fs::path rel(file);
  // Joining an absolute path with operator/ would drop the root altogether.
  if (rel.is_absolute()) {
    why = "an absolute path; scene paths are relative to the data folder";
    return std::nullopt;
  }
  std::error_code ec;
  // The root is resolved too, or a data folder reached through a link would not be a prefix of the
  // resolved file path.
  const fs::path root = fs::canonical(data_root, ec);
  if (ec) {
    why = "the data folder " + data_root.string() + " cannot be found";
    return std::nullopt;
  }
  const fs::path real = fs::canonical(root / rel, ec);
  if (ec) {
    why = "no such file " + (data_root / rel).string();
    return std::nullopt;
  }
  const fs::path inside = real.lexically_relative(root);
  // With root /d, the file /e/x comes out as "../e/x" and is refused, and "." is the data folder
  // itself. Whole path parts are compared, so a file called "..x" inside the folder is accepted.
  if (inside.empty() || *inside.begin() == ".." || inside == ".") {
    why = "\"" + file + "\" lies outside the data folder";
    return std::nullopt;
  }
  return inside.generic_string();
}

namespace {

// The ids visible at one level: the scene has one scope and each template instance gets its own.
// Lookup goes from a scope to its parents, never inwards, so two instances may use the same ids.
// The object pointers do not own.
struct Scope {
  std::unordered_map<std::string, Object*> ids;
  Scope* parent = nullptr;
};

// Where a behaviour that has checks or required fields was placed, and where each field was set.
struct Placed {
  Behaviour* behaviour;
  Object* object;
  std::string file, pointer;  // the component, or the template instance that placed it
  // When true, `file` and `pointer` name the instance in the scene rather than the component in
  // the template, so a missing field is reported where the scene's author can supply it.
  bool in_template_instance;
  struct Set {
    std::string field, file, pointer;
    bool null;
  };
  // One entry per time a field was given, in the order applied: the component's own fields first,
  // then overrides.
  std::vector<Set> set;
  const Set* find(std::string_view f) const {
    // Searched from the back so that the last setting counts. If a component gives a field a
    // number and an override gives it null, the override's entry is found and blamed.
    for (auto it = set.rbegin(); it != set.rend(); ++it)
      if (it->field == f) return &*it;
    return nullptr;
  }
};

// Gives a type's own check a way to report by field name and turns that name into a file and
// pointer. It only borrows its references and lives for the checks of one behaviour.
class PlacedCheck final : public CheckContext {
 public:
  PlacedCheck(const Placed& p, std::vector<LoadContext::Error>& out, const std::filesystem::path& root)
      : p_(p), out_(out), root_(root) {}
  // An empty field name blames the component as a whole. A field that was set is blamed where it
  // was last set. One that was not set is blamed where it would stand in the component, or at the
  // instance if a template placed it.
  void error(std::string_view field, std::string message) override {
    const std::string prefix = p_.behaviour->type()->name + ": ";
    if (field.empty()) return out_.push_back({p_.file, p_.pointer, prefix + message});
    if (const Placed::Set* s = p_.find(field)) return out_.push_back({s->file, s->pointer, prefix + message});
    const std::string ptr = p_.in_template_instance ? p_.pointer : p_.pointer + "/" + escape_key(std::string(field));
    out_.push_back({p_.file, ptr, prefix + message});
  }
  const Object& object() const override { return *p_.object; }
  const std::filesystem::path* data_root() const override { return &root_; }
  static std::string escape_key(const std::string& key) {
    std::string s;
    for (char c : key) s += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return s;
  }

 private:
  const Placed& p_;
  std::vector<LoadContext::Error>& out_;
  const std::filesystem::path& root_;
};

// Keeps its own copy of the template's JSON, because the document it came from is gone once its
// file has been collected, while instances and "@" references are built later. File and pointer
// let errors name the definition.
struct TemplateDef {
  Json json;
  std::string file;
  std::string pointer;
};

// Holds the state of a single load: counters, scopes and errors pile up and are not reset for a
// second scene. The order is collect templates, build objects, resolve references, then run
// checks. The references passed in must outlive the builder.
class Builder {
 public:
  Builder(const std::filesystem::path& root, const SceneLimits& limits, const World* world, SceneFileLoader::Result& out)
      : root_(root), limits_(limits), world_(world), out_(out) {}

  // Has to be set before load_scene(), which ends in finish(), where it is read.
  bool build_every_template = false;

  void load_scene(const std::string& written) {
    const auto found = locate(written, "", "");
    // Early exits also go through finish(), since only there do the collected errors reach the
    // result.
    if (!found) return finish();
    const std::string& file = *found;
    Json doc;
    if (!read_json(file, doc)) return finish();
    if (!doc.is_object()) {
      error(file, "", "a scene file is a JSON object with \"objects\", got " + describe_json(doc));
      return finish();
    }
    check_keys(file, "", doc, {"objects", "templates", "template_files"});
    // The scene file goes on the stack first, so an include that leads back to it is found as a
    // cycle.
    stack_.push_back(file);
    // Must come before the objects: an object with "template" looks the name up at once. Templates
    // brought in by an include are known only from that point of the list on, though "@"
    // references, resolved at the end, can use them all.
    collect_templates(file, doc);
    if (doc.contains("objects")) build_list(file, "/objects", doc["objects"], nullptr, global_, out_.roots);
    stack_.pop_back();
    finish();
  }

 private:
  void finish() {
    ctx_.set_file("");
    LoadContext::Resolver r = [this](const std::string& ref, Object* holder, std::string& why) {
      return resolve(ref, holder, why);
    };
    // Fixups may build templates on demand, whose fixups then run too.
    ctx_.run_fixups(r);
    if (build_every_template && !stopped_) build_each_template(r);
    // Runs after the fixups, so that a type's check sees resolved references, and before the
    // errors are merged, so that its findings are included.
    run_checks();
    for (const auto& e : ctx_.errors()) out_.errors.push_back(e);
    out_.errors.insert(out_.errors.end(), errors_.begin(), errors_.end());
    // With a limit of 20 and 25 errors, the first 20 are kept and one line saying "and 5 more
    // errors" follows, so the list can be one longer than the limit.
    if (out_.errors.size() > limits_.max_errors) {
      const std::size_t more = out_.errors.size() - limits_.max_errors;
      out_.errors.resize(limits_.max_errors);
      out_.errors.push_back({out_.errors.front().file, "", "and " + std::to_string(more) + " more errors"});
    }
  }

  // check(): every template is also built on its own, so each is checked whether placed or not.
  // The scene was counted as the game counts it, to the same limit; these copies count apart,
  // against a limit of their own, so the check refuses nothing the game loads.
  void build_each_template(const LoadContext::Resolver& r) {
    std::vector<std::string> names;
    // Templates already built through an "@" reference are left out, as their objects were made
    // and read then.
    for (const auto& [name, _] : templates_)
      if (!built_templates_.count(name)) names.push_back(name);
    // The map has no fixed order, so the names are sorted to make the errors come out in the same
    // order on each run.
    std::sort(names.begin(), names.end());
    objects_ = 0;
    counting_templates_ = true;
    std::string why;
    for (const auto& n : names) {
      if (stopped_) break;
      // The returned object and `why` are not needed: a failed build has already recorded its own
      // errors, and a finished template is stored in the result.
      template_object(n, why);
      ctx_.run_fixups(r);
    }
  }

  // Required fields and the types' own checks, once every reference is resolved.
  void run_checks() {
    // Goes through the behaviours whose type has something to check, overrides included, since
    // read_fields() adds those to the same entry. A missing field "target" of
    // /objects/0/components/1 is reported at /objects/0/components/1/target.
    for (const Placed& p : placed_) {
      const TypeInfo& t = *p.behaviour->type();
      for (const FieldInfo& f : t.fields) {
        if (!f.required) continue;
        const Placed::Set* s = p.find(f.name);
        const std::string what =
            t.name + "." + f.name + " is required" + (f.description.empty() ? "" : " (" + f.description + ")");
        if (s == nullptr) {
          const std::string ptr = p.in_template_instance ? p.pointer : p.pointer + "/" + escape(f.name);
          error(p.file, ptr, what + (p.in_template_instance ? "; give it in the instance's overrides" : ""));
        } else if (s->null) {
          error(s->file, s->pointer, what + " and cannot be null");
        }
      }
      PlacedCheck c(p, errors_, root_);
      // The checks also run when a required field was just reported missing or null, so a check
      // must cope with such a field.
      for (const auto& check : t.checks) check(*p.behaviour, c);
    }
  }

  void error(const std::string& file, const std::string& ptr, std::string msg) { errors_.push_back({file, ptr, std::move(msg)}); }

  // The data-relative path of a file named in scene data, or an error where it was named.
  std::optional<std::string> locate(const std::string& written, const std::string& from_file, const std::string& from_ptr) {
    std::string why;
    auto found = resolve_data_path(root_, written, why);
    if (!found) error(from_file.empty() ? written : from_file, from_ptr, "cannot open scene file \"" + written + "\": " + why);
    return found;
  }

  // A file that cannot be read is named where it was written (the include or template file
  // entry of `from_file` at `from_ptr`), or in itself for the scene file.
  bool read_json(const std::string& file, Json& out, const std::string& from_file = {}, const std::string& from_ptr = {}) {
    std::string text, why;
    // What is left of the scene's byte budget, with min() keeping the unsigned subtraction from
    // wrapping. With 100 bytes in total, 90 read and 50 allowed per file, the cap for this file is
    // 10.
    const std::size_t left = limits_.max_total_bytes - std::min(bytes_read_, limits_.max_total_bytes);
    const std::size_t cap = std::min(limits_.max_file_bytes, left);
    if (!read_regular_file(root_ / file, cap, text, why)) {
      // The budget, not the file limit, was what stopped the read, so the message says so. This
      // relies on read_regular_file() starting its size message with "larger"; the two must change
      // together.
      if (cap < limits_.max_file_bytes && why.starts_with("larger"))
        why = "the scene's files together pass " + std::to_string(limits_.max_total_bytes) + " bytes";
      if (from_file.empty())
        error(file, "", "cannot read scene file: " + why);
      else
        error(from_file, from_ptr, "cannot read scene file \"" + file + "\": " + why);
      return false;
    }
    // Counted on each read, so a file included twice uses its size twice and is listed twice.
    bytes_read_ += text.size();
    out_.files.push_back(file);
    std::string ptr;
    if (!parse_json(text, limits_.max_depth, out, ptr, why)) {
      error(file, ptr, "invalid JSON: " + why);
      return false;
    }
    return true;
  }

  // Reports each key not in `allowed` and goes on, so one misspelt key does not hide later errors.
  // The callers make sure first that `j` is an object.
  void check_keys(const std::string& file, const std::string& ptr, const Json& j, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) {
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
        error(file, ptr + "/" + escape(it.key()), "unknown key \"" + it.key() + "\"; expected one of: " + list);
      }
    }
  }

  static std::string escape(const std::string& key) { return PlacedCheck::escape_key(key); }

  // Adds the templates of a document to the shared map, going through its template files first,
  // depth first. On a name clash the definition met first stays and the later one is reported, so
  // listed files win over the document's own templates.
  void collect_templates(const std::string& file, const Json& doc) {
    if (doc.contains("template_files")) {
      const Json& list = doc["template_files"];
      if (!list.is_array())
        error(file, "/template_files", "expects a list of file names");
      else
        for (std::size_t i = 0; i < list.size(); ++i) {
          const std::string ptr = "/template_files/" + std::to_string(i);
          if (!list[i].is_string()) {
            error(file, ptr, "expects a file name, got " + describe_json(list[i]));
            continue;
          }
          const auto found = locate(list[i].get<std::string>(), file, ptr);
          if (!found) continue;
          const std::string& tf = *found;
          if (!enter(tf, file, ptr)) continue;
          Json tdoc;
          if (read_json(tf, tdoc, file, ptr)) {
            if (!tdoc.is_object())
              error(tf, "", "a template file is a JSON object with \"templates\"");
            else {
              check_keys(tf, "", tdoc, {"templates", "template_files"});
              collect_templates(tf, tdoc);
            }
          }
          // Matches the successful enter() above, and must also run when the file could not be
          // read or parsed.
          stack_.pop_back();
        }
    }
    if (doc.contains("templates")) {
      const Json& t = doc["templates"];
      if (!t.is_object()) return error(file, "/templates", "expects an object of name: template object");
      for (auto it = t.begin(); it != t.end(); ++it) {
        // The same test catches a file collected twice: if two includes both list a template file,
        // its names are reported as defined twice.
        if (templates_.count(it.key())) {
          error(file, "/templates/" + escape(it.key()),
                "template \"" + it.key() + "\" is defined twice (also in " + templates_[it.key()].file + ")");
          continue;
        }
        templates_[it.key()] = TemplateDef{it.value(), file, "/templates/" + escape(it.key())};
      }
    }
  }

  // Puts a file or "template:" entry on the stack unless it would nest too deep or is already
  // there. The caller pops the entry if this returned true, and must not if it returned false. If
  // a.json includes b.json and that includes a.json, the message ends in "a.json -> b.json ->
  // a.json".
  bool enter(const std::string& file, const std::string& from, const std::string& ptr) {
    if (too_deep(from, ptr)) return false;
    for (const auto& f : stack_)
      if (f == file) {
        std::string chain;
        for (const auto& s : stack_) chain += s + " -> ";
        error(from, ptr, "include cycle: " + chain + file);
        return false;
      }
    stack_.push_back(file);
    return true;
  }

  // Objects, includes and template instances nest through each other; the recursion has a bound.
  bool too_deep(const std::string& file, const std::string& ptr) {
    // Open files and template instances count together with open objects, as each costs stack
    // space. With a limit of 10, 3 entries and 7 open objects refuse the next level.
    if (static_cast<int>(stack_.size()) + depth_ < limits_.max_depth) return false;
    error(file, ptr, "objects, includes and templates nested deeper than " + std::to_string(limits_.max_depth) + " levels");
    return true;
  }

  // Builds the entries of one list in order and appends them to `out`. A null parent means scene
  // roots. A bad entry is reported and skipped, and the rest are still built.
  void build_list(const std::string& file, const std::string& ptr, const Json& list, Object* parent, Scope& scope,
                  std::vector<std::unique_ptr<Object>>& out) {
    if (!list.is_array()) return error(file, ptr, "expects a list of objects, got " + describe_json(list));
    for (std::size_t i = 0; i < list.size() && !stopped_; ++i) {
      const std::string p = ptr + "/" + std::to_string(i);
      const Json& j = list[i];
      if (j.is_object() && j.contains("include")) {
        include(file, p, j, parent, scope, out);
        continue;
      }
      if (auto obj = build_object(file, p, j, parent, scope)) out.push_back(std::move(obj));
    }
  }

  // Puts the objects of another file in the place of the include entry. They get the same parent
  // and the same scope as their neighbours, so ids are shared with the including list and must not
  // repeat across the two.
  void include(const std::string& file, const std::string& p, const Json& j, Object* parent, Scope& scope,
               std::vector<std::unique_ptr<Object>>& out) {
    check_keys(file, p, j, {"include"});
    if (!j["include"].is_string()) return error(file, p + "/include", "expects a file name, got " + describe_json(j["include"]));
    const auto found = locate(j["include"].get<std::string>(), file, p + "/include");
    if (!found) return;
    const std::string& inc = *found;
    if (!enter(inc, file, p + "/include")) return;
    Json doc;
    if (read_json(inc, doc, file, p + "/include")) {
      if (!doc.is_object())
        error(inc, "", "an included file is a JSON object with \"objects\"");
      else {
        check_keys(inc, "", doc, {"objects", "templates", "template_files"});
        collect_templates(inc, doc);
        if (doc.contains("objects")) build_list(inc, "/objects", doc["objects"], parent, scope, out);
      }
    }
    stack_.pop_back();
  }

  // Builds a plain object, or an instance by building the template's definition and then applying
  // the entry's own keys on top. Returns null if the object is refused, with the error already
  // recorded or the build already stopped.
  std::unique_ptr<Object> build_object(const std::string& file, const std::string& p, const Json& j, Object* parent,
                                       Scope& scope) {
    if (stopped_ || too_deep(file, p)) return nullptr;
    if (!j.is_object()) {
      error(file, p, "expects an object, got " + describe_json(j));
      return nullptr;
    }
    // Counts the depth for as long as this call runs; the destructor takes it back on each of the
    // many returns.
    struct Nest {
      int& d;
      explicit Nest(int& depth) : d(depth) { ++d; }
      ~Nest() { --d; }
    } nest(depth_);
    std::unique_ptr<Object> obj;
    Scope* own_scope = &scope;
    if (j.contains("template")) {
      check_keys(file, p, j, {"template", "name", "id", "tag", "layer", "active", "keep", "transform", "children", "overrides"});
      if (!j["template"].is_string()) {
        error(file, p + "/template", "expects a template name, got " + describe_json(j["template"]));
        return nullptr;
      }
      const std::string name = j["template"].get<std::string>();
      auto it = templates_.find(name);
      if (it == templates_.end()) {
        error(file, p + "/template", "unknown template \"" + name + "\"");
        return nullptr;
      }
      if (!enter("template:" + name, file, p + "/template")) return nullptr;
      // A fresh scope per instance keeps its ids apart from other copies, while its parent lets
      // references inside still find ids around the place where it stands.
      scopes_.push_back(std::make_unique<Scope>());
      own_scope = scopes_.back().get();
      own_scope->parent = &scope;
      instances_.push_back({file, p});
      // An include inside the template may add to templates_ and rehash it. That ends the
      // iterator's validity but does not move the elements, so the references passed here hold; do
      // not use `it` after this call.
      obj = build_object(it->second.file, it->second.pointer, it->second.json, parent, *own_scope);
      instances_.pop_back();
      stack_.pop_back();
      if (!obj) return nullptr;
    } else {
      check_keys(file, p, j, {"name", "id", "tag", "layer", "active", "keep", "transform", "components", "children"});
      // Only plain objects count. An instance is counted through the objects of its template, and
      // a limit of N lets exactly N through.
      if (++objects_ > limits_.max_objects) {
        error(file, p,
              std::string(counting_templates_ ? "the scene's templates, each built on its own to be checked, expand to more than "
                                              : "the scene expands to more than ") +
                  std::to_string(limits_.max_objects) + " objects");
        stopped_ = true;
        return nullptr;
      }
      obj = std::make_unique<Object>("Object");
    }
    Object* raw = obj.get();
    scope_of_[raw] = own_scope;
    // Comes after the template is built, so the instance's name, tag and the like replace the
    // template's. It gets the outer scope: the instance's own id belongs to its surroundings,
    // while its children use own_scope.
    read_common(file, p, j, *raw, parent, scope);
    if (j.contains("components")) read_components(file, p + "/components", j["components"], *raw);
    // Applied before the instance's extra children are added, so an override path finds only what
    // the template itself brought.
    if (j.contains("overrides")) read_overrides(file, p + "/overrides", j["overrides"], *raw);
    if (j.contains("children")) {
      std::vector<std::unique_ptr<Object>> kids;
      build_list(file, p + "/children", j["children"], raw, *own_scope, kids);
      for (auto& k : kids) raw->add_child(std::move(k));
    }
    return obj;
  }

  void read_common(const std::string& file, const std::string& p, const Json& j, Object& o, Object* parent, Scope& scope) {
    if (j.contains("name")) {
      if (j["name"].is_string())
        o.set_name(j["name"].get<std::string>());
      else
        error(file, p + "/name", "expects a string, got " + describe_json(j["name"]));
    }
    if (j.contains("tag")) {
      if (j["tag"].is_string())
        o.set_tag(j["tag"].get<std::string>());
      else
        error(file, p + "/tag", "expects a string, got " + describe_json(j["tag"]));
    }
    if (j.contains("layer")) {
      if (long long layer = 0; json_integer(j["layer"], 0, 31, layer))
        o.set_layer(static_cast<int>(layer));
      else
        error(file, p + "/layer", "expects an integer layer 0..31, got " + describe_json(j["layer"]));
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean())
        o.set_active(j["active"].get<bool>());
      else
        error(file, p + "/active", "expects a boolean, got " + describe_json(j["active"]));
    }
    if (j.contains("keep")) {
      if (!j["keep"].is_boolean())
        error(file, p + "/keep", "expects a boolean, got " + describe_json(j["keep"]));
      else if (j["keep"].get<bool>()) {
        // A null parent is what marks a root, as children are attached only after they are built
        // and cannot be asked for their parent yet.
        if (parent != nullptr)
          error(file, p + "/keep", "only scene roots can be kept across scene loads");
        else
          out_.keep.push_back(&o);
      }
    }
    if (j.contains("id")) {
      if (!j["id"].is_string() || j["id"].get<std::string>().empty()) {
        error(file, p + "/id", "expects a non-empty string, got " + describe_json(j["id"]));
      } else {
        const std::string id = j["id"].get<std::string>();
        // emplace() does not replace an existing entry, so after a duplicate the id still leads to
        // the first object.
        auto [it, fresh] = scope.ids.emplace(id, &o);
        if (!fresh) error(file, p + "/id", "duplicate id \"" + id + "\" (first used by " + it->second->path() + ")");
      }
    }
    if (j.contains("transform")) read_transform(file, p + "/transform", j["transform"], o);
  }

  // Each part starts from the object's current value, and a part not given is not touched, so an
  // instance that gives only a position keeps its template's rotation and scale.
  void read_transform(const std::string& file, const std::string& p, const Json& t, Object& o) {
    if (!t.is_object()) return error(file, p, "expects {\"position\", \"rotation\", \"scale\"}, got " + describe_json(t));
    check_keys(file, p, t, {"position", "rotation", "scale"});
    ctx_.set_file(file);
    Vec3 v;
    if (t.contains("position")) {
      v = o.local_position();
      FieldTraits<Vec3>::read(t["position"], v, ctx_, p + "/position");
      o.set_local_position(v);
    }
    if (t.contains("rotation")) {
      Quat q = o.local_rotation();
      FieldTraits<Quat>::read(t["rotation"], q, ctx_, p + "/rotation");
      o.set_local_rotation(q);
    }
    if (t.contains("scale")) {
      v = o.local_scale();
      FieldTraits<Vec3>::read(t["scale"], v, ctx_, p + "/scale");
      o.set_local_scale(v);
    }
  }

  // Sets fields of a behaviour from a JSON object, for components and overrides alike. `reserved`
  // names keys the caller handles itself; any other key that is not a field is an error.
  void read_fields(const std::string& file, const std::string& p, const Json& c, Behaviour& b, Object& o,
                   std::initializer_list<const char*> reserved) {
    const TypeInfo& t = *b.type();
    for (auto it = c.begin(); it != c.end(); ++it) {
      bool skip = false;
      for (const char* r : reserved) skip = skip || it.key() == r;
      if (skip) continue;
      const FieldInfo* f = t.field(it.key());
      const std::string fp = p + "/" + escape(it.key());
      if (f == nullptr) {
        std::string names;
        for (const auto& fi : t.fields) names += (names.empty() ? "" : ", ") + fi.name;
        error(file, fp,
              t.name + " has no field \"" + it.key() + "\"" + (names.empty() ? " (it has no fields)" : "; fields: " + names));
        continue;
      }
      ctx_.set_file(file);
      ctx_.holder = &o;
      // Remembers how many errors there were, so that only those added by this field get its name
      // in front.
      const auto before = ctx_.errors().size();
      // Recorded before the value is read, so a field with a bad value still counts as given and
      // does not get an "is required" error as well. An override reaches the component's entry by
      // the behaviour's address.
      if (auto pi = placed_index_.find(&b); pi != placed_index_.end())
        placed_[pi->second].set.push_back({f->name, file, fp, it.value().is_null()});
      f->read(b, it.value(), ctx_, fp);
      // So the message reads "Door.open_time expects a number, got ...".
      ctx_.prefix_errors(before, t.name + "." + f->name + " ");
    }
  }

  void read_components(const std::string& file, const std::string& p, const Json& list, Object& o) {
    if (!list.is_array()) return error(file, p, "expects a list of components, got " + describe_json(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string cp = p + "/" + std::to_string(i);
      const Json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        error(file, cp, "a component is an object with \"type\": a behaviour type name");
        continue;
      }
      const std::string type = c["type"].get<std::string>();
      const TypeInfo* t = type_registry().find(type);
      if (t == nullptr) {
        error(file, cp + "/type", "unknown component type \"" + type + "\"" + suggest(type));
        continue;
      }
      auto b = type_registry().create(*t);
      if (t->needs_check()) {
        // The index the next push_back will have. An index is kept rather than a pointer because
        // placed_ moves its entries as it grows; the behaviour's address stays the same when its
        // unique_ptr is moved into the object.
        placed_index_[b.get()] = placed_.size();
        if (instances_.empty())
          placed_.push_back({b.get(), &o, file, cp, false, {}});
        else
          placed_.push_back({b.get(), &o, instances_.front().first, instances_.front().second, true, {}});
      }
      if (c.contains("enabled")) {
        if (c["enabled"].is_boolean())
          b->set_enabled(c["enabled"].get<bool>());
        else
          error(file, cp + "/enabled", "expects a boolean, got " + describe_json(c["enabled"]));
      }
      read_fields(file, cp, c, *b, o, {"type", "enabled"});
      o.add_behaviour(std::move(b));
    }
  }

  void read_overrides(const std::string& file, const std::string& p, const Json& ov, Object& o) {
    if (!ov.is_object()) return error(file, p, "expects an object of \"Type\" or \"child/path:Type\": {fields}");
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      const std::string& key = it.key();
      const std::string op = p + "/" + escape(key);
      // Split at the last colon, so the path may contain colons itself: "a:b:Door" is the child
      // "a:b" and the type "Door". Without a colon the key is a type on the instance's root.
      const auto colon = key.rfind(':');
      const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
      const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
      Object* target = path.empty() ? &o : o.find(path);
      if (target == nullptr) {
        error(file, op, "the template instance has no child \"" + path + "\"");
        continue;
      }
      Behaviour* b = nullptr;
      // Takes the first behaviour of that type; a second one of the same type on the object cannot
      // be reached by an override.
      for (auto& c : target->behaviours())
        if (c->type() && c->type()->name == type) {
          b = c.get();
          break;
        }
      if (b == nullptr) {
        error(file, op, target->path() + " has no " + type + " to override");
        continue;
      }
      if (!it.value().is_object()) {
        error(file, op, "expects an object of fields");
        continue;
      }
      // Nothing is reserved here, so "enabled" in an override is looked up as an ordinary field
      // name.
      read_fields(file, op, it.value(), *b, *target, {});
    }
  }

  std::string suggest(const std::string& type) const {
    std::string best;
    // Starting at 4 admits names up to 3 edits away, so an unrelated name is not suggested. On a
    // tie the earlier name stays.
    std::size_t best_d = 4;
    for (const auto& n : type_registry().names()) {
      const std::size_t d = distance(n, type);
      if (d < best_d) {
        best_d = d;
        best = n;
      }
    }
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
  }

  // Edit distance with one row of the table: the least number of inserted, removed or changed
  // characters. "ab" to "b" gives 1.
  static std::size_t distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
      std::size_t prev = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= b.size(); ++j) {
        // The old row[j] is saved before it is overwritten, because it is the diagonal neighbour
        // for the next column.
        const std::size_t cur = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, prev + (a[i - 1] != b[j - 1])});
        prev = cur;
      }
    }
    return row[b.size()];
  }

  // Finds the object a reference means, by its first character: "#" an id, "@" a template, "." a
  // path from the holder, "/" a path from the roots. Returns null with `why` set if there is none.
  Object* resolve(const std::string& ref, Object* holder, std::string& why) {
    if (ref.empty()) {
      why = "empty reference";
      return nullptr;
    }
    if (ref[0] == '#') {
      const std::string id = ref.substr(1);
      auto sit = scope_of_.find(holder);
      // Starts in the holder's scope and works outwards, so an id inside a template instance hides
      // the same id in the scene around it.
      for (Scope* s = sit == scope_of_.end() ? &global_ : sit->second; s != nullptr; s = s->parent) {
        auto it = s->ids.find(id);
        if (it != s->ids.end()) return it->second;
      }
      why = "no object has id \"" + id + "\"";
      return nullptr;
    }
    if (ref[0] == '@') return template_object(ref.substr(1), why);
    if (ref[0] == '.') {
      Object* at = holder;
      std::string_view rest(ref);
      // Takes one part at a time: "../Door" goes to the holder's parent, then to what it finds as
      // "Door". Going above a root gives null, which ends the walk.
      while (at != nullptr && !rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part == ".") continue;
        if (part == "..") {
          at = at->parent();
          continue;
        }
        at = at->find(part);
      }
      if (at == nullptr) why = "no object at \"" + ref + "\" from " + (holder ? holder->path() : "?");
      return at;
    }
    if (ref[0] == '/') {
      std::string_view rest = std::string_view(ref).substr(1);
      const auto slash = rest.find('/');
      const std::string_view head = rest.substr(0, slash);
      const std::string_view tail = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      // Roots may share a name, so if the rest of the path is not found under one, the search goes
      // on with the next.
      for (auto& r : out_.roots)
        if (r->name() == head) {
          if (tail.empty()) return r.get();
          if (Object* f = r->find(tail)) return f;
        }
      // The scene being loaded comes first, so its object is chosen over one with the same path
      // already in the world.
      if (world_ != nullptr)
        if (Object* f = world_->find(ref)) return f;
      why = "no object at path \"" + ref + "\"";
      return nullptr;
    }
    why = "a reference starts with '#', '/', './', '../' or '@'";
    return nullptr;
  }

  // Builds a template on first use and returns that same object from then on, so references to
  // "@name" share one object. Its ids get a scope of their own below the scene's.
  Object* template_object(const std::string& name, std::string& why) {
    if (auto it = built_templates_.find(name); it != built_templates_.end()) return it->second;
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      why = "unknown template \"" + name + "\"";
      return nullptr;
    }
    scopes_.push_back(std::make_unique<Scope>());
    Scope* s = scopes_.back().get();
    s->parent = &global_;
    auto obj = build_object(it->second.file, it->second.pointer, it->second.json, nullptr, *s);
    if (!obj) {
      why = "template \"" + name + "\" failed to build";
      return nullptr;
    }
    // Replaces the name from the JSON, so the object carries the name by which it is referenced.
    obj->set_name(name);
    Object* raw = obj.get();
    // References inside the template are resolved by later fixups, when this entry exists, so a
    // template can refer to itself or back to another without being built again.
    built_templates_[name] = raw;
    out_.templates.push_back(std::move(obj));
    return raw;
  }

  const std::filesystem::path& root_;
  const SceneLimits& limits_;
  const World* world_;
  SceneFileLoader::Result& out_;
  LoadContext ctx_;
  // The builder's own errors and those of the type checks; finish() puts them after the ones
  // gathered in ctx_.
  std::vector<LoadContext::Error> errors_;
  // The files and "template:" entries now open, outermost first. It serves both the cycle test and
  // the depth limit.
  std::vector<std::string> stack_;
  Scope global_;
  // Held by pointer so that a scope's address survives growth of the vector; scope_of_, parent
  // links and running calls keep such addresses.
  std::vector<std::unique_ptr<Scope>> scopes_;
  // Filled while building and read when references are resolved, when the calls that knew the
  // scope are long over.
  std::unordered_map<const Object*, Scope*> scope_of_;
  std::unordered_map<std::string, TemplateDef> templates_;
  // Does not own; the objects belong to out_.templates.
  std::unordered_map<std::string, Object*> built_templates_;
  std::vector<std::pair<std::string, std::string>> instances_;  // template instances being built: file, pointer
  std::vector<Placed> placed_;
  std::unordered_map<const Behaviour*, std::size_t> placed_index_;
  int depth_ = 0;
  std::size_t objects_ = 0;
  std::size_t bytes_read_ = 0;
  bool stopped_ = false;  // past the object cap: nothing more is built
  bool counting_templates_ = false;
};

}  // namespace

// The world is only searched for "/" references and is not changed here. The result owns all that
// was built, and its errors decide whether it may be used.
SceneFileLoader::Result SceneFileLoader::load(const std::string& file, const World* world) const {
  Result r;
  Builder(root_, limits_, world, r).load_scene(file);
  return r;
}

// There is no world to search, so a "/" reference has to be found among the scene's own roots.
SceneFileLoader::Result SceneFileLoader::check(const std::string& file) const {
  Result r;
  Builder b(root_, limits_, nullptr, r);
  b.build_every_template = true;
  b.load_scene(file);
  return r;
}

// All or nothing: with any error the world is left as it was, and the built objects go away with
// the result. An empty list means the scene is in.
std::vector<LoadContext::Error> load_scene_file(World& world, const std::filesystem::path& data_root, const std::string& file) {
  SceneFileLoader loader(data_root);
  auto r = loader.load(file, &world);
  if (!r.ok()) return r.errors;
  for (auto& t : r.templates) world.adopt(std::move(t), world.templates());
  world.adopt_all(std::move(r.roots));
  // The roots were moved into the world by their owning pointers, so the objects stayed where they
  // were and these plain pointers still hold. They are marked only once the world has them.
  for (Object* k : r.keep) world.keep_across_loads(k);
  return {};
}

// Reads the list of scenes by index. Errors are appended to `errors`, and the list is returned
// even then: empty if the file cannot be used, otherwise with an empty string for each bad entry.
BuildList BuildList::load(const std::filesystem::path& data_root, std::vector<LoadContext::Error>& errors) {
  BuildList b;
  const std::string file = "scenes/build.json";
  const SceneLimits limits;
  std::string text, why, ptr;
  if (!read_regular_file(data_root / file, limits.max_file_bytes, text, why)) {
    errors.push_back({file, "", "cannot read the build list " + (data_root / file).string() + ": " + why});
    return b;
  }
  Json j;
  if (!parse_json(text, limits.max_depth, j, ptr, why)) {
    errors.push_back({file, ptr, "invalid JSON: " + why});
    return b;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    errors.push_back({file, "", "expects {\"scenes\": [file, ...]}"});
    return b;
  }
  const Json& list = j["scenes"];
  if (list.empty()) errors.push_back({file, "/scenes", "lists no scenes; the game starts at scene 0"});
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& s = list[i];
    const std::string p = "/scenes/" + std::to_string(i);
    // A bad entry keeps its index, so the scenes after it keep theirs.
    std::optional<std::string> found;
    if (!s.is_string())
      errors.push_back({file, p, "expects a file name, got " + describe_json(s)});
    else if (found = resolve_data_path(data_root, s.get<std::string>(), why); !found)
      errors.push_back({file, p, "cannot open scene file \"" + s.get<std::string>() + "\": " + why});
    b.scenes_.push_back(found.value_or(""));
  }
  return b;
}

// Returns null for an index out of range and for an entry that failed to resolve. The negative
// test comes before the cast, which would turn -1 into a huge index. The pointer is into the list
// and holds only as long as the list does.
const std::string* BuildList::file(int index) const {
  if (index < 0 || index >= static_cast<int>(scenes_.size()) || scenes_[static_cast<std::size_t>(index)].empty()) return nullptr;
  return &scenes_[static_cast<std::size_t>(index)];
}

}  // namespace bw
