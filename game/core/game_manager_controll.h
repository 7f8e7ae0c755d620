#pragma once
// The farm scene's hub: the registry through which every part of the game reaches the shared
// scene content, the start-up, the Back key and the HUD. Each area's share of the hub (its
// fields and helpers) lives in its own base class under game/core/hub/.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_factories.h"
#include "game/core/hub/hub_farm_tools.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_grid.h"
#include "game/core/hub/hub_land.h"
#include "game/core/hub/hub_levels.h"
#include "game/core/hub/hub_pens.h"
#include "game/core/hub/hub_seed_bar.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/core/hub/hub_warehouse.h"

class GameManagerControll : public eng::ComponentT<GameManagerControll>,
                            public HubDialogs,
                            public HubFeedback,
                            public HubTimerPanel,
                            public HubSeedBar,
                            public HubFarmTools,
                            public HubLand,
                            public HubLevels,
                            public HubWarehouse,
                            public HubGrid,
                            public HubPens,
                            public HubFactories {
  public:
    static constexpr const char* kTypeName = "GameManagerControll";
    static constexpr float kBongdemSeconds = 1.1f;
    static constexpr float kCamViewSeconds = 0.5f;
    static constexpr float kCamViewAbove = 1.2f;
    static constexpr float kCamViewZ = -40.0f;
    static constexpr int kBackDialog = 10;
    // More default-open plots than this earn the membership badge.
    static constexpr std::size_t kVipPlots = 17;
    // Start-up restores the opened plots of the starting land area only; Until::nameLodat names
    // the area tapped last and outlives the scene, so it cannot stand in for it.
    static constexpr const char* kStartLand = "Odat dat";
    static GameManagerControll* instance;

    // HUD: entry 0 the level, entry 1 the coin balance.
    std::vector<eng::CompRef<eng::UILabel>> arTxtUi;
    eng::Ref<eng::GameObject> btnShop;
    eng::Ref<eng::GameObject> btnRewards;
    eng::Ref<eng::GameObject> panelBongdem;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void loadUIMain();
    void hidenUIMain(bool check);
    // Glides the main camera to centre just above the position.
    void _camView(eng::Vec3 position);
    // Shows the night overlay, then removes it.
    eng::Sequence delayBongdem();
    // Shows the referral link in the referral dialog (dialog 20).
    void ShowDialogMaGioiThieu(const std::string& text);

  private:
    void runFirstStart();
    void applyStoredVolumes();
    void restoreWorld();
};
