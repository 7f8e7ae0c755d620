#pragma once
// A one-line text box. A tap focuses it; while focused, typed text is appended and Backspace
// removes the last character; Enter or a tap elsewhere ends the edit. A password field shows
// one '*' per character. Without textLabel it draws its text itself (left-aligned, with a
// caret while focused); with textLabel (and placeholderLabel) it writes into those labels.
#include <string>

#include "engine/core/fields.h"
#include "engine/ui/signal.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_label.h"

namespace eng {

class UIInputField : public ComponentT<UIInputField, UIGraphic> {
  public:
    static constexpr const char* kTypeName = "UIInputField";

    std::string placeholder;
    bool password = false;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    bool interactable = true;
    float fontSize = 24;
    Color textColor{0, 0, 0, 1};
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
    float padding = 8;
    CompRef<UILabel> textLabel;
    CompRef<UILabel> placeholderLabel;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    void fields(FieldVisitor& v) override;
    void onEnable() override { refreshLabels(); }
    void onDisable() override;
    void draw(const UIDrawArgs& args) override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // What the field shows for its text: the text, or '*' per character for a password.
    std::string displayText() const;

    bool focused() const { return focused_; }
    void setFocused(bool on);
    // Typing while focused.
    void insert(const std::string& utf8);
    void backspace();

  private:
    void changed();
    void refreshLabels();
    std::string text_;
    std::string masked_;  // what a password field shows, kept so drawing does not allocate
    bool focused_ = false;
};

}  // namespace eng
