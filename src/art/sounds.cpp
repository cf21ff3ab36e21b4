#include <array>
#include <cmath>
#include <functional>
#include <condition_variable>
#include <malloc.h>
#include <set>
#include <thread>
#include <map>
#include <mutex>
#include <string>

#include "art/art.h"
#include "art/art_internal.h"
#include "art/raster.h"

namespace art {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 16000;

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

// Rises from 0 to 1 as t goes from 0 to 1, without a corner at either end.
float Ease(float t) { return 0.5f - 0.5f * std::cos(3.14159265f * std::clamp(t, 0.0f, 1.0f)); }

// The last few milliseconds of a part fade out, so that it never stops with a click.
constexpr float kPartRelease = 0.005f;
float Release(size_t k, size_t n, size_t release) {
  return k + release > n ? Ease(static_cast<float>(n - k) / static_cast<float>(release)) : 1.0f;
}

// A mono mix being built; adds wrap around the end when `loop` is set, so a music loop's
// ringing notes flow into its beginning.
struct Mix {
  int rate;
  std::vector<float> s;
  bool loop = false;
  Mix(int r, float seconds, bool looping = false) : rate(r), s(static_cast<size_t>(seconds * static_cast<float>(r)), 0.0f), loop(looping) {}
  void Add(size_t i, float v) {
    if (i < s.size()) {
      s[i] += v;
    } else if (loop && !s.empty()) {
      s[i % s.size()] += v;
    }
  }
  size_t At(float seconds) const { return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)); }
};

// Partials of a tone with their levels and how fast each dies away (1 = the tone's decay).
struct Partial {
  float ratio, level, decay;
};

// A struck or plucked tone: a short attack, then every partial rings down exponentially.
void Tone(Mix& m, float start, float freq, float length, float amp, const std::vector<Partial>& partials, float decay,
          float attack = 0.004f) {
  const size_t i0 = m.At(start), n = m.At(length), release = std::max<size_t>(1, m.At(0.03f));
  const float dt = 1.0f / static_cast<float>(m.rate);
  for (const Partial& p : partials) {
    const float f = freq * p.ratio;
    if (f >= static_cast<float>(m.rate) / 2) continue;
    // An oscillator by rotation, renormalised now and then: no sine per sample.
    float c = 1, s = 0;
    const float w = kTau * f * dt, cw = std::cos(w), sw = std::sin(w);
    float env = 1;
    const float fall = std::exp(-dt / std::max(1e-3f, decay / p.decay));
    for (size_t k = 0; k < n; ++k) {
      const float t = static_cast<float>(k) * dt;
      const float rise = t < attack ? t / attack : 1.0f;
      const float tail = k + release > n ? static_cast<float>(n - k) / static_cast<float>(release) : 1.0f;
      m.Add(i0 + k, s * env * rise * tail * amp * p.level);
      env *= fall;
      const float nc = c * cw - s * sw, ns = s * cw + c * sw;
      c = nc;
      s = ns;
      if ((k & 1023) == 1023) {
        const float norm = std::hypot(c, s);
        c /= norm;
        s /= norm;
      }
    }
  }
}

const std::vector<Partial> kBell = {{1, 1, 1}, {2.0f, 0.45f, 1.7f}, {3.01f, 0.22f, 2.6f}, {4.2f, 0.1f, 3.5f}, {5.43f, 0.05f, 4.5f}};
const std::vector<Partial> kMarimba = {{1, 1, 1}, {3.99f, 0.3f, 4}, {9.8f, 0.06f, 9}};
const std::vector<Partial> kPluck = {{1, 1, 1}, {2, 0.5f, 1.8f}, {3, 0.25f, 2.8f}, {4, 0.12f, 3.8f}};
const std::vector<Partial> kSoft = {{1, 1, 1}, {2, 0.18f, 1.5f}, {3, 0.06f, 2.2f}};

