/*
 * Lays out the levels of one chapter as a grid of buttons and opens the one chosen. The title has
 * to be built before the grid, because the rows are measured down from its lower edge. What a
 * button shows comes from the virtual levelCount(), levelFlag() and bestTime(), and its tag
 * carries the level index on to onSelectLevel(). When a saved game would be replaced, the choice
 * goes through a dialog, which hands the same index back to onModalButton().
 */
#include "scene/classic/ScenePuzzlesLevels.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/Profile.h"
#include "records/PuzzlesData.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "rules/SavedClassicGame.h"
#include "scene/ScreenRouter.h"
#include "scene/classic/StarCountPanel.h"
#include "scene/gameplay/GameplayScene.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"

const gv::Color3B ScenePuzzlesLevels::kTimeColour(78, 75, 71);

namespace {
float padding() {
    return static_cast<float>(GameConfig::sharedConfig()->getPadding());
}
}  // namespace

bool ScenePuzzlesLevels::initWithChapter(int chapter) {
    // Set before the base class starts up, so that anything built from there on reads the right
    // chapter.
    chapter_ = chapter;
    return SceneAdSupport::init();
}

void ScenePuzzlesLevels::buildUI() {
    buildBackItem(-1);
    buildStarStatistics();
    buildTitle();
    buildLevels();
}

void ScenePuzzlesLevels::buildTitle() {
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    std::string text =
        gv::format("%d. %s", chapter_ + 1, localizedString(gv::format("Chapter%d", chapter_ + 1)).c_str());
    title_ = LabelShadow::create(text, GameConfig::fontNameBold(), GameConfig::fontSize());
    title_->setTag(kTitleTag);
    title_->setColor(COLOR_DARK_TEXT);
    // Four fifths of the way up the layer; buildLevels() falls back on the same height when there
    // is no title.
    title_->setPosition(area.width / 2, area.height * 0.8f);
    layer->addChild(title_, 1);
}

void ScenePuzzlesLevels::buildStarStatistics() {
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    PuzzlesData* data = PuzzlesData::create(chapter_);

    addStarCountPanel(*this, "star_area.png", data->getStarCount(), data->getLevelCount() * 3, kStarLabelTag);

    // The statistics button, and beside it the resume button for this chapter's saved game.
    std::vector<SimpleMenuItemSprite*> buttons;
    // A local copy lets the button's callback hold the number itself and not a pointer to the
    // screen.
    int chapter = chapter_;
    if (gv::Sprite* picture = gv::Sprite::create("stats_rect.png")) {
        auto* stats = SimpleMenuItemSprite::create(
            picture, [chapter](gv::Object*) { ScreenRouter::go(ScreenRouter::chapterStatistics(chapter)); });
        stats->setTag(kStatisticsTag);
        buttons.push_back(stats);
    }
    // A saved game of another chapter gets no resume button here.
    if (GameplayScene::hasOldGameScene() && GameplayScene::oldGameChapter() == chapter_) {
        if (gv::Sprite* picture = gv::Sprite::create("play_rect.png")) {
            auto* resume = SimpleMenuItemSprite::create(
                picture, [](gv::Object*) { ScreenRouter::go(ScreenRouter::resumeClassic()); });
            resume->setTag(kResumeTag);
            buttons.push_back(resume);
        }
    }
    // Needed before the sum below: size() is unsigned, so size() - 1 on an empty list would wrap
    // to a huge number.
    if (buttons.empty()) return;
    float total = padding() * (buttons.size() - 1);
    for (auto* b : buttons) total += b->getContentSize().width;
    // x is the left edge of the next button and moves on by a button's width and one padding, so
    // one button or two both end up centred.
    float x = (area.width - total) / 2;
    auto* menu = gv::Menu::create();
    menu->setPosition(0, 0);
    for (auto* b : buttons) {
        gv::Size s = b->getContentSize();
        b->setPosition(x + s.width / 2, s.height / 2 + 2 * padding());
        x += s.width + padding();
        menu->addChild(b);
    }
    layer->addChild(menu, 2);
}

int ScenePuzzlesLevels::levelCount() const {
    return PuzzlesData::create(chapter_)->getLevelCount();
}

int ScenePuzzlesLevels::levelFlag(int level) const {
    return PuzzlesData::create(chapter_)->getLevelFlag(level);
}

int ScenePuzzlesLevels::bestTime(int level) const {
    return PuzzlesData::create(chapter_)->getShortestTime(level);
}

int ScenePuzzlesLevels::rowCount() const {
    // Rounds up, so a part row counts: 15 levels give 18 / 4 = 4 rows, 16 give 19 / 4 = 4, and 17
    // give 5.
    return (levelCount() + kColumns - 1) / kColumns;
}

