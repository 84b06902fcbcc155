/*
 * Renders sound effects, ambiences and music as plain float samples by arithmetic alone, with no
 * input but a clip name and a sample rate. synthesize_clip() finds the name in the table from
 * entries(), runs that entry's maker, then fits the result to the recipe's length and holds its
 * peak down. Makers either mix notes into a Buffer through tone() and play(), or compute each
 * sample in a loop of their own. Randomness comes from Noise, which starts from a fixed state in
 * each render, so the same name and rate give the same samples. The table is built once, on first
 * use, and generated_clips() and find_generated_clip() serve a copy of its recipes without
 * rendering anything.
 */
#include "platform/audio/generated_clips.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace bw {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// Equal temperament: twelve semitones double the frequency, counted from note 69 at 440 Hz. Note
// 81 gives 880 Hz and note 60 about 261.6 Hz.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Deterministic white noise in -1..1.
struct Noise {
  // Must never be zero: the shifts and xors in next() would keep it zero and every draw would be
  // -1. A seed xored into it must therefore differ from this constant.
  std::uint32_t state = 0x9E3779B9u;
  // A 32-bit xorshift step. The state spans 1 to 2^32 - 1, so dividing by 2^31 and taking away 1
  // centres it on zero. Each call moves the state on, so adding or removing a draw changes all the
  // noise after it.
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// The mixing surface for notes: it starts silent and add() sums into it, so overlapping notes
// simply pile up, beyond -1..1 if need be. synthesize_clip() brings the level down at the end.
struct Buffer {
  std::vector<float> s;
  int rate;
  bool wrap;  // a looping clip folds what rings past its end back onto its start
  Buffer(double seconds, int r, bool loops) : s(static_cast<std::size_t>(std::lround(seconds * r)), 0.0f), rate(r), wrap(loops) {}
  // The sample at or just after `t`: a note's samples are placed from one rounded start, so each
  // lands on a sample of its own (rounding each sample's time left some samples with two values
  // and their neighbours with none: single-sample spikes).
  long at(double t) const { return static_cast<long>(std::lround(t * rate)); }
  // Callers need not check where a note ends. With wrap, index 105 in a buffer of 100 lands on 5,
  // and -3 lands on 97, because the second "+ n" repairs the negative remainder C++ gives. Without
  // wrap, anything outside is dropped, which cuts a tail at the clip's end. A wrapping buffer
  // needs at least one sample, as the remainder by zero is undefined.
  void add(long i, float v) {
    const long n = static_cast<long>(s.size());
    if (wrap) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) s[static_cast<std::size_t>(i)] += v;
  }
};

// A plucked or struck tone: a few harmonics under an exponential decay.
void tone(Buffer& b, double start, double length, double hz, float gain, double decay, const std::vector<float>& harmonics) {
  // The 5 ms rise and 40 ms fall keep a note from starting or stopping with a jump, which would be
  // heard as a click. The fall comes after `length`, so a note takes up 0.04 s more than it was
  // asked for.
  const double attack = 0.005, release = 0.04;
  const int n = static_cast<int>((length + release) * b.rate);
  const long first = b.at(start);
  // Time runs from the note's own start, so every sine begins at phase zero wherever the note
  // lies. Only the index given to add() carries the position in the clip.
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / b.rate;
    double env = std::exp(-decay * t) * std::min(1.0, t / attack);
    // At `length` this factor is 1, and 0.04 s later it is 0. It multiplies the decay rather than
    // replacing it, so the level does not jump where the release begins.
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
    double v = 0;
    // Entry h is the strength of the harmonic at (h + 1) times the base pitch. {1.0, 0.0, 0.25} is
    // thus the base note plus a quarter of the third harmonic, with the second left out.
    for (std::size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(two_pi * hz * static_cast<double>(h + 1) * t);
    b.add(first + i, static_cast<float>(v * env) * gain);
  }
}

// Notes as (beat, length in beats, midi note).
struct Note {
  // Times stay in beats until play() converts them, so one list serves any tempo. The midi number
  // is a double and may lie between two semitones.
  double beat, beats, midi;
};

// Turns beats into seconds and mixes each note into the buffer: at 120 beats a minute a beat is
// 0.5 s, so a note at beat 3 starts at 1.5 s. The notes may come in any order and may overlap,
// since tone() adds.
void play(Buffer& b, double bpm, const std::vector<Note>& notes, float gain, double decay, const std::vector<float>& harmonics) {
  const double beat = 60.0 / bpm;
  for (const auto& n : notes) tone(b, n.beat * beat, n.beats * beat, midi_hz(n.midi), gain, decay, harmonics);
}

// A four-bar chord loop played twice: bass on the beat, an arpeggio and a tune on top.
std::vector<float> music(int rate, double bpm, const std::vector<std::vector<int>>& chords, const std::vector<Note>& tune,
                         double seconds) {
  // The buffer wraps, so the release of the last notes sounds on over the loop's first samples
  // instead of being cut at the join.
  Buffer b(seconds, rate, true);
  std::vector<Note> bass, arp;
  // Four beats to a bar: 12.8 s at 150 beats a minute is 32 beats, so 8 bars. `seconds` should
  // hold whole bars, because the count is rounded and the notes follow it, not the buffer's
  // length.
  const int bars = static_cast<int>(std::lround(seconds * bpm / 60.0 / 4.0));
  for (int bar = 0; bar < bars; ++bar) {
    // The chords go round by bar, so four chords cover eight bars twice. The list must not be
    // empty, and neither may a chord, since both sizes are used as divisors.
    const auto& c = chords[static_cast<std::size_t>(bar) % chords.size()];
    // The bass plays the chord's first note an octave down on each beat, so the order of notes
    // inside a chord matters. The arpeggio steps through the chord an octave up in half beats,
    // starting afresh each bar: three notes give 0, 1, 2, 0, 1, 2, 0, 1.
    for (int q = 0; q < 4; ++q) bass.push_back({bar * 4.0 + q, 0.9, c[0] - 12.0});
    for (int e = 0; e < 8; ++e) arp.push_back({bar * 4.0 + e * 0.5, 0.45, c[static_cast<std::size_t>(e) % c.size()] + 12.0});
  }
  play(b, bpm, bass, 0.22f, 3.0, {1.0f, 0.3f});
  play(b, bpm, arp, 0.08f, 6.0, {1.0f, 0.0f, 0.25f});
  std::vector<Note> both = tune;
  // The second pass of the tune starts halfway through the piece, as bars * 2 beats is half of
  // bars * 4. With 8 bars that is beat 16.
  for (const auto& n : tune) both.push_back({n.beat + bars * 2.0, n.beats, n.midi});
  play(b, bpm, both, 0.16f, 2.0, {1.0f, 0.4f, 0.15f});
  return b.s;
}

