/*
 * Sizes a scene to the window and centres its anchor without moving it.
 */
#include "nodes/Scene.h"

#include "core/Director.h"

namespace gv {

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

}  // namespace gv
