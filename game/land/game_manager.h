#pragma once
// The farm scene's configuration holder: the first one created becomes `Instance`.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "game/catalogue/buy_ga_config.h"
#include "game/catalogue/upgrade_land_config.h"

class GameManager : public eng::ComponentT<GameManager> {
  public:
    static constexpr const char* kTypeName = "GameManager";
    // The one of its world; null when there is none.
    static GameManager* Instance(eng::World& world);

    eng::AssetRef<UpgradeLandConfig> upgradeLandConfig;
    eng::AssetRef<BuyGaConfig> buyGaConfig;

    void fields(eng::FieldVisitor& v) override {
        v("upgradeLandConfig", upgradeLandConfig);
        v("buyGaConfig", buyGaConfig);
    }
    void awake() override;
    void start() override;
    void onDestroy() override;
};
