#include "platform/window/sound_output.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <thread>

#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/generated_clips.hpp"
#include "platform/core/log.hpp"

namespace bw {

namespace {

// ALSA prints every failure of its configuration to stderr itself (nine lines where a machine
// has no sound card); SDL's answer is what tells the player, so ALSA's own goes to the debug log.
void alsa_said(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  log_debug("ALSA: ", file, ":", line, " ", function, ": ", text, err != 0 ? concat(" (", snd_strerror(err), ")") : "");
}

bool open_device(std::string& why) {
  snd_lib_error_set_handler(alsa_said);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// With no sound card and no sound server to be seen, asking SDL for a device only waits for its
// drivers to give up (about 100 ms in ALSA); a player's own SDL_AUDIODRIVER is always tried.
bool no_device_in_sight() {
  if (SDL_getenv("SDL_AUDIODRIVER") != nullptr || SDL_getenv("PULSE_SERVER") != nullptr) return false;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
    if (e.path().filename().string().rfind("pcm", 0) == 0) return false;
  if (const char* run = SDL_getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(run);
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(dir / socket, ec)) return false;
  }
  return true;
}

}  // namespace

SoundOutput::SoundOutput(const std::filesystem::path& data_root) {
  std::string why = "no sound card or sound server found";
  open_ = !no_device_in_sight() && open_device(why);
  if (!open_) {
    // Without a device the mixer still runs into SDL's dummy driver, so the books are kept the
    // same way; the generated clips are not made, as nobody hears them.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string dummy_why;
    open_ = open_device(dummy_why);
    silent_ = open_;
    log_warning("no sound device (", why, "): ", open_ ? "playing into SDL's dummy audio driver" : "no sound at all");
  }
  if (open_) {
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
      Mix_AllocateChannels(mixer_channels);
    }
  }
  load_clips(data_root);
}

// Replaces a channel's samples with its clip read at the resampler's rate, looping, by linear
// interpolation: enough for engines and tyres, whose pitch glides.
void SoundOutput::resample(int, void* stream, int len, void* data) {
  auto* r = static_cast<Resampler*>(data);
  auto* out = static_cast<std::int16_t*>(stream);
  const std::size_t frames = static_cast<std::size_t>(len) / 4;
  if (r->pcm == nullptr || r->frames < 2) return;
  const double step = std::clamp(static_cast<double>(r->rate.load(std::memory_order_relaxed)), 0.05, 4.0);
  const double total = static_cast<double>(r->frames);
  double pos = r->position;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto a = static_cast<std::size_t>(pos);
    const std::size_t b = a + 1 < r->frames ? a + 1 : 0;
    const double f = pos - static_cast<double>(a);
    for (std::size_t ch = 0; ch < 2; ++ch) {
      const double x = r->pcm[2 * a + ch], y = r->pcm[2 * b + ch];
      out[2 * i + ch] = static_cast<std::int16_t>(std::lround(x + (y - x) * f));
    }
    pos += step;
    while (pos >= total) pos -= total;
  }
  r->position = pos;
}

SoundOutput::~SoundOutput() {
  stop_ = true;
  if (maker_.joinable()) maker_.join();
  for (Loading& l : loading_) {
    if (l.thread.joinable()) l.thread.join();
    if (l.chunk != nullptr) Mix_FreeChunk(l.chunk);
  }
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
      if (recipe.loops && recipe.seconds >= lazy_seconds) {
        // Its length from the file's header; the samples once it is asked for.
        if (Mix_Music* m = Mix_LoadMUS(file.c_str())) {
          const double length = Mix_MusicDuration(m);
          Mix_FreeMusic(m);
          if (length > 0) {
            c.from_file = true;
            c.lazy_file = file;
            c.seconds = length;
            c.peak = 0.9f;  // the rendered pieces' headroom, until it is measured
            log_info("sound \"", recipe.name, "\" from ", file.string(), " when it is first played");
            break;
          }
        }
      }
      c.chunk = Mix_LoadWAV(file.c_str());
      if (c.chunk == nullptr) {
        log_warning("sound file ", file.string(), " could not be decoded (", Mix_GetError(), "); playing the generated \"",
                    recipe.name, "\" instead");
        continue;
      }
      c.from_file = true;
      // The chunk is in the device's format: 16-bit stereo, 4 bytes a frame.
      c.seconds = static_cast<double>(c.chunk->alen) / (4.0 * rate_);
      c.peak = 0.0f;
      const auto* pcm = reinterpret_cast<const std::int16_t*>(c.chunk->abuf);
      for (Uint32 i = 0; i < c.chunk->alen / 2; ++i) c.peak = std::max(c.peak, std::abs(pcm[i] / 32768.0f));
      log_info("sound \"", recipe.name, "\" from ", file.string());
      break;
    }
    if (c.chunk == nullptr && open_ && !silent_) to_make_.push_back(Made{recipe.name, recipe.seconds, 1.0f, {}});
    clips_.emplace(recipe.name, std::move(c));
  }
  // Synthesis (a quarter of a second or more, nearly all of it in sin) is left to a thread of
  // its own, short clips first: the first frame need not wait for the music, which starts
  // playing once it is made.
  std::stable_sort(to_make_.begin(), to_make_.end(), [](const Made& a, const Made& b) { return a.seconds < b.seconds; });
  if (!to_make_.empty()) maker_ = std::thread([this] { make_clips(); });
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

