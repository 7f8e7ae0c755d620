/*
 * Draws a sprite or a plain panel into the control's rectangle and reports the area used to the
 * text audit. The rectangle is first fitted to the sprite's proportions if asked, then cut to the
 * fill amount, and the result goes both to the device and to auditPicture. setNativeSize works
 * apart from drawing and resizes the control through its UIRect.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/render_context.h"
#include "engine/ui/text_audit.h"

namespace eng {

void UIImage::fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("color", color);
    v("fillAmount", fillAmount);
    v("preserveAspect", preserveAspect);
    v("cornerRadius", cornerRadius);
    v("raycastTarget", raycastTarget);
}

void UIImage::draw(const UIDrawArgs& a) {
    Color c = a.apply(color);
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // A fully transparent or empty image is neither drawn nor recorded, so the audit does not take
    // it for a backdrop.
    if (c.a <= 0 || fill <= 0) return;
    Rect dst = a.rect;
    if (sprite.empty()) {
        dst.w *= fill;
        a.device.fillRect(dst, c, cornerRadius * a.pixelScale);
        auditPicture(world(), gameObject(), dst, c.a);
        return;
    }
    if (preserveAspect) {
        SpriteInfo info = a.device.spriteInfo(sprite.name);
        // The size checks keep both divisions below from dividing by zero; if one fails, the
        // sprite fills the whole rectangle.
        if (info.found && info.pixelWidth > 0 && info.pixelHeight > 0 && dst.w > 0 && dst.h > 0) {
            float aspect = static_cast<float>(info.pixelWidth) / info.pixelHeight;
            // A square sprite in a 200x100 rectangle has aspect 1 against 2, so it becomes 100
            // wide and moves right by 50 to stay centred.
            if (dst.w / dst.h > aspect) {
                float w = dst.h * aspect;
                dst.x += (dst.w - w) * 0.5f;
                dst.w = w;
            } else {
                float h = dst.w / aspect;
                dst.y += (dst.h - h) * 0.5f;
                dst.h = h;
            }
        }
    }
    // Must follow the fitting, which needs the full width. The source rectangle passed to
    // drawSprite shrinks by the same share, so the picture is cut off rather than squeezed.
    dst.w *= fill;
    // The frame's y scale is negative (y up to y down) unless the control is mirrored.
    bool flipX = a.node.frame.scale.x < 0;
    bool flipY = a.node.frame.scale.y > 0;
    a.device.drawSprite(sprite.name, dst, 0, c, flipX, flipY, Rect{0, 0, fill, 1});
    auditPicture(world(), gameObject(), dst, c.a);
}

bool UIImage::setNativeSize() {
    RenderDevice* device = renderDeviceOf(gameObject().world());
    if (sprite.empty() || !device) return false;
    SpriteInfo info = device->spriteInfo(sprite.name);
    if (!info.found) return false;
    UIRect* r = gameObject().getComponent<UIRect>();
    // An object without a UIRect gets one, since setSize needs somewhere to keep the size.
    if (!r) r = gameObject().addComponent<UIRect>();
    r->setSize({static_cast<float>(info.pixelWidth), static_cast<float>(info.pixelHeight)});
    return true;
}

}  // namespace eng
