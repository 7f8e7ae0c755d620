#pragma once
// The hub's share of floating texts, effects and harvest pops. None of these changes a balance or
// a stock: the caller has already done that; they only acknowledge it on screen.
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/hub/hub_share.h"

class HubFeedback : public HubShare {
  public:
    static constexpr float kTextLifetime = 2.0f;
    static constexpr float kEffectLifetime = 1.5f;
    static constexpr float kPopLifetime = 5.0f;
    static constexpr int kPopSound = 3;

    eng::Ref<eng::GameObject> objText;
    eng::Ref<eng::GameObject> objThuhoach;
    std::vector<eng::Ref<eng::GameObject>> arEff;
    eng::AssetRef<DataNongSan> dataNongSan;
    int idCua = 0;
    int idSpeedTime = 0;
    int idThuocno = 0;
    eng::Ref<eng::GameObject> posKho;
    eng::Ref<eng::GameObject> posExp;
    eng::Ref<eng::GameObject> posCoin;

    // Floating text at the position; on the "Canvas" layer (above the dialogs) when checkCanvas.
    // Answers the spawned object (null without a template).
    eng::GameObject* showObjText(eng::Vec3 position, const std::string& text, bool checkCanvas);
    eng::GameObject* playEff(int id, eng::Vec3 position);
    // Harvest pop at the source, configured by the kind of gain nameObj ("caytrong", "nhamay",
    // "convat", "vatphamcv", "momap", "rac").
    eng::GameObject* _sinhObjThuhoach(const eng::GameObject& source, int idsp,
                                      const std::string& nameObj);
    // A single icon flying from the position to posend.
    eng::GameObject* sinhvatphamnhan(eng::Vec3 position, const eng::SpriteRef& icon,
                                     eng::GameObject* posend);

    // The share's fields, listed by the hub's fields().
    void feedbackFields(eng::FieldVisitor& v);

  private:
    const NongSan* item(int id) const;
    static void keepInView(eng::GameObject& floating, eng::GameObject& canvasObject);
    eng::GameObject* spawnPop(eng::Vec3 position);
};
