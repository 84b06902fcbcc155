#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/messages.hpp"
#include "platform/scene/load_context.hpp"

namespace bw {

class TypeRegistry;

// Words a player reads, as the scene data writes them: the fields and handler arguments their
// types mark with shown_text(), found in every scene and template file with their JSON pointer.
struct ShownString {
  std::string file;  // relative to the data folder
  std::string pointer;
  std::string text;
};
std::vector<ShownString> shown_strings(const std::filesystem::path& data_root, const TypeRegistry& types);

// Whether a translator has anything to do: a string of digits, signs and spaces shows as it is.
bool needs_translation(const std::string& text);

// A gettext template of `strings` (each text once, with every place it is written), for the
// translators' tools.
std::string catalogue_template(const std::vector<ShownString>& strings);

// Each shown string with no entry in one of the catalogues, as a load error at its place.
std::vector<LoadContext::Error> untranslated(const std::vector<ShownString>& strings);

}  // namespace bw
