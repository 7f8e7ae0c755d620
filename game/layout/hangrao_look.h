#pragma once
// One look of a fence piece (straight, corner, ...), spawned under the piece when it turns: the
// pictures its building tints and lifts onto the moving layer while it is carried.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

class HangraoLook : public eng::ComponentT<HangraoLook> {
  public:
    static constexpr const char* kTypeName = "HangraoLook";

    eng::CompRef<eng::SpriteRenderer> mSprite;   // the main picture
    eng::CompRef<eng::SpriteRenderer> mSprite2;  // the one drawn with it

    void fields(eng::FieldVisitor& v) override {
        v("mSprite", mSprite);
        v("mSprite2", mSprite2);
    }
};
