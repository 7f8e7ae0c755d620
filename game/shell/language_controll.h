#pragma once
// Translates the fixed label on its object into Vietnamese each time the object is shown, on a
// Vietnamese device; English devices keep the authored text. Only the object's first label is
// read, and a text that is not a row of the label table (a Vietnamese one, one with a trailing
// space) stays as it is, so showing the label again changes nothing. Texts that code writes later
// choose their language themselves.
//
// Beside BilingualText on one label: BilingualText's pair always wins. Whichever runs first, it
// sets its own text, and LanguageControll finds no row in a Vietnamese text or leaves English
// alone.
#include "engine/core/component.h"

class LanguageControll : public eng::ComponentT<LanguageControll> {
  public:
    static constexpr const char* kTypeName = "LanguageControll";

    void onEnable() override;
};
