#pragma once

#include "base/controls/DlgModal.h"
#include "base/controls/IPageListener.h"
#include "scene/SceneAdSupport.h"

class PagesControl;
class PageItem;

// The classic chapter screen: the seven chapters as swiping pages and an eighth that resets all
// progress; the star total over all chapters; the achievements and statistics buttons. Coming
// back after finishing the chapter on show opens the next one with an animation.
class SceneChapters : public SceneAdSupport, public IPageListener, public ModalCallback {
  public:
    static constexpr int kChapterPages = 7;
    static constexpr int kResetPage = 7;
    static constexpr int kPageControlTag = 0xc01;
    static constexpr int kStarLabelTag = 0xc02;
    static constexpr int kAchievementsTag = 0xc03;
    static constexpr int kStatisticsTag = 0xc04;
    static constexpr int kLockTag = 0xc05;
    static constexpr int kFaceTag = 0xc06;
    // The page last shown (settings store, integer).
    static constexpr const char* kChapterIndexKey = "ChapterIndex";

    static SceneChapters* create() { return gv::createObject<SceneChapters>(); }
    // Empties every progress record file of a reset of the game (chapters, bonus chapters,
    // missions, achievements); the balance and the tools are the ledger's part of the reset.
    static void clearAllRecords();

    void buildUI() override;
    // The main music, then the unlock of the next chapter when one is due.
    void onEnterTransitionDidFinish() override;
    // A new main menu (no sound).
    void onBack() override;

    void onModalButton(int button, int value) override;
    void onPageChanged(int page) override;
    void onSelectPage(int page) override;
    void onPressPage(int page, const gv::Point& point) override;
    void onUnPressPage(int page, const gv::Point& point) override;
    virtual void buildControls();
    virtual void buildPanel();
    void buildStarStatistics();

    // Chapter 0 always, and the chapter after the one on show once that one is completed (the
    // pages first scroll to it).
    void unlockChapterIfNeeded();
    // Opens a locked chapter with the lock's fall and the page's brightening.
    void unlockChapter(int chapter);
    void unlockTheChapter(gv::Node* node, int chapter);
    // Removes the fallen lock.
    void onLockFinishMove(gv::Node* sprite);
    static bool chapterIsLocked(int chapter);
    // The chapter of the page shown (the reset page gives 7).
    int currentChapterIndex() const;

    PagesControl* getPages() const { return pages_; }

  private:
    PageItem* buildChapterPage(int chapter, gv::Sprite*& title);

    PagesControl* pages_ = nullptr;  // in the content layer
};