void ScenePuzzlesLevels::buildLevels() {
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    GameConfig* config = GameConfig::sharedConfig();
    int count = levelCount();
    gv::Texture2D* glyphs = gv::TextureCache::sharedTextureCache().addImage("levels_digitals.png");
    // The digit sheet is one row of kGlyphCount cells of equal width, the first being '0'; a sheet
    // 220 wide has cells of 20.
    float glyphW = glyphs ? glyphs->getContentSize().width / kGlyphCount : 0;
    float glyphH = glyphs ? glyphs->getContentSize().height : 0;
    // Spacing factor between button centres: 1.2 at device scale 1 and 1.4 at scale 2.
    float s = config->getDeviceScale() * 0.2f + 1;
    float titleBottom =
        title_ ? title_->getPositionY() - title_->getContentSize().height / 2 : area.height * 0.8f;

    auto* menu = gv::Menu::create();
    menu->setPosition(0, 0);
    menu->setTag(kLevelMenuTag);
    levelMenu_ = menu;
    int rows = rowCount();
    float rowTop = titleBottom - 2 * padding();
    for (int row = 0; row < rows; ++row) {
        float rowHeight = 0;
        for (int column = 0; column < kColumns; ++column) {
            // Levels run left to right, then down: row 2, column 1 is level 9, which shows the
            // number 10. The break below ends a part row at the last level.
            int level = row * kColumns + column;
            if (level >= count) break;
            int flag = levelFlag(level);
            bool locked = flag == -2;
            gv::Sprite* picture = gv::Sprite::create(locked ? "lock.png" : "levels_panel.png");
            // A missing picture leaves its place in the row empty; the other levels keep their
            // columns.
            if (!picture) continue;
            gv::Size size = picture->getContentSize();
            if (!locked) {
                if (glyphs) {
                    auto* number = gv::LabelAtlas::create(gv::format("%d", level + 1), "levels_digitals.png",
                                                          glyphW, glyphH, '0');
                    number->setTag(kNumberTag);
                    number->setAnchorPoint(gv::Point(0.5f, 0.5f));
                    number->setPosition(size.width / 2, size.height * 0.55f);
                    picture->addChild(number);
                }
                // Leaves out an open but unsolved level, whose flag is -1: it shows its number
                // alone.
                if (flag >= 0 && flag <= 3) {
                    int best = bestTime(level);
                    if (best > 0) {
                        auto* time = gv::LabelTTF::create(TimeUtility::timeFormated(best),
                                                          GameConfig::fontName(), GameConfig::minFontSize());
                        time->setTag(kTimeTag);
                        time->setColor(kTimeColour);
                        float th = time->getContentSize().height;
                        time->setPosition(size.width / 2, padding() + th / 2);
                        picture->addChild(time);
                    }
                    if (gv::Sprite* stars = gv::Sprite::create(gv::format("star%d.png", flag))) {
                        stars->setTag(kStarsTag);
                        // The centre lies a quarter of the stars' height below the button's edge,
                        // so their top quarter overlaps the picture and the rest hangs under it.
                        stars->setPosition(size.width / 2, -stars->getContentSize().height / 4);
                        picture->addChild(stars);
                    }
                }
            }
            auto* item = SimpleMenuItemSprite::create(picture, this, &ScenePuzzlesLevels::onSelectLevel);
            // The tag is the level's index: onSelectLevel() reads it to know what to open, and
            // levelItem() searches by it.
            item->setTag(level);
            item->setEnabled(!locked);
            // The 2 is half of kColumns and has to change with it. For buttons 100 wide and s =
            // 1.2 the four centres lie at -180, -60, 60 and 180 from the middle of the area.
            float x = area.width / 2 + (column + 0.5f - 2) * size.width * s;
            item->setPosition(x, rowTop - size.height / 2);
            menu->addChild(item);
            // At device scale 2 the rows are spaced by the button's width, which makes the step
            // down equal to the step across; at other scales its height is used.
            rowHeight = config->getDeviceScale() == 2 ? size.width * s : size.height * s;
        }
        rowTop -= rowHeight;
    }
    layer->addChild(menu, 1);
}

gv::Node* ScenePuzzlesLevels::levelItem(int level) const {
    if (!levelMenu_) return nullptr;
    for (gv::Node* child : levelMenu_->getChildren())
        if (child->getTag() == level) return child;
    return nullptr;
}

bool ScenePuzzlesLevels::replacesSavedGame(int chapter, int level) {
    // Chapter 0, level 0 is the one pair that leaves a saved game alone.
    return !(chapter == 0 && level == 0);
}

void ScenePuzzlesLevels::onSelectLevel(gv::Object* item) {
    auto* node = dynamic_cast<gv::Node*>(item);
    if (!node) return;
    AudioUtility::sharedAudio()->play(AUDIO_BUTTON);
    int level = node->getTag();
    if (SavedClassicGame::exists(Profile::current()) && replacesSavedGame(chapter_, level)) {
        // Stored indices count from 0 and the text counts from 1, hence the two additions.
        std::string text = gv::format(localizedString("Saved Game Lost").c_str(),
                                      SavedClassicGame::savedChapter(Profile::current()) + 1,
                                      SavedClassicGame::savedLevel(Profile::current()) + 1);
        // The level travels as the dialog's value and returns in onModalButton(), so no member has
        // to remember the pending choice.
        DlgModal::showModal(this, text, this, level);
        return;
    }
    ScreenRouter::go(ScreenRouter::chosenLevel(chapter_, level));
}

void ScenePuzzlesLevels::onModalButton(int button, int level) {
    // With another button nothing happens, and the saved game stays as it is.
    if (button == DlgModal::kButtonOk) ScreenRouter::go(ScreenRouter::chosenLevel(chapter_, level));
}

void ScenePuzzlesLevels::onBack() {
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    ScreenRouter::go(ScreenRouter::chapters());
}
