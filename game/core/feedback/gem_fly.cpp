/*
 * Moves a reward icon from point to point along a sampled curve until it reaches the end anchor.
 * Enabling picks the end anchor by tag, start() samples the path and begins a delay, and the
 * delay's end sets isRun and starts the speed-up loop. From then on update() does the steering
 * through indexArrayGem, and starts the shrink loop near the end.
 */
#include "game/core/feedback/gem_fly.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/feedback/anchor_point.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_feedback.h"

VELMORA_GAME_COMPONENT(GemFly)

namespace {

constexpr float kReachedPoint = 0.1f;
constexpr float kArrived = 0.01f;
constexpr int kCanvasLayerOrder = 17;

// Drops depth, so the path lies on z = 0 even when an anchor has a z of its own.
eng::Vec3 flat(eng::Vec3 v) {
    return {v.x, v.y, 0};
}

}  // namespace

void GemFly::fields(eng::FieldVisitor& v) {
    v("numberPointsGem", numberPointsGem);
    v("indexArrayGem", indexArrayGem);
    v("speed", speed);
    v("isRun", isRun);
    v("objGem", objGem);
    v("pointerBottom", pointerBottom);
    v("pointerGem", pointerGem);
    v("checkVP", checkVP);
    v("scale", scale);
}

void GemFly::onEnable() {
    // With checkVP set, the pointerGem already assigned is kept, and arrival does not bounce the
    // warehouse.
    if (checkVP) return;
    HubFeedback* hub = ::farm(world()).feedback;
    if (!hub) return;
    if (gameObject().tag == "exp" && hub->posExp)
        pointerGem = hub->posExp;
    else if (gameObject().tag == "itemvp" && hub->posCoin)
        pointerGem = hub->posCoin;
}

void GemFly::start() {
    samplePath();
    startSequence(waitRun());
}

std::vector<eng::Vec3> GemFly::sampleCurve(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, int n) {
    std::vector<eng::Vec3> points;
    points.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int j = 1; j <= n; ++j) {
        // t runs from 1/n to 1, so p0 itself is left out and the last point is p2. With n = 10 the
        // first point weighs p0, p1 and p2 by 0.81, 0.18 and 0.01.
        const float t = static_cast<float>(j) / static_cast<float>(n);
        const float u = 1.0f - t;
        points.push_back(flat(p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t)));
    }
    return points;
}

void GemFly::samplePath() {
    const eng::Vec3 start = transform().position();
    const eng::Vec3 control = pointerBottom ? anchorWorldPoint(*pointerBottom) : start;
    // Without an end anchor the path ends at the control point, and without either anchor every
    // point is the start.
    const eng::Vec3 end = pointerGem ? anchorWorldPoint(*pointerGem) : control;
    positionGem = sampleCurve(start, control, end, numberPointsGem);
}

eng::Sequence GemFly::waitRun() {
    co_await eng::wait(0.5f);
    isRun = true;
    startSequence(upSpeed());
}

eng::Sequence GemFly::upSpeed() {
    for (;;) {
        co_await eng::wait(0.2f);
        // From 2, speed becomes 5 after 0.2 s and 8 after 0.4 s; the loop has no exit of its own.
        speed += 3.0f;
    }
}

// One shrink loop at a time, and never below nothing: restarting it on every frame spent at its
// point would stack loops and drive the scale negative, mirroring the icon and growing it again.
eng::Sequence GemFly::scaleObj() {
    shrinking_ = true;
    for (;;) {
        if (eng::GameObject* icon = objGem.get()) icon->transform().localScale = {scale, scale, 0};
        co_await eng::wait(0.2f);
        // From 1 the scale goes 0.7, 0.4, 0.1 and then stays at 0.
        scale = std::max(0.0f, scale - 0.3f);
    }
}

void GemFly::putIconOnCanvasLayer() {
    eng::GameObject* icon = objGem.get();
    if (!icon) return;
    if (auto* sprite = icon->getComponent<eng::SpriteRenderer>()) {
        sprite->setSortingLayer("Canvas");
        sprite->setSortingOrder(kCanvasLayerOrder);
    }
}

void GemFly::update() {
    if (!isRun || numberPointsGem <= 0) return;
    eng::GameObject* icon = objGem.get();
    if (!icon) return;
    samplePath();  // the end anchor moves with the camera
    const int n = numberPointsGem;
    int& i = indexArrayGem;
    // Keeps the index inside positionGem, since it is a content field and could start out of
    // range.
    i = std::clamp(i, 0, n - 1);

    const eng::Vec3 at = icon->transform().position();
    // Advances at most one point per frame, so the equality tests below do not miss an index
    // passed on the way.
    if (eng::distance(at, positionGem[i]) < kReachedPoint && i < n - 1) ++i;
    if (gameObject().tag == "exp" && i == n - 5) putIconOnCanvasLayer();
    // With 10 points, shrinking starts at index 4, one point before an "exp" icon changes layer.
    // With fewer than 6 points n - 6 is negative and the icon never shrinks.
    if (i == n - 6 && !shrinking_) startSequence(scaleObj());
    // Uses the position read before this frame's move, so arrival is noticed on a later update.
    if (i == n - 1 && eng::distance(at, positionGem[i]) < kArrived) {
        if (gameObject().tag == "itemvp" && !checkVP)
            if (WarehouseCalls* warehouse = farm(world()).warehouseCalls)
                warehouse->playAnimNhakho();
        world().destroy(&gameObject());
        return;
    }
    icon->transform().setPosition(
        eng::moveTowards(at, positionGem[i], speed * world().deltaTime()));
}