// A swept sine: frequency moves from f0 to f1 (exponentially) under a decaying envelope.
void Sweep(Mix& m, float start, float f0, float f1, float length, float amp, float decay) {
  const size_t i0 = m.At(start), n = m.At(length), release = std::max<size_t>(1, m.At(kPartRelease));
  const float dt = 1.0f / static_cast<float>(m.rate);
  float phase = 0;
  for (size_t k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    const float f = f0 * std::pow(f1 / f0, t);
    phase += kTau * f * dt;
    const float env = std::exp(-t * length / decay) * std::min(1.0f, static_cast<float>(k) / (0.004f * static_cast<float>(m.rate)));
    m.Add(i0 + k, std::sin(phase) * env * amp * Release(k, n, release));
  }
}

// Noise through a band-pass that moves from f0 to f1: whooshes, flips, snips and crackles.
void Noise(Mix& m, float start, float length, float amp, float f0, float f1, float decay, uint32_t seed, float attack = 0.002f) {
  const size_t i0 = m.At(start), n = m.At(length), release = std::max<size_t>(1, m.At(kPartRelease));
  const float dt = 1.0f / static_cast<float>(m.rate);
  float low = 0, band = 0;
  uint32_t x = seed * 2654435761u + 1;
  for (size_t k = 0; k < n; ++k) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const float white = static_cast<float>(x & 0xffff) / 32768.0f - 1;
    const float t = static_cast<float>(k) / static_cast<float>(std::max<size_t>(n, 1));
    const float f = f0 * std::pow(f1 / f0, t);
    const float g = 2 * std::sin(3.14159265f * std::min(f, static_cast<float>(m.rate) / 6) * dt);
    low += g * band;
    const float high = white - low - 0.7f * band;
    band += g * high;
    const float tt = static_cast<float>(k) * dt;
    const float env = std::exp(-tt / decay) * std::min(1.0f, tt / attack);
    m.Add(i0 + k, band * env * amp * Release(k, n, release));
  }
}

constexpr float kEffectLoudness = -20;  // every effect sounds about as loud as the others...
constexpr float kTickLoudness = -26;    // ...but the clicks and ticks that come in quick runs
constexpr float kCeiling = 0.84f;       // about -1.5 dBFS: no sample comes near full scale
constexpr float kFadeIn = 0.002f, kFadeOut = 0.012f;

