/*
 * Converts a touch's world location to UI coordinates through the shared Director.
 */
#include "core/Touch.h"

#include "core/Director.h"

namespace gv {

Point Touch::getLocationInView() const {
    return Director::sharedDirector()->convertToUI(location_);
}

}  // namespace gv
