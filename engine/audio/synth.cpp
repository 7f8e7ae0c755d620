/*
 * Renders tones as float samples, which may be appended or summed beyond full scale, and turns
 * them into 16-bit clips at the end in toClip(). mixTone() does the work, multiplying volume,
 * envelope and wave for each sample and adding the result to the buffer. renderTone() places a
 * tone after what is already there, layered() starts them all at 0, and melody() renders one tone
 * per word in turn.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>

namespace eng::synth {

namespace {

// Rises to 1 over the attack, falls to sustain over the decay, then holds; the release scales
// whatever level that gives. With the default envelope and a length of 0.2 s, t = 0.03 gives 1 -
// 0.3 * 0.025 / 0.05 = 0.85, and t = 0.175 gives 0.7 * 0.5 = 0.35.
float envelopeAt(const Envelope& e, float t, float length) {
    float level;
    if (e.attack > 0 && t < e.attack)
        level = t / e.attack;
    else if (e.decay > 0 && t < e.attack + e.decay)
        level = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    float untilEnd = length - t;
    if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0f, untilEnd / e.release);
    return level;
}

// Deterministic noise: the same sound every run, independent of the game's random numbers.
struct Noise {
    std::uint32_t state = 0x12345678u;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

float waveAt(Wave w, float phase, Noise& noise) {
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    switch (w) {
        case Wave::Sine:
            return std::sin(twoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Goes from -1 at phase 0 to 1 at 0.5 and back, so cycles join without a jump.
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return noise.next();
    }
    return 0.0f;
}

void mixTone(const Tone& tone, std::vector<float>& out, std::size_t offset, int sampleRate) {
    auto count = static_cast<std::size_t>(std::max(0.0f, tone.seconds) * sampleRate);
    if (out.size() < offset + count) out.resize(offset + count, 0.0f);
    Noise noise;
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float f = tone.frequency;
        if (tone.endFrequency > 0 && tone.seconds > 0)
            f += (tone.endFrequency - tone.frequency) * (t / tone.seconds);
        out[offset + i] += tone.volume * envelopeAt(tone.envelope, t, tone.seconds) *
                           waveAt(tone.wave, phase, noise);
        // Phase adds up from the current frequency, so a slide changes pitch without breaks in the
        // wave. Keeping only the fraction holds it in the single cycle that waveAt() expects.
        phase += f / sampleRate;
        phase -= std::floor(phase);
    }
}

}  // namespace

void renderTone(const Tone& t, std::vector<float>& out, int sampleRate) {
    mixTone(t, out, out.size(), sampleRate);
}

AudioClip toClip(std::string name, const std::vector<float>& samples, int sampleRate) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.samples.reserve(samples.size());
    for (float s : samples)
        clip.samples.push_back(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

AudioClip tone(std::string name, const Tone& t, int sampleRate) {
    std::vector<float> samples;
    renderTone(t, samples, sampleRate);
    return toClip(std::move(name), samples, sampleRate);
}

AudioClip layered(std::string name, const std::vector<Tone>& tones, int sampleRate) {
    std::vector<float> samples;
    for (const Tone& t : tones) mixTone(t, samples, 0, sampleRate);
    return toClip(std::move(name), samples, sampleRate);
}

float noteFrequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.empty()) return 0.0f;
    // Clearing bit 0x20 turns a lower-case ASCII letter into upper case, so "c5" reads as "C5".
    char letter = static_cast<char>(note[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (i < note.size() && (note[i] == '#' || note[i] == 'b'))
        semitone += note[i++] == '#' ? 1 : -1;
    // Exactly one octave digit must end the name: "C" and "C10" both give 0.
    if (i >= note.size() || note[i] < '0' || note[i] > '9' || i + 1 != note.size()) return 0.0f;
    int octave = note[i] - '0';
    // "Eb3" gives semitone 4 - 1 = 3 and 12 * 4 + 3 = 51, which is 18 semitones below A4 (69),
    // about 155.6 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

AudioClip melody(std::string name, std::string_view notes, float beatsPerMinute, const Tone& voice,
                 int sampleRate) {
    float beat = beatsPerMinute > 0 ? 60.0f / beatsPerMinute : 0.5f;
    std::vector<float> samples;
    std::istringstream words{std::string(notes)};
    std::string word;
    while (words >> word) {
        auto colon = word.find(':');
        std::string noteName = word.substr(0, colon);
        float beats = 1.0f;
        if (colon != std::string::npos) beats = std::strtof(word.c_str() + colon + 1, nullptr);
        Tone t = voice;
        t.seconds = std::max(0.0f, beats) * beat;
        t.frequency = noteFrequency(noteName);
        // A rest is still rendered, at volume 0, so that it takes up its beats in the buffer.
        if (t.frequency <= 0) t.volume = 0;
        t.endFrequency = 0;
        renderTone(t, samples, sampleRate);
    }
    return toClip(std::move(name), samples, sampleRate);
}

}  // namespace eng::synth
