#pragma once
// The farm scene's hub: the registry through which every part of the game reaches the shared
// scene content, the start-up and the Back key. The hub is made of one share per area (its
// fields and helpers), each in its area's folder; this class only puts them together and runs
// the start-up. Nothing but the game's entry and tests includes this header: areas reach the
// shares they call through hub<Share>() (game/core/hub/hub_part.h).
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/account/hub_account.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_guide.h"
#include "game/core/hub/hub_hud.h"
#include "game/core/hub/hub_levels.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/land/hub_clearing_tools.h"
#include "game/land/hub_farm_tools.h"
#include "game/land/hub_land.h"
#include "game/land/hub_seed_bar.h"
#include "game/layout/hub_grid.h"
#include "game/layout/hub_shop.h"
#include "game/production/hub_factories.h"
#include "game/production/hub_orders.h"
#include "game/production/hub_pens.h"
#include "game/production/hub_warehouse.h"
#include "game/production/hub_well.h"
#include "game/world/hub_map.h"

class GameManagerControll : public eng::ComponentT<GameManagerControll>,
                            public HubHud,
                            public HubLevels,
                            public HubDialogs,
                            public HubFeedback,
                            public HubTimerPanel,
                            public HubGuide,
                            public HubAccount,
                            public HubSeedBar,
                            public HubFarmTools,
                            public HubClearingTools,
                            public HubLand,
                            public HubGrid,
                            public HubShop,
                            public HubPens,
                            public HubWell,
                            public HubFactories,
                            public HubOrders,
                            public HubWarehouse,
                            public HubMap {
  public:
    static constexpr const char* kTypeName = "GameManagerControll";
    static constexpr float kBongdemSeconds = 1.1f;
    static constexpr int kBackDialog = 10;
    // More default-open plots than this earn the membership badge.
    static constexpr std::size_t kVipPlots = 17;
    // Start-up restores the opened plots of the starting land area only; Until::nameLodat names
    // the area tapped last and outlives the scene, so it cannot stand in for it.
    static constexpr const char* kStartLand = "Odat dat";
    static constexpr int kFirstPlots = 6;  // plots a new farm record starts with
    static GameManagerControll* instance;

    // The hub component's world (each share also offers the same world()).
    using eng::Component::world;

    eng::Ref<eng::GameObject> panelBongdem;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Shows the night overlay, then removes it.
    eng::Sequence delayBongdem();

  private:
    void runFirstStart();
    void applyStoredVolumes();
    void restoreWorld();
};
