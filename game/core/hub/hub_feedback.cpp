/*
 * Turns a message or a gain into a temporary object, spawned from a template and scheduled for
 * destruction straight away, so callers have nothing to clean up. Texts are filled in, scaled and
 * then pushed inside the camera's view. Pops share one template, whose children are pictured,
 * shown or hidden according to the kind of gain. A missing template gives null, and a missing
 * picture leaves the template's own in place.
 */
#include "game/core/hub/hub_feedback.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/feedback/gem_fly.h"
#include "game/core/hub/area_calls.h"
#include "game/core/sound_controller.h"

namespace {

// The values are child positions in the objThuhoach template, so reordering its children changes
// which icon each kind of gain shows.
enum PopChild : std::size_t { kMainIcon = 0, kSecondFlyer = 1, kBonusIcon = 2 };

// The renderer sits on the flyer's first child, not on the flyer itself. Null when any step of
// that path is absent.
eng::SpriteRenderer* popSprite(eng::GameObject& pop, std::size_t k) {
    eng::GameObject* flyer = pop.child(k);
    eng::GameObject* icon = flyer ? flyer->child(0) : nullptr;
    return icon ? icon->getComponent<eng::SpriteRenderer>() : nullptr;
}

// Shows child k of a pop with a picture (an empty picture keeps the template's).
eng::SpriteRenderer* showChild(eng::GameObject& pop, std::size_t k, const eng::SpriteRef& sprite) {
    eng::GameObject* flyer = pop.child(k);
    if (!flyer) return nullptr;
    flyer->setActive(true);
    eng::SpriteRenderer* renderer = popSprite(pop, k);
    if (renderer && !sprite.empty()) renderer->setSprite(sprite);
    return renderer;
}

void hideChild(eng::GameObject& pop, std::size_t k) {
    if (eng::GameObject* flyer = pop.child(k)) flyer->setActive(false);
}

// One chance in ten: two draws from 0-9 that agree.
bool bonusDrawn() {
    return eng::Random::range(0, 10) == eng::Random::range(0, 10);
}

}  // namespace

void HubFeedback::feedbackFields(eng::FieldVisitor& v) {
    v("objText", objText);
    v("objThuhoach", objThuhoach);
    v("arEff", arEff);
    v("dataNongSan", dataNongSan);
    v("idCua", idCua);
    v("idSpeedTime", idSpeedTime);
    v("idThuocno", idThuocno);
    v("posKho", posKho);
    v("posExp", posExp);
    v("posCoin", posCoin);
}

const NongSan* HubFeedback::item(int id) const {
    return dataNongSan ? dataNongSan->find(id) : nullptr;
}

namespace {

// Moves a centred span [at - half, at + half] inside [low, high]; centres it when it is wider.
float clampSpan(float at, float half, float low, float high) {
    // Besides centring, this return protects the clamp below, whose lower bound must not exceed
    // its upper one. In a range of 0 to 3, a half of 2 gives 1.5.
    if (2 * half >= high - low) return (low + high) * 0.5f;
    // For example, at 9.5 with a half of 2 in a range of 0 to 10 becomes 8, so the far edge
    // touches 10.
    return std::clamp(at, low + half, high - half);
}

// How far the text's own animation carries it up and down from where it starts.
void riseSpan(const eng::GameObject& floating, float& up, float& down) {
    up = down = 0;
    if (const auto* animator = floating.getComponent<eng::Animator>())
        for (const eng::AnimatorState& state : animator->states)
            if (state.hasOffset) {
                // The extremes over all the animator's states are kept, whichever one plays.
                // Offsets of 1.5 and -0.5 give up 1.5 and down 0.5; both stay 0 without an
                // animator.
                up = std::max(up, state.offset.y);
                down = std::max(down, -state.offset.y);
            }
}

}  // namespace

// A text beside the screen's edge would be cut ("enough gold"): the whole text box is kept in
// the camera's view all the way it rises.
void HubFeedback::keepInView(eng::GameObject& floating, eng::GameObject& canvasObject) {
    const auto* rect = canvasObject.getComponent<eng::UIRect>();
    if (!rect) return;
    const eng::Vec3 scale = canvasObject.transform().localScale;
    // The rect's size is in canvas units, so the canvas scale converts it: 200 wide at a scale of
    // 0.01 reaches 1 unit to each side.
    const float halfW = rect->sizeDelta.x * scale.x * 0.5f;
    const float halfH = rect->sizeDelta.y * scale.y * 0.5f;
    float up = 0, down = 0;
    riseSpan(floating, up, down);
    // The view is read once, at spawning; a camera that moves later is not followed.
    const eng::Rect view = eng::Camera::of(*floating.world()).worldView();
    eng::Vec3 at = floating.transform().position();
    at.x = clampSpan(at.x, halfW, view.x, view.x + view.w);
    // The span the text sweeps: from `down` below the start to `up` above it.
    const float low = view.y + down, high = view.y + view.h - up;
    // With a view from 0 to 10, a rise of 2 and a half height of 0.5, a text at 9 starts at 7.5,
    // and its top just reaches 10 at the peak. If the sweep alone fills the view, the text is
    // centred instead.
    at.y = high > low ? clampSpan(at.y, halfH, low, high) : view.y + view.h * 0.5f;
    floating.transform().setPosition(at);
}

