#pragma once
// Translates the fixed label on its object into Vietnamese each time the object is shown, on a
// Vietnamese device; English devices keep the authored text. Only the object's first label is
// read, and a text that is not a row of the label table (a Vietnamese one, one with a trailing
// space) stays as it is, so showing the label again changes nothing. Texts that code writes later
// choose their language themselves.
//
// The English text is kept, so when the player changes the language the label turns back: a
// label still showing what this wrote goes back to its English; one that code has written to
// since is taken as the new English.
//
// Beside BilingualText on one label: BilingualText's pair always wins. Whichever runs first, it
// sets its own text, and LanguageControll finds no row in a Vietnamese text or leaves English
// alone.
#include <string>

#include "engine/core/component.h"

class LanguageControll : public eng::ComponentT<LanguageControll> {
  public:
    static constexpr const char* kTypeName = "LanguageControll";

    void onEnable() override { apply(); }
    // Shows the label in the language of now.
    void apply();

  private:
    std::string english_;
    std::string shown_;  // what this last wrote into the label
};