engine::ClipData ToClip(const Mix& m, float gain) {
  engine::ClipData clip;
  clip.rate = m.rate;
  clip.channels = 1;
  clip.samples.resize(m.s.size());
  for (size_t i = 0; i < m.s.size(); ++i) clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(m.s[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return clip;
}

// An effect made ready: faded in and out so that neither end clicks, brought to its loudness,
// and kept under the ceiling.
engine::ClipData Finish(Mix& m, float loudness = kEffectLoudness) {
  const size_t in = std::min(m.s.size() / 4, m.At(kFadeIn)), out = std::min(m.s.size() / 4, m.At(kFadeOut));
  for (size_t i = 0; i < in; ++i) m.s[i] *= Ease(static_cast<float>(i) / static_cast<float>(in));
  for (size_t i = 0; i < out; ++i) m.s[m.s.size() - 1 - i] *= Ease(static_cast<float>(i) / static_cast<float>(out));
  float top = 1e-6f;
  for (float v : m.s) top = std::max(top, std::fabs(v));
  const float now = detail::Loudness(m.s.data(), m.s.size(), m.rate);
  const float gain = std::min(std::pow(10.0f, (loudness - now) / 20), kCeiling / top);
  return ToClip(m, gain);
}

// A music loop, levelled to a peak; it wraps around, so its ends are left as they are.
engine::ClipData FinishLoop(Mix& m, float peak) {
  float top = 1e-6f;
  for (float v : m.s) top = std::max(top, std::fabs(v));
  return ToClip(m, peak / top);
}

// The link sounds rise along a pentatonic scale, one step per card of a run.
float LinkNote(int step) {
  static constexpr int kScale[5] = {0, 2, 4, 7, 9};
  const int i = std::max(0, step - 1);
  return static_cast<float>(72 + 12 * (i / 5) + kScale[i % 5]);
}

// The stars of a result land one after another, each a step higher.
engine::ClipData Star(int index) {
  static constexpr float kNotes[] = {88, 91, 96};
  const float note = kNotes[std::clamp(index, 1, 3) - 1];
  Mix m(kEffectRate, 0.7f);
  Tone(m, 0, Midi(note), 0.65f, 0.6f, kBell, 0.22f);
  Tone(m, 0.02f, Midi(note + 7), 0.5f, 0.25f, kBell, 0.15f);
  Noise(m, 0, 0.4f, 0.1f, 7000, 10000, 0.12f, 31 + static_cast<uint32_t>(index), 0.02f);
  return Finish(m);
}

engine::ClipData Link(int step) {
  Mix m(kEffectRate, 0.45f);
  const float f = Midi(LinkNote(step));
  Tone(m, 0, f, 0.45f, 0.8f, kMarimba, 0.16f, 0.002f);
  Tone(m, 0, f * 2, 0.3f, 0.18f, kBell, 0.08f);
  Noise(m, 0, 0.02f, 0.3f, 3000, 5000, 0.006f, 3);
  return Finish(m);
}

using Maker = std::function<engine::ClipData()>;

const std::map<std::string, Maker, std::less<>>& Effects() {
  static const std::map<std::string, Maker, std::less<>> effects = {
      {"effect_ui_click", [] {
         Mix m(kEffectRate, 0.06f);
         Sweep(m, 0, 1500, 900, 0.06f, 0.9f, 0.012f);
         Noise(m, 0, 0.01f, 0.4f, 4000, 4000, 0.003f, 1);
         return Finish(m, kTickLoudness);
       }},
      {"effect_ui_percent", [] {
         Mix m(kEffectRate, 0.05f);
         Tone(m, 0, Midi(96), 0.05f, 1, kSoft, 0.015f, 0.001f);
         return Finish(m, kTickLoudness);
       }},
      {"effect_ui_inbox_tapread", [] {
         Mix m(kEffectRate, 0.09f);
         Sweep(m, 0, 900, 700, 0.09f, 1, 0.02f);
         return Finish(m, kTickLoudness);
       }},
      {"effect_card_flip", [] {
         Mix m(kEffectRate, 0.12f);
         Noise(m, 0, 0.12f, 1, 1800, 5200, 0.035f, 7, 0.01f);
         Noise(m, 0.045f, 0.05f, 0.5f, 900, 600, 0.012f, 8);
         return Finish(m);
       }},
      {"effect_card_handcardappear", [] {
         Mix m(kEffectRate, 0.25f);
         Noise(m, 0, 0.25f, 1, 500, 3500, 0.09f, 11, 0.06f);
         return Finish(m);
       }},
      {"effect_card_miss", [] {
         Mix m(kEffectRate, 0.22f);
         Sweep(m, 0, 220, 150, 0.22f, 1, 0.07f);
         Sweep(m, 0, 331, 225, 0.18f, 0.4f, 0.05f);
         return Finish(m);
       }},
      {"effect_card_retry", [] {
         Mix m(kEffectRate, 0.32f);
         Tone(m, 0, Midi(79), 0.2f, 0.8f, kMarimba, 0.08f);
         Tone(m, 0.09f, Midi(74), 0.23f, 0.8f, kMarimba, 0.09f);
         Noise(m, 0, 0.2f, 0.25f, 3000, 900, 0.08f, 4, 0.02f);
         return Finish(m);
       }},
      {"effect_card_wildcard", [] {
         Mix m(kEffectRate, 0.7f);
         const float notes[] = {84, 88, 91, 96, 91, 100};
         for (int i = 0; i < 6; ++i) Tone(m, 0.05f * static_cast<float>(i), Midi(notes[i]), 0.45f, 0.55f, kBell, 0.14f);
         Noise(m, 0, 0.5f, 0.12f, 6000, 9000, 0.2f, 5, 0.05f);
         return Finish(m);
       }},
      {"effect_card_dog", [] {
         Mix m(kEffectRate, 0.42f);
         for (float at : {0.0f, 0.2f}) {
           Sweep(m, at, 620, 980, 0.07f, 0.9f, 0.06f);
           Sweep(m, at + 0.07f, 980, 520, 0.1f, 0.9f, 0.05f);
           Noise(m, at, 0.14f, 0.35f, 1200, 900, 0.05f, 9, 0.005f);
         }
         return Finish(m);
       }},
      {"effect_card_boom", [] {
         Mix m(kEffectRate, 1.0f);
         Noise(m, 0, 1.0f, 1, 1800, 90, 0.28f, 12, 0.003f);
         Sweep(m, 0, 110, 38, 0.7f, 1.2f, 0.22f);
         return Finish(m);
       }},
      {"effect_card_boomclick", [] {
         Mix m(kEffectRate, 0.06f);
         Tone(m, 0, 1250, 0.06f, 1, kMarimba, 0.015f, 0.001f);
         Noise(m, 0, 0.01f, 0.5f, 3000, 3000, 0.003f, 2);
         return Finish(m, kTickLoudness);
       }},
      {"effect_card_dice", [] {
         Mix m(kEffectRate, 0.38f);
         const float at[] = {0, 0.05f, 0.09f, 0.15f, 0.2f, 0.27f, 0.31f};
         for (int i = 0; i < 7; ++i) Tone(m, at[i], 900.0f + 140.0f * static_cast<float>(i % 3), 0.05f, 0.8f, kMarimba, 0.012f, 0.001f);
         return Finish(m);
       }},
      {"effect_card_sharkremove", [] {
         Mix m(kEffectRate, 0.5f);
         Noise(m, 0, 0.3f, 0.7f, 400, 2600, 0.12f, 13, 0.04f);
         Sweep(m, 0.25f, 300, 140, 0.08f, 1, 0.03f);
         Sweep(m, 0.36f, 300, 140, 0.08f, 1, 0.03f);
         return Finish(m);
       }},
      {"ConfettiBomb", [] {
         Mix m(kEffectRate, 0.9f);
         Noise(m, 0, 0.12f, 1, 2500, 600, 0.04f, 21, 0.001f);
         for (int i = 0; i < 14; ++i) {
           const float at = 0.08f + 0.05f * static_cast<float>(i) + 0.02f * static_cast<float>(Hash(static_cast<uint32_t>(i)) % 3);
           Tone(m, at, Midi(88.0f + static_cast<float>(Hash(static_cast<uint32_t>(i) + 9) % 12)), 0.12f, 0.25f, kBell, 0.04f);
         }
         return Finish(m);
       }},
      {"effect_mission_complete", [] {
         Mix m(kEffectRate, 1.6f);
         const float notes[] = {72, 76, 79, 84};
         for (int i = 0; i < 4; ++i) Tone(m, 0.12f * static_cast<float>(i), Midi(notes[i]), 1.2f, 0.6f, kBell, 0.35f);
         for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) Tone(m, 0.5f, Midi(n - 12), 1.1f, 0.22f, kPluck, 0.5f);
         return Finish(m);
       }},
      {"effect_mission_lose", [] {
         Mix m(kEffectRate, 1.3f);
         const float notes[] = {72, 68, 65};
         for (int i = 0; i < 3; ++i) Tone(m, 0.22f * static_cast<float>(i), Midi(notes[i]), 0.8f, 0.6f, kSoft, 0.3f, 0.01f);
         return Finish(m);
       }},
      {"effect_streakbonus_complete", [] {
         Mix m(kEffectRate, 0.8f);
         const float notes[] = {79, 83, 86, 91, 95};
         for (int i = 0; i < 5; ++i) Tone(m, 0.06f * static_cast<float>(i), Midi(notes[i]), 0.5f, 0.5f, kBell, 0.16f);
         return Finish(m);
       }},
      {"effect_ui_booster_blitzballlight", [] {
         Mix m(kEffectRate, 0.5f);
         Sweep(m, 0, 300, 1800, 0.35f, 0.8f, 0.3f);
         Noise(m, 0, 0.45f, 0.25f, 2000, 7000, 0.15f, 17, 0.02f);
         return Finish(m);
       }},
      {"effect_ui_booster_select", [] {
         Mix m(kEffectRate, 0.3f);
         Sweep(m, 0, 500, 900, 0.05f, 0.6f, 0.03f);
         Tone(m, 0.04f, Midi(86), 0.26f, 0.7f, kBell, 0.09f);
         return Finish(m);
       }},
      {"effect_ui_booster_scissors", [] {
         Mix m(kEffectRate, 0.25f);
         Noise(m, 0, 0.05f, 1, 5000, 3000, 0.012f, 23);
         Noise(m, 0.12f, 0.05f, 1, 5200, 3200, 0.012f, 24);
         return Finish(m);
       }},
      {"effect_ui_challenge_complete", [] {
         Mix m(kEffectRate, 0.9f);
         Tone(m, 0, Midi(84), 0.7f, 0.6f, kBell, 0.25f);
         Tone(m, 0.13f, Midi(91), 0.75f, 0.6f, kBell, 0.3f);
         return Finish(m);
       }},
      {"effect_ui_coin_count", [] {
         Mix m(kEffectRate, 0.1f);
         Tone(m, 0, 2350, 0.1f, 0.7f, kBell, 0.03f, 0.001f);
         Tone(m, 0.02f, 3140, 0.08f, 0.35f, kBell, 0.02f, 0.001f);
         return Finish(m, kTickLoudness);
       }},
      {"effect_ui_coin_countshort", [] {
         Mix m(kEffectRate, 0.07f);
         Tone(m, 0, 2800, 0.07f, 0.7f, kBell, 0.02f, 0.001f);
         return Finish(m, kTickLoudness);
       }},
      {"effect_ui_dailybonus_total", [] {
         Mix m(kEffectRate, 0.9f);
         for (int i = 0; i < 10; ++i) {
           const float at = 0.06f * static_cast<float>(i);
           Tone(m, at, 2100.0f + 180.0f * static_cast<float>(Hash(static_cast<uint32_t>(i)) % 5), 0.18f, 0.45f, kBell, 0.05f, 0.001f);
         }
         Tone(m, 0.55f, Midi(91), 0.35f, 0.5f, kBell, 0.15f);
         return Finish(m);
       }},
      {"effect_ui_lucky_bomb", [] {
         // A soft thump and a falling whistle: the lucky game is over, nothing harsh.
         Mix m(kEffectRate, 0.8f);
         Sweep(m, 0, 180, 55, 0.45f, 1, 0.14f);
         Noise(m, 0, 0.35f, 0.5f, 900, 160, 0.09f, 41, 0.004f);
         Tone(m, 0.18f, Midi(67), 0.55f, 0.25f, kSoft, 0.2f, 0.01f);
         Tone(m, 0.32f, Midi(62), 0.45f, 0.22f, kSoft, 0.2f, 0.01f);
         return Finish(m);
       }},
      {"effect_ui_slot_win", [] {
         // Coins tumbling onto a bright major arpeggio.
         Mix m(kEffectRate, 1.0f);
         const float notes[] = {76, 79, 84};
         for (int i = 0; i < 3; ++i) Tone(m, 0.09f * static_cast<float>(i), Midi(notes[i]), 0.6f, 0.55f, kMarimba, 0.22f, 0.002f);
         for (int i = 0; i < 8; ++i) {
           const float at = 0.3f + 0.06f * static_cast<float>(i);
           Tone(m, at, 2200.0f + 160.0f * static_cast<float>(Hash(static_cast<uint32_t>(i) + 50) % 5), 0.16f, 0.3f, kBell, 0.05f, 0.001f);
         }
         return Finish(m);
       }},
      {"effect_ui_slot_jackpot", [] {
         // Three of a kind: a rising fanfare over a shower of little bells.
         Mix m(kEffectRate, 2.0f);
         const float notes[] = {72, 76, 79, 84, 88, 91};
         for (int i = 0; i < 6; ++i) Tone(m, 0.1f * static_cast<float>(i), Midi(notes[i]), 1.2f, 0.5f, kBell, 0.4f);
         for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) Tone(m, 0.6f, Midi(n), 1.3f, 0.22f, kPluck, 0.6f);
         for (int i = 0; i < 18; ++i) {
           const float at = 0.5f + 0.05f * static_cast<float>(i);
           Tone(m, at, Midi(96.0f + static_cast<float>(Hash(static_cast<uint32_t>(i) + 70) % 7)), 0.14f, 0.18f, kBell, 0.05f);
         }
         return Finish(m);
       }},
      {"effect_ui_inbox_collect", [] {
         Mix m(kEffectRate, 0.5f);
         Tone(m, 0, Midi(88), 0.3f, 0.6f, kBell, 0.1f);
         Tone(m, 0.1f, Midi(93), 0.4f, 0.6f, kBell, 0.14f);
         return Finish(m);
       }},
      {"effect_ui_star", [] {
         Mix m(kEffectRate, 0.7f);
         Tone(m, 0, Midi(93), 0.65f, 0.6f, kBell, 0.22f);
         Tone(m, 0.02f, Midi(100), 0.5f, 0.25f, kBell, 0.15f);
         Noise(m, 0, 0.4f, 0.1f, 7000, 10000, 0.12f, 31, 0.02f);
         return Finish(m);
       }},
  };
  return effects;
}

