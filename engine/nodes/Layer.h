#pragma once

#include "core/Touch.h"
#include "nodes/Node.h"

namespace gv {

// A full-screen container placed by its bottom-left corner. It can take touches as a targeted
// handler: registered while running and touch-enabled, at its touch priority, swallowing the
// touches it claims (unless told otherwise).
class Layer : public Node, public TouchDelegate {
public:
    static Layer* create() { return createObject<Layer>(); }
    bool init() override;

    void onEnter() override;
    void onExit() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallow) { swallows_ = swallow; }
    bool isSwallowsTouches() const { return swallows_; }
    // Adds this layer to the dispatcher; override to register differently.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

protected:
    bool touchEnabled_ = false;
    bool swallows_ = true;
    int touchPriority_ = 0;
};

// A layer filled with a colour (its colour and opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create() { return createObject<LayerColor>(Color4B(0, 0, 0, 0)); }
    static LayerColor* create(const Color4B& c) { return createObject<LayerColor>(c); }
    static LayerColor* create(const Color4B& c, float width, float height) {
        return createObject<LayerColor>(c, width, height);
    }
    bool init(const Color4B& c);
    bool init(const Color4B& c, float width, float height);
    bool initWithColor(const Color4B& c) { return init(c); }
    void changeWidth(float w) { setContentSize(Size(w, size_.height)); }
    void changeHeight(float h) { setContentSize(Size(size_.width, h)); }
    void draw(Renderer& r) override;
};

}  // namespace gv
