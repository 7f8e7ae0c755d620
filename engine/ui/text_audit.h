#pragma once
// Where the labels and fields of a world put their text in the frame drawn last, and where its
// pictures went, so a test or a scripted run can find text that spills out of its control's
// rectangle (a word too long for its button, wrapped lines taller than their box) and text that
// runs into another text or a picture of the same control (a title wrapped onto its icon, a lock
// caption over a product's name). Off until asked for: recording measures every text drawn.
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
    Rect box;             // the control's rectangle, screen pixels
    Rect ink;             // the text's visible pixels
    std::string control;  // the button it belongs to, else its parent: what it shares a face with
    std::uint32_t order = 0;  // drawn n-th in its frame
};

struct PlacedPicture {
    std::string path;
    Rect rect;  // where the picture was drawn, screen pixels
    std::string control;
    float opacity = 1;
    std::uint32_t order = 0;
};

// A text running into another text (otherText set) or into a picture of its control.
struct Overlap {
    PlacedText text;
    std::string otherPath;
    std::string otherText;
    Rect other;  // the other text's ink or the picture's rectangle
};

class TextAudit {
  public:
    static TextAudit& of(World& world);

    void enable(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Called by the controls as they draw; a new frame starts a new list.
    void record(std::uint64_t frame, PlacedText placed);
    void record(std::uint64_t frame, PlacedPicture placed);
    const std::vector<PlacedText>& lastFrame() const { return texts_; }
    // The texts of the last frame whose ink leaves their box by more than tolerance pixels.
    std::vector<PlacedText> outsideBoxes(float tolerance = 1.0f) const;
    // Texts of the last frame that cross another text or a picture of the same control by more
    // than tolerance pixels each way. A picture the text lies wholly on, or one of the objects
    // the text hangs under, is its backdrop, not a clash; where a mostly opaque backdrop drawn
    // over the other one covers the place they meet, the other is hidden (a lock panel over a
    // product's picture, a badge on an icon's corner). A copy of the same words is a shadow.
    std::vector<Overlap> overlaps(float tolerance = 1.0f) const;
    // A backdrop at least this opaque hides what lies under it.
    static constexpr float kHiding = 0.75f;

  private:
    void startFrame(std::uint64_t frame);

    bool enabled_ = false;
    std::uint64_t frame_ = 0;
    std::uint32_t drawn_ = 0;
    std::vector<PlacedText> texts_;
    std::vector<PlacedPicture> pictures_;
};

// Records a text as drawn into box (drawnIn when the text was laid out in a smaller part of
// the control's rectangle box), when the world's audit is on.
void auditText(World& world, const GameObject& control, RenderDevice& device, std::string_view text,
               const Rect& box, float pixelSize, TextAlign align);
void auditText(World& world, const GameObject& control, RenderDevice& device, std::string_view text,
               const Rect& box, float pixelSize, TextAlign align, const Rect& drawnIn);

// Records a picture drawn into rect, when the world's audit is on.
void auditPicture(World& world, const GameObject& control, const Rect& rect, float opacity);

// One line for a report: path, text, ink and box.
std::string describe(const PlacedText& placed);
// One line for a report: the text, what it runs into and both rectangles.
std::string describe(const Overlap& overlap);

}  // namespace eng
