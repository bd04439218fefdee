/*
 * Moves the board's own glyph node into the picker's layer and animates it to the digit's stack
 * there. The closing callback hands the digit to the picker, removes the glyph and only then runs
 * arrived.
 */
#include "scene/solver/DigitFlyBack.h"

#include <cmath>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "scene/gameplay/SceneGameBase.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"

bool flyDigitBack(GridPanel* board, DigitalsPanel* picker, int row, int column, int digit, float contentWidth,
                  std::function<void()> arrived) {
    if (!board || !picker) return false;
    gv::Node* glyph = board->takeItem(row, column);
    if (!glyph) return false;
    gv::Node* layer = picker->digitsLayer() ? picker->digitsLayer() : picker;
    // Board and layer have different coordinates; going through world space keeps the glyph at the
    // same spot on screen when its parent changes.
    gv::Point world = board->convertToWorldSpace(glyph->getPosition());
    glyph->stopAllActions();
    glyph->setPosition(layer->convertToNodeSpace(world));
    layer->addChild(glyph, 1);
    gv::Point target = picker->digialPosition(digit);
    gv::Point from = glyph->getPosition();
    float seconds =
        SceneGameBase::flightDuration(std::hypot(target.x - from.x, target.y - from.y), contentWidth);
    glyph->runAction(gv::Sequence::create(
        gv::Spawn::create(gv::EaseSineIn::create(gv::MoveTo::create(seconds, target)),
                          gv::ScaleTo::create(seconds, picker->getCellScale())),
        gv::CallFuncN::create([picker, digit, arrived = std::move(arrived)](gv::Node* n) {
            picker->addDigitalWithAnimation(digit);
            // Copied first: removing the glyph may free this action and what it holds.
            std::function<void()> done = arrived;
            // Keeps the glyph alive while it is removed inside its own action; autorelease gives
            // this reference back later, after the callback has returned.
            n->retain();
            n->removeFromParent();
            n->autorelease();
            if (done) done();
        })));
    return true;
}