// A rendered piece's stand-in, for when its file is missing: a four-bar phrase of music() laid
// end to end for as many beats as the piece has, so the lengths agree.
std::vector<float> stand_in(int rate, double bpm, const std::vector<std::vector<int>>& chords, const std::vector<Note>& tune,
                            double beats) {
  // Sixteen beats are the phrase's four bars. The recipes' beat counts are multiples of 16 (224 is
  // 14 phrases, 208 is 13), so the last phrase ends where the piece does and the loop still joins.
  // A count that is not such a multiple would break off inside a phrase.
  const std::vector<float> phrase = music(rate, bpm, chords, tune, 16 * 60.0 / bpm);
  std::vector<float> out(static_cast<std::size_t>(std::lround(beats * 60.0 / bpm * rate)));
  // The phrase was rendered in a wrapping buffer, so its end already runs on into its start and
  // the copies can be laid edge to edge without a fade.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = phrase[i % phrase.size()];
  return out;
}

std::vector<Note> menu_tune() {
  return {{0, 1, 72}, {1, 1, 74}, {2, 2, 76},  {4, 1, 74},  {5, 1, 71},  {6, 2, 67},
          {8, 1, 69}, {9, 1, 72}, {10, 2, 76}, {12, 1, 77}, {13, 1, 76}, {14, 2, 72}};
}

std::vector<float> gameplay_music(int rate) {
  // D, Bm, G, A, quicker and busier.
  const std::vector<std::vector<int>> chords = {{50, 54, 57}, {47, 50, 54}, {43, 47, 50}, {45, 49, 52}};
  // One note a beat makes 16 beats, which is half of the 32 beats in 12.8 s at 150 beats a minute.
  // The second pass in music() fills the rest, so a change to the tempo or the length must keep
  // that sum.
  std::vector<Note> tune;
  const int line[] = {74, 78, 81, 78, 74, 71, 74, 78, 79, 78, 74, 71, 69, 73, 76, 73};
  for (int i = 0; i < 16; ++i) tune.push_back({static_cast<double>(i), 0.8, static_cast<double>(line[i])});
  return music(rate, 150, chords, tune, 12.8);
}

// There is no attack ramp: the hit at full strength is what makes it a click. The decay reaches
// about 1.5% by the end (e to the -4.2), so the cut at 0.06 s is barely a step.
std::vector<float> click(int rate) {
  Buffer b(0.06, rate, false);
  Noise n;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    b.s[i] = static_cast<float>((0.6 * std::sin(two_pi * 1800 * t) + 0.3 * n.next()) * std::exp(-70 * t));
  }
  return b.s;
}

// A tone whose pitch slides from `from` to `to` hertz.
std::vector<float> sweep(int rate, double seconds, double from, double to, double decay, float noise_mix) {
  Buffer b(seconds, rate, false);
  Noise n;
  double phase = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = from + (to - from) * (t / seconds);
    // The phase is summed sample by sample because the pitch moves. Using sin(two_pi * hz * t)
    // with the changing hz would slide twice as far: a sweep from 300 to 900 Hz would reach 1500
    // at its end.
    phase += two_pi * hz / rate;
    const double env = std::exp(-decay * t) * std::min(1.0, t / 0.005);
    // noise_mix shares one level between tone and noise, 0 for pure tone and 1 for pure noise, so
    // a noisier sweep is not a louder one.
    b.s[i] = static_cast<float>((std::sin(phase) * (1 - noise_mix) + n.next() * noise_mix) * env * 0.7);
  }
  return b.s;
}

std::vector<float> bark(int rate) {
  Buffer b(0.35, rate, false);
  Noise n;
  double phase = 0;
  float low = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Two quick barks: the second one a little lower.
    const bool second = t > 0.17;
    // Time since the current bark began. Both the pitch fall and the envelope use it, so the
    // second bark gets a fresh attack. By 0.17 s the first has decayed to about 5%, which leaves
    // the two clearly apart.
    const double local = second ? t - 0.17 : t;
    // Each bark loses 60% of its pitch over 0.17 s: the first falls from 460 Hz to 184 Hz.
    const double hz = (second ? 380 : 460) * (1.0 - 0.6 * local / 0.17);
    phase += two_pi * hz / rate;
    // A sawtooth in -1..1 made from the phase counted in turns: 0.25 turns gives 0.5, and 0.75
    // turns gives -0.5. It has far more overtones than a sine, which gives the bark its rasp.
    const double saw = 2.0 * (phase / two_pi - std::floor(phase / two_pi + 0.5));
    const double env = std::min(1.0, local / 0.008) * std::exp(-18 * local);
    const float raw = static_cast<float>(saw * 0.7 + n.next() * 0.3);
    low += 0.25f * (raw - low);  // a rough throat: soften the buzz
    b.s[i] = low * static_cast<float>(env);
  }
  return b.s;
}

// The buffer does not wrap, so `seconds` must leave room for the last note and its 0.04 s release
// or its tail is cut. In "level_complete" the last note starts at 0.75 s, lasts 1 s and has died
// by 1.79 s of the 2 s.
std::vector<float> jingle(int rate, const std::vector<Note>& notes, double bpm, double seconds) {
  Buffer b(seconds, rate, false);
  play(b, bpm, notes, 0.3f, 2.5, {1.0f, 0.5f, 0.25f, 0.1f});
  return b.s;
}

std::vector<float> engine_rev(int rate) {
  const double seconds = 2.0;
  Buffer b(seconds, rate, true);
  Noise n;
  // Pitch rises and falls once per loop; the frequency is scaled so the loop holds whole cycles.
  auto hz = [&](double t) { return 45.0 + 35.0 * std::pow(std::sin(std::numbers::pi * t / seconds), 2.0); };
  double total = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) total += hz(static_cast<double>(i) / rate) / rate;
  // Rounds the cycles in the loop to a whole number. The mean pitch of 62.5 Hz over 2 s gives
  // about 125 cycles, so the correction is tiny here; a loop holding 125.6 would be sped up by 126
  // / 125.6. Without it, other pitches or lengths would click at the join.
  const double fit = std::round(total) / total;
  double phase = 0;
  float low = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    phase += two_pi * hz(static_cast<double>(i) / rate) * fit / rate;
    // The overtones are whole multiples of one phase, so they complete whole cycles whenever the
    // base does. A multiple such as 2.5 would break the join that `fit` secures.
    const double v = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase + 0.5) + 0.2 * std::sin(5 * phase);
    low += 0.05f * (n.next() - low);
    b.s[i] = static_cast<float>(v * 0.25) + low * 0.6f;
  }
  return b.s;
}

