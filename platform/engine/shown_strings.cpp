/*
 * Collects the words a player reads from the scene and template files and compares them with the
 * translations. shown_strings() parses each file and lets a Finder walk it, using the type
 * registry to tell which fields and handler arguments are shown. The resulting list feeds either
 * catalogue_template(), which writes each text once with its places, or untranslated(), which
 * reports the gaps per language.
 */
#include "platform/engine/shown_strings.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/scene/registry.hpp"

namespace bw {
namespace {

// Escapes a key for use in a JSON pointer, where "/" separates the steps: "Path/To:Text" becomes
// "Path~1To:Text". Working character by character keeps the "~" of a new "~1" from being escaped
// again.
std::string pointer_token(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Made anew for each file, while out_ is the caller's list and gathers the finds of all files. The
// registry and the list must outlive it.
class Finder {
 public:
  Finder(const TypeRegistry& types, std::string file, std::vector<ShownString>& out)
      : types_(types), file_(std::move(file)), out_(out) {}

  // Visits every value below j, with ptr as the pointer to j itself. An object is checked as a
  // component, as a holder of overrides and as a handler call before its children are walked.
  void walk(const Json& j, const std::string& ptr) {
    if (j.is_array()) {
      for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], ptr + "/" + std::to_string(i));
      return;
    }
    if (!j.is_object()) return;
    if (auto t = j.find("type"); t != j.end() && t->is_string()) fields_of(t->get<std::string>(), j, ptr);
    // The type is what follows the last colon, or the whole key when there is none: "Path/To:Text"
    // gives "Text". An override carries no "type" of its own, so the general check above would not
    // recognise it.
    if (auto o = j.find("overrides"); o != j.end() && o->is_object())
      // "Path/To:Type" or "Type": the component's fields as the override writes them.
      for (const auto& [key, value] : o->items())
        if (value.is_object())
          fields_of(key.substr(key.rfind(':') == std::string::npos ? 0 : key.rfind(':') + 1), value,
                    ptr + "/overrides/" + pointer_token(key));
    if (auto h = j.find("handler"), a = j.find("arg"); h != j.end() && h->is_string() && a != j.end() && a->is_string())
      if (shown_handler(h->get<std::string>())) add(a->get<std::string>(), ptr + "/arg");
    for (const auto& [key, value] : j.items()) walk(value, ptr + "/" + pointer_token(key));
  }

 private:
  // A type or field the registry does not know is passed over without an error.
  void fields_of(const std::string& type, const Json& j, const std::string& ptr) {
    const TypeInfo* info = types_.find(type);
    if (info == nullptr) return;
    for (const auto& [key, value] : j.items()) {
      const FieldInfo* f = info->field(key);
      if (f != nullptr && f->shown_text) strings(value, ptr + "/" + pointer_token(key));
    }
  }
  // Takes a single string or arrays of strings, nested ones too; numbers and objects add nothing
  // here.
  void strings(const Json& j, const std::string& ptr) {
    if (j.is_string()) add(j.get<std::string>(), ptr);
    if (j.is_array())
      for (std::size_t i = 0; i < j.size(); ++i) strings(j[i], ptr + "/" + std::to_string(i));
  }
  // A handler's name says nothing of its target's type in the raw data: any type's will do.
  bool shown_handler(const std::string& name) {
    // The answer is kept per name, so the scan over all types runs only the first time this file
    // mentions the handler. One type that marks the handler as shown is enough.
    auto [it, added] = handlers_.try_emplace(name, false);
    if (added)
      for (const std::string& t : types_.names())
        if (const HandlerInfo* h = types_.find(t)->handler(name); h != nullptr && h->shown_text) it->second = true;
    return it->second;
  }
  // Fields and handler arguments both end here, so text without letters is dropped for both.
  void add(const std::string& text, const std::string& ptr) {
    if (needs_translation(text)) out_.push_back({file_, ptr, text});
  }

  const TypeRegistry& types_;
  std::string file_;
  std::vector<ShownString>& out_;
  std::map<std::string, bool> handlers_;
};

// Quotes a string for a PO file: a line break in the text becomes the two characters \n, so the
// entry stays on one line.
std::string po_quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out + "\"";
}

}  // namespace

bool needs_translation(const std::string& text) {
  // True for an ASCII letter or a byte from 0x80 up, which covers non-ASCII UTF-8 text: "12 / 30"
  // needs nothing, "12 m" does. The unsigned char matters, as isalpha() is undefined for negative
  // values.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

std::vector<ShownString> shown_strings(const std::filesystem::path& data_root, const TypeRegistry& types) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const char* folder : {"scenes", "templates"}) {
    // A missing folder sets ec, so the loop is skipped instead of throwing.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(data_root / folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the output the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<ShownString> out;
  for (const fs::path& f : files) {
    std::ifstream in(f);
    // A file that does not parse is check-data's to name; it holds no words to translate.
    const Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) continue;
    // The file name is stored relative to the data folder with forward slashes, and the empty
    // pointer stands for the whole document.
    Finder(types, f.lexically_relative(data_root).generic_string(), out).walk(j, "");
  }
  return out;
}

std::string catalogue_template(const std::vector<ShownString>& strings) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> places;
  for (const ShownString& s : strings) {
    auto& p = places[s.text];
    // An empty list of places means the text is new. The separate order list keeps first
    // appearance, which the map, sorted by text, would lose.
    if (p.empty()) order.push_back(s.text);
    p.push_back("data/" + s.file + "#" + s.pointer);
  }
  // In a PO file the entry with the empty msgid is the header.
  std::string out =
      "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: brightwood\\n\"\n\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Content-Transfer-Encoding: 8bit\\n\"\n\n";
  for (const std::string& text : order) {
    // Comments, not "#:" references: a JSON pointer may hold spaces.
    for (const std::string& p : places[text]) out += "#. " + p + "\n";
    out += "msgid " + po_quoted(text) + "\nmsgstr \"\"\n\n";
  }
  return out;
}

std::vector<LoadContext::Error> untranslated(const std::vector<ShownString>& strings) {
  std::vector<LoadContext::Error> out;
  for (const std::string& code : languages()) {
    if (code == "en") continue;
    // A text written in two places gives two errors per language, each pointing at its own place.
    for (const ShownString& s : strings)
      if (!has_entry(code, s.text))
        out.push_back({s.file, s.pointer,
                       "\"" + s.text.substr(0, 60) + "\" has no entry in the " + code + " catalogue (po/" + code + ".po)"});
  }
  return out;
}

}  // namespace bw
