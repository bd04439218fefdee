#pragma once

#include <string>

#include "nodes/LabelTTF.h"

// How dialog and notice texts are aligned: short texts (under 15 bytes) centred, longer ones
// left-aligned so wrapped lines read evenly.
gv::TextAlignment textAlignment(const std::string& text);
