#pragma once
// The farm scene's hub: the registry through which every part of the game reaches the shared
// scene content, the start-up, the Back key and the HUD. Each area's share of the hub (its
// fields and helpers) lives in its own base class under game/core/hub/.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_farm_tools.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_land.h"
#include "game/core/hub/hub_seed_bar.h"
#include "game/core/hub/hub_timer_panel.h"

class GameManagerControll : public eng::ComponentT<GameManagerControll>,
                            public HubDialogs,
                            public HubFeedback,
                            public HubTimerPanel,
                            public HubSeedBar,
                            public HubFarmTools,
                            public HubLand {
public:
    static constexpr const char* kTypeName = "GameManagerControll";
    static GameManagerControll* instance;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void loadUIMain();
    void hidenUIMain(bool check);
    void _camView(eng::Vec3 position);
};