struct Song {
  float bpm;
  int root;                                // MIDI note of the key
  std::vector<std::array<int, 4>> chords;  // semitones above the root, one chord per bar
  std::vector<int> melody;                 // scale degrees per eighth note, -1 rest
  std::vector<Partial> lead;
  float swing;
};

// Soft, unhurried loops: electric-piano chords, a round bass, a bell melody and brushed eighths.
engine::ClipData Music(const Song& song) {
  const float beat = 60.0f / song.bpm;
  const float bar = beat * 4;
  const float length = bar * static_cast<float>(song.chords.size());
  Mix m(kMusicRate, length, true);
  static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  for (size_t b = 0; b < song.chords.size(); ++b) {
    const float t0 = bar * static_cast<float>(b);
    const auto& chord = song.chords[b];
    for (int k = 0; k < 4; ++k) {
      // Chords are struck twice a bar, the second time softer.
      const float f = Midi(static_cast<float>(song.root + chord[static_cast<size_t>(k)]));
      Tone(m, t0 + 0.012f * static_cast<float>(k), f, bar * 0.75f, 0.11f, kSoft, 0.9f, 0.02f);
      Tone(m, t0 + beat * 2.5f + 0.012f * static_cast<float>(k), f, bar * 0.5f, 0.07f, kSoft, 0.6f, 0.02f);
    }
    const float bass = Midi(static_cast<float>(song.root - 12 + chord[0]));
    Tone(m, t0, bass, beat * 1.8f, 0.32f, kPluck, 0.5f, 0.006f);
    Tone(m, t0 + beat * 2, bass * (chord[0] % 12 == 0 ? 1.5f : 1.0f), beat * 1.8f, 0.24f, kPluck, 0.45f, 0.006f);
    for (int e = 0; e < 8; ++e) {
      const float at = t0 + beat * 0.5f * static_cast<float>(e) + (e % 2 == 1 ? song.swing * beat : 0);
      Noise(m, at, 0.05f, e % 2 == 0 ? 0.05f : 0.03f, 7000, 9000, 0.012f, static_cast<uint32_t>(b * 8 + static_cast<size_t>(e)));
    }
  }
  for (size_t i = 0; i < song.melody.size(); ++i) {
    const int degree = song.melody[i];
    if (degree < 0) continue;
    const float at = beat * 0.5f * static_cast<float>(i) + (i % 2 == 1 ? song.swing * beat : 0);
    const int note = song.root + 12 + 12 * (degree / 7) + kMajor[degree % 7];
    Tone(m, at, Midi(static_cast<float>(note)), beat * 1.6f, 0.2f, song.lead, 0.45f, 0.005f);
  }
  // A little room: two feedback echoes, wrapped around the loop.
  std::vector<float> dry = m.s;
  for (const auto& [delay, gain] : {std::pair{0.113f, 0.22f}, std::pair{0.187f, 0.16f}}) {
    const size_t d = m.At(delay);
    for (int pass = 0; pass < 3; ++pass) {
      for (size_t i = 0; i < m.s.size(); ++i) m.s[(i + d) % m.s.size()] += dry[i] * gain * std::pow(0.5f, static_cast<float>(pass));
    }
  }
  return FinishLoop(m, 0.42f);
}

