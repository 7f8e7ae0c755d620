#pragma once
// Typing in a page on a phone: the browser shows its on-screen keyboard only for a text field of
// the page, so while a game field has focus a hidden field of the page (#keyboard, see
// web/page.js) holds the page's focus and hands what is typed into it to the game as SDL text
// and key events.
namespace eng::web {

// Call when the game's text focus comes or goes.
void showPageKeyboard(bool on);

}  // namespace eng::web
