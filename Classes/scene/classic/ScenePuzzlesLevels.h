#pragma once

#include "base/controls/DlgModal.h"
#include "scene/SceneAdSupport.h"

class LabelShadow;

// The levels of one classic chapter as a grid of buttons four to a row, each solved level with
// its best time and stars; the chapter's star total, its statistics button and, when the saved
// classic game belongs to this chapter, the button that resumes it.
class ScenePuzzlesLevels : public SceneAdSupport, public ModalCallback {
  public:
    static constexpr int kColumns = 4;
    static constexpr int kGlyphCount = 11;
    static constexpr int kStarLabelTag = 0x1e01;
    static constexpr int kStatisticsTag = 0x1e02;
    static constexpr int kResumeTag = 0x1e03;
    static constexpr int kTitleTag = 0x1e04;
    static constexpr int kLevelMenuTag = 0x1e05;
    // On a level's picture: its number, best time and stars.
    static constexpr int kNumberTag = 0x1e06;
    static constexpr int kTimeTag = 0x1e07;
    static constexpr int kStarsTag = 0x1e08;
    static const gv::Color3B kTimeColour;

    static ScenePuzzlesLevels* create(int chapter) { return gv::createObject<ScenePuzzlesLevels>(chapter); }
    bool init(int chapter) { return initWithChapter(chapter); }
    bool initWithChapter(int chapter);

    void buildUI() override;
    // Chapter selection.
    void onBack() override;

    // Opens the level tagged on the item: the guided first game for chapter 0 level 0. While a
    // classic game is saved, a new one would replace it, so a dialog asks first ("Your game in
    // 2-2 will be lost").
    virtual void onSelectLevel(gv::Object* item);
    // OK in that dialog opens the level.
    void onModalButton(int button, int level) override;
    // Whether opening the level starts a classic game, which replaces a saved one (the guided
    // first game does not).
    static bool replacesSavedGame(int chapter, int level);
    virtual void buildLevels();
    virtual void buildStarStatistics();
    virtual void buildTitle();

    // What the grid shows, from the chapter's progress record: the number of levels, a level's
    // state (-2 locked, -1 open, 0 to 3 solved with that many stars) and its best time (0: none).
    virtual int levelCount() const;
    virtual int levelFlag(int level) const;
    virtual int bestTime(int level) const;

    int getChapter() const { return chapter_; }
    // The level's button (tagged with its index), or nullptr.
    gv::Node* levelItem(int level) const;
    int rowCount() const;

  private:
    int chapter_ = 0;
    LabelShadow* title_ = nullptr;
    gv::Node* levelMenu_ = nullptr;
};
