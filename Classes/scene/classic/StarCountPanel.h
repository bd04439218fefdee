#pragma once

class SceneAdSupport;
namespace gv {
class Sprite;
}

// The star count of the chapter screens: a panel of image in the content layer's top-right corner
// (right edge one padding in, level with the back button), "star.png" at its right end and
// "stars/maximum" as a shadowed label, tagged labelTag, centred in the rest. nullptr when a
// picture is missing.
gv::Sprite* addStarCountPanel(SceneAdSupport& screen, const char* image, int stars, int maximum,
                              int labelTag);
