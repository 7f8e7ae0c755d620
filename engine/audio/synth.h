#pragma once
// Builds clips from code so the game has its sounds without recordings: tones with a wave shape
// and an envelope, frequency slides, and melodies written as note lists ("C5:0.5 E5:0.5 R:1").
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"

namespace eng::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level from 0 to 1. Release is taken from the
// end of the tone, so a tone lasts exactly its seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // slides linearly to it when set (> 0)
    float seconds = 0.2f;
    float volume = 0.5f;  // peak level, 0 to 1
    Envelope envelope;
};

constexpr int kSampleRate = 22050;

// Appends a tone's samples to out (mixed samples are clamped, never wrapped).
void renderTone(const Tone& tone, std::vector<float>& out, int sampleRate = kSampleRate);
AudioClip tone(std::string name, const Tone& tone, int sampleRate = kSampleRate);
// Several tones played at once (a chord, a tone over noise); the clip lasts as the longest.
AudioClip layered(std::string name, const std::vector<Tone>& tones, int sampleRate = kSampleRate);

// Frequency of a note name: "A4" = 440 Hz, "C#5", "Eb3". 0 for a rest ("R") or an unknown name.
float noteFrequency(std::string_view note);

// A melody from "NOTE:BEATS" words separated by spaces; "R" is a rest. Every note uses the
// voice's wave, volume and envelope. Unknown notes are rests.
AudioClip melody(std::string name, std::string_view notes, float beatsPerMinute, const Tone& voice,
                 int sampleRate = kSampleRate);

AudioClip toClip(std::string name, const std::vector<float>& samples, int sampleRate);

}  // namespace eng::synth
