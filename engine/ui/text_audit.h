#pragma once
// Where the labels and fields of a world put their text in the frame drawn last, so a test or a
// scripted run can find text that spills out of its control's rectangle (a word too long for
// its button, wrapped lines taller than their box). Off until asked for: recording measures
// every text drawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace eng {

class GameObject;
class World;

struct PlacedText {
    std::string path;  // the control's object path
    std::string text;
    Rect box;  // the control's rectangle, screen pixels
    Rect ink;  // the text's visible pixels
};

class TextAudit {
  public:
    static TextAudit& of(World& world);

    void enable(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Called by the controls as they draw; a new frame starts a new list.
    void record(std::uint64_t frame, PlacedText placed);
    const std::vector<PlacedText>& lastFrame() const { return texts_; }
    // The texts of the last frame whose ink leaves their box by more than tolerance pixels.
    std::vector<PlacedText> outsideBoxes(float tolerance = 1.0f) const;

  private:
    bool enabled_ = false;
    std::uint64_t frame_ = 0;
    std::vector<PlacedText> texts_;
};

// Records a text as drawn into box (drawnIn when the text was laid out in a smaller part of
// the control's rectangle box), when the world's audit is on.
void auditText(World& world, const GameObject& control, RenderDevice& device, std::string_view text,
               const Rect& box, float pixelSize, TextAlign align);
void auditText(World& world, const GameObject& control, RenderDevice& device, std::string_view text,
               const Rect& box, float pixelSize, TextAlign align, const Rect& drawnIn);

// One line for a report: path, text, ink and box.
std::string describe(const PlacedText& placed);

}  // namespace eng
