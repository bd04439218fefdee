/*
 * Starts the demo scene at 60 frames per second, and halts animation and music in the background
 * until the foreground call undoes it in reverse order for the director.
 */
#include "DemoApplication.h"

#include "DemoScene.h"
#include "base/AudioEngine.h"
#include "base/Log.h"
#include "core/Director.h"

namespace gv {

bool DemoApplication::applicationDidFinishLaunching() {
    Director* d = Director::sharedDirector();
    d->setAnimationInterval(1.0 / 60);
    DemoScene* scene = DemoScene::create();
    // Returning false reports the failed start before the director has been given a scene.
    if (!scene) return false;
    d->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    log("--- applicationDidEnterBackground");
    Director::sharedDirector()->stopAnimation();
    Director::sharedDirector()->pause();
    AudioEngine::shared().pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
    log("--- applicationWillEnterForeground");
    Director::sharedDirector()->resume();
    Director::sharedDirector()->startAnimation();
    AudioEngine::shared().resumeBackgroundMusic();
}

}  // namespace gv
