#pragma once
// The farm's state in its world: the flags through which the farm's objects, dialogs and drags
// coordinate, where the hub's shares are, and which calls into unbuilt areas were logged. It is
// made fresh whenever the farm scene is built, so a new farm never sees what the last one left;
// two worlds never see each other's. Nothing here is saved.
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace eng {
class Component;
}

// The hub's shares (each is declared in its area's folder; include the one you call).
class HubHud;
class HubLevels;
class HubDialogs;
class HubFeedback;
class HubTimerPanel;
class HubGuide;
class HubAccount;
class HubSeedBar;
class HubFarmTools;
class HubClearingTools;
class HubLand;
class HubGrid;
class HubShop;
class HubPens;
class HubWell;
class HubFactories;
class HubOrders;
class HubWarehouse;
class HubMap;
// What core calls in the areas (game/core/hub/area_calls.h).
class PlotCalls;
class LockedPlotCalls;
class PenCalls;
class WellCalls;
class FactoryCalls;
class OrderCalls;
class ShopCalls;
class WarehouseCalls;
class DebrisCalls;

// The values that used to be process-wide: how the farm's objects, dialogs and drags take turns.
struct UntilFlags {
    bool onSound = true;
    bool showPanel = false;
    bool checkShowDialogChild = false;
    bool checkInstanceObj = false;
    bool moveObj = false;
    bool checkInstanHatgiong = false;
    bool checkInstanItemMake = false;
    bool checkThuhoachlua = false;
    int idNhamayClick = 0;
    std::string tagNhamayClick;
    eng::Ref<eng::GameObject> nhamayControll;
    eng::Ref<eng::GameObject> chuongController;
    eng::Ref<eng::GameObject> itemMakeBtn;
    std::string nameLodat = "Odat dat";
    std::string tagOdat = "odat";
    int doubleClick = 0;
    int idItemMake = 0;

    // A tap on the farm does nothing while a dialog is open or a building is being placed or
    // moved.
    bool tapsBlocked() const { return showPanel || checkInstanceObj || moveObj; }
};

// Where the running hub's shares are: set when the hub wakes, cleared when it goes, so every
// pointer is null outside the farm scene.
struct FarmHub {
    eng::Component* hub = nullptr;
    HubHud* hud = nullptr;
    HubLevels* levels = nullptr;
    HubDialogs* dialogs = nullptr;
    HubFeedback* feedback = nullptr;
    HubTimerPanel* timerPanel = nullptr;
    HubGuide* guide = nullptr;
    HubAccount* account = nullptr;
    HubSeedBar* seedBar = nullptr;
    HubFarmTools* farmTools = nullptr;
    HubClearingTools* clearingTools = nullptr;
    HubLand* land = nullptr;
    HubGrid* grid = nullptr;
    HubShop* shop = nullptr;
    HubPens* pens = nullptr;
    HubWell* well = nullptr;
    HubFactories* factories = nullptr;
    HubOrders* orders = nullptr;
    HubWarehouse* warehouse = nullptr;
    HubMap* map = nullptr;

    PlotCalls* plotCalls = nullptr;
    LockedPlotCalls* lockedPlotCalls = nullptr;
    PenCalls* penCalls = nullptr;
    WellCalls* wellCalls = nullptr;
    FactoryCalls* factoryCalls = nullptr;
    OrderCalls* orderCalls = nullptr;
    ShopCalls* shopCalls = nullptr;
    WarehouseCalls* warehouseCalls = nullptr;
    DebrisCalls* debrisCalls = nullptr;
};

struct Farm : FarmHub {
    UntilFlags flags;
    std::set<std::string> notBuiltLogged;  // member names already reported
};

inline Farm& farm(eng::World& world) {
    return world.state<Farm>();
}

// The farm scene's builder calls it before any of the scene's objects exists.
inline void startFreshFarm(eng::World& world) {
    world.state<Farm>() = Farm{};
}
