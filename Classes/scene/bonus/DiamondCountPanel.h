#pragma once

class SceneAdSupport;
namespace gv {
class Sprite;
}

// The diamond count of the bonus selection screens: a panel of image at the content layer's
// right edge, level with the back button, holding "star_diamond.png" and "paid/levels" in white,
// centred together. nullptr when the panel's picture is missing.
gv::Sprite* addDiamondCountPanel(SceneAdSupport& screen, const char* image, int paid, int levels);
