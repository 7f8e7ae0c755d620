#pragma once
// Draw order of a placed object in the top-down view: objects lower on the map cover those above
// them. The base order comes from the object's height and is spread over its pictures with fixed
// per-kind offsets; its depth follows its height too, so taps reach the nearest object. An object
// being moved is lifted onto the sorting layer "move" and in front of everything.
#include <string>

#include "engine/core/component.h"

class SetOder : public eng::ComponentT<SetOder> {
  public:
    static constexpr const char* kTypeName = "SetOder";
    static constexpr float kLiftedZ = -25.0f;

    int order = 0;
    bool checkMove = false;

    void fields(eng::FieldVisitor& v) override;
    void start() override;

    // Recomputes depth and orders from the current height (after a move, a rotation or a fence
    // change).
    void reloadOrder();
    // "move" lifts the object; any other name puts it back at its height.
    void sortingLayer(const std::string& nameLayer);

    // The base order of an object at height y.
    static int orderFor(float y);
};
