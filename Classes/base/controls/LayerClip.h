#pragma once

#include "nodes/Layer.h"

// A layer that draws its children only inside its own rectangle: its position placed on screen
// by its parent, with its content size. Clipping layers inside each other draw in the overlap.
class LayerClip : public gv::Layer {
  public:
    static LayerClip* create() { return gv::createObject<LayerClip>(); }
    void visit(gv::Renderer& r, const gv::AffineTransform& parentTransform, uint8_t inheritedOpacity,
               const gv::Color3B& inheritedColor) override;
};

// A coloured layer with the same clipping.
class LayerColorClip : public gv::LayerColor {
  public:
    static LayerColorClip* create(const gv::Color4B& c) { return gv::createObject<LayerColorClip>(c); }
    static LayerColorClip* create(const gv::Color4B& c, float width, float height) {
        return gv::createObject<LayerColorClip>(c, width, height);
    }
    void visit(gv::Renderer& r, const gv::AffineTransform& parentTransform, uint8_t inheritedOpacity,
               const gv::Color3B& inheritedColor) override;
};

// The screen rectangle a clipping layer limits its drawing to.
gv::Rect clipRectOf(const gv::Node* layer, const gv::AffineTransform& parentTransform);
