#pragma once

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/Director.h"
#include "nodes/Scene.h"

namespace gv {
class Node;
}

namespace gvtest {

// The menus on a phone-sized frame, on a fresh store with every progress record forgotten.
class MenusTest : public ShellTest {
  protected:
    MenusTest();
    ~MenusTest() override;
    // Runs scene on the engine (started at 720 x 1280 when the test begins); its entry has finished.
    template <class T>
    T* open(T* scene) {
        harness->run(scene);
        return scene;
    }
    // The screen the player sees now (the screen coming in during a fade).
    gv::Scene* running() const;
    template <class T>
    T* runningAs() const {
        return dynamic_cast<T*>(running());
    }
    // Lets a fade change run to its end.
    void settle() { harness->advance(1.0); }
    // The texts of the notices (DlgTip) shown now.
    std::vector<std::string> notices() const;
    // The picture file a node shows: a sprite's, or a button's normal picture.
    static std::string imageOf(const gv::Node* node);
    // Solves every level of the chapter once, with stars and time.
    static void completeChapter(int chapter, int stars = 3, int time = 60);
};

}  // namespace gvtest