std::vector<float> piano(int rate, int midi) {
  Buffer b(1.5, rate, false);
  // The key is held for 1.45 s and released over 0.04 s, so it is silent just before the 1.5 s
  // buffer ends. The decay is the same for low and high keys.
  tone(b, 0, 1.45, midi_hz(midi), 0.4f, 2.8, {1.0f, 0.45f, 0.2f, 0.12f, 0.05f});
  return b.s;
}

std::vector<float> voice(int rate, double hz) {
  // A syllable-like blip: a buzzing tone with a small glide under a rounded envelope.
  Buffer b(0.09, rate, false);
  // The pitch climbs 15% across the blip, hence the summed phase. The envelope is half a sine,
  // used twice below, so it is zero at both ends and blips can follow each other closely without
  // clicks.
  double phase = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    phase += two_pi * hz * (1.0 + 0.15 * t / 0.09) / rate;
    const double env = std::sin(std::numbers::pi * t / 0.09);
    b.s[i] = static_cast<float>((std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase)) * env * env * 0.35);
  }
  return b.s;
}

// A cutscene speaker's babble: syllable blips at the speaker's own pitch, rising and falling like
// a sentence and dropping at its end, so each character is known by ear.
std::vector<float> babble(int rate, double hz, double seconds) {
  Buffer b(seconds, rate, false);
  const double syllable = 0.11, step = 0.15;
  const double contour[] = {1.0, 1.12, 0.94, 1.06, 1.18, 0.98, 1.08, 0.9, 1.02, 0.85};
  // Syllables of 0.11 s start every 0.15 s, which leaves 0.04 s of silence between them. In 1.8 s
  // there are 12, and the last one ends at 1.76 s.
  const int count = static_cast<int>(seconds / step);
  for (int k = 0; k < count; ++k) {
    const double start = k * step;
    // The contour repeats after ten syllables. With 12 of them the last takes entry 1, and the
    // sentence's closing drop applies on top: 1.12 * 0.85 is about 0.95 of the speaker's pitch.
    const double f = hz * contour[k % 10] * (k == count - 1 ? 0.85 : 1.0);
    double phase = 0;
    const int n = static_cast<int>(syllable * rate);
    const long first = b.at(start);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / rate;
      phase += two_pi * f * (1.0 + 0.1 * t / syllable) / rate;
      const double env = std::pow(std::sin(std::numbers::pi * t / syllable), 2.0);
      b.add(first + i,
            static_cast<float>((std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase)) * env * 0.35));
    }
  }
  return b.s;
}

std::vector<float> coin(int rate) {
  Buffer b(0.35, rate, false);
  // The second chime comes in at 0.07 s while the first is still fading, so the two ring together
  // for a moment. The last 10 ms of the second one's release pass the end of the buffer and are
  // dropped by add().
  tone(b, 0, 0.08, midi_hz(83), 0.3f, 8, {1.0f, 0.2f});
  tone(b, 0.07, 0.25, midi_hz(88), 0.3f, 8, {1.0f, 0.2f});
  return b.s;
}

std::vector<float> horn(int rate) {
  Buffer b(0.5, rate, false);
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // A 20 ms rise and a fall over the last 50 ms. The 0.5 here is the buffer's length and has to
    // change with it, or the horn would be cut off or turn negative.
    const double env = std::min(1.0, t / 0.02) * std::min(1.0, (0.5 - t) / 0.05);
    double v = 0;
    for (double hz : {392.0, 494.0})
      for (int h = 1; h <= 4; ++h) v += std::sin(two_pi * hz * h * t) / h;
    b.s[i] = static_cast<float>(v * env * 0.15);
  }
  return b.s;
}

// Almost no pitch is heard: the decay of 40 per second brings the tone down to about 14% within
// its 0.05 s.
std::vector<float> tick(int rate) {
  Buffer b(0.08, rate, false);
  tone(b, 0, 0.05, 1200, 0.35f, 40, {1.0f});
  return b.s;
}

// A square-ish buzz at a pitch that loops in whole cycles.
std::vector<float> buzzer(int rate, double seconds) {
  // Odd harmonics at falling strength lean towards a square wave. `seconds` times 110 must be a
  // whole number for the loop to join; 2 s gives 220 cycles, and the other two follow as multiples
  // of it.
  Buffer b(seconds, rate, true);
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double v = std::sin(two_pi * 110 * t) + 0.5 * std::sin(two_pi * 330 * t) + 0.3 * std::sin(two_pi * 550 * t);
    b.s[i] = static_cast<float>(v * 0.2);
  }
  return b.s;
}

// A footfall: a burst of filtered noise under a quick decay, with a thump for hard ground.
// `low` and `high` are one-pole filter shares (0..1): low smooths, high takes out the rumble.
std::vector<float> footfall(int rate, double seconds, double decay, float low, float high, double thump_hz, float thump,
                            std::uint32_t seed) {
  Buffer b(seconds, rate, false);
  Noise n;
  // A seed of its own gives each kind of step a different grain. It must not equal Noise's
  // starting constant, which would leave the state at zero and the noise constant.
  n.state ^= seed;
  float lp = 0, hp_prev = 0, hp = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t);
    lp += low * (n.next() - lp);
    // A one-pole high-pass fed by the low-passed noise. It needs the previous lp, so hp_prev may
    // be updated only afterwards. With `high` at 0 the differences add back up to lp itself and
    // nothing is removed, as the cushion and the door use it.
    hp = (1.0f - high) * (hp + lp - hp_prev);
    hp_prev = lp;
    // The thump has its own decay and is then multiplied by `env` as well, so it dies at 2.5 times
    // `decay` and leaves the noise to finish the step. A thump of 0 switches it off, as for the
    // splash.
    const double body = thump * std::sin(two_pi * thump_hz * t) * std::exp(-decay * 1.5 * t);
    b.s[i] = static_cast<float>((hp * 2.0 + body) * env);
  }
  return b.s;
}

// A motor held at one speed: firing pulses on a base note, in whole cycles so the loop joins.
std::vector<float> motor(int rate, double seconds, double hz, double pulse_hz, float gain) {
  // Both hz * seconds and pulse_hz * seconds must be whole numbers, or the loop clicks or limps at
  // the join. The idle has 38 cycles and 6 pulses in its 1 s, the drive 74 and 11.
  Buffer b(seconds, rate, true);
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double v = std::sin(two_pi * hz * t) + 0.6 * std::sin(two_pi * 2 * hz * t + 0.3) +
                     0.35 * std::sin(two_pi * 3 * hz * t + 1.1) + 0.15 * std::sin(two_pi * 5 * hz * t);
    // The pulsing swings the level between 0.5 and 1, so the motor throbs without ever falling
    // silent.
    const double pulse = 0.75 + 0.25 * std::sin(two_pi * pulse_hz * t);
    b.s[i] = static_cast<float>(v * pulse * gain);
  }
  return b.s;
}

