/*
 * Shows or hides two arrow objects according to how far a horizontal scroll view has travelled,
 * and pages the list on a tap. Both paths end in refresh, which also runs every update, so drags
 * and glides are picked up too.
 */
#include "engine/ui/ui_scroll_arrows.h"

#include "engine/ui/ui_button.h"

namespace eng {

void UIScrollArrows::fields(FieldVisitor& v) {
    v("scroll", scroll);
    v("back", back);
    v("forward", forward);
    v("page", page);
    v("stepOnTap", stepOnTap);
}

void UIScrollArrows::awake() {
    if (stepOnTap) {
        if (auto* b = back ? back->getComponent<UIButton>() : nullptr)
            b->onClick.add(this, [this] { step(-1); });
        if (auto* b = forward ? forward->getComponent<UIButton>() : nullptr)
            b->onClick.add(this, [this] { step(1); });
    }
    refresh();
}

void UIScrollArrows::update() {
    refresh();
}

void UIScrollArrows::step(int direction) {
    UIScrollView* s = scroll.get();
    if (!s) return;
    const UIScrollView::Extent e = s->extent();
    const float range = e.content.x - e.view.x;
    if (range <= 0) return;
    // A glide still running would carry the list on past the page.
    s->stopMovement();
    // Converts a page to a share of the range: view 400, content 1200 and page 0.8 give 320 / 800
    // = 0.4. The setter clamps at the ends.
    s->setHorizontalNormalizedPosition(s->horizontalNormalizedPosition() +
                                       static_cast<float>(direction) * page * e.view.x / range);
    refresh();
}

void UIScrollArrows::refresh() {
    UIScrollView* s = scroll.get();
    const UIScrollView::Extent e = s ? s->extent() : UIScrollView::Extent{};
    const bool scrolls = e.content.x > e.view.x + 1.0f;
    const float at = s && scrolls ? s->horizontalNormalizedPosition() : 0.0f;
    auto show = [](GameObject* arrow, bool on) {
        if (arrow && arrow->activeSelf() != on) arrow->setActive(on);
    };
    show(back.get(), scrolls && at > kAtEnd);
    show(forward.get(), scrolls && at < 1.0f - kAtEnd);
}

}  // namespace eng
