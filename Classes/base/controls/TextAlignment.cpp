/*
 * Chooses alignment by byte count: 14 is centred, 15 goes left.
 */
#include "base/controls/TextAlignment.h"

gv::TextAlignment textAlignment(const std::string& text) {
    return text.size() < 15 ? gv::TextAlignment::Center : gv::TextAlignment::Left;
}
