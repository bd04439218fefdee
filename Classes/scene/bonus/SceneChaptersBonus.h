#pragma once

#include "base/controls/DlgModal.h"
#include "base/controls/IPageListener.h"
#include "scene/SceneAdSupport.h"

class PagesControl;

// The six bonus chapters as swipeable pages: chapter 0 free, the others bought once with
// diamonds (their price on the page); a bought chapter opens its level screen. A tap on one not
// bought asks first, with the price and the balance; when the balance is short it says how many
// more diamonds are needed and where they come from.
class SceneChaptersBonus : public SceneAdSupport, public IPageListener, public ModalCallback {
  public:
    static constexpr const char* kEnteredKey = "LimitEntered";
    static const gv::Color3B kPriceColour;

    static SceneChaptersBonus* create() { return gv::createObject<SceneChaptersBonus>(); }
    // Whether the chapter screen has ever been built.
    static bool hasEntered();
    static void confirmEntered();
    // Buys the chapter with diamonds; false (nothing changed) when the balance is short.
    static bool purchaseChapter(int chapter);
    static bool chapterPurchased(int chapter);

    void buildUI() override;
    void buildControls();
    void buildStarStatistics();
    void buildPanel() {}

    void onPageChanged(int page) override;
    void onSelectPage(int page) override;
    void onPressPage(int page, const gv::Point& point) override;
    void onUnPressPage(int page, const gv::Point& point) override;
    // OK in the purchase question buys the chapter (value: the chapter; -1 for the refusal).
    void onModalButton(int button, int chapter) override;

    PagesControl* getPages() const { return pages_; }

  private:
    PagesControl* pages_ = nullptr;  // child of the content layer
};
