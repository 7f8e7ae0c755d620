/*
 * Builds the demo world in code: registerDemo hands buildScene to the world, and buildScene lays
 * out the ground, crops, scenery, animals and moving things, then the screen controls. Crop taps
 * and the harvest button share one Hud, kept alive by their callbacks, through which they add
 * coins and rewrite the labels. buildHud fills in the Hud's pointers, so it has to run before the
 * first tap. Sorting orders layer the world, from -20 for the grass to 7 for the cloud.
 */
#include "app/demo/demo_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/demo/demo_components.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/system_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"

namespace velmora::app {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
using eng::World;

// The words of one language. The pointers refer to string literals, so nothing has to be freed.
struct Texts {
    const char* title;
    const char* hint;
    const char* harvest;
    const char* harvested;  // followed by the coins earned
    const char* coinsWord;
    const char* level;
    char thousands;
};

// Vietnamese is the fallback for every language but "en". The tap callbacks call this again each
// time, while the title, level and button keep the words they were built with.
const Texts& texts() {
    static const Texts vi{"Chào mừng đến Velmora!",
                          "Chạm vào cây trồng để thu hoạch",
                          "Thu hoạch",
                          "Thu hoạch thành công! +",
                          "xu",
                          "Cấp 3",
                          '.'};
    static const Texts en{"Welcome to Velmora!",
                          "Tap a crop to harvest it",
                          "Harvest",
                          "Harvest done! +",
                          "coins",
                          "Level 3",
                          ','};
    return eng::currentLanguage() == "en" ? en : vi;
}

// Puts the separator before a digit when the digits left are a multiple of three: in 1250 that is
// at the 2, giving "1.250" or "1,250". Takes values from zero up, since a minus sign would count
// as a digit.
std::string grouped(int value, char separator) {
    std::string digits = std::to_string(value), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Splits 0xRRGGBB into channels from 0 to 1: 0xffe27a is 255, 226, 122 and gives about 1, 0.89,
// 0.48.
Color hex(int rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// A sprite in the world; z follows y so lower objects draw in front.
GameObject* sprite(World& w, const std::string& name, Vec2 at, Vec2 size, int order = 0,
                   GameObject* parent = nullptr, Vec2 pivot = {0.5f, 0.5f}) {
    // The name is also the sprite to draw, so objects with the same picture share a name.
    GameObject* o = w.createObject(name, parent);
    // The camera stands at z -10, so a smaller z is nearer: y -3.7 gives -0.037, in front of y 2.1
    // with 0.021. A child gets 0 and keeps its parent's depth.
    o->transform().localPosition = {at.x, at.y, parent ? 0 : at.y * 0.01f};
    auto* sr = o->addComponent<eng::SpriteRenderer>();
    sr->setSprite({name});
    sr->setSize(size);
    sr->setPivot(pivot);
    sr->setSortingOrder(order);
    return o;
}

void ground(World& w) {
    // Ten by six tiles with centres on odd coordinates, from -9 to 9 and from -5 to 5, cover the
    // field. Each is 2.02 wide on a grid of 2, so neighbours overlap slightly and no seam shows.
    for (int x = -5; x < 5; ++x)
        for (int y = -3; y < 3; ++y)
            sprite(w, "shape/grass", {x * 2.0f + 1, y * 2.0f + 1}, {2.02f, 2.02f}, -20);
    for (int x = -5; x < 5; ++x)
        sprite(w, "shape/path", {x * 2.0f + 1, -1.55f}, {2.02f, 1.1f}, -19);
    sprite(w, "shape/pond", {4.3f, -3.2f}, {3.6f, 2.1f}, -18);
}

void fenceRow(World& w, float x0, float x1, float y) {
    // Each piece is 2 wide and centred on x + 1: from -9 to -3 that makes three, at -8, -6 and -4.
    // The 0.01 keeps a rounding error from adding a fourth.
    for (float x = x0; x < x1 - 0.01f; x += 2.0f)
        sprite(w, "shape/fence", {x + 1, y}, {2.0f, 0.75f}, 1);
}

GameObject* crop(World& w, const std::string& emoji, Vec2 at, float size, float phase,
                 std::function<void()> harvested) {
    // Order -4 puts the shadow above the soil at -6 and below the plant at 0.
    sprite(w, "shape/shadow", {at.x, at.y - size * 0.05f}, {size * 0.8f, size * 0.28f}, -4);
    // The pivot near the bottom edge makes at the foot of the plant, and Sway turns it about that
    // point.
    GameObject* c = sprite(w, "emoji/" + emoji, at, {size, size}, 0, nullptr, {0.5f, 0.08f});
    auto* sway = c->addComponent<Sway>();
    sway->phase = phase;
    sway->degrees = 3.5f;
    auto* box = c->addComponent<eng::BoxCollider2D>();
    box->size = {size * 0.9f, size * 0.9f};
    // The pivot sits 0.08 of the height up, so the middle of the picture is 0.5 - 0.08 = 0.42
    // above it. The tap box is centred there.
    box->offset = {0, size * 0.42f};
    c->addComponent<TapCrop>()->harvested = std::move(harvested);
    return c;
}

// --- screen controls

GameObject* control(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot,
                    Vec2 pos, Vec2 size) {
    GameObject* o = w.createObject(name, parent);
    auto* r = o->addComponent<eng::UIRect>();
    // With both anchors on one point, sizeDelta is the control's full size and pos is the offset
    // of its pivot from that point. The coin chip's {-24, -20} from {1, 1} puts its top right
    // corner 24 left of and 20 below the canvas corner.
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return o;
}

GameObject* stretch(World& w, GameObject* parent, const char* name, Vec2 inset = {0, 0}) {
    GameObject* o = w.createObject(name, parent);
    auto* r = o->addComponent<eng::UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    // The anchors span the parent, so sizeDelta is the difference in size: an inset of 3 turns the
    // 176 by 22 bar into a fill of 170 by 16.
    r->sizeDelta = {-inset.x * 2, -inset.y * 2};
    return o;
}

eng::UIImage* image(GameObject* o, const std::string& sprite, Color color = {}) {
    auto* img = o->addComponent<eng::UIImage>();
    img->sprite.name = sprite;
    img->color = color;
    // Panels and icons take no taps; the buttons turn this on again for their own background.
    img->raycastTarget = false;
    return img;
}

eng::UILabel* label(GameObject* o, const std::string& text, float size, Color color,
                    const char* align = "center") {
    auto* l = o->addComponent<eng::UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->alignment = align;
    return l;
}

// The coin count and the controls that show it. The pointers do not own their objects, which
// belong to the world, and they stay null until buildHud has run.
struct Hud {
    eng::UILabel* coins = nullptr;
    eng::UILabel* status = nullptr;
    GameObject* coinChip = nullptr;
    int coinCount = 1250;
};

// Returns to scale 1, not to the scale it found, so it suits only objects that rest at 1.
void pulse(GameObject& o) {
    eng::tweenScale(o, {1.15f, 1.15f, 1}, 0.1f, [&o] { eng::tweenScale(o, {1, 1, 1}, 0.15f); });
}

void buildHud(World& w, const std::shared_ptr<Hud>& hud) {
    const Texts& t = texts();
    GameObject* root = w.createObject("Canvas");
    auto* canvas = root->addComponent<eng::Canvas>();
    // Positions and sizes below are in units of a 1280 by 720 screen.
    canvas->referenceResolution = {1280, 720};

    // Level chip: star, level and progress bar.
    GameObject* level = control(w, root, "Level", {0, 1}, {0, 1}, {24, -20}, {270, 70});
    image(level, "shape/panel_dark");
    image(control(w, level, "Star", {0, 0.5f}, {0.5f, 0.5f}, {36, 2}, {64, 64}), "emoji/2b50");
    label(control(w, level, "Text", {0, 1}, {0, 1}, {74, -6}, {180, 30}), t.level, 22,
          hex(0xffffff), "left");
    GameObject* back = control(w, level, "Bar", {0, 0}, {0, 0}, {74, 12}, {176, 22});
    image(back, "shape/bar_back");
    // A fixed picture of progress; nothing in the demo moves the bar.
    image(stretch(w, back, "Fill", {3, 3}), "shape/bar_fill", hex(0x8ee04f))->fillAmount = 0.65f;

    // Coin chip.
    GameObject* coins = control(w, root, "Coins", {1, 1}, {1, 1}, {-24, -20}, {230, 70});
    image(coins, "shape/panel_dark");
    image(control(w, coins, "Coin", {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {54, 54}), "shape/coin");
    hud->coins = label(control(w, coins, "Text", {0, 0.5f}, {0, 0.5f}, {74, 0}, {140, 60}),
                       grouped(hud->coinCount, t.thousands), 30, hex(0xffe27a), "left");
    hud->coinChip = coins;

    // Title banner with the hint line, dropping in from above.
    GameObject* banner = control(w, root, "Banner", {0.5f, 1}, {0.5f, 1}, {0, 160}, {600, 122});
    image(banner, "shape/panel");
    label(control(w, banner, "Title", {0.5f, 1}, {0.5f, 1}, {0, -12}, {570, 56}), t.title, 38,
          hex(0x6b3d16));
    // The hint doubles as the status line: the first harvest replaces it with the coins earned.
    hud->status = label(control(w, banner, "Hint", {0.5f, 1}, {0.5f, 1}, {0, -66}, {560, 34}),
                        t.hint, 22, hex(0x9a6a3a));
    auto* bannerRect = banner->getComponent<eng::UIRect>();
    // The pivot is the banner's top edge, so at 160 its lower edge, 122 further down, is still 38
    // above the screen. It comes to rest 14 below the top.
    eng::tweenValue(*bannerRect, 160.0f, -14.0f, 0.6f,
                    [bannerRect](float y) { bannerRect->anchoredPosition.y = y; });

    // The harvest button: changes the label and pays out.
    GameObject* button =
        control(w, root, "HarvestButton", {0.5f, 0}, {0.5f, 0}, {0, 26}, {300, 92});
    auto* buttonImage = image(button, "shape/button");
    buttonImage->raycastTarget = true;
    auto* b = button->addComponent<eng::UIButton>();
    image(control(w, button, "Basket", {0, 0.5f}, {0.5f, 0.5f}, {52, 4}, {56, 56}), "emoji/1f9fa");
    label(control(w, button, "Text", {0, 0}, {0, 0}, {84, 14}, {200, 70}), t.harvest, 34,
          hex(0xffffff));
    // The captured shared_ptr keeps the Hud alive after buildScene returns. The payout appears
    // twice, as a number and inside the text, and both have to change together.
    b->onClick.add([hud] {
        playEffect(22);
        playEffect(30);
        hud->coinCount += 50;
        hud->coins->text = grouped(hud->coinCount, texts().thousands);
        hud->status->text = std::string(texts().harvested) + "50 " + texts().coinsWord;
        pulse(*hud->coinChip);
    });

    // Round side buttons: shop and settings.
    const char* side[] = {"1f6d2", "2699"};
    for (int i = 0; i < 2; ++i) {
        // The right edges lie at -128 and -24; with a width of 92 that leaves a gap of 12 between
        // the two buttons.
        GameObject* s = control(w, root, i == 0 ? "Shop" : "Settings", {1, 0}, {1, 0},
                                {-128 + i * 104.0f, 24}, {92, 92});
        auto* img = image(s, "shape/button_orange");
        img->raycastTarget = true;
        s->addComponent<eng::UIButton>()->onClick.add([] { playEffect(22); });
        image(control(w, s, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {54, 54}),
              std::string("emoji/") + side[i]);
    }
}

void buildScene(World& w) {
    eng::Camera& cam = eng::Camera::of(w);
    cam.position = {0, 0, -10};
    cam.orthographicSize = 5;

    // Created before the crops because their callbacks capture it, though its pointers are still
    // null here.
    auto hud = std::make_shared<Hud>();
    ground(w);

    // Plots of crops, three by two.
    const char* crops[] = {"1f33d", "1f345", "1f955", "1f353", "1f331", "1f346"};
    // Each crop gets a copy of this callback, and all the copies pay into the same Hud.
    auto harvested = [hud] {
        hud->coinCount += 10;
        hud->coins->text = grouped(hud->coinCount, texts().thousands);
        hud->status->text = std::string(texts().harvested) + "10 " + texts().coinsWord;
        pulse(*hud->coinChip);
    };
    for (int i = 0; i < 6; ++i) {
        // Columns are 2 apart and the first three crops form the upper row: i = 4 lands at x -4.6,
        // y 0.25.
        float x = -6.6f + (i % 3) * 2.0f, y = i < 3 ? 2.1f : 0.25f;
        sprite(w, "shape/soil", {x, y}, {1.8f, 1.55f}, -6);
        // The plant's foot stands 0.45 below the centre of its plot. A phase step of 0.9 keeps
        // neighbours from swaying in unison.
        crop(w, crops[i], {x, y - 0.45f}, i == 4 ? 0.8f : 1.15f, i * 0.9f, harvested);
    }

    // The farmhouse, trees and flowers.
    sprite(w, "shape/shadow", {5.0f, 1.15f}, {3.2f, 0.7f}, -4);
    sprite(w, "emoji/1f3e1", {5.0f, 1.0f}, {3.0f, 3.0f}, 0, nullptr, {0.5f, 0.05f});
    // Here z is the tree's size, not a depth; the sprite gets only x and y as its place.
    for (Vec3 t : {Vec3{1.5f, 1.7f, 1.9f}, Vec3{8.1f, 2.0f, 2.2f}, Vec3{-0.6f, -0.2f, 1.3f},
                   Vec3{7.9f, -2.6f, 1.5f}}) {
        sprite(w, "shape/shadow", {t.x, t.y + 0.05f}, {t.z * 0.8f, t.z * 0.25f}, -4);
        GameObject* tree = sprite(w, t.x > 7 ? "emoji/1f332" : "emoji/1f333", {t.x, t.y},
                                  {t.z, t.z}, 0, nullptr, {0.5f, 0.04f});
        tree->addComponent<Sway>()->degrees = 1.5f;
    }
    for (Vec2 f : {Vec2{-1.0f, 2.4f}, Vec2{-0.4f, 3.0f}, Vec2{2.9f, 0.2f}, Vec2{3.4f, -0.3f},
                   Vec2{-1.9f, -2.7f}, Vec2{6.6f, -4.3f}, Vec2{8.4f, -0.4f}, Vec2{2.4f, -2.4f}})
        sprite(w, f.x > 0 ? "emoji/1f33c" : "emoji/1f337", f, {0.5f, 0.5f}, 0, nullptr,
               {0.5f, 0.1f});

    // A pen with animals by the pond.
    fenceRow(w, -9.0f, -3.0f, -2.45f);
    const struct {
        const char* emoji;
        Vec2 at;
        float size;
        bool flip;
    } animals[] = {{"1f404", {-7.3f, -3.7f}, 1.5f, false},
                   {"1f411", {-4.2f, -3.5f}, 1.2f, true},
                   {"1f414", {-5.6f, -4.4f}, 0.9f, false},
                   {"1f416", {-3.4f, -4.5f}, 1.0f, true},
                   {"1f423", {2.7f, -3.3f}, 0.6f, false}};
    for (const auto& a : animals) {
        sprite(w, "shape/shadow", {a.at.x, a.at.y + 0.05f}, {a.size * 0.9f, a.size * 0.3f}, -4);
        GameObject* o = sprite(w, std::string("emoji/") + a.emoji, a.at, {a.size, a.size}, 0,
                               nullptr, {0.5f, 0.05f});
        o->getComponent<eng::SpriteRenderer>()->setFlipX(a.flip);
        o->addComponent<Sway>()->degrees = 2.0f;
    }

    // Moving things: the tractor on the path, a butterfly, clouds drifting over.
    GameObject* tractor =
        sprite(w, "emoji/1f69c", {-9.0f, -1.85f}, {1.4f, 1.4f}, 2, nullptr, {0.5f, 0.1f});
    // Order 6 lets the butterfly pass over the crops and the tractor.
    GameObject* butterfly = sprite(w, "emoji/1f98b", {-1.2f, 0.6f}, {0.6f, 0.6f}, 6);
    // A cloud's shadow gliding over the field.
    GameObject* cloud = sprite(w, "shape/cloud", {-6.0f, 0.8f}, {4.0f, 2.2f}, 7);
    // Nearly black at 12 percent opacity, so the cloud shape only darkens what lies under it.
    cloud->getComponent<eng::SpriteRenderer>()->setColor({0.1f, 0.2f, 0.1f, 0.12f});
    // The range from -12 to 12 takes about 69 s to cross at this speed.
    cloud->addComponent<Drift>()->speed = 0.35f;

    GameObject* director = w.createObject("Director");
    auto* d = director->addComponent<DemoDirector>();
    // Both refs must be set before the director starts, since a sequence that finds its ref empty
    // ends for good.
    d->tractor.reset(tractor);
    d->butterfly.reset(butterfly);
    auto* music = director->addComponent<eng::AudioSource>();
    music->clip.name = "music/0";
    music->loop = true;
    music->volume = 0.45f;
    music->play();

    buildHud(w, hud);
}

}  // namespace

// Only registers the builder under the demo's name and returns that name; the objects are made
// when the scene is loaded.
std::string registerDemo(World& world) {
    world.registerScene(kDemoScene, buildScene);
    return kDemoScene;
}

}  // namespace velmora::app