void SoundOutput::make_clips() {
  // Below the main thread and the renderer's: on a machine of two cores the first frames come
  // before the music.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  for (Made& m : to_make_) {
    if (stop_) return;
    const std::vector<float> mono = synthesize_clip(m.name, rate_);
    m.pcm.resize(mono.size() * 2);
    m.peak = 0.0f;
    for (std::size_t i = 0; i < mono.size(); ++i) {
      const float x = std::clamp(mono[i], -1.0f, 1.0f);
      m.peak = std::max(m.peak, std::abs(x));
      const auto v = static_cast<std::int16_t>(std::lround(x * 32000.0f));
      m.pcm[2 * i] = m.pcm[2 * i + 1] = v;
    }
    made_.fetch_add(1, std::memory_order_release);
  }
}

void SoundOutput::take_made_clips(AudioLibrary* library) {
  const std::size_t made = made_.load(std::memory_order_acquire);
  for (; taken_ < made; ++taken_) {
    Made& m = to_make_[taken_];
    Clip& c = clips_.at(m.name);
    c.pcm = std::move(m.pcm);
    c.peak = m.peak;
    if (library != nullptr) library->add(m.name, c.seconds, c.peak);
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
  }
  if (taken_ == to_make_.size() && maker_.joinable()) maker_.join();
}

void SoundOutput::wait_for_clips() {
  if (maker_.joinable()) maker_.join();
  take_made_clips();
  for (Loading& l : loading_) l.thread.join();
  for (Loading& l : loading_) l.thread = std::thread();
  take_loaded(nullptr);
}

std::size_t SoundOutput::decoded_music() const {
  std::size_t n = 0;
  for (const auto& [name, c] : clips_)
    if (!c.lazy_file.empty() && c.chunk != nullptr) ++n;
  return n;
}

void SoundOutput::load_lazy(const std::string& name, Clip& c) {
  c.loading = true;
  Loading& l = loading_.emplace_back();
  l.name = name;
  l.file = c.lazy_file;
  // Decoding a two-minute piece takes a good part of a second: not on the main thread.
  l.thread = std::thread([&l] {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    l.chunk = Mix_LoadWAV(l.file.c_str());
    if (l.chunk == nullptr) l.error = Mix_GetError();  // SDL's errors are the thread's own
    if (l.chunk != nullptr) {
      const auto* pcm = reinterpret_cast<const std::int16_t*>(l.chunk->abuf);
      for (Uint32 i = 0; i < l.chunk->alen / 2; ++i) l.peak = std::max(l.peak, std::abs(pcm[i] / 32768.0f));
    }
    l.done.store(true, std::memory_order_release);
  });
}