// A motor whose speed glides from `from` to `to` hertz and fades at the end (start) or dies
// away (stop).
std::vector<float> motor_glide(int rate, double seconds, double from, double to, bool fade_in) {
  Buffer b(seconds, rate, false);
  Noise n;
  double phase = 0;
  float lp = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double k = t / seconds;
    const double hz = from + (to - from) * k;
    phase += two_pi * hz / rate;
    const double v = std::sin(phase) + 0.6 * std::sin(2 * phase + 0.3) + 0.35 * std::sin(3 * phase + 1.1);
    lp += 0.1f * (n.next() - lp);
    // A start comes up quickly to 60% and grows to full level at its end, where a held motor loop
    // can take over. A stop begins at full level and falls with the square of the time left,
    // reaching silence at the end of the buffer.
    const double env = fade_in ? std::min(1.0, t / 0.05) * (0.6 + 0.4 * k) : std::min(1.0, t / 0.01) * (1.0 - k) * (1.0 - k);
    // The starter's rattle at the beginning of a start.
    const double crank = fade_in && t < 0.35 ? lp * 2.0 * (0.5 + 0.5 * std::sin(two_pi * 12 * t)) : 0.0;
    b.s[i] = static_cast<float>((v * 0.3 + crank) * env);
  }
  return b.s;
}

// Something struck and breaking: a few inharmonic partials of the material ringing down (modes),
// a burst of noise for the crack, and for brittle things a shower of small shards after it.
struct Material {
  // The first is the strongest: partial k is divided by k + 1 and also dies faster, so the order
  // of the list shapes the sound. Ratios that are not whole numbers keep it from sounding like a
  // musical note.
  std::vector<double> modes;  // hertz
  double ring;                // decay of the partials, per second
  float crack;                // share of noise in the hit
  float crack_low;            // one-pole share for the crack's noise: low is dull
  double crack_decay;
  int shards;       // small pieces falling after the break
  double shard_hz;  // their pitch, around which they scatter
};

// The hit is computed first and the shards are mixed over it with the same Noise. As the hit draws
// once per sample, where the shards fall and how high they ring depends on the sample rate as well
// as on the seed.
std::vector<float> breaking(int rate, double seconds, const Material& m, std::uint32_t seed) {
  Buffer b(seconds, rate, false);
  Noise n;
  n.state ^= seed;
  float lp = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double attack = std::min(1.0, t / 0.002);
    double v = 0;
    for (std::size_t k = 0; k < m.modes.size(); ++k)
      v += std::sin(two_pi * m.modes[k] * t + static_cast<double>(k)) *
           std::exp(-m.ring * (1.0 + 0.5 * static_cast<double>(k)) * t) / static_cast<double>(k + 1);
    lp += m.crack_low * (n.next() - lp);
    const double crack = lp * std::exp(-m.crack_decay * t);
    // `crack` shares the hit between ringing partials and noise: at 0.9, as in the balloon, the
    // partials keep a tenth of their strength. The 2 ms attack is needed because the partials
    // start at different phases and so do not begin at zero.
    b.s[i] = static_cast<float>((v * 0.35 * (1.0 - m.crack) + crack * 2.0 * m.crack) * attack);
  }
  // The shards: short high pings at scattered times and pitches.
  for (int k = 0; k < m.shards; ++k) {
    // Later shards may fall later: with 10 in 0.9 s, the first starts by 0.275 s and the last
    // anywhere up to about 0.75 s. No shard starts after seconds - 0.1, and each takes 0.08 s with
    // its release, so none is cut. `seconds` has to be above 0.15.
    const double at = 0.05 + (seconds - 0.15) * (0.5 + 0.5 * n.next()) * (0.3 + 0.7 * k / std::max(1, m.shards));
    // A second draw scatters the pitch between 0.7 and 1.3 times shard_hz, so 4200 gives 2940 to
    // 5460 Hz. Time and pitch are drawn in separate statements, which fixes their order and keeps
    // the result repeatable.
    const double hz = m.shard_hz * (0.7 + 0.6 * (0.5 + 0.5 * n.next()));
    const float gain = 0.12f * (1.0f - 0.6f * static_cast<float>(k) / static_cast<float>(std::max(1, m.shards)));
    tone(b, at, 0.04, hz, gain, 60, {1.0f, 0.0f, 0.4f});
  }
  return b.s;
}

// A loop of noise-made sound that joins without a seam: made a little longer, its overhang
// faded into its start.
std::vector<float> seamless(int rate, double seconds, const std::function<float(double, Noise&)>& sample) {
  const double fade = 0.25;
  const std::size_t n = static_cast<std::size_t>(std::lround(seconds * rate));
  const std::size_t f = static_cast<std::size_t>(std::lround(fade * rate));
  std::vector<float> raw(n + f);
  Noise noise;
  // `sample` is called once for each sample in time order, overhang included, so it may carry
  // filters and phases from call to call. Calling it out of order or twice would upset them.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = sample(static_cast<double>(i) / rate, noise);
  std::vector<float> out(raw.begin(), raw.begin() + static_cast<long>(n));
  for (std::size_t i = 0; i < f; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(f);
    // At i = 0 the output is raw[n], the very sample that follows raw[n - 1] at the loop's end, so
    // the join is continuous. Over 0.25 s it moves across to the ordinary start. The loop must
    // last at least that long, since f samples of `out` are written.
    out[i] = out[i] * k + raw[n + i] * (1.0f - k);
  }
  return out;
}

// Town ambience: a soft bed of filtered noise, with the place's own small sounds on top.
struct Bed {
  // The noise is scaled by three times this after two filter passes, which weaken it the more the
  // smaller `low` is. Beds with different `low` values therefore do not compare in loudness by
  // level alone.
  float level;      // of the noise
  float low;        // its one-pole share: low rumbles, high hisses
  double swell_hz;  // how fast it breathes
};

