/*
 * Builds a board of 81 touchable tiles with a label above and a pie and a button below. The init
 * method lays them out in units of one cell and schedules the per-frame update, which moves the
 * pie on. A touch passes from a tile's hit test through its callback to onTileTouched, which
 * counts it and starts the jump. The button flips the flag that update reads, so it halts the pie
 * but not the tiles.
 */
#include "DemoScene.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "render/FontCache.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace gv {

namespace {

constexpr float kPi = 3.14159265f;

// A tile that reports the touches that begin on it.
class Tile : public Sprite, public TouchDelegate {
public:
    static Tile* create(Texture2D* t, std::function<void(Node*)> onTouch) {
        return createObject<Tile>(t, std::move(onTouch));
    }
    bool init(Texture2D* t, std::function<void(Node*)> onTouch) {
        onTouch_ = std::move(onTouch);
        return Sprite::init(t);
    }
    void onEnter() override {
        // Paired with the removal in onExit, so that a tile is registered for touches just while
        // it is on stage.
        Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, -128, true);
        Sprite::onEnter();
    }
    void onExit() override {
        Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        Sprite::onExit();
    }
    bool onTouchBegan(Touch* t) override {
        if (!Rect(0, 0, size_.width, size_.height).containsPoint(convertTouchToNodeSpace(t))) return false;
        onTouch_(this);
        return true;
    }

private:
    std::function<void(Node*)> onTouch_;
};

// A filled pie, clockwise from 12 o'clock, drawn as one triangle fan.
class Pie : public Node {
public:
    static Pie* create(float radius) { return createObject<Pie>(radius); }
    bool init(float radius) {
        radius_ = radius;
        return true;
    }
    void setPercent(float p) { percent_ = std::clamp(p, 0.0f, 1.0f); }
    void draw(Renderer& r) override {
        // At least one step, since the loop divides by steps. At 0.5 there are 24 steps, so 25 rim
        // points plus the centre; at 0 both rim points coincide and the pie has no area.
        int steps = std::max(1, static_cast<int>(percent_ * 48));
        std::vector<Vertex> v;
        Color4B c(displayedColor_, displayedOpacity_);
        v.push_back({{0, 0}, {0.5f, 0.5f}, c});
        for (int i = 0; i <= steps; ++i) {
            // The angle starts at the top and falls, which gives the clockwise sweep: at 0.25 the
            // last point has angle 0, at 3 o'clock.
            float a = kPi / 2 - percent_ * 2 * kPi * i / steps;
            v.push_back({{radius_ * std::cos(a), radius_ * std::sin(a)}, {0.5f, 0.5f}, c});
        }
        r.drawTriangleFan(nullptr, v.data(), static_cast<int>(v.size()));
    }

private:
    float radius_ = 10;
    float percent_ = 0;
};

}  // namespace

Texture2D* DemoScene::makeTileTexture(int w, int h, Color3B fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // The whole picture is filled at half brightness, then all but a 2 pixel rim is painted over
    // in the full colour.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r / 2, fill.g / 2, fill.b / 2, 255));
    SDL_Rect inner{2, 2, w - 4, h - 4};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, 255));
    Texture2D* t = Texture2D::createWithSurface(s, 1);
    SDL_FreeSurface(s);
    return t;
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    Size win = Director::sharedDirector()->getWinSize();
    addChild(LayerColor::create(Color4B(38, 44, 60, 255)), -1);

    // Eleven cells across the shorter side leave one cell of margin on each side of the nine. A
    // 720 wide window gives 65.45, cut to 65 pixels for the picture while the tiles stay 65.45
    // apart.
    float cell = std::min(win.width, win.height) / 11;
    // The scene holds its own reference to the picture shared by the tiles, and the destructor
    // gives it up.
    assignRetained(tile_, makeTileTexture(static_cast<int>(cell), static_cast<int>(cell), Color3B(230, 214, 180)));
    if (!tile_) return false;
    Node* board = Node::create();
    // Four cells left of and below the middle, so the tile at row 4, column 4 sits at the window's
    // centre.
    board->setPosition(Point(win.width / 2 - cell * 4, win.height / 2 - cell * 4));
    addChild(board);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            Tile* t = Tile::create(tile_, [this](Node* n) { onTileTouched(n); });
            t->setPosition(Point(col * cell, row * cell));
            board->addChild(t, 0, row * 9 + col);
        }

    status_ = LabelTTF::create("Touch a tile", FontCache::shared().getFallbackFont(), cell * 0.5f);
    status_->setPosition(Point(win.width / 2, win.height / 2 + cell * 5.5f));
    addChild(status_);

    Pie* pie = Pie::create(cell * 0.8f);
    pie->setColor(Color3B(240, 94, 0));
    pie->setPosition(Point(win.width / 2, win.height / 2 - cell * 6));
    addChild(pie);
    // Kept as a plain Node because Pie is local to this source; update casts it back, so nothing
    // but a Pie may be stored here.
    pie_ = pie;

    Sprite* face = Sprite::createWithTexture(makeTileTexture(static_cast<int>(cell * 3), static_cast<int>(cell),
                                                             Color3B(120, 160, 220)));
    LabelTTF* title = LabelTTF::create("Pause", FontCache::shared().getFallbackFont(), cell * 0.4f);
    title->setPosition(Point(face->getContentSize().width / 2, face->getContentSize().height / 2));
    title->setColor(Color3B(20, 20, 40));
    face->addChild(title);
    auto* button = MenuItemSprite::create(face, nullptr, [this, title](Object*) {
        pieRunning_ = !pieRunning_;
        title->setString(pieRunning_ ? "Pause" : "Run");
    });
    Menu* menu = Menu::create(button);
    menu->setPosition(Point(win.width / 2, win.height / 2 - cell * 8));
    addChild(menu);
    scheduleUpdate();
    return true;
}

DemoScene::~DemoScene() { releaseAndClear(tile_); }

void DemoScene::update(float dt) {
    if (pieRunning_) pieTime_ += dt;
    // One turn takes four seconds and then starts over: a pieTime_ of 5 gives 0.25. While stopped,
    // pieTime_ keeps its value, so the pie goes on from where it halted.
    static_cast<Pie*>(pie_)->setPercent(std::fmod(pieTime_, 4.0f) / 4.0f);
}

void DemoScene::onTileTouched(Node* tile) {
    ++touches_;
    status_->setString("Touches: " + std::to_string(touches_));
    // A second touch in mid-jump drops the running sequence and restarts from scale 1, so jumps do
    // not add up. The raised order keeps the grown tile above its neighbours; the last action
    // lowers it again after 0.75 seconds.
    tile->stopAllActions();
    tile->setScale(1);
    tile->setZOrder(1);
    tile->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.15f, 1.3f)),
                                     EaseElasticOut::create(ScaleTo::create(0.6f, 1.0f), 0.4f),
                                     CallFuncN::create([](Node* n) { n->setZOrder(0); })));
}

void DemoScene::onBackKey() { log("back key"); }

}  // namespace gv
