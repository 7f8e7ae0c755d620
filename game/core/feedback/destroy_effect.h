#pragma once
// A one-shot effect: silent when sound is off, gone two seconds after it appears.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

class DestroyEffect : public eng::ComponentT<DestroyEffect> {
  public:
    static constexpr const char* kTypeName = "DestroyEffect";
    static constexpr float kLifetime = 2.0f;

    eng::CompRef<eng::AudioSource> soundEff;

    void fields(eng::FieldVisitor& v) override { v("soundEff", soundEff); }
    void awake() override;
};