std::vector<float> ambience(int rate, double seconds, Bed bed, const std::function<void(Buffer&)>& events) {
  float lp = 0, lp2 = 0;
  // The filter states live outside the lambda and are captured by reference, so they carry on from
  // sample to sample. Two one-pole passes in a row take off the highs more steeply than one. The
  // swell need not fit the loop in whole cycles (the park's 0.15 Hz makes 1.8 in 12 s), as
  // seamless() fades over the difference.
  std::vector<float> out = seamless(rate, seconds, [&](double t, Noise& n) {
    lp += bed.low * (n.next() - lp);
    lp2 += bed.low * (lp - lp2);
    const double swell = 0.75 + 0.25 * std::sin(two_pi * bed.swell_hz * t);
    return static_cast<float>(lp2 * bed.level * swell * 3.0);
  });
  // The events go into a wrapping buffer of their own and are added after the cross-fade, so a
  // sound near the start is not faded with the noise and one near the end rings on over the start.
  // Both buffers round the same length, so the indexes match.
  Buffer b(seconds, rate, true);
  events(b);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += b.s[i];
  return out;
}

// A bird's call: a few quick chirps sliding in pitch.
void chirp(Buffer& b, double at, double hz, int count, double step) {
  for (int c = 0; c < count; ++c) {
    const double start = at + c * step;
    const int n = static_cast<int>(0.06 * b.rate);
    const long first = b.at(start);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / b.rate;
      phase += two_pi * hz * (1.0 + 0.35 * t / 0.06) / b.rate;
      const double env = std::pow(std::sin(std::numbers::pi * t / 0.06), 2.0);
      b.add(first + i, static_cast<float>(std::sin(phase) * env * 0.09));
    }
  }
}

// Pairs what can be told about a clip without rendering it with the function that renders it at a
// given sample rate. The recipe's length and the maker's own must agree: synthesize_clip() cuts or
// pads to the recipe's.
struct Entry {
  ClipRecipe recipe;
  std::function<std::vector<float>(int)> make;
};

