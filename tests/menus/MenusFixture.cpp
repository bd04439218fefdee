/*
 * Reads the screen, notices and pictures out of the node tree for the menu tests, and writes the
 * progress they start from.
 */
#include "MenusFixture.h"

#include "base/controls/DlgTip.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionScene.h"
#include "records/PuzzlesData.h"

namespace gvtest {

MenusTest::MenusTest() {
    start(gv::Size(720, 1280));
}

MenusTest::~MenusTest() {
    harness.reset();
}

gv::Scene* MenusTest::running() const {
    gv::Scene* scene = gv::Director::sharedDirector()->getRunningScene();
    // During a fade the running scene is the transition itself, so the incoming screen is returned
    // instead.
    if (auto* transition = dynamic_cast<gv::TransitionScene*>(scene)) return transition->getInScene();
    return scene;
}

std::vector<std::string> MenusTest::notices() const {
    std::vector<std::string> out;
    for (DlgTip* tip : harness->findAll<DlgTip>(running()))
        for (gv::LabelTTF* label : harness->findAll<gv::LabelTTF>(tip)) out.push_back(label->getString());
    return out;
}

std::string MenusTest::imageOf(const gv::Node* node) {
    // Unwraps step by step: a toggle to its selected item, a button to its normal image, then a
    // sprite's name. Other nodes, and null, give an empty string.
    if (auto* toggle = dynamic_cast<const gv::MenuItemToggle*>(node)) return imageOf(toggle->selectedItem());
    if (auto* item = dynamic_cast<const gv::MenuItemSprite*>(node)) return imageOf(item->getNormalImage());
    if (auto* sprite = dynamic_cast<const gv::Sprite*>(node)) return sprite->getImageName();
    return std::string();
}

void MenusTest::completeChapter(int chapter, int stars, int time) {
    PuzzlesData* data = PuzzlesData::create(chapter);
    data->unlock();
    // Passes each level once, so solve counts rise by one per call.
    for (int level = 0; level < data->getLevelCount(); ++level) data->passPuzzle(level, 40, stars, time);
}

}  // namespace gvtest
