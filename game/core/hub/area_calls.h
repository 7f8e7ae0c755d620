#pragma once
// What core asks of the areas built on top of it. Core includes no area, so each call it makes
// into one is declared here as a small interface that the area's hub share implements; the hub
// publishes each with its shares (farm(world).plotCalls, game/base/farm.h). An area that is not
// built yet still implements its interface, with members that log once.
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

// Land: the plot tapped last (the timer panel's buttons, the harvest pop's icon).
class PlotCalls {
  public:
    virtual ~PlotCalls() = default;
    // Catalogue id of the crop on the plot tapped last; -1 when no plot was tapped.
    virtual int tappedCropId() const = 0;
    virtual void buyKcptTappedPlot() = 0;
    virtual void speedTimeTappedPlot() = 0;
};

// Land: the open-locked-plot dialog's refusal.
class LockedPlotCalls {
  public:
    virtual ~LockedPlotCalls() = default;
    virtual void btnNoMoodatClick(eng::GameObject& dialog) = 0;
};

// Pens: the pen animal tapped last.
class PenCalls {
  public:
    virtual ~PenCalls() = default;
    // Product picture of the pen animal tapped last; empty when none was tapped.
    virtual eng::SpriteRef productOfTappedAnimal() = 0;
    virtual void buyKcptTappedAnimal() = 0;
    virtual void speedTimeTappedAnimal() = 0;
    // The feed bag of item idtui under the finger (the land's tool bubble pulls it out).
    virtual eng::GameObject* _sinhtuithucan(int idtui, eng::Vec3 position) = 0;
};

// Well: the well tapped last.
class WellCalls {
  public:
    virtual ~WellCalls() = default;
    virtual void buyKcptTappedWell() = 0;
    virtual void speedTimeTappedWell() = 0;
};

// Factories: after an animated dialog close, once an extra production slot was on offer, the
// factory panel takes drops again.
class FactoryCalls {
  public:
    virtual ~FactoryCalls() = default;
    virtual int getCoinToMoOsx() const = 0;
    virtual void afterDialogThemOsxClosed() = 0;
};

// Orders board: reloaded before its dialog opens.
class OrderCalls {
  public:
    virtual ~OrderCalls() = default;
    virtual void loadOrders() = 0;
};

// Shop: a dialog component opens one of the shop dialog's tabs.
class ShopCalls {
  public:
    virtual ~ShopCalls() = default;
    virtual void openShopTab(eng::GameObject& dialogShop, int tab) = 0;
};

// Warehouse: the building bounces when an item icon lands on it.
class WarehouseCalls {
  public:
    virtual ~WarehouseCalls() = default;
    virtual void playAnimNhakho() = 0;
};

// Map areas and debris: the debris selected last, cleared by the buy-tool dialog.
class DebrisCalls {
  public:
    virtual ~DebrisCalls() = default;
    // Records the selected debris as cleared, charges one coin and starts its clearing; does
    // nothing when no debris was selected.
    virtual void clearSelectedDebris() = 0;
};