Song TableSong() {
  // C major, 84 bpm: Cmaj7 Am7 Fmaj7 G6, then Em7 Am7 Dm7 G7.
  return Song{84, 60,
              {{0, 4, 7, 11}, {-3, 0, 4, 7}, {-7, -3, 0, 4}, {-5, -1, 2, 4}, {-8, -5, -1, 2}, {-3, 0, 4, 7}, {-10, -7, -3, 0}, {-5, -1, 2, 5}},
              {4, -1, 2, 4, 7, -1, 6, 4,  5, -1, 4, 2, 0, -1, -1, -1, 5, -1, 4, 5, 7, -1, 9, 7,  6, -1, 4, -1, 2, -1, -1, -1,
               4, -1, 2, 4, 6, -1, 4, 2,  0, -1, 2, 4, 2, -1, -1, -1, 1, -1, 2, 3, 4, -1, 3, 2,  4, -1, 1, -1, 0, -1, -1, -1},
              kBell, 0.06f};
}

Song MapSong() {
  // F major, 100 bpm: F C Dm Bb, F C Bb C.
  return Song{100, 65,
              {{0, 4, 7, 12}, {-5, -1, 2, 7}, {-3, 0, 4, 9}, {-7, -3, 0, 5}, {0, 4, 7, 12}, {-5, -1, 2, 7}, {-7, -3, 0, 5}, {-5, -1, 2, 7}},
              {7, 8, 9, -1, 7, -1, 4, -1, 6, 7, 8, -1, 4, -1, -1, -1, 5, 6, 7, -1, 9, -1, 7, -1, 3, 4, 5, -1, 6, -1, -1, -1,
               7, 8, 9, -1, 11, -1, 9, -1, 8, 7, 6, -1, 4, -1, -1, -1, 3, 4, 5, -1, 7, -1, 5, -1, 4, -1, 8, -1, 7, -1, -1, -1},
              kMarimba, 0.08f};
}