// Built on the first call and kept for the rest of the run; only the makers' closures are stored,
// so this costs no rendering. Names have to be unique, because the lookups stop at the first
// match.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = [] {
    std::vector<Entry> e = {
        {{"menu_music", 128 * 60.0 / 96, true, "C, G, Am, F at 96 beats a minute: bass, chords, a flute"},
         [](int r) {
           return stand_in(r, 96, {{48, 52, 55}, {43, 47, 50}, {45, 48, 52}, {41, 45, 48}}, menu_tune(), 128);
         }},
        {{"gameplay_music", 12.8, true, "D, Bm, G, A at 150 beats a minute"}, gameplay_music},
        // Each mode's own theme and each place's piece; the rendered pieces in data/sounds take
        // their place (a level names its piece with LevelMusic).
        {{"mode1_music", 224 * 60.0 / 112, true, "the first mode: G, Em, C, D at 112 beats a minute"},
         [](int r) {
           return stand_in(r, 112, {{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}},
                           {{0, 1, 74}, {1, 1, 79}, {2, 2, 83}, {4, 1, 79}, {5, 1, 76}, {6, 2, 71}}, 224);
         }},
        {{"mode2_music", 224 * 60.0 / 126, true, "the second mode: F, Dm, Bb, C at 126 beats a minute"},
         [](int r) {
           return stand_in(r, 126, {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}},
                           {{0, 0.5, 72}, {0.5, 0.5, 77}, {1, 1, 81}, {2, 1, 79}, {3, 1, 77}}, 224);
         }},
        {{"mode3_music", 208 * 60.0 / 132, true, "the third mode: Am, E, Am, E at 132 beats a minute, tiptoeing"},
         [](int r) {
           return stand_in(r, 132, {{45, 52, 57}, {40, 47, 56}, {45, 52, 57}, {40, 47, 56}},
                           {{0, 0.5, 57}, {1, 0.5, 60}, {2, 0.5, 64}, {3, 1, 69}}, 208);
         }},
        {{"mayhem_music", 192 * 60.0 / 140, true, "the destruction levels: Am, F, C, G at 140 beats a minute"},
         [](int r) {
           return stand_in(r, 140, {{45, 52, 57}, {41, 48, 53}, {48, 55, 60}, {43, 50, 55}},
                           {{0, 1, 76}, {1, 1, 81}, {2, 1, 84}, {3, 1, 83}}, 192);
         }},
        {{"house_music", 208 * 60.0 / 96, true, "at home: D, Bm, G, A at 96 beats a minute"},
         [](int r) {
           return stand_in(r, 96, {{50, 54, 57}, {47, 50, 54}, {43, 47, 50}, {45, 49, 52}},
                           {{0, 1, 78}, {1, 1, 81}, {2, 1.5, 86}, {3.5, 0.5, 85}}, 208);
         }},
        {{"market_music", 240 * 60.0 / 124, true, "the market: F, C, Dm, Bb at 124 beats a minute"},
         [](int r) {
           return stand_in(r, 124, {{53, 57, 60}, {48, 52, 55}, {50, 53, 57}, {46, 50, 53}},
                           {{0, 0.5, 72}, {0.5, 0.5, 77}, {1, 1, 81}, {2, 0.5, 79}, {2.5, 0.5, 77}, {3, 1, 81}}, 240);
         }},
        {{"park_music", 208 * 60.0 / 104, true, "the park: G, D, Em, C at 104 beats a minute"},
         [](int r) {
           return stand_in(r, 104, {{55, 59, 62}, {50, 54, 57}, {52, 55, 59}, {48, 52, 55}},
                           {{0, 1, 74}, {1, 1, 79}, {2, 1, 83}, {3, 0.5, 81}, {3.5, 0.5, 79}}, 208);
         }},
        {{"petshop_music", 208 * 60.0 / 120, true, "the pet shop: C, A7, Dm, G7 at 120 beats a minute"},
         [](int r) {
           return stand_in(r, 120, {{48, 52, 55}, {45, 49, 55}, {50, 53, 57}, {43, 47, 53}},
                           {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 0.5, 84}, {1.5, 0.5, 79}, {2, 1, 76}}, 208);
         }},
        {{"hospital_music", 176 * 60.0 / 84, true, "the hospital: F, Dm, Bb, C at 84 beats a minute, gently"},
         [](int r) {
           return stand_in(r, 84, {{53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55}},
                           {{0, 2, 81}, {2, 1, 84}, {3, 1, 88}}, 176);
         }},
        {{"scene_cue", 3.0, false, "a cutscene begins: a harp sweeping up onto a soft chord"},
         [](int r) {
           return jingle(r, {{0, 0.25, 60}, {0.125, 0.25, 64}, {0.25, 0.25, 67}, {0.375, 0.25, 72}, {0.5, 3, 79}}, 100, 3.0);
         }},
        {{"tension_music", 8.0, true, "a pulse on A and F in eighths, under a running-out clock or a chase"},
         [](int r) {
           Buffer b(8.0, r, true);
           std::vector<Note> pulse;
           // At 120 beats a minute a half beat is 0.25 s, so 32 pulses fill the 8 s exactly.
           // Sixteen fall on note 45, eight on 41 and eight on 40, which then leads back up to 45
           // as the loop begins again.
           for (int i = 0; i < 32; ++i) pulse.push_back({i * 0.5, 0.4, i < 16 ? 45.0 : i < 24 ? 41.0 : 40.0});
           play(b, 120, pulse, 0.3f, 5.0, {1.0f, 0.5f, 0.3f});
           return b.s;
         }},
        {{"button_click", 0.06, false, "a short bright tick"}, click},
        {{"jump", 0.3, false, "a tone sliding up"}, [](int r) { return sweep(r, 0.3, 300, 900, 6, 0.05f); }},
        {{"kick", 0.25, false, "a low thump with a little noise"}, [](int r) { return sweep(r, 0.25, 160, 50, 14, 0.25f); }},
        {{"bark", 0.35, false, "two quick barks"}, bark},
        {{"level_complete", 2.0, false, "a rising major arpeggio"},
         [](int r) {
           return jingle(r, {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 2, 84}}, 120, 2.0);
         }},
        {{"level_failed", 2.0, false, "a falling minor line"},
         [](int r) {
           return jingle(r, {{0, 0.6, 67}, {0.6, 0.6, 63}, {1.2, 0.6, 60}, {1.8, 1.5, 55}}, 110, 2.0);
         }},
        {{"engine_rev", 2.0, true, "a motor revving up and down"}, engine_rev},
        {{"coin", 0.35, false, "two high chimes"}, coin},
        {{"horn", 0.5, false, "a two-note car horn"}, horn},
        {{"countdown_tick", 0.08, false, "a clock tick"}, tick},
        {{"voice_low", 0.09, false, "a dialogue blip, low voice"}, [](int r) { return voice(r, 140); }},
        {{"voice_mid", 0.09, false, "a dialogue blip, middle voice"}, [](int r) { return voice(r, 220); }},
        {{"voice_high", 0.09, false, "a dialogue blip, high voice"}, [](int r) { return voice(r, 320); }},
    };
    // Mini-game feedback.
    e.push_back({{"code_wrong", 0.4, false, "two low buzzing notes: a wrong code"}, [](int r) {
                   // At 150 beats a minute the second note starts at 0.18 s and is held until 0.38
                   // s, so only half of its release fits into the 0.4 s.
                   return jingle(r, {{0, 0.4, 50}, {0.45, 0.5, 49}}, 150, 0.4);
                 }});
    e.push_back({{"code_right", 0.6, false, "a quick rising chime: a code accepted"}, [](int r) {
                   return jingle(r, {{0, 0.25, 79}, {0.25, 0.25, 84}, {0.5, 0.7, 91}}, 200, 0.6);
                 }});
    e.push_back({{"buzz", 2.0, true, "a wrong-choice buzzer, held"}, [](int r) { return buzzer(r, 2.0); }});
    // Footsteps, people and paws, by the ground underfoot.
    struct Ground {
      const char* name;
      double decay;
      float low, high;
      double thump_hz;
      float thump;
    };
    for (const Ground& g : {Ground{"grass", 30, 0.55f, 0.02f, 90, 0.1f}, Ground{"path", 45, 0.35f, 0.05f, 110, 0.25f},
                            Ground{"floor", 70, 0.2f, 0.1f, 140, 0.6f}, Ground{"road", 60, 0.45f, 0.08f, 120, 0.35f}}) {
      // The ground is captured by value, since the maker runs long after this loop and its list
      // are gone. The name pointer is to a string literal and would outlive them anyway.
      e.push_back({{std::string("step_") + g.name, 0.14, false, std::string("a footstep on ") + g.name},
                   [g](int r) { return footfall(r, 0.14, g.decay, g.low, g.high, g.thump_hz, g.thump, 0x1234u); }});
      // Paws reuse the ground's numbers: a quicker decay, brighter noise, and a thump that is
      // higher and half as strong. The factor 1.3 takes the largest `low` from 0.55 to 0.715; it
      // has to stay within 1 for the filter.
      e.push_back({{std::string("paw_") + g.name, 0.08, false, std::string("a paw on ") + g.name}, [g](int r) {
                     return footfall(r, 0.08, g.decay * 1.6, g.low * 1.3f, g.high, g.thump_hz * 1.6, g.thump * 0.5f, 0x777u);
                   }});
    }
    // The car: two held speeds cross-faded by the car's speed, a start and a stop.
    e.push_back({{"engine_idle", 1.0, true, "a motor ticking over"}, [](int r) { return motor(r, 1.0, 38, 6, 0.22f); }});
    e.push_back({{"engine_drive", 1.0, true, "a motor pulling"}, [](int r) { return motor(r, 1.0, 74, 11, 0.22f); }});
    // The glide ends at 40 Hz, close to the idle's 38, and "engine_stop" begins at 38, so both
    // meet the idling loop at about its pitch. Retuning the idle means retuning these two.
    e.push_back({{"engine_start", 0.9, false, "a starter's rattle, the motor catching"},
                 [](int r) { return motor_glide(r, 0.9, 20, 40, true); }});
    e.push_back({{"engine_stop", 0.6, false, "the motor dying away"}, [](int r) { return motor_glide(r, 0.6, 38, 12, false); }});
    e.push_back({{"pick_up", 0.2, false, "a quick rising blip: something taken"},
                 [](int r) { return sweep(r, 0.2, 500, 1100, 14, 0.02f); }});
    e.push_back({{"put_down", 0.2, false, "a soft falling thud: something put down"},
                 [](int r) { return sweep(r, 0.2, 420, 160, 18, 0.15f); }});
    e.push_back({{"item_chime", 0.6, false, "a bright three-note chime: an item got"}, [](int r) {
                   return jingle(r, {{0, 0.3, 84}, {0.25, 0.3, 88}, {0.5, 0.8, 91}}, 240, 0.6);
                 }});
    e.push_back({{"spotted", 0.7, false, "two sharp rising stabs: the watcher has seen you"}, [](int r) {
                   return jingle(r, {{0, 0.3, 70}, {0.35, 0.7, 76}}, 180, 0.7);
                 }});
    e.push_back({{"smash", 0.45, false, "something breaking"},
                 [](int r) { return footfall(r, 0.45, 9, 0.7f, 0.01f, 70, 0.5f, 0x5151u); }});
    // Breaking by what a thing is made of (a breakable names its clip; WorldSounds finds one by
    // a thing's name where the code plays "smash").
    e.push_back({{"smash_wood", 0.5, false, "wood cracking and knocking"}, [](int r) {
                   return breaking(r, 0.5, {{180, 410, 730}, 18, 0.55f, 0.35f, 25, 3, 900}, 0x11u);
                 }});
    e.push_back({{"smash_glass", 0.9, false, "glass shattering and tinkling"}, [](int r) {
                   return breaking(r, 0.9, {{2100, 3350, 4700, 6100}, 14, 0.45f, 0.85f, 35, 10, 4200}, 0x22u);
                 }});
    e.push_back({{"smash_china", 0.7, false, "china breaking: a knock and a few pieces"}, [](int r) {
                   return breaking(r, 0.7, {{1250, 2050, 3100}, 20, 0.5f, 0.7f, 30, 6, 2600}, 0x33u);
                 }});
    e.push_back({{"smash_metal", 0.9, false, "metal clanging and ringing"}, [](int r) {
                   return breaking(r, 0.9, {{520, 1370, 2240, 3410}, 4.5, 0.3f, 0.6f, 40, 0, 0}, 0x44u);
                 }});
    e.push_back({{"smash_plastic", 0.4, false, "plastic cracking, hollow and dull"}, [](int r) {
                   return breaking(r, 0.4, {{340, 860, 1500}, 26, 0.65f, 0.5f, 30, 2, 1400}, 0x55u);
                 }});
    e.push_back({{"thud_soft", 0.35, false, "something soft hit: a cushion's thump"},
                 [](int r) { return footfall(r, 0.35, 14, 0.08f, 0.0f, 75, 0.6f, 0x66u); }});
    // Noise whose level is shaken by a falling tone, with some of the tone itself beneath. The
    // pitch drops from 220 Hz to 70 Hz over the 0.5 s; a longer clip would take it through zero.
    e.push_back({{"squash", 0.5, false, "fruit bursting: a wet squelch"}, [](int r) {
                   Buffer b(0.5, r, false);
                   Noise n;
                   float lp = 0;
                   double phase = 0;
                   for (std::size_t i = 0; i < b.s.size(); ++i) {
                     const double t = static_cast<double>(i) / r;
                     lp += 0.25f * (n.next() - lp);
                     phase += two_pi * (220 - 300 * t) / r;
                     const double env = std::min(1.0, t / 0.004) * std::exp(-9 * t);
                     b.s[i] = static_cast<float>((lp * 1.6 * (0.6 + 0.4 * std::sin(phase)) + 0.3 * std::sin(phase)) * env);
                   }
                   return b.s;
                 }});
    e.push_back({{"pop", 0.25, false, "a balloon popping"}, [](int r) {
                   return breaking(r, 0.25, {{160}, 30, 0.9f, 0.9f, 45, 0, 0}, 0x77u);
                 }});
    // Tyres on tarmac, held: a squeal wavering over a hiss; its volume follows the slip.
    e.push_back({{"tyre_skid", 2.0, true, "tyres squealing"}, [](int r) {
                   // The filter and the phase belong to one render: they are declared in the maker
                   // and captured by reference, and seamless() has finished with them before it
                   // returns.
                   float lp = 0;
                   double phase = 0;
                   return seamless(r, 2.0, [&](double t, Noise& n) {
                     lp += 0.5f * (n.next() - lp);
                     // A whole number of wobbles in the loop, so the pitch joins too.
                     phase += two_pi * (880 + 60 * std::sin(two_pi * 3 * t) + 25 * std::sin(two_pi * 7.5 * t)) / r;
                     return static_cast<float>(0.28 * std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.18 * lp);
                   });
                 }});
    // Each place's ambience (a level names it beside its music), in the ambience group.
    e.push_back({{"amb_park", 12.0, true, "the park: wind in the trees and birds"}, [](int r) {
                   return ambience(r, 12.0, {0.12f, 0.02f, 0.15}, [](Buffer& b) {
                     // Each row holds the start in seconds, the pitch in hertz, the number of
                     // chirps and the time between them. The count is stored as a double to share
                     // the array, hence the cast in the loop.
                     const double calls[][4] = {{0.4, 3900, 3, 0.09}, {2.1, 3100, 2, 0.12}, {3.7, 4600, 4, 0.07},
                                                {5.9, 3400, 3, 0.1},  {7.2, 2800, 2, 0.15}, {8.8, 4200, 5, 0.06},
                                                {10.5, 3600, 3, 0.1}};
                     for (const auto& c : calls) chirp(b, c[0], c[1], static_cast<int>(c[2]), c[3]);
                   });
                 }});
    e.push_back({{"amb_petshop", 10.0, true, "the pet shop: cage birds, a hum and a squeak"}, [](int r) {
                   return ambience(r, 10.0, {0.06f, 0.05f, 0.3}, [](Buffer& b) {
                     // Fourteen calls, 0.7 s apart, run from 0.3 s to 9.4 s. The sine scatters
                     // their pitch between 3900 and 4900 Hz and the remainder varies them from 2
                     // to 4 chirps, without drawing any noise.
                     for (int k = 0; k < 14; ++k) chirp(b, 0.3 + k * 0.7, 4400 + 500 * std::sin(k * 1.7), 2 + k % 3, 0.06);
                     tone(b, 4.5, 0.15, 1900, 0.04f, 8, {1.0f, 0.3f});
                   });
                 }});
    e.push_back({{"amb_market", 12.0, true, "the market: a murmur of people, clinks and a bell"}, [](int r) {
                   return ambience(r, 12.0, {0.14f, 0.12f, 0.4}, [](Buffer& b) {
                     const double clinks[] = {1.3, 3.8, 6.2, 9.1, 10.7};
                     for (double at : clinks) tone(b, at, 0.05, 2600 + 300 * std::sin(at), 0.05f, 40, {1.0f, 0.0f, 0.3f});
                     tone(b, 7.5, 0.6, 1320, 0.035f, 5, {1.0f, 0.5f, 0.2f});
                   });
                 }});
    e.push_back({{"amb_house", 8.0, true, "at home: a quiet room and a clock"}, [](int r) {
                   return ambience(r, 8.0, {0.04f, 0.03f, 0.1}, [](Buffer& b) {
                     // One tick a second, on the half seconds, alternating between 2000 and 2400
                     // Hz. The loop is a whole, even number of seconds, so both the beat and the
                     // alternation carry on over the join.
                     for (int k = 0; k < 8; ++k) tone(b, k + 0.5, 0.02, k % 2 ? 2400 : 2000, 0.12f, 120, {1.0f});
                   });
                 }});
    e.push_back({{"amb_hospital", 8.0, true, "the hospital: a hum and a monitor's beep"}, [](int r) {
                   return ambience(r, 8.0, {0.05f, 0.04f, 0.12}, [](Buffer& b) {
                     // Beeps at 0.6, 2.6, 4.6 and 6.6 s; the next comes 0.6 s into the following
                     // round, which keeps the two-second rhythm.
                     for (int k = 0; k < 4; ++k) tone(b, k * 2.0 + 0.6, 0.12, 1000, 0.05f, 6, {1.0f});
                     // The hum is written straight into the buffer and not through add(), so
                     // nothing wraps it: it joins because 100 Hz makes exactly 800 cycles in 8 s.
                     for (std::size_t i = 0; i < b.s.size(); ++i)
                       b.s[i] += static_cast<float>(0.012 * std::sin(two_pi * 100 * static_cast<double>(i) / b.rate));
                   });
                 }});
    e.push_back({{"amb_town", 12.0, true, "the town: distant traffic and wind"}, [](int r) {
                   // An empty action and not an empty std::function: ambience() calls it without
                   // checking, and calling an empty one throws.
                   return ambience(r, 12.0, {0.35f, 0.015f, 0.1}, [](Buffer&) {});
                 }});
    // The slats' phase in turns is 18t + 6t², so their rate is 18 + 12t: 18 a second at first and
    // 32.4 by the end. The 1.2 in the closing fade is the clip's length and must change with it.
    e.push_back({{"shutter", 1.2, false, "a roller shutter rattling up"}, [](int r) {
                   Buffer b(1.2, r, false);
                   Noise n;
                   float lp = 0;
                   for (std::size_t i = 0; i < b.s.size(); ++i) {
                     const double t = static_cast<double>(i) / r;
                     lp += 0.3f * (n.next() - lp);
                     // Slats clatter past faster as it rolls up, and it stops with a knock.
                     const double slats = 0.55 + 0.45 * std::sin(two_pi * (18 * t + 6 * t * t));
                     const double env = std::min(1.0, t / 0.03) * std::min(1.0, (1.2 - t) / 0.08);
                     b.s[i] = static_cast<float>(lp * slats * env * 1.6);
                   }
                   return b.s;
                 }});
    e.push_back(
        {{"splash", 0.7, false, "water splashing"}, [](int r) { return footfall(r, 0.7, 6, 0.8f, 0.06f, 0, 0.0f, 0xABCDu); }});
    e.push_back({{"door", 0.4, false, "a door swinging and its latch"},
                 [](int r) { return footfall(r, 0.4, 12, 0.12f, 0.0f, 85, 0.7f, 0x99u); }});
    e.push_back({{"panel_music", 32 * 60.0 / 70, true, "the level-end panel: soft chords, slowly"}, [](int r) {
                   Buffer b(32 * 60.0 / 70, r, true);
                   const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
                   std::vector<Note> pad;
                   // Eight bars of four beats fill the 32, so the four chords come round twice.
                   // Each is held for 3.8 beats under a slow decay, and the release softens the
                   // change to the next.
                   for (int bar = 0; bar < 8; ++bar)
                     for (int n : chords[static_cast<std::size_t>(bar % 4)])
                       pad.push_back({bar * 4.0, 3.8, static_cast<double>(n)});
                   play(b, 70, pad, 0.16f, 0.6, {1.0f, 0.2f});
                   return b.s;
                 }});
    // The cutscene speakers, one pitch each.
    struct Speaker {
      const char* name;
      double hz;
    };
    // The recipe's length and the argument of babble() are both 1.8 s and have to change together.
    // Only the pitch is captured, by value, so the maker does not lean on this temporary list.
    for (const Speaker& sp : {Speaker{"dog", 330}, Speaker{"turtle", 120}, Speaker{"rat", 560}, Speaker{"mother", 250},
                              Speaker{"father", 135}, Speaker{"son", 400}, Speaker{"narrator", 190}})
      e.push_back({{std::string("voice_") + sp.name, 1.8, false, std::string("the ") + sp.name + " speaking: a babble of blips"},
                   [hz = sp.hz](int r) { return babble(r, hz, 1.8); }});
    // One octave of piano keys, C4 to C5, with the sharps named "s".
    const char* names[] = {"C4", "Cs4", "D4", "Ds4", "E4", "F4", "Fs4", "G4", "Gs4", "A4", "As4", "B4", "C5"};
    // The names must stay in semitone order, as the index alone sets the pitch: k = 9 is "A4", and
    // 60 + 9 is note 69, 440 Hz.
    for (int k = 0; k < 13; ++k)
      e.push_back({{std::string("piano_") + names[k], 1.5, false, "a piano key"}, [k](int r) { return piano(r, 60 + k); }});
    return e;
  }();
  return all;
}

}  // namespace

