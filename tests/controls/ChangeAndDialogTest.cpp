/*
 * Checks screen changes, covers, modal dialogs and short notices on a headless engine. Tests drive
 * virtual time and simulated touches through the harness, then read the node tree, while small
 * recorders note what the controls call back and when. Timing matters throughout: actions move on
 * as frames run, so a state is read after enough time has been advanced for it. A node that is
 * still examined after the engine may have dropped it is retained first and released at the end.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "base/controls/DlgModal.h"
#include "base/controls/DlgTip.h"
#include "base/controls/LabelArea.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "base/controls/UIUtility.h"
#include "core/Director.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "text/LocalizedString.h"

namespace {

using gvtest::ControlsTest;

// A screen that notes when it builds itself (first entry) and when it starts its music.
class RecordingScene : public gv::Scene {
  public:
    static RecordingScene* create(gv::Harness* h) { return gv::createObject<RecordingScene>(h); }
    // The harness must be stored before the scene is entered, because onEnter reads its clock.
    bool init(gv::Harness* h) {
        harness = h;
        return Scene::init();
    }
    void onEnter() override {
        Scene::onEnter();
        // Keeps the time of the first entry; entering the scene again leaves it alone.
        if (builtAt < 0) builtAt = harness->elapsed();
    }
    // Called when the change is over, so musicAt marks the end of the whole fade rather than the
    // moment the scene was built.
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        AudioUtility::sharedAudio()->playMusic(MUSIC_MAIN);
        musicAt = harness->elapsed();
    }
    gv::Harness* harness = nullptr;
    // Negative means it has not happened yet; elapsed times start from zero.
    double builtAt = -1;
    double musicAt = -1;
};

// The change runs on a fixed timeline: 0.4 s to black, then the new scene is entered, then 0.4 s
// more until it is uncovered and its music starts. Meanwhile the director's running scene is the
// transition, not the new screen.
TEST_F(ControlsTest, FadeChangeBuildsTheNewScreenInTheDarkAndStartsItsMusicAtTheEnd) {
    RecordingScene* next = RecordingScene::create(&h());
    gv::Scene* old = scene();
    // The change lets go of the old scene, yet the test asks it at the end whether it still runs.
    old->retain();
    double start = h().elapsed();
    replaceSceneWithFade(next);
    h().step();  // the change begins
    auto* change = dynamic_cast<TransitionFadeDelayEnter*>(h().director().getRunningScene());
    ASSERT_NE(change, nullptr);
    auto* black = change->getChildByTag(TransitionFadeDelayEnter::kBlackLayerTag);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getZOrder(), TransitionFadeDelayEnter::kBlackLayerDepth);
    EXPECT_FALSE(next->isVisible());
    EXPECT_LT(next->builtAt, 0);
    ASSERT_NE(h().findLabel(localizedString("Loading..."), change), nullptr);

    // Half of the 0.4 s fade gives 255 * 0.2 / 0.4, about 127. The tolerance of 12 stands for
    // roughly 0.019 s of fading, a little over one frame.
    h().advance(0.2);
    EXPECT_NEAR(black->getOpacity(), 127, 12);
    EXPECT_LT(next->builtAt, 0) << "not built before the screen is black";

    stepUntil([&] { return next->musicAt >= 0; }, 2);
    const double frame = gv::Harness::kFrame;
    // Events can fall on frame boundaries only, so the tolerances are counted in frames.
    EXPECT_NEAR(next->builtAt - start, 0.4, 2.5 * frame);
    EXPECT_NEAR(next->musicAt - start, 0.8, 3.5 * frame);
    EXPECT_EQ(h().currentMusic(), "music_main.mp3");
    EXPECT_EQ(h().director().getRunningScene(), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(old->isRunning());
    old->release();
}

// With the director ended there is no scene to fade from. The first screen must then run without a
// transition and still get its finishing callback, or its music would not start.
TEST_F(ControlsTest, FadeChangeRunsTheFirstScreenDirectlyWhenNoneRuns) {
    h().director().end();
    RecordingScene* first = RecordingScene::create(&h());
    replaceSceneWithFade(first);
    h().step();
    EXPECT_EQ(h().director().getRunningScene(), first);
    EXPECT_GE(first->musicAt, 0);
}

// Derives from gv::Object because a menu item calls back through a target object and a member
// function of it.
struct Counter : gv::Object {
    int taps = 0;
    void onTap(gv::Object*) { ++taps; }
};

// A menu and an enabled touch layer lie beneath the cover. The cover has to take a touch before
// either of them, yet after a menu placed on the cover itself.
TEST_F(ControlsTest, CoverSwallowsTouchesWhileMenusOnItStillWork) {
    Counter beneath, onCover, coverTouches;
    auto* under = UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", "under", &beneath, &Counter::onTap);
    under->setPosition(200, 200);
    gv::Menu* underMenu = gv::Menu::create(under);
    underMenu->setPosition(0, 0);
    scene()->addChild(underMenu);
    // A touch layer at the page control's priority, beneath the cover.
    auto* pages = gv::Layer::create();
    pages->setTouchPriority(-128);
    pages->setTouchEnabled(true);
    scene()->addChild(pages);

    SimpleLayerCover* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 128));
    cover->setTouchCallback([&] { ++coverTouches.taps; });
    scene()->addChild(cover, 10);
    auto* top = UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", "top", &onCover, &Counter::onTap);
    top->setPosition(500, 500);
    gv::Menu* topMenu = gv::Menu::create(top);
    topMenu->setPosition(0, 0);
    cover->addChild(topMenu);
    h().step();
    h().step();

    auto* dispatcher = h().director().getTouchDispatcher();
    // The test sets no priority for topMenu itself, so the value checked next must have come from
    // its being on the cover.
    EXPECT_EQ(dispatcher->getPriority(cover), SimpleLayerCover::kCoverPriority);
    EXPECT_EQ(dispatcher->getPriority(topMenu), SimpleLayerCover::kMenuOnCoverPriority);

    h().tap(gv::Point(200, 200));
    EXPECT_EQ(beneath.taps, 0);
    EXPECT_EQ(coverTouches.taps, 1);
    h().tap(gv::Point(500, 500));
    EXPECT_EQ(onCover.taps, 1);
    EXPECT_EQ(coverTouches.taps, 1) << "a touch the cover's menu claimed is not the cover's";

    // Taking the cover off must also end its claim on touches, otherwise the menu beneath would
    // stay dead.
    cover->removeFromParent();
    h().tap(gv::Point(200, 200));
    EXPECT_EQ(beneath.taps, 1);
}

TEST_F(ControlsTest, CoverShowsAndHidesToItsOwnOpacity) {
    SimpleLayerCover* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 200));
    scene()->addChild(cover);
    cover->show(0.5f);
    EXPECT_EQ(cover->getOpacity(), 0);
    h().advance(0.6);
    EXPECT_EQ(cover->getOpacity(), 200);
    // The first argument is the fade and the second a wait before it. At 0.4 s the cover is still
    // at 200, the fade runs from 0.5 to 0.7 s, and by 0.8 s it is at 0.
    cover->hide(0.2f, 0.5f);
    h().advance(0.4);
    EXPECT_EQ(cover->getOpacity(), 200);
    h().advance(0.4);
    EXPECT_EQ(cover->getOpacity(), 0);
    // Hiding changes the opacity and leaves the cover in the tree.
    EXPECT_EQ(cover->getParent(), scene());
}

struct ModalRecorder : ModalCallback {
    std::vector<std::pair<int, int>> calls;
    void onModalButton(int button, int value) override { calls.emplace_back(button, value); }
};

// The limit counts bytes, not characters. The last case is five characters of three UTF-8 bytes,
// 15 in all, so it is left-aligned although it looks much shorter than the 14-byte case that is
// centred.
TEST_F(ControlsTest, DialogTextUnderFifteenBytesIsCentredAndLongerLeftAligned) {
    struct Case {
        const char* text;
        gv::TextAlignment expected;
    } table[] = {{"abcdefghijklmn", gv::TextAlignment::Center},  // 14 bytes
                 {"abcdefghijklmno", gv::TextAlignment::Left},   // 15 bytes
                 {"\xe8\xbd\xbd\xe5\x85\xa5\xe4\xb8\xad\xe5\x85\xa5\xe4\xb8\xad", gv::TextAlignment::Left}};
    for (const Case& c : table) {
        ModalRecorder rec;
        DlgModal* dlg = DlgModal::showModalSingleButton(scene(), c.text, &rec, 0);
        ASSERT_NE(dlg, nullptr);
        auto* label = h().find<LabelArea>(dlg);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getHorizontalAlignment(), c.expected) << c.text;
        EXPECT_EQ(label->getColor(), COLOR_DARK_TEXT);
        // rec lasts for one pass of the loop, so the dialog that reports to it is taken off first.
        dlg->removeFromParent();
    }
}

// However long the text, all of it stands inside the panel and above the buttons.
TEST_F(ControlsTest, DialogTextStaysWholeAboveTheButtons) {
    // The sentence is 70 bytes long, so the loop tries texts of 70, 210 and 840 bytes.
    std::string sentence = "Start over? OK erases all stars, times and records, and more besides. ";
    for (int sentences : {1, 3, 12}) {
        std::string text;
        for (int i = 0; i < sentences; ++i) text += sentence;
        for (bool two : {true, false}) {
            ModalRecorder rec;
            DlgModal* dlg = two ? DlgModal::showModal(scene(), text, &rec, 0)
                                : DlgModal::showModalSingleButton(scene(), text, &rec, 0);
            // Lets the panel finish opening; measured earlier, its rectangles would still be those
            // of a scaled panel.
            h().advance(0.6);
            ASSERT_NE(dlg->getTextLabel(), nullptr);
            // World rectangles put the label, the panel and the buttons in one coordinate system,
            // whatever their parents are.
            gv::Rect label = h().worldRect(dlg->getTextLabel()), panel = h().worldRect(dlg->getPanel());
            gv::Rect ok = h().worldRect(dlg->getOkItem());
            SCOPED_TRACE(std::to_string(sentences) +
                         (two ? " sentences, two buttons" : " sentences, one button"));
            EXPECT_GE(label.getMinX(), panel.getMinX());
            EXPECT_LE(label.getMaxX(), panel.getMaxX());
            EXPECT_LE(label.getMaxY(), panel.getMaxY());
            // y grows upwards, so the bottom of the text must lie above the top of the button.
            EXPECT_GT(label.getMinY(), ok.getMaxY());
            if (two) {
                EXPECT_GT(label.getMinY(), h().worldRect(dlg->getCancelItem()).getMaxY());
            }
            dlg->removeFromParent();
        }
    }
}

// Each button is pressed on a fresh dialog, which must report the button together with the value
// given at creation, here 42.
TEST_F(ControlsTest, DialogButtonsReportOnceWithTheirValueWhileTheScreenBeneathGetsNothing) {
    for (int button : {DlgModal::kButtonOk, DlgModal::kButtonCancel}) {
        Counter beneath;
        auto* under = UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", "u", &beneath, &Counter::onTap);
        under->setPosition(100, 100);
        gv::Menu* underMenu = gv::Menu::create(under);
        underMenu->setPosition(0, 0);
        scene()->addChild(underMenu);

        ModalRecorder rec;
        DlgModal* dlg = DlgModal::showModal(scene(), "Quit the game?", &rec, 42);
        // The dialog leaves the scene when its fade ends, and its parent is asked for after that.
        dlg->retain();
        EXPECT_EQ(h().effectsPlayed().back(), "dlg_open.mp3");
        ASSERT_NE(dlg->getCancelItem(), nullptr);
        h().advance(0.6);
        EXPECT_NEAR(dlg->getPanel()->getScale(), 1, 0.01);

        // OK sits left of the middle, Cancel as far right, at the same height.
        gv::Rect ok = h().worldRect(dlg->getOkItem()), cancel = h().worldRect(dlg->getCancelItem());
        // 384 is the middle of the 768-point-wide frame.
        EXPECT_NEAR((ok.getMidX() + cancel.getMidX()) / 2, 384, 0.5);
        EXPECT_LT(ok.getMidX(), cancel.getMidX());
        EXPECT_FLOAT_EQ(ok.getMidY(), cancel.getMidY());

        // This point lies on the menu item beneath, so a tap here shows whether the dialog lets
        // touches through.
        h().tap(gv::Point(100, 100));
        EXPECT_EQ(beneath.taps, 0);
        gv::MenuItem* pressed = button == DlgModal::kButtonOk ? dlg->getOkItem() : dlg->getCancelItem();
        h().tapNode(pressed);
        h().tapNode(pressed);  // a second tap while it fades changes nothing
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0], std::make_pair(button, 42));
        EXPECT_EQ(dlg->getParent(), scene()) << "still fading";
        // The fade is shorter than 0.25 s, and the dialog removes itself at its end.
        h().advance(0.25);
        EXPECT_EQ(dlg->getParent(), nullptr);
        dlg->release();
        // The same tap as before now reaches the menu beneath, as the dialog no longer takes it.
        h().tap(gv::Point(100, 100));
        EXPECT_EQ(beneath.taps, 1);
        // The menu's target is beneath, which goes out of scope with this pass.
        underMenu->removeFromParent();
    }
}

// The four seconds asked for are followed by another 0.7 s in all for its animations. The notice
// is therefore still there at 4.6 s and gone one frame after 4.7 s.
TEST_F(ControlsTest, NoticeShownForFourSecondsIsGoneAfterFourPointSeven) {
    DlgTip* tip = DlgTip::create(scene(), "Saved", gv::Point(300, 400), 4, COLOR_RED_TEXT);
    ASSERT_NE(tip, nullptr);
    tip->retain();
    EXPECT_EQ(tip->getZOrder(), DlgTip::kPanelDepth);
    EXPECT_EQ(h().effectsPlayed().back(), "dlg_open.mp3");
    auto* label = h().find<LabelArea>(tip);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), COLOR_RED_TEXT);
    EXPECT_EQ(label->getHorizontalAlignment(), gv::TextAlignment::Center);
    h().advance(1);
    EXPECT_EQ(tip->getOpacity(), 255);
    EXPECT_EQ(label->getOpacity(), 255);
    h().advance(3.6);  // 4.6 s
    EXPECT_EQ(tip->getParent(), scene());
    h().advance(0.1 + gv::Harness::kFrame);
    EXPECT_EQ(tip->getParent(), nullptr);
    tip->release();
}

TEST_F(ControlsTest, NoticeDefaultsAndSingleLineSqueeze) {
    DlgTip* tip = DlgTip::create(scene(), "Hi");
    tip->retain();
    EXPECT_EQ(tip->getPosition(), gv::Point(384, 512));
    // With no time given a notice stands for 2.5 s, and the same 0.7 s comes on top.
    h().advance(2.5 + 0.7 + 2 * gv::Harness::kFrame);
    EXPECT_EQ(tip->getParent(), nullptr);
    tip->release();

    // Two hundred wide letters cannot fit on the line, so the label must be squeezed.
    std::string wide(200, 'W');
    DlgTip* line = DlgTip::createForSingleLine(scene(), wide, gv::Point(300, 300), 1, COLOR_DARK_TEXT);
    auto* label = h().find<gv::LabelTTF>(line);
    ASSERT_NE(label, nullptr);
    // The text gets the notice's width less a padding of 20 on both sides. Just the horizontal
    // scale shrinks to meet it; the height of the letters stays.
    float limit = line->getContentSize().width - 2 * 20;
    EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), limit, 0.01);
    EXPECT_EQ(label->getScaleY(), 1);
}

}  // namespace
