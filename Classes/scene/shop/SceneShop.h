#pragma once

#include "base/Color.h"
#include "base/controls/DlgModal.h"
#include "base/controls/ListItem.h"
#include "records/DiamondStore.h"
#include "scene/SceneAdSupport.h"

class LabelArea;
class ScrollListRadio;
namespace gv {
class LabelTTF;
class MenuItem;
class Node;
class Sprite;
}  // namespace gv

// The shop: the screen on which diamonds buy tool levels, over the diamond and item store
// (DiamondStore) whose static operations every screen reaches through this class. The balance is
// at the top with the offer wall's "Free Diamonds" button, one row per tool in a radio list, and
// the selected tool's details at the bottom. Offer-wall points are polled every 5 s while the
// screen shows and credited when the player closes their notice.
class SceneShop : public SceneAdSupport,
                  public DiamondStore,
                  public ScrollListListener,
                  public ModalCallback {
  public:
    static constexpr float kPollSeconds = 5;
    static constexpr int kPollActionTag = 0x5f0;
    static constexpr int kFullItemsAchievement = 16;
    // Colours of the rows and details.
    static const gv::Color3B kNotOwnedTint;   // (166, 166, 166)
    static const gv::Color3B kEmptyBalance;   // the balance at zero: light red on the dark panel
    static const gv::Color3B kTopLevelGreen;  // (0, 255, 0)
    static const gv::Color3B kDetailGrey;     // (100, 100, 100)

    // A new diamond icon, shown beside every diamond amount.
    static gv::Sprite* diamondSprite();

    static SceneShop* create() { return gv::createObject<SceneShop>(); }

    // --- own operations ---
    // Whatever the button: credits value diamonds and shows the new balance.
    void onModalButton(int button, int value) override;
    // The list's selection: shows that tool's details.
    void onSelectItem(int index) override;
    // The top panel with the title, the balance and the "Free Diamonds" button.
    virtual void buildTop();

    // Back button, panels, the list (row 0 selected) and the free-diamond poll.
    void buildUI() override;
    // Remembers the balance of this visit.
    void onEnterTransitionDidFinish() override;
    // Stops the free-diamond poll.
    void onExitTransitionDidStart() override;
    // Remembers the balance again.
    void onExit() override;

    // The balance text, centred with its icon on the top panel; red at 0, white otherwise.
    void refreshDiamond();
    void buildBottom();
    void buildProductList();
    // Rebuilds the row's picture, level, price and upgrade button (or notice) for the item.
    void rebuildProductItem(int row, int index);
    void rebuildAllProductItem();
    // Fills the detail panel with the item's description, owned level and next level.
    void rebuilDetail(int index);
    // The upgrade button (tagged with its item): pays, raises the level, refreshes the rows.
    void onBuy(gv::Object* item);
    // Opens the host's offer wall.
    void onFreeDiamonds(gv::Object* sender);
    // Asks the host for offer-wall points; consumed points are announced in a dialog.
    void getFreeDiamonds();

    // --- state, for the board screens and tests ---
    gv::Sprite* getTopPanel() const { return topPanel_; }
    gv::Sprite* getBottomPanel() const { return bottomPanel_; }
    gv::LabelTTF* getBalanceLabel() const { return balance_; }
    gv::Sprite* getBalanceIcon() const { return balanceIcon_; }
    gv::MenuItem* getFreeDiamondsItem() const { return freeItem_; }
    ScrollListRadio* getProductList() const { return list_; }
    // Parts of a row, or nullptr when the row has none.
    struct RowParts {
        gv::Sprite* picture = nullptr;
        gv::LabelTTF* level = nullptr;
        gv::MenuItem* upgrade = nullptr;  // below the top level with enough diamonds
        gv::LabelTTF* notEnough = nullptr;
        gv::LabelTTF* price = nullptr;
        gv::Sprite* priceIcon = nullptr;
        gv::LabelTTF* topLevel = nullptr;  // "Max Item Level"
    };
    const RowParts& rowParts(int row) const { return rows_[row]; }
    // The detail texts (the second is nullptr at the top level).
    LabelArea* getDetailText() const { return detail1_; }
    LabelArea* getNextLevelText() const { return detail2_; }

  private:
    gv::Sprite* topPanel_ = nullptr;  // children of the content layer
    gv::Sprite* bottomPanel_ = nullptr;
    gv::Sprite* balanceIcon_ = nullptr;
    gv::LabelTTF* balance_ = nullptr;
    gv::MenuItem* freeItem_ = nullptr;
    ScrollListRadio* list_ = nullptr;
    LabelArea* detail1_ = nullptr;
    LabelArea* detail2_ = nullptr;
    RowParts rows_[kItemCount];
    gv::Color3B detailGrey_ = kDetailGrey;
};
