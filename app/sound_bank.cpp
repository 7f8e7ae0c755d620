#include "app/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/audio/synth.h"

namespace velmora::app {

namespace {

using eng::synth::Envelope;
using eng::synth::kSampleRate;
using eng::synth::Tone;
using eng::synth::Wave;

// Tones placed at times on one track, mixed when the clip is first played: its length is known
// without rendering, so start-up (and a silent game) pays nothing for sounds not played.
class Track {
  public:
    Track& add(float at, const Tone& t) {
        tones_.push_back({at, t});
        return *this;
    }
    // Pads with silence to an exact length (loops) or trims to it.
    void setLength(float seconds) { length_ = static_cast<std::size_t>(seconds * kSampleRate); }
    // Soft limiting, so stacked voices never clip harshly.
    void soften(float drive = 1.2f) { drive_ = drive; }

    std::size_t frames() const {
        if (length_) return *length_;
        std::size_t n = 0;
        for (const auto& [at, t] : tones_) n = std::max(n, offset(at) + toneFrames(t));
        return n;
    }
    std::vector<float> render() const {
        std::vector<float> samples(frames(), 0.0f), part;
        for (const auto& [at, t] : tones_) {
            part.clear();
            eng::synth::renderTone(t, part, kSampleRate);
            std::size_t from = offset(at);
            for (std::size_t i = 0; i < part.size() && from + i < samples.size(); ++i)
                samples[from + i] += part[i];
        }
        if (drive_)
            for (float& v : samples) v = std::tanh(v * *drive_) / std::tanh(*drive_);
        return samples;
    }
    void registerAs(std::string name) const {
        eng::registerClipRecipe(std::move(name), kSampleRate, frames(), [track = *this] {
            return eng::synth::toClip("", track.render(), kSampleRate);
        });
    }

