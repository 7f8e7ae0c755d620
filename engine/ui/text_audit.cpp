/*
 * Collects the texts and pictures that controls report while drawing, then tells which texts spill
 * out of their box or run into something on the same button or parent. auditText and auditPicture
 * return early unless the world's TextAudit is enabled; otherwise they add an entry carrying its
 * group from controlOf. The first entry with a new frame number empties both lists, so the queries
 * see the frame recorded last. One counter numbers texts and pictures together, and overlaps
 * relies on it to know what was drawn over what.
 */
#include "engine/ui/text_audit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"

namespace eng {

namespace {

// The button an object is part of, else its parent: the texts and pictures drawn there make
// one face, which must not run into each other.
std::string controlOf(const GameObject& o) {
    // The walk starts at the object itself and stops at the nearest button, so a label inside a
    // nested button groups with the inner one.
    for (const GameObject* at = &o; at; at = at->parent())
        if (at->getComponent<UIButton>()) return at->path();
    return o.parent() ? o.parent()->path() : o.path();
}

bool crosses(const Rect& a, const Rect& b, float tolerance) {
    // Negative when the rectangles are apart. An overlap equal to the tolerance does not count:
    // widths 0..10 and 9..19 share 1 pixel, which passes at tolerance 1, while 0..10 and 8..18
    // share 2 and cross if the heights do too.
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > tolerance && h > tolerance;
}

// Meaningful only for rectangles that meet, since others give a negative size; overlaps calls it
// after crosses has succeeded.
Rect intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// An object the text hangs under (or the text's own object).
bool holds(const std::string& path, const std::string& textPath) {
    // The '/' test keeps "menu/ok" from holding "menu/okay", and the size test before it keeps the
    // index in range.
    return textPath == path ||
           (textPath.size() > path.size() && textPath.compare(0, path.size(), path) == 0 &&
            textPath[path.size()] == '/');
}

bool visible(const Rect& r) {
    return r.w > 0 && r.h > 0;
}

}  // namespace

TextAudit& TextAudit::of(World& world) {
    return world.state<TextAudit>();
}

void TextAudit::startFrame(std::uint64_t frame) {
    // The frame number is the only trigger for clearing, so entries of one frame pile up whichever
    // overload records them.
    if (frame == frame_) return;
    texts_.clear();
    pictures_.clear();
    drawn_ = 0;
    frame_ = frame;
}

void TextAudit::record(std::uint64_t frame, PlacedText placed) {
    startFrame(frame);
    // Taken from the counter shared with pictures, starting at 1 in a new frame, so orders of both
    // kinds can be compared.
    placed.order = ++drawn_;
    texts_.push_back(std::move(placed));
}

void TextAudit::record(std::uint64_t frame, PlacedPicture placed) {
    startFrame(frame);
    placed.order = ++drawn_;
    pictures_.push_back(std::move(placed));
}

std::vector<PlacedText> TextAudit::outsideBoxes(float tolerance) const {
    std::vector<PlacedText> out;
    for (const PlacedText& t : texts_) {
        // Text without visible pixels has nothing that could spill.
        if (t.ink.w <= 0 || t.ink.h <= 0) continue;
        // With a box from x 10 to 110 and tolerance 1, ink may reach from 9 to 111; ink ending at
        // 111.5 is reported.
        const bool outside = t.ink.x < t.box.x - tolerance || t.ink.y < t.box.y - tolerance ||
                             t.ink.x + t.ink.w > t.box.x + t.box.w + tolerance ||
                             t.ink.y + t.ink.h > t.box.y + t.box.h + tolerance;
        if (outside) out.push_back(t);
    }
    return out;
}

std::vector<Overlap> TextAudit::overlaps(float tolerance) const {
    // Whether a backdrop of the text drawn between the thing under it (drawn n-th) and the text
    // covers the place they meet.
    auto hides = [this](const PlacedText& text, std::uint32_t under, const Rect& meet) {
        // Searches the pictures of the whole frame, not just those of the text's control. A single
        // picture must cover the meeting place; two that cover half each do not add up.
        for (const PlacedPicture& b : pictures_)
            if (b.order > under && b.order < text.order && b.opacity >= kHiding &&
                (holds(b.path, text.path) || contains(b.rect, text.ink)) && contains(b.rect, meet))
                return true;
        return false;
    };
    // The pointers refer into pictures_, which stays unchanged for the length of this const call.
    std::map<std::string, std::vector<const PlacedPicture*>> picturesOf;
    for (const PlacedPicture& p : pictures_)
        if (visible(p.rect)) picturesOf[p.control].push_back(&p);
    std::vector<Overlap> out;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const PlacedText& t = texts_[i];
        if (!visible(t.ink)) continue;
        // Starting after i reports a pair once, with the earlier entry as the text and the later
        // one as the other.
        for (std::size_t j = i + 1; j < texts_.size(); ++j) {
            const PlacedText& u = texts_[j];
            if (u.control != t.control || u.text == t.text || !visible(u.ink) ||
                !crosses(t.ink, u.ink, tolerance))
                continue;
            // Only the text drawn last can have a backdrop lying between the two, so that is the
            // one passed to hides.
            const PlacedText& first = t.order < u.order ? t : u;
            const PlacedText& last = t.order < u.order ? u : t;
            if (!hides(last, first.order, intersection(t.ink, u.ink)))
                out.push_back({t, u.path, u.text, u.ink});
        }
        const auto pictures = picturesOf.find(t.control);
        if (pictures == picturesOf.end()) continue;
        for (const PlacedPicture* p : pictures->second) {
            if (holds(p->path, t.path) || contains(p->rect, t.ink) ||
                !crosses(t.ink, p->rect, tolerance))
                continue;
            // A picture drawn after the text is reported without looking for a cover. One drawn
            // before it can be hidden: with the picture at 3, an opaque panel at 4 and the text at
            // 5, the panel clears the clash if it is the text's backdrop and spans the meeting
            // place.
            if (p->order > t.order || !hides(t, p->order, intersection(t.ink, p->rect)))
                out.push_back({t, p->path, {}, p->rect});
        }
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
    // Leaves before measuring the ink and building the path strings, so a disabled audit costs
    // little per draw.
    if (!audit.enabled()) return;
    audit.record(world.frame(),
                 PlacedText{control.path(), std::string(text), box,
                            device.textInk(text, drawnIn, pixelSize, align), controlOf(control)});
}

void auditPicture(World& world, const GameObject& control, const Rect& rect, float opacity) {
    TextAudit& audit = TextAudit::of(world);
    if (!audit.enabled()) return;
    audit.record(world.frame(), PlacedPicture{control.path(), rect, controlOf(control), opacity});
}

namespace {

std::string rectText(const Rect& r) {
    char buf[64];
    // Rounded to whole pixels for reading, so a spill of a fraction of a pixel may not show in the
    // printed numbers.
    std::snprintf(buf, sizeof buf, "%ldx%ld at %ld,%ld", std::lround(r.w), std::lround(r.h),
                  std::lround(r.x), std::lround(r.y));
    return buf;
}

}  // namespace

std::string describe(const PlacedText& t) {
    return t.path + " \"" + t.text + "\": text " + rectText(t.ink) + ", box " + rectText(t.box);
}

std::string describe(const Overlap& o) {
    // An empty otherText is what marks the other side as a picture; overlaps leaves it empty for
    // those.
    const std::string other =
        o.otherText.empty() ? "picture " + o.otherPath : o.otherPath + " \"" + o.otherText + "\"";
    return o.text.path + " \"" + o.text.text + "\" " + rectText(o.text.ink) + " runs into " +
           other + " " + rectText(o.other);
}

}  // namespace eng
