/*
 * Holds the text of a one-line field, edits it at its end and draws it when no label does. insert,
 * backspace and setText change text_ and then go through changed, which refreshes the mask and
 * labels before telling listeners. Typing needs focus, and losing focus is what fires onEndEdit.
 * Text is UTF-8, so limits, masking and deletion step over whole code points instead of bytes.
 */
#include "engine/ui/ui_input_field.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/ui/text_audit.h"

namespace eng {

namespace {
bool continuationByte(unsigned char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx; counting the others
    // counts code points, so the two bytes C3 A9 count as one.
    return (c & 0xC0) == 0x80;
}

std::size_t countCodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!continuationByte(c)) ++n;
    return n;
}
}  // namespace

void UIInputField::fields(FieldVisitor& v) {
    v("text", text_);
    v("placeholder", placeholder);
    v("password", password);
    v("characterLimit", characterLimit);
    v("interactable", interactable);
    v("fontSize", fontSize);
    v("textColor", textColor);
    v("placeholderColor", placeholderColor);
    v("padding", padding);
    v("textLabel", textLabel);
    v("placeholderLabel", placeholderLabel);
    v("raycastTarget", raycastTarget);
}

void UIInputField::onDisable() {
    // Ends the edit as a tap elsewhere would, so listeners still get onEndEdit.
    if (focused_) setFocused(false);
}

std::string UIInputField::displayText() const {
    return password ? std::string(countCodePoints(text_), '*') : text_;
}

void UIInputField::setText(const std::string& text) {
    // Setting the same text stays silent, which also stops a listener that writes the value back
    // from looping. Focus, interactable and characterLimit are not consulted here.
    if (text == text_) return;
    text_ = text;
    changed();
}

void UIInputField::setFocused(bool on) {
    if (on == focused_) return;
    // Stored before the signal, so a handler that clears the focus again returns at the check
    // above.
    focused_ = on;
    if (!on) onEndEdit.invoke(text_);
}

void UIInputField::insert(const std::string& utf8) {
    if (!focused_ || !interactable || utf8.empty()) return;
    std::size_t have = countCodePoints(text_);
    std::size_t i = 0;
    bool any = false;
    while (i < utf8.size()) {
        // Advances by at least one byte, so the loop ends even on a stray continuation byte.
        std::size_t end = i + 1;
        while (end < utf8.size() && continuationByte(static_cast<unsigned char>(utf8[end]))) ++end;
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        bool control = lead < 0x20 || lead == 0x7F;  // newlines, tabs: one-line field
        if (!control) {
            // Keeps what still fits: with a limit of 5 and 4 characters present, inserting "abc"
            // adds just the "a".
            if (characterLimit > 0 && have >= static_cast<std::size_t>(characterLimit)) break;
            text_.append(utf8, i, end - i);
            ++have;
            any = true;
        }
        i = end;
    }
    if (any) changed();
}

void UIInputField::backspace() {
    if (!focused_ || !interactable || text_.empty()) return;
    // For "a" followed by a two-byte character, end goes from 2 back to 1, and the erase removes
    // both bytes.
    std::size_t end = text_.size() - 1;
    while (end > 0 && continuationByte(static_cast<unsigned char>(text_[end]))) --end;
    text_.erase(end);
    changed();
}

void UIInputField::changed() {
    // Runs before the signal, so handlers find the labels already up to date.
    refreshLabels();
    onValueChanged.invoke(text_);
}

void UIInputField::refreshLabels() {
    if (password) masked_.assign(countCodePoints(text_), '*');
    if (UILabel* label = textLabel.get()) label->text = displayText();
    if (UILabel* label = placeholderLabel.get()) {
        label->text = placeholder;
        label->setEnabled(text_.empty());
    }
}

void UIInputField::draw(const UIDrawArgs& a) {
    if (textLabel.get()) return;
    const bool empty = text_.empty();
    // The mask can be out of date if password was switched on after the text was set; comparing
    // lengths is enough because it holds nothing but '*'.
    if (password && masked_.size() != countCodePoints(text_)) refreshLabels();
    const std::string& shown = empty ? placeholder : (password ? masked_ : text_);
    float px = fontSize * a.pixelScale;
    float pad = padding * a.pixelScale;
    Rect box{a.rect.x + pad, a.rect.y, a.rect.w - 2 * pad, a.rect.h};
    if (!shown.empty()) {
        a.device.drawText(shown, box, px, a.apply(empty ? placeholderColor : textColor),
                          TextAlign::Left);
        // Audited against the full rectangle but measured in the padded box.
        auditText(world(), gameObject(), a.device, shown, a.rect, px, TextAlign::Left, box);
    }
    if (focused_) {
        // An empty field keeps the caret at the left edge of the padded box, although the
        // placeholder is showing.
        float x = empty ? 0 : a.device.measureText(shown, px).x;
        a.device.fillRect({box.x + x, a.rect.y + (a.rect.h - px) * 0.5f, 2, px},
                          a.apply(textColor));
    }
}

}  // namespace eng
