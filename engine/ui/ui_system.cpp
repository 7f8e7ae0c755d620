/*
 * Finds the control under the pointer and carries one press from start to release. pointerPressed
 * fixes which objects receive callbacks, clicks and drags and keeps them in press_; pointerMoved
 * and pointerReleased work from that record, and do nothing without an active press. Hit tests
 * walk the active root canvases anew each time, so a click depends on what lies under the pointer
 * at release. Keyboard input goes to the focused field, and scroll views tick after the late
 * update.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/services/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_drag_handler.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_walk.h"

namespace eng {

namespace {

// Finds the last (top-most) raycast target under a point in one canvas.
struct HitFinder {
    Vec2 point;
    UIGraphic* graphic = nullptr;
    GameObject* object = nullptr;
    bool interactable = true;

    // Each match overwrites the one before instead of ending the walk, so the result relies on the
    // walk visiting controls in drawing order. A point outside the clip rectangle misses, which
    // keeps the scrolled-out part of a list from taking presses.
    void visit(const UIVisit& v) {
        if (!v.blocksRaycasts || !v.rect.contains(point)) return;
        if (v.clip && !v.clip->contains(point)) return;
        for (const auto& c : v.object.components()) {
            auto* g = dynamic_cast<UIGraphic*>(c.get());
            if (!g || !g->enabled() || !g->raycastTarget) continue;
            graphic = g;
            object = &v.object;
            interactable = v.interactable;
        }
    }
    void clipChanged(const Rect*) {}
};

// An overlay canvas counts as above any that is not; within the same kind the sort keys decide,
// with the arguments swapped to turn "before" into "later".
bool drawsLater(Canvas& a, Canvas& b) {
    if (a.overlay() != b.overlay()) return a.overlay();
    return drawsBefore(b.sortKey(), a.sortKey());
}

template <class T>
T* enabledComponent(const GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

bool hasDragHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && dynamic_cast<const UIDragHandler*>(c.get())) return true;
    return false;
}

bool isPressControl(const GameObject& o) {
    return enabledComponent<UIButton>(o) || enabledComponent<UISlider>(o) ||
           enabledComponent<UIInputField>(o);
}

bool isDragControl(const GameObject& o) {
    return enabledComponent<UISlider>(o) || enabledComponent<UIScrollView>(o) || hasDragHandler(o);
}

// Nearest object from o up to its canvas that passes the test.
template <class Test>
GameObject* nearest(GameObject* o, Test&& test) {
    // The root canvas's own object is tested before the climb stops, and nested canvases are
    // passed through.
    for (; o; o = o->parent()) {
        if (test(*o)) return o;
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem() = default;

UISystem::~UISystem() {
    // Another layer may have been set since, and that one must stay in place.
    if (world_ && screenLayer(*world_) == this) setScreenLayer(*world_, nullptr);
}

void UISystem::installed(World& world) {
    world_ = &world;
    setScreenLayer(world, this);
}

bool UISystem::acceptsCanvas(const Canvas& canvas) const {
    return canvas.isActiveAndEnabled() && canvas.isRoot();
}

bool UISystem::topmost(Vec2 screen, Hit& out) const {
    Canvas* bestCanvas = nullptr;
    if (!world_) return false;
    for (Canvas* canvas : Registry<Canvas>::of(*world_).items()) {
        if (!acceptsCanvas(*canvas)) continue;
        // A canvas that would not beat the current best is skipped without walking it. One without
        // a hit does not become the best, so canvases below it still get their turn.
        if (bestCanvas && !drawsLater(*canvas, *bestCanvas)) continue;
        HitFinder finder{screen};
        walkCanvas(*canvas, finder);
        if (!finder.graphic) continue;
        bestCanvas = canvas;
        out = {finder.graphic, finder.object, finder.interactable};
    }
    return bestCanvas != nullptr;
}

bool UISystem::hitTest(Vec2 screen) const {
    Hit hit;
    return topmost(screen, hit);
}

GameObject* UISystem::objectAt(Vec2 screen) const {
    Hit hit;
    return topmost(screen, hit) ? hit.object : nullptr;
}

PointerEvent UISystem::eventAt(Vec2 screen) const {
    Vec3 world = Camera::of(*world_).screenToWorld({screen.x, screen.y, 0});
    return {screen, world, screen - press_.last};
}

template <class Callback>
void UISystem::notify(GameObject* object, Callback&& callback) {
    if (!object) return;
    // By index: a callback may add components.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component& c = *object->components()[i];
        if (c.isActiveAndEnabled()) callback(c);
    }
}

void UISystem::unfocus() {
    // The field is told before the reference is dropped, since it can't be reached afterwards.
    if (UIInputField* field = focused_.get()) field->setFocused(false);
    focused_.reset();
}

bool UISystem::pointerPressed(Vec2 screen) {
    press_ = {};
    Hit hit;
    // A press that misses the UI takes the focus away and returns false, leaving no active press.
    if (!topmost(screen, hit)) {
        unfocus();
        return false;
    }
    GameObject* pressObject = nearest(hit.object, isPressControl);
    GameObject* dragObject = nearest(hit.object, isDragControl);
    // A drag handler takes the callbacks even when a button was hit inside it; otherwise they go
    // to the press control, or to the bare object hit. The button keeps its click through
    // pressObject.
    GameObject* target = dragObject && hasDragHandler(*dragObject)
                             ? dragObject
                             : (pressObject ? pressObject : hit.object);
    press_.active = true;
    press_.interactable = hit.interactable;
    press_.start = press_.last = screen;
    press_.target.reset(target);
    press_.pressObject.reset(pressObject);
    press_.dragObject.reset(dragObject);

    // Pressing the focused field again keeps its focus; a press on anything else in the UI ends
    // it.
    if (UIInputField* field = focused_.get(); field && &field->gameObject() != pressObject)
        unfocus();
    if (pressObject && hit.interactable) {
        if (UIButton* b = enabledComponent<UIButton>(*pressObject); b && b->interactable)
            b->setPressed(true);
        if (UISlider* s = enabledComponent<UISlider>(*pressObject); s && s->interactable)
            s->setValue(s->valueAtScreen(screen));
    }
    if (logTaps) Log::info("pressed: " + target->path());
    PointerEvent e = eventAt(screen);
    notify(target, [&](Component& c) { c.onPointerDown(e); });
    return true;
}

void UISystem::pointerMoved(Vec2 screen) {
    if (!press_.active) return;
    // Must come before last is updated, because eventAt takes the delta from it: moving from 100
    // to 108 gives 8.
    PointerEvent e = eventAt(screen);
    press_.last = screen;
    GameObject* dragObject = press_.dragObject.get();
    GameObject* pressObject = press_.pressObject.get();
    UISlider* slider = dragObject ? enabledComponent<UISlider>(*dragObject) : nullptr;
    UIScrollView* scroll = dragObject ? enabledComponent<UIScrollView>(*dragObject) : nullptr;
    if (slider && slider->interactable && press_.interactable)
        slider->setValue(slider->valueAtScreen(screen));

    // Passing the threshold is a one-way step: once dragging is set it holds until release, even
    // if the pointer returns to its start.
    if (!press_.dragging && (screen - press_.start).length() >= dragThreshold) {
        press_.dragging = true;
        // The click is lost only when something other than the pressed control takes the drag. A
        // slider is both, and a button with nothing draggable around it can still be clicked after
        // a long move.
        if (dragObject && dragObject != pressObject) {
            press_.clickCancelled = true;
            if (UIButton* b = pressObject ? enabledComponent<UIButton>(*pressObject) : nullptr)
                b->setPressed(false);
        }
        if (scroll) {
            // The scroll drag begins at the press point, not here, so the distance spent on the
            // threshold is not lost: pressed at 100 and now at 112, the list moves the full 12
            // pixels.
            PointerEvent begin{
                press_.start,
                Camera::of(*world_).screenToWorld({press_.start.x, press_.start.y, 0}),
                {}};
            scroll->beginDrag(begin);
        }
        notify(press_.target.get(), [&](Component& c) { c.onBeginDrag(e); });
    }
    if (press_.dragging) {
        if (scroll) scroll->drag(e);
        notify(press_.target.get(), [&](Component& c) { c.onPointerDrag(e); });
    }
    if (!press_.clickCancelled && pressObject) {
        if (UIButton* b = enabledComponent<UIButton>(*pressObject);
            b && b->interactable && press_.interactable) {
            Hit hit;
            // Repeats the full hit test, so the button looks pressed only while a release would
            // land on it, not on something covering it.
            bool over = topmost(screen, hit) && nearest(hit.object, isPressControl) == pressObject;
            b->setPressed(over);
        }
    }
}

void UISystem::pointerReleased(Vec2 screen) {
    if (!press_.active) return;
    // The record is copied and cleared before any callback runs, so handlers already find the
    // pointer free in pointerCaptured.
    Press press = press_;
    press_ = {};
    PointerEvent e = eventAt(screen);
    GameObject* dragObject = press.dragObject.get();
    if (press.dragging) {
        if (UIScrollView* s = dragObject ? enabledComponent<UIScrollView>(*dragObject) : nullptr)
            s->endDrag(e);
        notify(press.target.get(), [&](Component& c) { c.onEndDrag(e); });
    }
    notify(press.target.get(), [&](Component& c) { c.onPointerUp(e); });

    GameObject* pressObject = press.pressObject.get();
    if (!pressObject) return;
    UIButton* button = enabledComponent<UIButton>(*pressObject);
    if (button) button->setPressed(false);
    if (press.clickCancelled || !press.interactable) return;
    Hit hit;
    // A click needs the same control at press and release, and the object under the pointer must
    // be interactable both times.
    if (!topmost(screen, hit) || nearest(hit.object, isPressControl) != pressObject) return;
    if (!hit.interactable) return;
    if (UIInputField* field = enabledComponent<UIInputField>(*pressObject);
        field && field->interactable) {
        // The previous field loses its focus first, so two fields are not focused at once.
        if (focused_.get() != field) unfocus();
        focused_.reset(field);
        field->setFocused(true);
    }
    if (!button) return;
    if (logTaps && button->interactable) Log::info("clicked: " + pressObject->path());
    // Comes last, after the button's look and the focus are settled, because the handler may
    // change the scene and nothing here is read after it.
    button->click();
}

void UISystem::textEntered(const std::string& utf8) {
    if (UIInputField* field = focused_.get()) field->insert(utf8);
}

void UISystem::keyPressed(Key key) {
    UIInputField* field = focused_.get();
    if (!field) return;
    if (key == Key::Backspace) field->backspace();
    if (key == Key::Enter) unfocus();
}

void UISystem::afterLateUpdate(World& world) {
    // The active lists are copied out first, since a value handler may enable or disable scroll
    // views and so change the registry during the loop.
    ticking_.clear();
    for (UIScrollView* s : Registry<UIScrollView>::of(world).items())
        if (s->isActiveAndEnabled()) ticking_.push_back(s);
    float dt = world.unscaledDeltaTime();
    for (std::size_t i = 0; i < ticking_.size(); ++i) {
        // A handler of an earlier list may have switched this one off.
        if (ticking_[i]->isActiveAndEnabled()) ticking_[i]->tick(dt);
    }
}

}  // namespace eng