// The music loops are made on one worker thread, one after the other, and handed over once: the
// first request waits for its loop if it is not ready yet.
class MusicMaker {
 public:
  static MusicMaker& Get() {
    static MusicMaker maker;
    return maker;
  }
  void Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return;
    started_ = true;
    worker_ = std::thread([this] {
      for (const auto& path : MusicPaths()) {
        engine::ClipData clip = Music(path == "Sounds/music/background_enter" ? TableSong() : MapSong());
        std::lock_guard<std::mutex> done(mutex_);
        ready_[path] = std::move(clip);
        ready_changed_.notify_all();
      }
      malloc_trim(0);  // the mixing buffers are gone; give their pages back
    });
  }
  engine::ClipData Take(std::string_view path) {
    const std::string key(path);
    std::unique_lock<std::mutex> lock(mutex_);
    if (!started_ || taken_.count(key)) {  // not made ahead, or handed over already: made again
      lock.unlock();
      return Music(path == "Sounds/music/background_enter" ? TableSong() : MapSong());
    }
    ready_changed_.wait(lock, [&] { return ready_.count(key) > 0; });
    engine::ClipData clip = std::move(ready_.extract(key).mapped());
    taken_.insert(key);
    return clip;
  }
  ~MusicMaker() {
    if (worker_.joinable()) worker_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_changed_;
  bool started_ = false;
  std::thread worker_;
  std::map<std::string, engine::ClipData> ready_;
  std::set<std::string> taken_;
};

