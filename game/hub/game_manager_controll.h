#pragma once
// The farm scene's hub: the registry through which every part of the game reaches the shared
// scene content, the start-up and the Back key. The hub is made of one share per area (its
// fields and helpers), each in its area's folder; this class only puts them together and runs
// the start-up. Nothing but the game's entry and tests includes this header: areas reach the
// shares they call through farm(world()).Share (game/core/hub/hub_part.h).
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/account/hub_account.h"
#include "game/base/farm.h"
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

class GameManagerControll : public eng::ComponentT<GameManagerControll> {
  public:
    static constexpr const char* kTypeName = "GameManagerControll";
    static constexpr float kBongdemSeconds = 1.1f;
    static constexpr int kBackDialog = 10;
    // More default-open plots than this earn the membership badge.
    static constexpr std::size_t kVipPlots = 17;
    // Start-up restores the opened plots of the starting land area only; the flag nameLodat
    // names the area tapped last, so it cannot stand in for it.
    static constexpr const char* kStartLand = "Odat dat";
    static constexpr int kFirstPlots = 6;  // plots a new farm record starts with
    // The hub of the world's farm scene; null outside it.
    static GameManagerControll* instance(eng::World& world);

    eng::Ref<eng::GameObject> panelBongdem;

    HubHud hud;
    HubLevels levels;
    HubDialogs dialogs;
    HubFeedback feedback;
    HubTimerPanel timerPanel;
    HubGuide guide;
    HubAccount account;
    HubSeedBar seedBar;
    HubFarmTools farmTools;
    HubClearingTools clearingTools;
    HubLand land;
    HubGrid grid;
    HubShop shop;
    HubPens pens;
    HubWell well;
    HubFactories factories;
    HubOrders orders;
    HubWarehouse warehouse;
    HubMap map;

    GameManagerControll() { bindShares(); }
    // A copy's shares are bound to it when it wakes.
    GameManagerControll(const GameManagerControll&) = default;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Shows the night overlay, then removes it.
    eng::Sequence delayBongdem();

    // Puts the hub and its shares in the farm's state (awake does; a test that keeps the hub
    // asleep calls it itself).
    void publish();

  private:
    // Every share, bound to this hub (a copy binds its own).
    void bindShares();
    void runFirstStart();
    void applyStoredVolumes();
    void restoreWorld();
};