void SoundOutput::take_loaded(AudioLibrary* library) {
  for (auto it = loading_.begin(); it != loading_.end();) {
    if (!it->done.load(std::memory_order_acquire)) {
      ++it;
      continue;
    }
    if (it->thread.joinable()) it->thread.join();
    Clip& c = clips_.at(it->name);
    c.loading = false;
    c.chunk = it->chunk;
    if (c.chunk == nullptr) {
      log_warning("sound file ", it->file.string(), " could not be decoded (", it->error, "): \"", it->name, "\" stays silent");
      c.lazy_file.clear();
    } else {
      c.peak = it->peak;
      c.seconds = static_cast<double>(c.chunk->alen) / (4.0 * rate_);
      unregistered_.push_back(it->name);
    }
    it = loading_.erase(it);
  }
  if (library != nullptr)
    for (const std::string& name : unregistered_) library->add(name, clips_.at(name).seconds, clips_.at(name).peak);
  if (library != nullptr) unregistered_.clear();
  // Beyond the most recently heard few, pieces no channel plays are let go.
  std::vector<Clip*> decoded;
  for (auto& [name, c] : clips_)
    if (!c.lazy_file.empty() && c.chunk != nullptr) decoded.push_back(&c);
  if (decoded.size() <= max_decoded_music) return;
  std::sort(decoded.begin(), decoded.end(), [](const Clip* a, const Clip* b) { return a->last_heard > b->last_heard; });
  for (std::size_t i = max_decoded_music; i < decoded.size(); ++i) {
    Clip* c = decoded[i];
    const bool playing =
        std::any_of(channels_.begin(), channels_.end(), [&](const auto& e) { return e.second.chunk == c->chunk; });
    if (playing) continue;
    Mix_FreeChunk(c->chunk);
    c->chunk = nullptr;
  }
}

bool SoundOutput::from_file(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second.from_file;
}

void SoundOutput::register_clips(AudioLibrary& library) const {
  for (const auto& [name, c] : clips_) library.add(name, c.seconds, c.peak);
}

SoundOutput::Clip* SoundOutput::clip(const std::string& name) {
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
  if (taken_ < to_make_.size()) take_made_clips(w.facility<AudioLibrary>());
  if (!loading_.empty() || !unregistered_.empty()) take_loaded(w.facility<AudioLibrary>());
  ++frame_;
  std::set<Key> heard;
  for (const PlayingSound& s : mixer->collect()) {
    const Key key{s.source.get(), s.id, s.one_shot};
    heard.insert(key);
    if (auto c = clips_.find(s.clip); c != clips_.end()) c->second.last_heard = frame_;
    const int volume = muted_ ? 0 : static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    auto it = channels_.find(key);
    if (it != channels_.end() && it->second.source.get() != s.source.get()) {
      // Another source now lives at a destroyed one's address.
      Mix_HaltChannel(it->second.channel);
      channels_.erase(it);
      it = channels_.end();
    }
    if (it == channels_.end()) {
      Clip* c = clip(s.clip);
      if (c != nullptr && c->chunk == nullptr && !c->lazy_file.empty() && !c->loading) load_lazy(s.clip, *c);
      // A generated clip still being made, or a piece being decoded, starts once it is there.
      if (c == nullptr || c->chunk == nullptr) continue;
      const int ch = Mix_PlayChannel(-1, c->chunk, s.loop ? -1 : 0);
      if (ch < 0) continue;  // every channel busy: this sound is dropped
      // A channel taken over from a finished sound no longer belongs to that sound.
      std::erase_if(channels_, [ch](const auto& e) { return e.second.channel == ch; });
      Mix_SetPanning(ch, 255, 255);  // the channel's last sound may have been panned
      // A held effect follows its source's pitch (music keeps its own). Registered before any
      // panning, so the panning acts on what it reads.
      bool resampled = false;
      if (s.loop && s.group != AudioGroup::music && ch < mixer_channels) {
        Resampler& r = resamplers_[static_cast<std::size_t>(ch)];
        r.pcm = reinterpret_cast<const std::int16_t*>(c->chunk->abuf);
        r.frames = c->chunk->alen / 4;
        r.position = 0;
        r.rate.store(s.pitch, std::memory_order_relaxed);
        resampled = Mix_RegisterEffect(ch, resample, nullptr, &r) != 0;
      }
      it = channels_.emplace(key, Channel{ch, false, 255, 255, s.source, c->chunk, resampled}).first;
    } else if (it->second.paused) {
      Mix_Resume(it->second.channel);
      it->second.paused = false;
    }
    Mix_Volume(it->second.channel, volume);
    if (it->second.resampled)
      resamplers_[static_cast<std::size_t>(it->second.channel)].rate.store(s.pitch, std::memory_order_relaxed);
    // Balance, not constant power: the centre is full on both sides, so panning never adds level.
    const float pan = std::clamp(s.pan, -1.0f, 1.0f);
    const int left = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const int right = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    if (left != it->second.left || right != it->second.right) {
      Mix_SetPanning(it->second.channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
      it->second.left = left;
      it->second.right = right;
    }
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
