#pragma once
// One land plot: planting, growth on the game clock, harvest by a swept tool, instant finish and
// speed-up, trees' watering and removal, and the plot's land level. The crop's only persistent
// state is the farm-record entry (plot id, crop id, planting time); everything else is recomputed
// whenever the plot is created.
#include <string>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/tap_test.h"
#include "engine/physics/box_collider2d.h"
#include "game/catalogue/data_nong_san.h"
#include "game/catalogue/upgrade_land_config.h"

namespace eng {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace eng

class OdatControll : public eng::ComponentT<OdatControll> {
  public:
    static constexpr const char* kTypeName = "OdatControll";
    // The plot's states (`ttodat`).
    static constexpr const char* kEmpty = "null";
    static constexpr const char* kGrowing = "caypt";
    static constexpr const char* kRipe = "thuhoach";
    static constexpr const char* kNeedsWater = "tuoinuoc";  // a tree waiting for the can

    int idOdat = 0;
    eng::Ref<eng::GameObject> objHatroi;
    eng::AssetRef<DataNongSan> dataNongSan;
    eng::Ref<eng::GameObject> objChotuoinuoc;
    eng::Ref<eng::GameObject> animXengxuc;
    eng::CompRef<eng::BoxCollider2D> boxClick;
    std::string loodat = "Odat dat";
    std::string ttodat = kEmpty;
    eng::SpriteRenderer* anhCay = nullptr;
    eng::Animator* animOdat = nullptr;
    int idCay = 0;
    eng::AudioSource* audio = nullptr;
    Caytrong caytrong;
    eng::Ref<eng::GameObject> tuoinuoc;
    TypeLand typeLand = TypeLand::lv1;
    int levelLand = 0;
    eng::TapTest tap;  // pointer-down time and point
    int timeDachay = 0;
    int timeClock = 0;
    int timeStart = 0;
    int timeCay = 0;
    bool vachamtuoicay = false;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onOverlapStay(eng::Collider2D& other) override;

    void trongcay(int id);
    int getKcpt() const;
    void buyKcpt();
    void speedTime();
    void destroyCaytrong();
    void chotuoinuoc();
    void xoaCayll();
    void destroyCanvastuoinuoc();
    void _camView();
    void UpgradeLand();
    int GetLevel() const { return levelLand; }
    void SetLevel(int level) { levelLand = level; }

    bool isTree() const { return gameObject().tag == "odat3"; }
    // Stage picture (1 = gd1 ... 6 = gd6) of a crop with total T and C seconds left.
    static int stageOf(const std::string& plotTag, int T, int C, bool grownTree);
    const eng::SpriteRef& stageSprite(int stage) const;

  private:
    const NongSan* crop(int id) const;
    void loadCay();
    void cayphattrien(int id);
    void restartCountdown(int id);
    eng::Sequence chayCayPhatTrien(int id);
    eng::Sequence waitAddCoin(int payment);  // a payment held by holdCoin
    eng::Sequence delayXoacayll();
    eng::Sequence delayDestroyCanvastuoinuoc();
    eng::Sequence delayVachamtuoicay();
    void thuhoach();
    void sinhObjTuoinuoc();
    void tuoinuocphattrien();
    // Removes the water bubble above a tree, if one is shown.
    void destroyBubble();
    // A refusal as a floating text at the plot (Vietnamese first).
    void sayNotEnough(const char* vi, const char* en);
    void playAudio();
    void setCropPicture(const eng::SpriteRef& sprite);
    void setBoxClick(bool on);
    void applyLandPicture();
    eng::Vec3 position() const;

    eng::SequenceId countdown_;
};
