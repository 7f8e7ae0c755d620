#pragma once
// The main menu: an advert, the music at the stored volume, the entry transition, the login
// panel while no player is logged in, the Back key's exit question, play and the store links.
// Play waits for a login still in progress, so the farm never starts on a balance and record
// that are about to be replaced.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"

class MainMenuControll : public eng::ComponentT<MainMenuControll> {
  public:
    static constexpr const char* kTypeName = "MainMenuControll";
    static constexpr float kPanelInSeconds = 0.3f;
    static constexpr float kPanelOutSeconds = 0.22f;

    eng::Ref<eng::GameObject> panelIn;
    eng::Ref<eng::GameObject> panelOut;
    eng::Ref<eng::GameObject> dialogExit;
    eng::Ref<eng::GameObject> panelLogin;
    // Shown while play waits for the login's balance and record.
    eng::Ref<eng::GameObject> waitingNotice;
    eng::CompRef<eng::UIButton> btnPlay;
    eng::CompRef<eng::UIButton> btnGame1;
    eng::CompRef<eng::UIButton> btnGame2;
    eng::CompRef<eng::UIButton> btnExitYes;
    eng::CompRef<eng::UIButton> btnExitNo;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

    void btnPlayClick();
    void btnLinkGame1();
    void btnLinkGame2();
    void btnExitYesClick();
    void btnExitNoClick();

    bool playRequested() const { return playRequested_; }

  private:
    eng::Sequence delayPanelIn();
    eng::Sequence delayPlay();
    bool playRequested_ = false;
    bool playStarted_ = false;
};
