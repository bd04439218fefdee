/*
 * Checks the selectors that scripts use to name a node, from text to touch. Parsing comes first,
 * on its own and through parseScript, with the exact complaint for each bad form. The fixture
 * tests then build a small scene of a menu item, a localized sprite, a hidden sprite and a label,
 * and search it from the harness root. Finding and touchability are separate questions: a sprite
 * can be found and still take no touches, and a modal cover changes the answer for what lies under
 * it.
 */
#include <string>

#include "NodeDump.h"
#include "NodeSelector.h"
#include "Script.h"
#include "ShellFixture.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "services/GameConfig.h"

namespace {

TEST(NodeSelectorParseTest, ReadsKeysAndRefusesOthers) {
    struct Case {
        const char* text;
        const char* why;  // nullptr: accepted
    } cases[] = {
        {"image=star.png", nullptr},
        {"class=SimpleMenuItemSprite image=classic_plus.png tag=3", nullptr},
        {"text=1. First Steps", nullptr},
        {"", "a selector needs"},
        {"colour=red", "'colour=red' is not image=, text=, class= or tag="},
        {"image=", "'image=' needs a value"},
        {"tag=x", "'tag=x' is not a whole number"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(NodeSelector::parse(c.text, &why).has_value(), c.why == nullptr) << c.text;
        // The reason is looked for as a part of the message, so the wording around it may change
        // freely.
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // Spaces separate the keys, yet the text value keeps its own: "1. First Steps" comes back
    // whole.
    std::optional<NodeSelector> s = NodeSelector::parse("class=LabelTTF text=1. First Steps", nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s->text, "1. First Steps");
    EXPECT_EQ(*s->className, "LabelTTF");

    std::vector<std::string> errors;
    // Extra spaces around the selector are dropped. The third line has no selector, so it adds an
    // error and no step: three lines give two steps and one error.
    auto steps =
        parseScript("tap-node  image=a.png tag=2 \nexpect text=Hello world\ntap-node\n", "s.txt", errors);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, ScriptStep::TapNode);
    EXPECT_EQ(steps[0].selector, "image=a.png tag=2");
    EXPECT_EQ(steps[1].kind, ScriptStep::Expect);
    EXPECT_EQ(steps[1].selector, "text=Hello world");
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 matches only at the start, so the message has to open with the
    // script's name and line.
    EXPECT_EQ(errors[0].rfind("s.txt:3: a selector needs", 0), 0u) << errors[0];
}

class NodeSelectorTest : public gvtest::ShellTest {};

// Selectors find what a player sees; a node under a modal cover does not take touches.
TEST_F(NodeSelectorTest, FindsShownNodesAndTellsWhatTakesTouches) {
    start(gv::Size(720, 1280));
    auto* scene = gv::Scene::create();
    auto* item = SimpleMenuItemSprite::create(gv::Sprite::create("star.png"), [](gv::Object*) {});
    item->setTag(7);
    auto* menu = gv::Menu::create(item);
    scene->addChild(menu);
    std::string localized = GameConfig::sharedConfig()->textLocalized("classic_plus");
    auto* sign = gv::Sprite::create(localized);
    scene->addChild(sign);
    auto* hidden = gv::Sprite::create("star.png");
    hidden->setTag(8);
    hidden->setVisible(false);
    scene->addChild(hidden);
    auto* label = gv::LabelTTF::create("1. First Steps", GameConfig::fontName(), 20);
    scene->addChild(label);
    harness->run(scene);

    // The parse result is used unchecked, so find must be given only well-formed selectors.
    auto find = [&](const char* text) { return NodeSelector::parse(text, nullptr)->find(harness->root()); };
    EXPECT_EQ(find("class=SimpleMenuItemSprite image=star.png"), item);
    EXPECT_EQ(find("image=star.png tag=8"), nullptr) << "hidden nodes are not found";
    EXPECT_EQ(find("image=classic_plus.png"), sign) << "a localized picture by its plain name";
    EXPECT_EQ(find(("image=" + localized).c_str()), sign);
    EXPECT_EQ(find("text=1. First Steps"), label);
    // The whole text has to match; the beginning of a label's text finds nothing.
    EXPECT_EQ(find("text=1. First"), nullptr);
    label->setPosition(-200, 100);  // off the screen: visible in the tree, but not shown
    EXPECT_EQ(find("text=1. First Steps"), nullptr);
    EXPECT_EQ(nodeImage(item), "star.png");
    EXPECT_EQ(nodeImage(label), "");

    EXPECT_TRUE(nodeTouchable(item));
    EXPECT_FALSE(nodeTouchable(sign));
    item->setEnabled(false);
    EXPECT_FALSE(nodeTouchable(item));
    item->setEnabled(true);
    auto* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 100));
    // Depth 10 puts the cover above the menu, which was added without a depth. The item is enabled
    // again by now, so only the cover can stop its touches.
    scene->addChild(cover, 10);
    auto* onCover = SimpleMenuItemSprite::create(gv::Sprite::create("star.png"), [](gv::Object*) {});
    cover->addChild(gv::Menu::create(onCover));
    harness->step();
    EXPECT_FALSE(nodeTouchable(item)) << "under the cover";
    EXPECT_TRUE(nodeTouchable(onCover));

    // The dump's box is where a tap lands on the node.
    gv::Rect box = nodeBox(item);
    EXPECT_EQ(box, harness->worldRect(item));
    std::string line = dumpNodeTree(harness->root(), true);
    // The first line break is also the last character, which means the dump is a single line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_NE(line.find("\"image\": \"star.png\", \"touchable\": false"), std::string::npos);
}

}  // namespace
