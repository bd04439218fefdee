#pragma once

#include "base/Color.h"

// The colours every screen shares.
inline constexpr gv::Color3B COLOR_MAIN{60, 30, 30};
inline constexpr gv::Color3B COLOR_BTN_GRAY{128, 128, 128};
inline constexpr gv::Color3B COLOR_BTN_TWINK{166, 166, 166};
inline constexpr gv::Color3B COLOR_DARK_TEXT{89, 38, 5};
inline constexpr gv::Color3B COLOR_RED_TEXT{240, 94, 0};
inline constexpr gv::Color3B COLOR_LIGHT_TEXT{150, 105, 75};
// The selected digit's pencil marks: deep orange, readable on the cream cells.
inline constexpr gv::Color3B COLOR_HIGHLIGHT_ALTER{200, 60, 0};
// Warnings and flashes on light pictures (the bright red reads only on dark ones).
inline constexpr gv::Color3B COLOR_DEEP_RED{170, 0, 0};
// Titles drawn on the dark menu cover, and the game over's title there.
inline constexpr gv::Color3B COLOR_TITLE_ON_COVER{255, 245, 209};
inline constexpr gv::Color3B COLOR_ALERT_ON_COVER{255, 170, 130};
