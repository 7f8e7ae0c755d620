#pragma once
// A pet on the farm's pet spot. The shop shows it and has it greet the player; its own reward
// timer is not built yet.
#include <string>

#include "engine/core/component.h"

class PetsControll : public eng::ComponentT<PetsControll> {
  public:
    static constexpr const char* kTypeName = "PetsControll";

    int idconvat = 0;
    int timept = 0;
    // Set by the shop when the pet was just bought or chosen: its timer starts from now.
    bool checkInstance = false;
    std::string trangthai = "null";

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    // The pet's sound: its first audio source at the stored sound volume.
    void playSoundDV();
};
