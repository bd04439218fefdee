#pragma once

#include "base/Color.h"

// The colours every screen shares.
inline constexpr gv::Color3B COLOR_MAIN{60, 30, 30};
inline constexpr gv::Color3B COLOR_BTN_GRAY{128, 128, 128};
inline constexpr gv::Color3B COLOR_BTN_TWINK{166, 166, 166};
inline constexpr gv::Color3B COLOR_DARK_TEXT{89, 38, 5};
inline constexpr gv::Color3B COLOR_RED_TEXT{240, 94, 0};
inline constexpr gv::Color3B COLOR_LIGHT_TEXT{190, 151, 126};
inline constexpr gv::Color3B COLOR_HIGHLIGHT_ALTER{255, 245, 209};