  private:
    static std::size_t offset(float at) {
        return static_cast<std::size_t>(std::max(0.0f, at) * kSampleRate);
    }
    static std::size_t toneFrames(const Tone& t) {
        return static_cast<std::size_t>(std::max(0.0f, t.seconds) * kSampleRate);
    }
    std::vector<std::pair<float, Tone>> tones_;
    std::optional<std::size_t> length_;
    std::optional<float> drive_;
};

Tone tone(Wave w, float f, float seconds, float volume, Envelope e = {}, float endF = 0) {
    Tone t;
    t.wave = w;
    t.frequency = f;
    t.endFrequency = endF;
    t.seconds = seconds;
    t.volume = volume;
    t.envelope = e;
    return t;
}

constexpr Envelope kPluck{0.003f, 0.08f, 0.3f, 0.06f};
constexpr Envelope kTap{0.002f, 0.02f, 0.4f, 0.03f};
constexpr Envelope kBell{0.004f, 0.15f, 0.35f, 0.12f};
constexpr Envelope kSoft{0.02f, 0.1f, 0.7f, 0.1f};
constexpr Envelope kNoiseBurst{0.002f, 0.03f, 0.25f, 0.05f};

float note(std::string_view n) {
    return eng::synth::noteFrequency(n);
}

// A bell-like note: a sine with a quiet octave above.
void bell(Track& t, float at, std::string_view n, float seconds, float volume) {
    float f = note(n);
    t.add(at, tone(Wave::Sine, f, seconds, volume, kBell));
    t.add(at, tone(Wave::Sine, f * 2, seconds * 0.6f, volume * 0.3f, kBell));
}

// A bird: quick rising and falling whistles.
void chirps(Track& t, float base, int count, float gap, float rise, float at = 0) {
    for (int i = 0; i < count; ++i) {
        float f = base * (1.0f + 0.06f * (i % 3));
        t.add(at + i * gap,
              tone(Wave::Sine, f, gap * 0.75f, 0.28f, {0.004f, 0.02f, 0.8f, 0.03f}, f * rise));
    }
}

// An animal voice: a buzzy tone with a wobble made of short slides.
void voice(Track& t, float at, Wave w, float from, float to, float seconds, float volume,
           float wobble, int segments) {
    float seg = seconds / segments;
    for (int i = 0; i < segments; ++i) {
        float k0 = static_cast<float>(i) / segments, k1 = static_cast<float>(i + 1) / segments;
        float f0 = from + (to - from) * k0, f1 = from + (to - from) * k1;
        float w0 = (i % 2 ? 1 : -1) * wobble, w1 = -w0;
        Envelope e{i == 0 ? 0.03f : 0.0f, 0, 1, i == segments - 1 ? 0.12f : 0.0f};
        t.add(at + i * seg, tone(w, f0 * (1 + w0), seg, volume, e, f1 * (1 + w1)));
    }
}

Track effect(int n) {
    Track t;
    switch (n) {
        case 0:  // tap on a world object: a soft wooden pop
            t.add(0, tone(Wave::Sine, 820, 0.09f, 0.5f, kTap, 420));
            t.add(0, tone(Wave::Noise, 1, 0.02f, 0.08f, kNoiseBurst));
            break;
        case 1:  // level up: a rising arpeggio and a bright chord
            for (int i = 0; i < 4; ++i) {
                static constexpr std::string_view notes[] = {"C5", "E5", "G5", "C6"};
                t.add(i * 0.1f, tone(Wave::Square, note(notes[i]), 0.12f, 0.12f, kPluck));
                bell(t, i * 0.1f, notes[i], 0.2f, 0.25f);
            }
            for (std::string_view c : {"C5", "E5", "G5", "C6"}) {
                t.add(0.42f, tone(Wave::Triangle, note(c), 0.8f, 0.16f, kSoft));
                t.add(0.42f, tone(Wave::Square, note(c), 0.5f, 0.04f, kBell));
            }
            break;
        case 2:   // sparkle: two high bells
        case 30:  // coin
            t.add(0, tone(Wave::Square, note("B5"), 0.08f, 0.16f, kTap));
            t.add(0.08f, tone(Wave::Square, note("E6"), 0.3f, 0.16f, kBell));
            bell(t, 0.08f, "E6", 0.3f, 0.18f);
            break;
        case 3:  // harvest pop: a rising bloop and a twinkle
            t.add(0, tone(Wave::Sine, 280, 0.12f, 0.55f, kTap, 900));
            bell(t, 0.09f, "E6", 0.18f, 0.2f);
            bell(t, 0.16f, "B6", 0.2f, 0.15f);
            break;
        case 4:  // a building set down: thump and knock
            t.add(0, tone(Wave::Sine, 150, 0.25f, 0.7f, kTap, 55));
            t.add(0, tone(Wave::Noise, 1, 0.06f, 0.18f, kNoiseBurst));
            t.add(0.05f, tone(Wave::Triangle, 520, 0.06f, 0.2f, kTap, 380));
            break;
        case 5:  // chicken: three clucks
            for (int i = 0; i < 3; ++i) {
                t.add(i * 0.13f, tone(Wave::Square, 760 - i * 40, 0.07f, 0.14f, kTap, 470));
                t.add(i * 0.13f, tone(Wave::Noise, 1, 0.03f, 0.05f, kNoiseBurst));
            }
            break;
        case 6:  // pig: two nasal grunts
            voice(t, 0, Wave::Saw, 210, 150, 0.18f, 0.2f, 0.05f, 4);
            voice(t, 0.24f, Wave::Saw, 230, 160, 0.2f, 0.2f, 0.05f, 4);
            break;
        case 7:  // cow: a long low moo
            voice(t, 0, Wave::Saw, 190, 140, 0.9f, 0.18f, 0.015f, 6);
            voice(t, 0, Wave::Triangle, 190, 140, 0.9f, 0.2f, 0.015f, 6);
            break;
        case 8:  // sheep: a trembling baa
            voice(t, 0, Wave::Square, 380, 330, 0.6f, 0.1f, 0.04f, 14);
            voice(t, 0, Wave::Triangle, 380, 330, 0.6f, 0.15f, 0.04f, 14);
            break;
        case 9:  // removed: a falling whoosh
            t.add(0, tone(Wave::Noise, 1, 0.3f, 0.12f, {0.05f, 0.1f, 0.5f, 0.12f}));
            t.add(0, tone(Wave::Sine, 620, 0.3f, 0.3f, kSoft, 180));
            break;
        case 10:
            chirps(t, 2600, 3, 0.09f, 1.35f);
            break;
        case 11:
            chirps(t, 3100, 2, 0.12f, 0.75f);
            chirps(t, 2400, 2, 0.07f, 1.4f, 0.3f);
            break;
        case 12:
            chirps(t, 2200, 5, 0.06f, 1.25f);
            break;
        case 13:
            chirps(t, 3400, 1, 0.25f, 0.6f);
            chirps(t, 2900, 1, 0.2f, 0.7f, 0.3f);
            break;
        case 14:
            chirps(t, 2800, 4, 0.08f, 0.8f);
            break;
        case 15:
            chirps(t, 1900, 2, 0.16f, 1.5f);
            chirps(t, 2500, 3, 0.06f, 1.2f, 0.4f);
            break;
        case 16:
            chirps(t, 3600, 6, 0.05f, 1.15f);
            break;
        case 17:
            chirps(t, 2300, 1, 0.3f, 1.6f);
            chirps(t, 3500, 2, 0.08f, 0.8f, 0.34f);
            break;
        case 18:  // bush cleared: rustle and a pop
            for (int i = 0; i < 4; ++i)
                t.add(i * 0.05f, tone(Wave::Noise, 1, 0.07f, 0.16f, kNoiseBurst));
            t.add(0.2f, tone(Wave::Sine, 400, 0.1f, 0.4f, kTap, 800));
            break;
        case 19:  // a tree falls: a creak, then a thud
            voice(t, 0, Wave::Saw, 110, 80, 0.45f, 0.1f, 0.08f, 12);
            t.add(0.5f, tone(Wave::Sine, 120, 0.35f, 0.8f, kTap, 40));
            t.add(0.5f, tone(Wave::Noise, 1, 0.2f, 0.2f, kNoiseBurst));
            break;
        case 20:  // stone cleared: crunches
            for (int i = 0; i < 3; ++i) {
                t.add(i * 0.06f, tone(Wave::Noise, 1, 0.05f, 0.3f, kNoiseBurst));
                t.add(i * 0.06f, tone(Wave::Square, 160 - i * 20, 0.05f, 0.1f, kTap, 90));
            }
            break;
        case 21:  // splash
        case 28:  // watering: bubbly blips
            for (int i = 0; i < 6; ++i) {
                float f = 420 + 90 * ((i * 5) % 7);
                t.add(i * 0.06f, tone(Wave::Sine, f, 0.07f, 0.3f, kTap, f * 1.8f));
            }
            t.add(0, tone(Wave::Noise, 1, 0.35f, 0.05f, {0.05f, 0.1f, 0.6f, 0.15f}));
            break;
        case 22:  // button click: short and crisp
            t.add(0, tone(Wave::Sine, 1500, 0.045f, 0.45f, kTap, 950));
            t.add(0, tone(Wave::Triangle, 3000, 0.015f, 0.1f, kTap));
            break;
        case 23:  // broiler chick: peeps
            t.add(0, tone(Wave::Sine, 2100, 0.08f, 0.3f, kTap, 2700));
            t.add(0.12f, tone(Wave::Sine, 2200, 0.08f, 0.3f, kTap, 2800));
            break;
        case 24:  // goat: a quick bleat
            voice(t, 0, Wave::Square, 520, 440, 0.45f, 0.09f, 0.06f, 12);
            voice(t, 0, Wave::Triangle, 520, 440, 0.45f, 0.14f, 0.06f, 12);
            break;
        case 25:  // brown cow: deeper moo
            voice(t, 0, Wave::Saw, 150, 110, 1.0f, 0.18f, 0.015f, 6);
            voice(t, 0, Wave::Triangle, 150, 110, 1.0f, 0.22f, 0.015f, 6);
            break;
        case 26:  // plant: a soft pat and a seed bloop
            t.add(0, tone(Wave::Noise, 1, 0.05f, 0.12f, kNoiseBurst));
            t.add(0.04f, tone(Wave::Sine, 520, 0.1f, 0.4f, kTap, 780));
            break;
        case 27:  // dig: two scrapes
            for (int i = 0; i < 2; ++i) {
                t.add(i * 0.16f, tone(Wave::Noise, 1, 0.11f, 0.25f, {0.01f, 0.05f, 0.4f, 0.05f}));
                t.add(i * 0.16f, tone(Wave::Sine, 180, 0.1f, 0.3f, kTap, 90));
            }
            break;
        case 29:  // error: a gentle low buzz, twice
            t.add(0, tone(Wave::Square, 160, 0.12f, 0.12f, kSoft));
            t.add(0.15f, tone(Wave::Square, 130, 0.18f, 0.12f, kSoft));
            break;
        case 31:  // whoosh: a panel opens
        default:
            t.add(0, tone(Wave::Noise, 1, 0.22f, 0.1f, {0.08f, 0.05f, 0.6f, 0.1f}));
            t.add(0, tone(Wave::Sine, 300, 0.2f, 0.2f, kSoft, 700));
            break;
    }
    t.soften();
    return t;
}

// The background tune: eight bars of C G Am F in a light, bouncy style, twice around with a
// different melody, ending where it starts so the loop is seamless.
void music() {
    constexpr float bpm = 128;
    constexpr float beat = 60.0f / bpm;
    constexpr int bars = 16;
    struct Chord {
        const char* bass;
        const char* tones[3];
    };
    static constexpr Chord chords[4] = {{"C3", {"C4", "E4", "G4"}},
                                        {"G2", {"B3", "D4", "G4"}},
                                        {"A2", {"A3", "C4", "E4"}},
                                        {"F2", {"A3", "C4", "F4"}}};
    static constexpr const char* melodyA =
        "E5:1 G5:0.5 E5:0.5 D5:1 C5:1 D5:1.5 B4:0.5 G4:2 "
        "C5:1 E5:0.5 C5:0.5 A4:1 C5:1 F5:1 E5:0.5 D5:0.5 C5:2 "
        "E5:1 G5:0.5 A5:0.5 G5:1 E5:1 D5:1 B4:0.5 D5:0.5 G5:2 "
        "A5:0.5 G5:0.5 E5:1 C5:1 E5:1 D5:1.5 C5:0.5 C5:2";
    static constexpr const char* melodyB =
        "G5:0.5 E5:0.5 C5:1 E5:0.5 G5:0.5 C6:1 B5:1 G5:1 D5:1 R:1 "
        "A5:0.5 G5:0.5 E5:1 C5:1 F5:0.5 A5:0.5 C6:1 A5:1 F5:1 R:1 "
        "E5:0.5 F5:0.5 G5:1 C6:1 B5:0.5 A5:0.5 G5:1 D5:1 G5:1 R:1 "
        "A5:1 G5:1 E5:0.5 D5:0.5 C5:1 D5:1 E5:1 C5:2";
    Track t;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar % 4];
        float start = bar * 4 * beat;
        // Bass: root on 1 and 3, fifth-ish bounce on the off-beats.
        for (int b = 0; b < 4; ++b) {
            float f = note(c.bass) * (b % 2 ? 1.5f : 1.0f);
            t.add(start + b * beat, tone(Wave::Triangle, f, beat * 0.8f, 0.32f, kPluck));
        }
        // Chords: soft off-beat plucks.
        for (int b = 0; b < 4; ++b)
            for (const char* n : c.tones)
                t.add(start + (b + 0.5f) * beat,
                      tone(Wave::Triangle, note(n), beat * 0.4f, 0.07f, kPluck));
        // Percussion: a soft kick on 1 and 3, a shaker on each eighth.
        for (int b = 0; b < 4; b += 2)
            t.add(start + b * beat, tone(Wave::Sine, 110, 0.14f, 0.35f, kTap, 45));
        for (int e = 0; e < 8; ++e)
            t.add(start + e * beat * 0.5f,
                  tone(Wave::Noise, 1, 0.03f, e % 2 ? 0.03f : 0.05f, kNoiseBurst));
    }
    // Melody as bells over the chords.
    float at = 0;
    for (const char* line : {melodyA, melodyB}) {
        std::string_view rest = line;
        while (!rest.empty()) {
            std::size_t space = rest.find(' ');
            std::string_view word = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            if (word.empty()) continue;
            std::size_t colon = word.find(':');
            float beats = std::stof(std::string(word.substr(colon + 1)));
            std::string_view n = word.substr(0, colon);
            if (n != "R") {
                float len = std::min(beats * beat, 1.2f);
                bell(t, at, n, len, 0.2f);
                t.add(at, tone(Wave::Square, note(n), std::min(len, 0.25f), 0.025f, kPluck));
            }
            at += beats * beat;
        }
    }
    t.setLength(bars * 4 * beat);
    t.soften(1.1f);
    t.registerAs("music/0");
}

