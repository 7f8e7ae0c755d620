/*
 * Records the draw calls of a frame while a real device draws them, and carries them to another
 * process as text. The recorder wraps a device, forwards everything to it and starts its list
 * afresh at each beginFrame, so the list has to be copied or written before the next frame begins.
 * The writer and the reader share one layout of six fields per line, and a change to either must
 * be made in both. The clear colour is not part of the list, so a replay supplies its own.
 */
#pragma once
// One frame's draw calls as a device received them, kept in a file so another program can make
// the same pictures and draw them: one call per line, tab-separated.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_device.h"

namespace bench {

// One struct serves all kinds, and fields a kind does not use keep their defaults. The kind is
// written to the file as its number, so reordering the enumerators changes the meaning of existing
// files.
struct DrawCall {
    enum Kind { Sprite, Fill, Text, Clip } kind;  // Clip: dst, or none when dst.w < 0
    std::string name;                             // sprite name or text (no tabs or newlines)
    eng::Rect dst, src;
    eng::Color color;
    float degrees = 0, size = 0;  // size: text pixel size or corner radius
    bool flipX = false, flipY = false;
    int align = 0;
};

// Passes every call on to the real device and keeps it, the cached layer's too.
class RecordingDevice : public eng::RenderDevice {
  public:
    // Only a reference is kept, so the inner device must outlive the recorder.
    explicit RecordingDevice(eng::RenderDevice& inner) : inner_(inner) {}
    std::vector<DrawCall> calls;

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    void beginFrame(eng::Color clear) override {
        calls.clear();
        inner_.beginFrame(clear);
    }
    void drawSprite(std::string_view sprite, const eng::Rect& dst, float degrees, eng::Color tint,
                    bool flipX, bool flipY, const eng::Rect& src) override {
        // The name is copied into a string because the view is only sure to be valid during the
        // call.
        calls.push_back(
            {DrawCall::Sprite, std::string(sprite), dst, src, tint, degrees, 0, flipX, flipY});
        inner_.drawSprite(sprite, dst, degrees, tint, flipX, flipY, src);
    }
    void fillRect(const eng::Rect& dst, eng::Color color, float radius) override {
        calls.push_back({DrawCall::Fill, "", dst, {}, color, 0, radius});
        inner_.fillRect(dst, color, radius);
    }
    void drawText(std::string_view utf8, const eng::Rect& box, float px, eng::Color color,
                  eng::TextAlign align) override {
        calls.push_back({DrawCall::Text,
                         std::string(utf8),
                         box,
                         {},
                         color,
                         0,
                         px,
                         false,
                         false,
                         static_cast<int>(align)});
        inner_.drawText(utf8, box, px, color, align);
    }
    eng::Vec2 measureText(std::string_view utf8, float px) override {
        return inner_.measureText(utf8, px);
    }
    eng::SpriteInfo spriteInfo(std::string_view sprite) override {
        return inner_.spriteInfo(sprite);
    }
    void setClipRect(const eng::Rect* clip) override {
        // No clip is stored as a rectangle of width -1, since the list has no null. A real clip of
        // width 0 stays distinct from it.
        calls.push_back({DrawCall::Clip, "", clip ? *clip : eng::Rect{0, 0, -1, -1}, {}, {}});
        inner_.setClipRect(clip);
    }
    bool canCacheLayer() const override { return inner_.canCacheLayer(); }
    bool beginCachedLayer(eng::Color clear) override { return inner_.beginCachedLayer(clear); }
    void endCachedLayer() override { inner_.endCachedLayer(); }
    // Leaves no entry of its own. Calls made while the layer is being built are recorded, but a
    // frame that merely reuses the layer does not list its contents.
    bool drawCachedLayer() override { return inner_.drawCachedLayer(); }
    bool cachedLayerStale() const override { return inner_.cachedLayerStale(); }
    void endFrame() override { inner_.endFrame(); }
    bool saveScreenshot(const std::string& file) override { return inner_.saveScreenshot(file); }

  private:
    eng::RenderDevice& inner_;
};

inline bool writeDrawList(const std::string& file, const std::vector<DrawCall>& calls) {
    std::ofstream out(file);
    for (const DrawCall& c : calls) {
        std::string name = c.name;
        // A tab would add a field and a newline would split the line, so both become spaces.
        for (char& ch : name)
            if (ch == '\t' || ch == '\n') ch = ' ';
        // The kind prints as an integer and the flips as 0 or 1. Floats use the stream's default
        // six significant digits, so 1/3 comes back as 0.333333.
        out << c.kind << '\t' << name << '\t' << c.dst.x << ' ' << c.dst.y << ' ' << c.dst.w << ' '
            << c.dst.h << '\t' << c.src.x << ' ' << c.src.y << ' ' << c.src.w << ' ' << c.src.h
            << '\t' << c.color.r << ' ' << c.color.g << ' ' << c.color.b << ' ' << c.color.a << '\t'
            << c.degrees << ' ' << c.size << ' ' << c.flipX << ' ' << c.flipY << ' ' << c.align
            << '\n';
    }
    return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty list, the same as an empty file, so the caller has
// to check for that.
inline std::vector<DrawCall> readDrawList(const std::string& file) {
    std::vector<DrawCall> calls;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        // Splitting on tabs alone keeps empty fields. A fill has no name, yet its line still
        // yields six parts, the second of them empty.
        for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
        if (f.size() != 6) continue;
        DrawCall c{};
        c.kind = static_cast<DrawCall::Kind>(std::stoi(f[0]));
        c.name = f[1];
        std::istringstream(f[2]) >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h;
        std::istringstream(f[3]) >> c.src.x >> c.src.y >> c.src.w >> c.src.h;
        std::istringstream(f[4]) >> c.color.r >> c.color.g >> c.color.b >> c.color.a;
        // The order of extraction must match the order in writeDrawList, since the values carry no
        // labels.
        std::istringstream(f[5]) >> c.degrees >> c.size >> c.flipX >> c.flipY >> c.align;
        calls.push_back(std::move(c));
    }
    return calls;
}

}  // namespace bench