constexpr std::string_view kEffectPrefix = "Sounds/effect/";
constexpr std::string_view kTypoPrefix = "Sounds/efffect/";  // one effect is asked for under this folder

// Effects asked for by a name and a number: the link sounds by the run's length, the stars by
// their place.
struct Numbered {
  std::string_view name;
  int last;
  engine::ClipData (*make)(int);
};
constexpr Numbered kNumbered[] = {{"effect_card_tripeaks", 14, Link}, {"effect_ui_star", 3, Star}};

// The number after a numbered effect's name: 1 for the bare name, -1 for anything but digits.
int NumberIn(std::string_view digits) {
  if (digits.empty()) return 1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9' || n > 100) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::vector<std::string> EffectPaths() {
  std::vector<std::string> out;
  for (const auto& [name, maker] : Effects()) out.push_back(std::string(kEffectPrefix) + name);
  for (const Numbered& family : kNumbered) {
    const std::string stem = std::string(kEffectPrefix) + std::string(family.name);
    if (!Effects().count(family.name)) out.push_back(stem);
    for (int i = 1; i <= family.last; ++i) out.push_back(stem + std::to_string(i));
  }
  out.push_back(std::string(kTypoPrefix) + "effect_ui_booster_scissors");
  return out;
}

// The table's loop first: a first start goes straight to a level.
std::vector<std::string> MusicPaths() { return {"Sounds/music/background_enter", "Sounds/music/background"}; }

