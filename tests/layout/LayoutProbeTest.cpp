// The layout probe on small screens of its own, one fault each: text crossing dark strokes on a
// light ground, text the colour of its ground, text under a layer that is no cover, and a cover's
// text on the text beneath it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutProbe.h"
#include "ShellFixture.h"
#include "base/controls/SimpleLayerCover.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "services/GameConfig.h"

namespace {

const gv::Size kFrame(360, 640);
const gv::Point kCentre(180, 320);
const gv::Color4B kWhite(255, 255, 255, 255);

class LayoutProbeTest : public gvtest::ShellTest {
  protected:
    void SetUp() override {
        start(kFrame);
        newScreen();
    }

    // A screen of the light ground alone, to be run once its parts are added.
    void newScreen() {
        scene = gv::Scene::create();
        scene->addChild(gv::LayerColor::create(kWhite, kFrame.width, kFrame.height));
    }

    gv::LabelTTF* addLabel(gv::Node* parent, const gv::Color3B& colour) {
        auto* label = gv::LabelTTF::create("Readable 123", GameConfig::fontName(), 32);
        label->setColor(colour);
        label->setPosition(kCentre);
        parent->addChild(label);
        return label;
    }

    // Dark upright strokes under the text, 4 points wide every 12: about a third of its area, as a
    // row of the board's digits is.
    void addStrokes() {
        for (float x = 70; x < 290; x += 12) {
            auto* stroke = gv::LayerColor::create(gv::Color4B(40, 30, 20, 255), 4, 60);
            stroke->setPosition(x, kCentre.y - 30);
            scene->addChild(stroke);
        }
    }

    std::vector<std::string> contrastFaults() {
        harness->run(scene);
        harness->advance(0.1);
        return gvtest::contrastFaults(*harness, gvtest::collectBoxes(*harness));
    }

    gv::Scene* scene = nullptr;
};

TEST_F(LayoutProbeTest, TextIsReadAgainstThePixelsRightAroundItsStrokes) {
    struct Case {
        const char* name;
        gv::Color3B colour;
        bool strokes;
        bool fault;
    } cases[] = {
        {"dark text on a light ground", gv::Color3B(60, 40, 20), false, false},
        // The area under it averages light (6.8:1 with the text's colour), but a third of the
        // text lies on strokes as dark as itself.
        {"dark text across dark strokes", gv::Color3B(60, 40, 20), true, true},
        {"light text on a light ground", gv::Color3B(230, 225, 200), false, true},
        {"text the colour of its ground", gv::Color3B(255, 255, 255), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newScreen();
        if (c.strokes) addStrokes();
        addLabel(scene, c.colour);
        std::vector<std::string> faults = contrastFaults();
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << (faults.empty() ? "" : faults.front());
    }
}

// Light text on the light ground, under a translucent black layer drawn after it.
TEST_F(LayoutProbeTest, OnlyAnOpenCoverExcusesTheTextUnderIt) {
    struct Case {
        const char* name;
        gv::LayerColor* (*make)();
        bool excused;
    } cases[] = {
        {"a plain coloured layer",
         [] { return gv::LayerColor::create(gv::Color4B(0, 0, 0, 128), kFrame.width, kFrame.height); },
         false},
        {"a cover that dims",
         []() -> gv::LayerColor* { return SimpleLayerCover::create(gv::Color4B(0, 0, 0, 128)); }, true},
        {"a clear cover",
         []() -> gv::LayerColor* { return SimpleLayerCover::create(gv::Color4B(0, 0, 0, 0)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newScreen();
        addLabel(scene, gv::Color3B(230, 225, 200));
        gv::LayerColor* layer = c.make();
        layer->setContentSize(kFrame);
        scene->addChild(layer);
        EXPECT_EQ(contrastFaults().empty(), c.excused);
    }
}

TEST_F(LayoutProbeTest, ACoversTextOnTheTextBeneathIsAFault) {
    addLabel(scene, gv::Color3B(60, 40, 20));
    auto* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 128));
    cover->setContentSize(kFrame);
    scene->addChild(cover);
    addLabel(cover, gv::Color3B(255, 255, 255));
    harness->run(scene);
    harness->advance(0.1);
    std::vector<gvtest::LayoutBox> boxes = gvtest::collectBoxes(*harness);
    std::vector<std::string> faults = gvtest::layoutFaults(boxes, kFrame);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find("overlaps"), std::string::npos) << faults.front();
    // The cover's own text is read; the dimmed text beneath it is not.
    EXPECT_TRUE(gvtest::contrastFaults(*harness, boxes).empty());
}

// Under a cover that lets nothing through (the key list) the text beneath is out of sight: only
// the cover's own text counts. Under one that dims, or one that covers the text only in part, the
// text beneath is still seen and the two meet.
TEST_F(LayoutProbeTest, OnlyAnOpaqueCoverOverTheWholeTextHidesIt) {
    struct Case {
        const char* name;
        uint8_t alpha;
        float coverWidth;
        bool hidden;
    } cases[] = {
        {"opaque over it all", 242, kFrame.width, true},
        {"one that dims", 128, kFrame.width, false},
        {"opaque over half of it", 242, kCentre.x, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newScreen();
        gv::LabelTTF* beneath = addLabel(scene, gv::Color3B(60, 40, 20));
        auto* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, c.alpha));
        cover->setContentSize(gv::Size(c.coverWidth, kFrame.height));
        scene->addChild(cover);
        addLabel(cover, gv::Color3B(255, 255, 255));
        harness->run(scene);
        harness->advance(0.1);
        std::vector<gvtest::LayoutBox> boxes = gvtest::collectBoxes(*harness);
        bool seen = false;
        for (const gvtest::LayoutBox& b : boxes) seen = seen || b.node == beneath;
        EXPECT_EQ(seen, !c.hidden);
        EXPECT_EQ(gvtest::layoutFaults(boxes, kFrame).empty(), c.hidden);
    }
}

}  // namespace
