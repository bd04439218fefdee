/*
 * Turns frame time into progress from 0 to 1; without a duration, progress is 1 at once.
 */
#include "actions/Action.h"

#include <algorithm>

namespace gv {

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

}  // namespace gv
