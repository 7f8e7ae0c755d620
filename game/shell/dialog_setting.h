#pragma once
// The settings dialog: music and sound sliders that apply and store the volumes, the language
// buttons (the chosen one in languageOn, the other in languageOff), and the exit button that
// asks for confirmation.
#include <utility>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_slider.h"

class DialogSetting : public eng::ComponentT<DialogSetting> {
  public:
    static constexpr const char* kTypeName = "DialogSetting";
    static constexpr int kExitConfirmation = 12;

    eng::CompRef<eng::UISlider> sldMusic;
    eng::CompRef<eng::UISlider> sldSound;
    eng::CompRef<eng::UIButton> btnExit;  // optional: a button whose click is btnExitClick
    eng::CompRef<eng::UIButton> btnTiengViet;
    eng::CompRef<eng::UIButton> btnEnglish;
    eng::SpriteRef languageOn;
    eng::SpriteRef languageOff;

    void fields(eng::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void ValuesldMusicChange();
    void ValuessldSoundChange();
    void btnExitClick();
    void btnLanguageClick(const char* code);

  private:
    // Handlers added at the last showing, removed when the dialog hides so showings never stack.
    // A copy of the dialog starts unconnected: signals are not copied, so neither are ids.
    struct Connection {
        eng::Ref<eng::GameObject> control;
        int id = 0;
        Connection() = default;
        Connection(eng::Ref<eng::GameObject> c, int i) : control(std::move(c)), id(i) {}
        Connection(const Connection&) {}
        Connection& operator=(const Connection&) = default;
    };
    Connection music_, sound_, exit_, tiengViet_, english_;
    void disconnectAll();
    void showLanguage();
};
