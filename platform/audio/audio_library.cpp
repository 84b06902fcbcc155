/*
 * Keeps sound descriptions by name, where adding a known name replaces its entry, and answers
 * length and peak queries through find.
 */
#include "platform/audio/audio_library.hpp"

namespace bw {

void AudioLibrary::add(AudioClipInfo clip) {
  // The key is a copy, so the stored entry keeps its own name too.
  std::string key = clip.name;
  clips_[std::move(key)] = std::move(clip);
}

void AudioLibrary::add(std::string name, double length_seconds, float peak) {
  AudioClipInfo c;
  c.name = name;
  c.length = length_seconds;
  c.peak = peak;
  add(std::move(c));
}

const AudioClipInfo* AudioLibrary::find(std::string_view name) const {
  // The map's transparent comparison accepts the string_view without building a string.
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::optional<double> AudioLibrary::length(std::string_view name) const {
  const AudioClipInfo* c = find(name);
  if (c == nullptr) return std::nullopt;
  return c->length;
}

float AudioLibrary::peak(std::string_view name) const {
  const AudioClipInfo* c = find(name);
  return c == nullptr ? 1.0f : c->peak;
}

}  // namespace bw
