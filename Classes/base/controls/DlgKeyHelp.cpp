/*
 * Builds the key help as a cover laid out once, from the top down: title, two-column list, then
 * the OK button. The list is set at shrinking font sizes until it clears the space kept for the
 * button or reaches the smallest size. The button and a tap on the cover both end in the same
 * close step, which detaches the cover and then runs the owner's call-back. A fixed tag on the
 * parent is how a help already on show is found.
 */
#include "base/controls/DlgKeyHelp.h"

#include <algorithm>
#include <cmath>

#include "base/controls/UIUtility.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/Node.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

const std::vector<DlgKeyHelp::Row>& DlgKeyHelp::rows() {
    // A key name may stand in more than one row ("0" and "space" do), and a row may have no names,
    // so a name does not identify a single row.
    static const std::vector<Row> kRows = {
        {"Key Arrows", "Key Arrows Does", {"left", "right", "up", "down", "h", "j", "k", "l"}},
        {"Key Digits", "Key Digits Does", {"1", "9"}},
        {"Key Clear", "Key Clear Does", {"0", "backspace", "delete"}},
        {"Key Switch", "Key Switch Does", {"space", "p"}},
        {"Key Blank", "Key Blank Does", {".", "0", "space"}},
        {"Key Find", "Key Find Does", {"f"}},
        {"Key Escape", "Key Escape Does", {"escape"}},
        {"Key Enter", "Key Enter Does", {"enter"}},
        {"Key Scroll", "Key Scroll Does", {"pageup", "pagedown", "wheelup", "wheeldown"}},
        {"Key Copy Paste", "Key Copy Paste Does", {"copy", "paste"}},
        {"Key Full Screen", "Key Full Screen Does", {}},
        {"Key Help", "Key Help Does", {"f1", "?"}},
    };
    return kRows;
}

DlgKeyHelp* DlgKeyHelp::show(gv::Node* parent, const gv::Size& size) {
    if (!parent) return nullptr;
    DlgKeyHelp* dlg = gv::createObject<DlgKeyHelp>(size);
    if (!dlg) return nullptr;
    parent->addChild(dlg, kDepth, kTag);
    AudioUtility::sharedAudio()->play(AUDIO_DLG_OPEN);
    return dlg;
}

DlgKeyHelp* DlgKeyHelp::shownOn(gv::Node* parent) {
    // The cast also gives nullptr when the child with this tag is of another type.
    return parent ? dynamic_cast<DlgKeyHelp*>(parent->getChildByTag(kTag)) : nullptr;
}

bool DlgKeyHelp::init(const gv::Size& size) {
    if (!SimpleLayerCover::init(gv::Color4B(16, 12, 8, 242))) return false;
    setContentSize(size);
    float pad = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    float font = static_cast<float>(GameConfig::minFontSize());

    auto* title = gv::LabelTTF::create(localizedString("Key Help Title"), GameConfig::fontNameBold(),
                                       static_cast<float>(GameConfig::fontSize()));
    title->setColor(kTextColour);
    float y = size.height - 4 * pad - title->getContentSize().height / 2;
    title->setPosition(size.width / 2, y);
    addChild(title);
    y -= title->getContentSize().height / 2 + 2 * pad;

    SimpleMenuItemSprite* ok =
        UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", localizedString("OK"), this, &DlgKeyHelp::close);
    const float okHeight = ok ? ok->getContentSize().height : 0;

    // Two columns: the keys right-aligned against a middle line, what they do left-aligned after it,
    // at the largest size from the usual small text down at which every row stands above the button.
    float keysWidth = size.width * 0.36f - 2 * pad;
    // With a width of 1000 and pad 10, the keys column is 340 wide and ends at 360; the other
    // column is 610 wide and runs from 370 to 980, leaving 20 free at both sides.
    float doesWidth = size.width * 0.64f - 3 * pad;
    float middle = 2 * pad + keysWidth;
    const float top = y, floor = 2 * pad + okHeight + pad;
    // A font of 24 may shrink to 16 (16.8 rounded down); a font of 10 stops at 8, not 7.
    const float smallest = std::max(8.0f, std::floor(font * kSmallestFont));
    gv::Node* list = nullptr;
    // Each pass throws away the previous list and lays out every row again, since label heights
    // change with the font size.
    for (float fontSize = font;; --fontSize) {
        if (list) list->removeFromParent();
        list = gv::Node::create();
        addChild(list);
        y = top;
        for (const Row& row : rows()) {
            auto* what = gv::LabelTTF::create(localizedString(row.does), GameConfig::fontName(), fontSize,
                                              gv::Size(doesWidth, 0), gv::TextAlignment::Left,
                                              gv::VerticalTextAlignment::Top);
            auto* which = gv::LabelTTF::create(localizedString(row.keys), GameConfig::fontNameBold(),
                                               fontSize, gv::Size(keysWidth, 0), gv::TextAlignment::Right,
                                               gv::VerticalTextAlignment::Top);
            // The taller of the two labels sets the step down, so the next row clears both.
            float h = std::max(what->getContentSize().height, which->getContentSize().height);
            which->setAnchorPoint(gv::Point(1, 1));
            which->setPosition(middle, y);
            which->setColor(kKeysColour);
            what->setAnchorPoint(gv::Point(0, 1));
            what->setPosition(middle + pad, y);
            what->setColor(kTextColour);
            list->addChild(which);
            list->addChild(what);
            y -= h + pad;
        }
        // y already lies one pad below the last row, so y + pad is that row's bottom edge. The
        // smallest size ends the loop even if the rows still do not fit.
        if (y + pad >= floor || fontSize <= smallest) break;
    }

    if (ok) {
        gv::Size is = ok->getContentSize();
        // With pad 10 and a button 40 high, rows ending at y = 200 put its top at 70 and its
        // centre at 50. At y = 50 the centre would be 20 and the bottom edge 0, so the next line
        // raises the centre to 30; that happens only when the rows overflow at the smallest size.
        ok->setPosition(size.width / 2, std::min(y - pad, 3 * pad + is.height) - is.height / 2);
        if (ok->getPositionY() - is.height / 2 < pad) ok->setPosition(size.width / 2, pad + is.height / 2);
        auto* menu = gv::Menu::create(ok);
        menu->setPosition(0, 0);
        addChild(menu);
        ok_ = ok;
        setBackItem(ok);
    }
    setTouchCallback([this] { close(); });
    return true;
}

// A second call finds no parent and does nothing. The extra retain keeps the object alive past its
// removal, which may drop the last other reference. The call-back is moved out and cleared before
// it runs, so it runs once and may set a new one.
void DlgKeyHelp::close(gv::Object*) {
    if (!getParent()) return;
    retain();
    removeFromParent();
    std::function<void()> then = std::move(onClose_);
    onClose_ = nullptr;
    if (then) then();
    release();
}
