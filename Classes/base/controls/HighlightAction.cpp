/*
 * Builds an endless pulse from two equal halves, out and back, and leaves running it to the
 * caller.
 */
#include "base/controls/HighlightAction.h"

#include "nodes/Node.h"

gv::RepeatForever* HighlightAction::create(gv::Node* target, float scale, float duration,
                                           const gv::Color3B& colour) {
    if (!target) return nullptr;
    float half = duration / 2;
    // The resting scale and colour are read here, so create the pulse while the target is at rest;
    // made during another pulse, it would return to that pulse's in-between values.
    float sx = target->getScaleX(), sy = target->getScaleY();
    gv::Color3B own = target->getColor();
    auto* out = gv::Spawn::create(gv::ScaleTo::create(half, sx * scale, sy * scale),
                                  gv::TintTo::create(half, colour.r, colour.g, colour.b));
    auto* back =
        gv::Spawn::create(gv::ScaleTo::create(half, sx, sy), gv::TintTo::create(half, own.r, own.g, own.b));
    return gv::RepeatForever::create(gv::Sequence::create(out, back));
}

gv::RepeatForever* HighlightAction::createWithoutScale(gv::Node* target, const gv::Color3B& colour) {
    return create(target, 1, 1.02f, colour);
}
