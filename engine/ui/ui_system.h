#pragma once
// Routes the pointer to screen controls. Installed on a world, it becomes the screen layer the
// pointer router asks first: a press on a visible raycast target (top-most canvas, then
// top-most control) is the UI's until release. Buttons click on a release over the control
// they were pressed on; sliders follow the pointer; a drag beyond a small threshold goes to
// the nearest enclosing scroll view (or a component marked UIDragHandler) and cancels the
// click; a tap focuses an input field, which then takes typed text. The components of the
// pressed control's object also get onPointerDown/onPointerUp and the drag callbacks.
// Scroll views glide in the late-update phase. Drawing is the renderer's (canvases are
// drawables).
#include <string>
#include <vector>

#include "engine/core/pointer_event.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/input/screen_layer.h"

namespace eng {

class Canvas;
class Component;
class GameObject;
class UIButton;
class UIGraphic;
class UIInputField;
class UISlider;
class UIScrollView;
class World;

class UISystem : public Subsystem, public ScreenLayer {
  public:
    UISystem();
    ~UISystem() override;

    // Pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10.0f;
    // Logs "pressed: <object path>" for the control a press lands on and "clicked: <path>" for
    // every button a tap clicks, so a scripted run can be read back for what its taps reached
    // (off unless asked for).
    bool logTaps = false;

    // ScreenLayer
    bool hitTest(Vec2 screen) const override;
    bool pointerPressed(Vec2 screen) override;
    void pointerMoved(Vec2 screen) override;
    void pointerReleased(Vec2 screen) override;
    void textEntered(const std::string& utf8) override;
    void keyPressed(Key key) override;

    // Subsystem
    void installed(World& world) override;
    void afterLateUpdate(World& world) override;

    // The object of the top-most raycast target under the point, or null.
    GameObject* objectAt(Vec2 screen) const;
    UIInputField* focusedInput() const { return focused_.get(); }
    // True while a focused field wants typed text (the backend shows the keyboard).
    bool wantsTextInput() const { return focused_.get() != nullptr; }
    bool pointerCaptured() const { return press_.active; }

  private:
    struct Hit {
        UIGraphic* graphic = nullptr;
        GameObject* object = nullptr;
        bool interactable = true;
    };
    struct Press {
        bool active = false;
        bool dragging = false;
        bool clickCancelled = false;
        bool interactable = true;
        Vec2 start, last;
        Ref<GameObject> target;       // gets the component pointer callbacks
        Ref<GameObject> pressObject;  // the button, slider or input field pressed
        Ref<GameObject> dragObject;   // the slider, scroll view or UIDragHandler taking drags
    };
    bool topmost(Vec2 screen, Hit& out) const;
    bool acceptsCanvas(const Canvas& canvas) const;
    PointerEvent eventAt(Vec2 screen) const;
    template <class Callback>
    void notify(GameObject* object, Callback&& callback);
    void unfocus();

    World* world_ = nullptr;  // the world it is installed on
    Press press_;
    std::vector<UIScrollView*> ticking_;  // reused each frame
    Ref<UIInputField> focused_;
};

}  // namespace eng
