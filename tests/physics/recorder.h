#pragma once
// A component that writes every physics and pointer callback it gets into a shared trace as
// "<object> <callback>[ <other object>]".
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

namespace testing_support {

struct Recorder : eng::ComponentT<Recorder> {
    static constexpr const char* kTypeName = "Recorder";
    std::vector<std::string>* trace = nullptr;

    void onOverlapStay(eng::Collider2D& o) override { note("stay " + o.gameObject().name); }
    void onOverlapExit(eng::Collider2D& o) override { note("exit " + o.gameObject().name); }
    void onPointerDown(const eng::PointerEvent&) override { note("down"); }
    void onPointerUp(const eng::PointerEvent&) override { note("up"); }
    void onPointerDrag(const eng::PointerEvent&) override { note("drag"); }
    void onBeginDrag(const eng::PointerEvent&) override { note("begin"); }
    void onEndDrag(const eng::PointerEvent&) override { note("end"); }

    void note(const std::string& what) {
        if (trace) trace->push_back(gameObject().name + " " + what);
    }
};

}  // namespace testing_support
