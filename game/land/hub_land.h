#pragma once
// The hub's share of plots, locked plots and land levels: the plot lists, the plot tapped last,
// the queues of locked plots per land area and their opening, and the land upgrade.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui_label.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"
#include "game/land/mouse_down_odatkhoa.h"
#include "game/land/odat_controll.h"

class HubLand : public HubShare, public PlotCalls, public LockedPlotCalls {
  public:
    static constexpr int kOpenPlotDialog = 4;
    static constexpr int kUpgradeLandDialog = 16;
    static constexpr int kUpgradeConditionDialog = 19;
    // Every locked plot costs the same; the gem figure is shown nowhere and never charged.
    static constexpr int kPlotPrice = 20000;
    static constexpr int kPlotGem = 1;
    static constexpr float kOpeningSeconds = 3.0f;
    static constexpr int kOpenedEffect = 0;
    // More plots than this earn the membership badge.
    static constexpr std::size_t kVipPlots = 17;
    // The upgrade is offered once the farm holds this many plots.
    static constexpr std::size_t kAllPlots = 18;
    static constexpr const char* kStartLand = "Odat dat";
    // Plot ids of the starting area continue after its six default plots.
    static constexpr int kFirstOpenedId = 6;

    using Queue = std::vector<eng::CompRef<MouseDownOdatkhoa>>;

    std::vector<eng::CompRef<OdatControll>> listODatControlls;
    std::vector<eng::CompRef<OdatControll>> odatControllDefaultOpen;
    eng::CompRef<OdatControll> objOdatclick;
    // Locked plots per land area, in the order they are opened.
    Queue odatKhoa, odatKhoa1, odatKhoa2;
    // Plot templates and containers per land area.
    eng::Ref<eng::GameObject> odatTrong, odat2, odat3;
    eng::Ref<eng::GameObject> tfOdat, tfOdat1, tfOdat2;
    eng::Ref<eng::GameObject> animMoodat;       // the opening animation
    eng::Ref<eng::GameObject> animodat;         // the opening now running
    int coin = 0;                               // the price in the open-plot dialog
    eng::CompRef<eng::UILabel> txtPriceMoOdat;  // where that dialog shows it
    int gem = 0;
    eng::CompRef<MouseDownOdatkhoa> objOdatKhoaclick;
    // The upgrade dialog's level offered and its cost; the condition dialog's message.
    eng::CompRef<eng::UILabel> txtLevelUpgradeLand;
    eng::CompRef<eng::UILabel> txtPriceUpgradeLand;
    eng::CompRef<eng::UILabel> txtConditionUpgradeLand;

    // --- locked plots
    // Recreates the plots opened beyond the default ones (start-up).
    void loadOdatKhoa(const std::string& nameLodat, int slodatkhoa);
    Queue* getArrayOdatkhoa(const std::string& nameLodat);
    eng::GameObject* getOdat(const std::string& nameLodat) const;
    eng::GameObject* getTflodat(const std::string& nameLodat) const;
    void setDialogMokhoaOdat(int c, int g);
    void btnYesMoOdatClick();
    void btnNoMoodatClick(eng::GameObject& dialog) override;
    eng::Sequence delayAnimMoodat(eng::Ref<eng::GameObject> placeholder);

    // --- land upgrade
    void OnClickBtnUpgradeLand();
    void ShowDialogConditionUpgradeLand();
    void ShowDialogUpgradeLand();
    void HideDialogUpgradeLand();
    void UpdateAllLand();
    int GetLevelCurrenLand() const;
    void SetLevelCurrenLand(int level);
    bool AllLandsUpgradedToLevel(int level) const;

    int tappedCropId() const override;
    void buyKcptTappedPlot() override;
    void speedTimeTappedPlot() override;

    // The share's fields, listed by the hub's fields().
    void landFields(eng::FieldVisitor& v);

  private:
    OdatControll* addPlot(const std::string& nameLodat, eng::Vec3 at, eng::GameObject* container,
                          int idOdat);
    void removeFirstPlaceholder(Queue& queue);
    void refuseOpening(MouseDownOdatkhoa* placeholder, const char* vi, const char* en);
    // The plot the next upgrade is for and the level it would reach; null when none is due.
    OdatControll* nextUpgrade(int& level) const;
};
