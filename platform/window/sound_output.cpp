#include "platform/window/sound_output.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/generated_clips.hpp"
#include "platform/core/log.hpp"

namespace bw {

SoundOutput::SoundOutput(const std::filesystem::path& data_root) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_warning("no sound: ", SDL_GetError());
  } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log_warning("no sound: ", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    open_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    rate_ = frequency;
    if (format != AUDIO_S16SYS || channels != 2) {
      // The generated clips are written as 16-bit stereo; anything else would play as noise.
      log_warning("no sound: the device wants another sample format");
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      open_ = false;
    } else {
      Mix_AllocateChannels(32);
    }
  }
  load_clips(data_root);
}

SoundOutput::~SoundOutput() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_)
    if (c.chunk != nullptr) Mix_FreeChunk(c.chunk);
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

namespace {

// What SDL_mixer decodes into a chunk on Debian, in the order a clip's file is looked for.
constexpr const char* clip_file_types[] = {".wav", ".ogg", ".flac", ".mp3"};

}  // namespace

void SoundOutput::load_clips(const std::filesystem::path& data_root) {
  const std::filesystem::path folder = data_root / "sounds";
  for (const ClipRecipe& recipe : generated_clips()) {
    Clip c;
    c.seconds = recipe.seconds;
    // Without a device nothing is decoded: the generated lengths stand.
    for (const char* ext : clip_file_types) {
      if (!open_) break;
      const auto file = folder / (recipe.name + ext);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      c.chunk = Mix_LoadWAV(file.c_str());
      if (c.chunk == nullptr) {
        log_warning("sound file ", file.string(), " could not be decoded (", Mix_GetError(), "); playing the generated \"",
                    recipe.name, "\" instead");
        continue;
      }
      c.from_file = true;
      // The chunk is in the device's format: 16-bit stereo, 4 bytes a frame.
      c.seconds = static_cast<double>(c.chunk->alen) / (4.0 * rate_);
      log_info("sound \"", recipe.name, "\" from ", file.string());
      break;
    }
    if (c.chunk == nullptr && open_) {
      const std::vector<float> mono = synthesize_clip(recipe.name, rate_);
      c.pcm.resize(mono.size() * 2);
      for (std::size_t i = 0; i < mono.size(); ++i) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32000.0f));
        c.pcm[2 * i] = c.pcm[2 * i + 1] = v;
      }
      c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
    }
    clips_.emplace(recipe.name, std::move(c));
  }
  // A misspelt file name would otherwise be ignored without a word.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto& file = entry.path();
    const auto ext = file.extension().string();
    if (std::find(std::begin(clip_file_types), std::end(clip_file_types), ext) == std::end(clip_file_types)) continue;
    if (find_generated_clip(file.stem().string()) == nullptr)
      log_warning("sound file ", file.string(), " is not used: no clip is called \"", file.stem().string(), "\"");
  }
}

bool SoundOutput::from_file(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second.from_file;
}

void SoundOutput::register_clips(AudioLibrary& library) const {
  for (const auto& [name, c] : clips_) library.add(name, c.seconds);
}

const SoundOutput::Clip* SoundOutput::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return &it->second;
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    log_warning("no sound called \"", name, "\": pick one of the generated clips");
  }
  return nullptr;
}

void SoundOutput::end_frame(World& w) {
  const AudioMixer* mixer = w.facility<AudioMixer>();
  if (mixer == nullptr || !open_) return;
  std::set<Key> heard;
  for (const PlayingSound& s : mixer->collect()) {
    const Key key{s.source.get(), s.id, s.one_shot};
    heard.insert(key);
    const int volume = static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    auto it = channels_.find(key);
    if (it != channels_.end() && it->second.source.get() != s.source.get()) {
      // Another source now lives at a destroyed one's address.
      Mix_HaltChannel(it->second.channel);
      channels_.erase(it);
      it = channels_.end();
    }
    if (it == channels_.end()) {
      const Clip* c = clip(s.clip);
      if (c == nullptr || c->chunk == nullptr) continue;
      const int ch = Mix_PlayChannel(-1, c->chunk, s.loop ? -1 : 0);
      if (ch < 0) continue;  // every channel busy: this sound is dropped
      // A channel taken over from a finished sound no longer belongs to that sound.
      std::erase_if(channels_, [ch](const auto& e) { return e.second.channel == ch; });
      it = channels_.emplace(key, Channel{ch, false, s.source}).first;
    } else if (it->second.paused) {
      Mix_Resume(it->second.channel);
      it->second.paused = false;
    }
    Mix_Volume(it->second.channel, volume);
  }
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (heard.count(it->first)) {
      ++it;
      continue;
    }
    // A source that is only paused keeps its place in the sound; anything else is over.
    const AudioSource* live = it->second.source.get();
    const bool paused =
        live != nullptr && !std::get<2>(it->first) && live->is_paused() && live->play_id() == std::get<1>(it->first);
    if (paused) {
      Mix_Pause(it->second.channel);
      it->second.paused = true;
      ++it;
    } else {
      Mix_HaltChannel(it->second.channel);
      it = channels_.erase(it);
    }
  }
}

}  // namespace bw
