#pragma once
// A render device that records its calls, for checking what was drawn and in which order.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/render_device.h"

namespace testing_ui {

struct DrawCall {
    enum Kind { Sprite, Fill, Text, Layer } kind;  // Layer: the cached layer copied in
    std::string name;                              // sprite name or text
    eng::Rect dst;
    eng::Rect src;
    eng::Color color;
    float degrees = 0;
    bool flipX = false;
    float size = 0;  // text pixel size or corner radius
};

class RecordingDevice : public eng::RenderDevice {
  public:
    RecordingDevice(int w = 1280, int h = 720) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void beginFrame(eng::Color) override {
        calls.clear();
        ++frames;
    }
    void drawSprite(std::string_view sprite, const eng::Rect& dst, float degrees, eng::Color tint,
                    bool flipX, bool, const eng::Rect& src) override {
        calls.push_back({DrawCall::Sprite, std::string(sprite), dst, src, tint, degrees, flipX});
    }
    // With keepsLayer set the device keeps a cached layer: draws between begin and end go to
    // layerCalls instead of calls; those of a partial update to partCalls, its parts to parts.
    bool canCacheLayer() const override { return keepsLayer; }
    bool beginCachedLayer(eng::Color) override {
        if (!keepsLayer) return false;
        frameCalls_.swap(calls);
        calls.clear();
        updating_ = false;
        return true;
    }
    bool updateCachedLayer(const eng::Rect& part, eng::Color) override {
        if (!keepsLayer) return false;
        frameCalls_.swap(calls);
        calls.clear();
        parts.push_back(part);
        updating_ = true;
        return true;
    }
    // With rescalesLayer set too, the layer is made over at a new zoom (its dst in rescales);
    // what follows until endCachedLayer goes to partCalls.
    bool rescaleCachedLayer(const eng::Rect& dst, eng::Color) override {
        if (!keepsLayer || !rescalesLayer) return false;
        rescales.push_back(dst);
        frameCalls_.swap(calls);
        calls.clear();
        updating_ = true;
        return true;
    }
    // Pictures named in unpainted are not painted yet; with standIns set, what is drawn into
    // the layer is drawn with stand-ins.
    bool preparePicture(std::string_view sprite, const eng::Rect&, bool, bool,
                        eng::Color) override {
        return unpainted.count(std::string(sprite)) == 0;
    }
    bool cachedLayerStale() const override { return standIns; }
    bool scrollCachedLayer(int dx, int dy) override {
        if (keepsLayer) scrolls.push_back({dx, dy});
        return keepsLayer;
    }
    void endCachedLayer() override {
        if (updating_) {
            partCalls.insert(partCalls.end(), calls.begin(), calls.end());
            calls.clear();
        } else {
            layerCalls.swap(calls);
            ++layerBuilds;
        }
        calls.swap(frameCalls_);
    }
    bool drawCachedLayer() override {
        if (keepsLayer) calls.push_back({DrawCall::Layer, "layer", {}, {}, {}});
        return keepsLayer;
    }
    void repeatFrame() override { ++repeats; }
    void fillRect(const eng::Rect& dst, eng::Color color, float radius) override {
        calls.push_back({DrawCall::Fill, "", dst, {}, color, 0, false, radius});
    }
    void drawText(std::string_view utf8, const eng::Rect& box, float px, eng::Color color,
                  eng::TextAlign) override {
        calls.push_back({DrawCall::Text, std::string(utf8), box, {}, color, 0, false, px});
    }
    eng::Vec2 measureText(std::string_view utf8, float px) override {
        return {static_cast<float>(utf8.size()) * px * 0.5f, px};
    }
    eng::SpriteInfo spriteInfo(std::string_view sprite) override {
        auto it = sizes.find(std::string(sprite));
        if (it == sizes.end()) return {true, 100, 100};
        return {true, it->second.first, it->second.second};
    }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

    // Sprites drawn into the frame, "layer" where the cached layer was copied in.
    std::vector<std::string> spriteNames() const { return names(calls); }
    std::vector<std::string> layerNames() const { return names(layerCalls); }
    static std::vector<std::string> names(const std::vector<DrawCall>& from) {
        std::vector<std::string> out;
        for (const auto& c : from)
            if (c.kind == DrawCall::Sprite || c.kind == DrawCall::Layer) out.push_back(c.name);
        return out;
    }
    const DrawCall* find(const std::string& name) const {
        for (const auto& c : calls)
            if (c.name == name) return &c;
        return nullptr;
    }

    std::vector<DrawCall> calls;
    std::map<std::string, std::pair<int, int>> sizes;
    int frames = 0;
    bool keepsLayer = false;
    std::vector<DrawCall> layerCalls;  // what the cached layer was last drawn with
    int layerBuilds = 0;
    std::vector<DrawCall> partCalls;  // drawn into parts of the layer since last cleared
    std::vector<eng::Rect> parts;
    std::vector<std::pair<int, int>> scrolls;
    bool rescalesLayer = false, standIns = false;
    std::vector<eng::Rect> rescales;
    std::set<std::string> unpainted;
    int repeats = 0;  // frames shown again without drawing

  private:
    int w_, h_;
    std::vector<DrawCall> frameCalls_;
    bool updating_ = false;
};

}  // namespace testing_ui