eng::GameObject* HubFeedback::showObjText(eng::Vec3 position, const std::string& text,
                                          bool checkCanvas) {
    if (!objText) return nullptr;
    eng::World& world = HubShare::world();
    eng::GameObject* floating = world.spawn(*objText, {position.x, position.y, 0});
    if (eng::GameObject* canvasObject = floating->child(0)) {
        if (eng::GameObject* labelObject = canvasObject->child(0))
            if (auto* label = labelObject->getComponent<eng::UILabel>()) label->text = text;
        const eng::Vec3 s = canvasObject->transform().localScale;
        const float size = Until::getSize(world);
        // Has to come before keepInView, which measures the box from this scale; otherwise the
        // margins would be those of the unscaled text.
        canvasObject->transform().localScale = {s.x * size, s.y * size, s.z};
        if (checkCanvas)
            if (auto* canvas = canvasObject->getComponent<eng::Canvas>())
                canvas->sortingLayer = "Canvas";
        keepInView(*floating, *canvasObject);
    }
    world.destroy(floating, kTextLifetime);
    return floating;
}

eng::GameObject* HubFeedback::playEff(int id, eng::Vec3 position) {
    // Negative ids, ids past the end and empty slots all give null, so callers may pass an id with
    // no effect behind it.
    if (id < 0 || static_cast<std::size_t>(id) >= arEff.size() || !arEff[id]) return nullptr;
    eng::World& world = HubShare::world();
    eng::GameObject* effect = world.spawn(*arEff[id], position);
    world.destroy(effect, kEffectLifetime);
    return effect;
}

eng::GameObject* HubFeedback::spawnPop(eng::Vec3 position) {
    if (!objThuhoach) return nullptr;
    eng::World& world = HubShare::world();
    eng::GameObject* pop = world.spawn(*objThuhoach, position);
    world.destroy(pop, kPopLifetime);
    return pop;
}

// Picks the pop's look by comparing nameObj with fixed names, so the spelling must match exactly.
// An unknown name still yields a pop, looking just as the template does. The sound plays before
// the null check, so it is heard even without a template.
eng::GameObject* HubFeedback::_sinhObjThuhoach(const eng::GameObject& source, int idsp,
                                               const std::string& nameObj) {
    eng::GameObject* pop = spawnPop(source.transform().position());
    if (SoundController::instance(world()))
        SoundController::instance(world())->_playSound(kPopSound);
    if (!pop) return nullptr;

    auto iconMake = [this](int id) { return item(id) ? item(id)->iconMake : eng::SpriteRef{}; };
    auto hinhanh = [this](int id) { return item(id) ? item(id)->hinhanh : eng::SpriteRef{}; };

    if (nameObj == "caytrong") {
        // A negative id means no crop; the empty picture then leaves the template's icon showing.
        const int crop = farm(world()).plotCalls->tappedCropId();
        showChild(*pop, kMainIcon, crop >= 0 ? iconMake(crop) : eng::SpriteRef{});
    } else if (nameObj == "nhamay") {
        showChild(*pop, kMainIcon, iconMake(idsp));
        // The draw excludes its upper bound: with idCua 5 and idSpeedTime 8 the bonus icon is item
        // 5, 6 or 7, never 8. Without a bonus the child stays as the template has it.
        if (bonusDrawn())  // display only: nothing reaches the warehouse
            showChild(*pop, kBonusIcon, iconMake(eng::Random::range(idCua, idSpeedTime)));
    } else if (nameObj == "convat") {
        showChild(*pop, kMainIcon, farm(world()).penCalls->productOfTappedAnimal());
    } else if (nameObj == "vatphamcv") {
        // This icon is moved to the layer above the dialogs, and the other two children are hidden
        // so that it flies alone.
        if (eng::SpriteRenderer* r = showChild(*pop, kMainIcon, hinhanh(idsp)))
            r->setSortingLayer("Canvas");
        hideChild(*pop, kSecondFlyer);
        hideChild(*pop, kBonusIcon);
    } else if (nameObj == "momap") {
        // Both icons are fixed by the hub's own ids; idsp plays no part in this kind.
        showChild(*pop, kMainIcon, hinhanh(idThuocno));
        hideChild(*pop, kSecondFlyer);
        showChild(*pop, kBonusIcon, hinhanh(idCua));
    } else if (nameObj == "rac") {
        // Only the main icon is removed; the other children keep the template's state.
        hideChild(*pop, kMainIcon);
    }
    return pop;
}

eng::GameObject* HubFeedback::sinhvatphamnhan(eng::Vec3 position, const eng::SpriteRef& icon,
                                              eng::GameObject* posend) {
    eng::GameObject* pop = spawnPop(position);
    if (!pop) return nullptr;
    showChild(*pop, kMainIcon, icon);
    // After the flyer is shown, so this end point wins over the one its tag picks.
    if (eng::GameObject* flyer = pop->child(kMainIcon))
        if (auto* fly = flyer->getComponent<GemFly>()) {
            fly->pointerGem = posend;
            fly->checkVP = true;
        }
    hideChild(*pop, kSecondFlyer);
    hideChild(*pop, kBonusIcon);
    return pop;
}