// The pets' voices, one per pet of the shop: a shepherd's two barks, a poodle's yaps, a
// retriever's deep woof, a dalmatian's quick pair, a husky's howl, a rottweiler's low growl.
void petVoices(std::vector<std::string>& names) {
    Track shepherd;
    for (int i = 0; i < 2; ++i) {
        voice(shepherd, i * 0.22f, Wave::Saw, 520, 300, 0.13f, 0.22f, 0.03f, 3);
        shepherd.add(i * 0.22f, tone(Wave::Noise, 1, 0.04f, 0.08f, kNoiseBurst));
    }
    Track poodle;
    for (int i = 0; i < 3; ++i)
        voice(poodle, i * 0.14f, Wave::Square, 900, 620, 0.08f, 0.12f, 0.04f, 2);
    Track retriever;
    voice(retriever, 0, Wave::Saw, 300, 190, 0.3f, 0.24f, 0.03f, 4);
    retriever.add(0, tone(Wave::Noise, 1, 0.05f, 0.1f, kNoiseBurst));
    Track dalmatian;
    for (int i = 0; i < 2; ++i)
        voice(dalmatian, i * 0.16f, Wave::Square, 700, 420, 0.1f, 0.18f, 0.03f, 2);
    Track husky;
    voice(husky, 0, Wave::Saw, 380, 620, 0.45f, 0.2f, 0.06f, 5);
    voice(husky, 0.45f, Wave::Saw, 620, 340, 0.5f, 0.18f, 0.06f, 5);
    Track rottweiler;
    voice(rottweiler, 0, Wave::Saw, 180, 120, 0.5f, 0.26f, 0.04f, 6);
    rottweiler.add(0, tone(Wave::Noise, 1, 0.08f, 0.1f, kNoiseBurst));
    const Track* voices[] = {&shepherd, &poodle, &retriever, &dalmatian, &husky, &rottweiler};
    for (std::size_t i = 0; i < std::size(voices); ++i) {
        voices[i]->registerAs("pet/" + std::to_string(i));
        names.push_back("pet/" + std::to_string(i));
    }
}

}  // namespace

std::vector<std::string> registerSounds() {
    std::vector<std::string> names;
    for (int n = 0; n < kEffectCount; ++n) {
        effect(n).registerAs("sfx/" + std::to_string(n));
        names.push_back("sfx/" + std::to_string(n));
    }
    // The ambient birds are the first four bird-call effects.
    for (int b = 0; b < kBirdCount; ++b) {
        effect(10 + b * 2).registerAs("bird/" + std::to_string(b));
        names.push_back("bird/" + std::to_string(b));
    }
    petVoices(names);
    music();
    names.push_back("music/0");
    return names;
}

}  // namespace velmora::app
