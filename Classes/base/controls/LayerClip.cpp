/*
 * Wraps the normal drawing of two layer types in a clip rectangle that is pushed before and popped
 * after it. Both share one template, which differs just in the base class whose visit it calls.
 */
#include "base/controls/LayerClip.h"

#include "render/Renderer.h"

gv::Rect clipRectOf(const gv::Node* layer, const gv::AffineTransform& parentTransform) {
    // The layer's corner goes through the parent's transform; its size is taken as it stands
    // (scaled clipping layers are not used).
    gv::Point origin = parentTransform.apply(layer->getPosition());
    gv::Size size = layer->getContentSize();
    // A layer of 50 x 30 at (10, 20), under a parent moved by (100, 0), gives the rectangle (110,
    // 20, 50, 30).
    return gv::Rect(origin.x, origin.y, size.width, size.height);
}

namespace {
template <class Base>
void clippedVisit(Base* self, gv::Renderer& r, const gv::AffineTransform& parentTransform, uint8_t opacity,
                  const gv::Color3B& color) {
    if (!self->isVisible()) return;
    r.pushClip(clipRectOf(self, parentTransform));
    // The qualified call bypasses the override, which would otherwise call itself without end. The
    // pop stays outside the condition, so an empty clip is removed too.
    if (!r.clipIsEmpty()) self->Base::visit(r, parentTransform, opacity, color);
    r.popClip();
}
}  // namespace

void LayerClip::visit(gv::Renderer& r, const gv::AffineTransform& parentTransform, uint8_t inheritedOpacity,
                      const gv::Color3B& inheritedColor) {
    clippedVisit<gv::Layer>(this, r, parentTransform, inheritedOpacity, inheritedColor);
}

void LayerColorClip::visit(gv::Renderer& r, const gv::AffineTransform& parentTransform,
                           uint8_t inheritedOpacity, const gv::Color3B& inheritedColor) {
    clippedVisit<gv::LayerColor>(this, r, parentTransform, inheritedOpacity, inheritedColor);
}
