#pragma once

#include "actions/ActionInterval.h"

// A pulse that draws the eye to a node: it grows and takes a colour, then returns, forever.
class HighlightAction {
  public:
    // Over duration / 2 the target scales by scale and tints to colour; over the next half it
    // returns to its own scale and to the colour it has now. Returned for the caller to run.
    static gv::RepeatForever* create(gv::Node* target, float scale, float duration,
                                     const gv::Color3B& colour);
    // A colour flash every 1.02 s, without scaling.
    static gv::RepeatForever* createWithoutScale(gv::Node* target, const gv::Color3B& colour);
};
