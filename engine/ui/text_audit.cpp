#include "engine/ui/text_audit.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

TextAudit& TextAudit::of(World& world) {
    return world.state<TextAudit>();
}

void TextAudit::record(std::uint64_t frame, PlacedText placed) {
    if (frame != frame_) {
        texts_.clear();
        frame_ = frame;
    }
    texts_.push_back(std::move(placed));
}

std::vector<PlacedText> TextAudit::outsideBoxes(float tolerance) const {
    std::vector<PlacedText> out;
    for (const PlacedText& t : texts_) {
        if (t.ink.w <= 0 || t.ink.h <= 0) continue;
        const bool outside = t.ink.x < t.box.x - tolerance || t.ink.y < t.box.y - tolerance ||
                             t.ink.x + t.ink.w > t.box.x + t.box.w + tolerance ||
                             t.ink.y + t.ink.h > t.box.y + t.box.h + tolerance;
        if (outside) out.push_back(t);
    }
    return out;
}

void auditText(World& world, const GameObject& control, RenderDevice& device, std::string_view text,
               const Rect& box, float pixelSize, TextAlign align) {
    auditText(world, control, device, text, box, pixelSize, align, box);
}

void auditText(World& world, const GameObject& control, RenderDevice& device, std::string_view text,
               const Rect& box, float pixelSize, TextAlign align, const Rect& drawnIn) {
    TextAudit& audit = TextAudit::of(world);
    if (!audit.enabled()) return;
    audit.record(world.frame(), {control.path(), std::string(text), box,
                                 device.textInk(text, drawnIn, pixelSize, align)});
}

std::string describe(const PlacedText& t) {
    auto rect = [](const Rect& r) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%ldx%ld at %ld,%ld", std::lround(r.w), std::lround(r.h),
                      std::lround(r.x), std::lround(r.y));
        return std::string(buf);
    };
    return t.path + " \"" + t.text + "\": text " + rect(t.ink) + ", box " + rect(t.box);
}

}  // namespace eng
