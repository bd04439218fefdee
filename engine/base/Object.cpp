/*
 * Implements the reference count: release() deletes at zero, while autorelease() leaves the count
 * alone and queues a later release.
 */
#include "Object.h"

#include <cassert>

#include "AutoreleasePool.h"

namespace gv {

Object::~Object() = default;

void Object::retain() {
    assert(refs_ > 0);
    ++refs_;
}

void Object::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace gv
