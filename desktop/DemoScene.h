#pragma once

#include "nodes/Scene.h"

namespace gv {

class LabelTTF;
class Node;
class Texture2D;

// A small scene that exercises the engine: a board of tiles that jump when touched, a label,
// a button, and a pie that fills once every few seconds. Its pictures are made in code.
class DemoScene : public Scene {
public:
    static DemoScene* create() { return createObject<DemoScene>(); }
    bool init() override;
    ~DemoScene() override;
    void update(float dt) override;
    void onBackKey() override;

    // A w x h picture of one colour with a darker border.
    static Texture2D* makeTileTexture(int w, int h, Color3B fill);

private:
    void onTileTouched(Node* tile);
    LabelTTF* status_ = nullptr;
    Node* pie_ = nullptr;
    Texture2D* tile_ = nullptr;
    int touches_ = 0;
    float pieTime_ = 0;
    bool pieRunning_ = true;
};

}  // namespace gv