// Copies the recipes out once, in the table's order, so callers can list clips without seeing the
// makers. The vector is not changed after that, so references and pointers into it hold for the
// rest of the run.
const std::vector<ClipRecipe>& generated_clips() {
  static const std::vector<ClipRecipe> recipes = [] {
    std::vector<ClipRecipe> s;
    for (const auto& e : entries()) s.push_back(e.recipe);
    return s;
  }();
  return recipes;
}

// A linear search for the exact name; null means that no clip is generated under it. The pointer
// goes into the static list above, so the caller neither frees it nor needs to copy from it.
const ClipRecipe* find_generated_clip(std::string_view name) {
  for (const auto& s : generated_clips())
    if (s.name == name) return &s;
  return nullptr;
}

// Renders afresh on every call and hands the samples over to the caller; nothing is cached here,
// so a long piece costs its full work each time. `rate` must be positive, since makers divide by
// it.
std::vector<float> synthesize_clip(std::string_view name, int rate) {
  for (const auto& e : entries()) {
    if (e.recipe.name != name) continue;
    std::vector<float> s = e.make(rate);
    // Makes the sample count follow the recipe whatever the maker returned: a longer result loses
    // its end, a shorter one gets silence.
    s.resize(static_cast<std::size_t>(std::lround(e.recipe.seconds * rate)), 0.0f);
    // Keep within range: chords and tails add up.
    float peak = 0;
    // The size of the largest swing in either direction, so a deep negative sample counts as much
    // as a positive one.
    for (float v : s) peak = std::max(peak, std::abs(v));
    // The whole clip is scaled by one factor, which keeps the balance between its notes: a peak of
    // 1.9 halves everything. Quieter clips are left as they are and not raised, so the gains
    // chosen in the makers still count.
    if (peak > 0.95f)
      for (float& v : s) v *= 0.95f / peak;
    return s;
  }
  // An unknown name gives an empty vector and not an error, so the caller tells it from a rendered
  // clip by its size.
  return {};
}

}  // namespace bw
