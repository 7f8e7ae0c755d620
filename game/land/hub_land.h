#pragma once
// The hub's share of plots, locked plots and land levels: the plot lists, the plot tapped last,
// restoring the plots opened beyond the default ones, and the land-upgrade dialog.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/hub/area_calls.h"
#include "game/land/odat_controll.h"

class HubLand : public PlotCalls, public LockedPlotCalls {
  public:
    static constexpr int kUpgradeLandDialog = 16;

    std::vector<eng::CompRef<OdatControll>> listODatControlls;
    std::vector<eng::CompRef<OdatControll>> odatControllDefaultOpen;
    eng::CompRef<OdatControll> objOdatclick;

    // Recreates the plots opened beyond the default ones (start-up). Locked plots are not built
    // yet: logs once.
    void loadOdatKhoa(const std::string& nameLodat, int slodatkhoa);
    // The open-plot dialog's no button: closes the dialog (the placeholder's collider comes
    // back once locked plots are built).
    void btnNoMoodatClick(eng::GameObject& dialog) override;
    // Closes the land-upgrade dialog at once.
    void HideDialogUpgradeLand();

    int tappedCropId() const override;
    void buyKcptTappedPlot() override;
    void speedTimeTappedPlot() override;

  protected:
    void landFields(eng::FieldVisitor& v);
};
