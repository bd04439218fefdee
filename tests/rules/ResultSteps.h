#pragma once

#include "rules/ClassicResult.h"

class Profile;

namespace gvtest {

// The moment before a classic result, in the profile: chapter 1 open, its level 0 solved once
// before for one star, 5 diamonds, and the level's game saved unfinished.
void prepareBeforeResult(Profile& profile);
// The result of that game solved in 5.7 s: three stars, two diamonds to pay.
ClassicResult finishResult(Profile& profile);

}  // namespace gvtest