void PrepareMusic() { MusicMaker::Get().Start(); }

std::optional<engine::ClipData> MakeClip(std::string_view path) {
  if (path == "Sounds/music/background" || path == "Sounds/music/background_enter") return MusicMaker::Get().Take(path);
  std::string_view name;
  if (path.substr(0, kEffectPrefix.size()) == kEffectPrefix) {
    name = path.substr(kEffectPrefix.size());
  } else if (path.substr(0, kTypoPrefix.size()) == kTypoPrefix) {
    name = path.substr(kTypoPrefix.size());
  } else {
    return std::nullopt;
  }
  const auto& effects = Effects();
  if (auto it = effects.find(name); it != effects.end()) return it->second();
  for (const Numbered& family : kNumbered) {
    if (name.substr(0, family.name.size()) != family.name) continue;
    const int n = NumberIn(name.substr(family.name.size()));
    if (n >= 1 && n <= family.last) return family.make(n);
  }
  return std::nullopt;
}

engine::ClipProvider ClipProvider(bool silent) {
  return [silent](std::string_view path) -> std::optional<engine::ClipData> {
    if (silent && (path == "Sounds/music/background" || path == "Sounds/music/background_enter")) {
      const Song song = path == "Sounds/music/background_enter" ? TableSong() : MapSong();
      engine::ClipData quiet;
      quiet.rate = 100;  // a hundred samples a second of nothing: the loop's length, no more
      quiet.samples.assign(static_cast<size_t>(std::lround(60.0f / song.bpm * 4 * static_cast<float>(song.chords.size()) * 100)), 0);
      return quiet;
    }
    return MakeClip(path);
  };
}

}  // namespace art
