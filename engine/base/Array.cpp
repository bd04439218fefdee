/*
 * Stores object pointers in order and owns one reference for each entry, taken on insertion and
 * given back on removal. An object added twice is therefore retained twice. Removals take the
 * entry out before releasing it, so a destructor that looks at the array does not find the dying
 * object.
 */
#include "Array.h"

#include <algorithm>

namespace gv {

Array::~Array() { removeAllObjects(); }

void Array::addObject(Object* obj) {
    // obj must not be null.
    obj->retain();
    items_.push_back(obj);
}

void Array::insertObject(Object* obj, size_t index) {
    obj->retain();
    // An index past the end is cut to the size, so inserting at 10 into three elements appends.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), obj);
}

void Array::removeLastObject() {
    if (items_.empty()) return;
    Object* obj = items_.back();
    items_.pop_back();
    obj->release();
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= items_.size()) return;
    Object* obj = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    obj->release();
}

void Array::removeObject(Object* obj) {
    size_t i = indexOfObject(obj);
    if (i != npos) removeObjectAtIndex(i);
}

void Array::removeAllObjects() {
    std::vector<Object*> old;
    // Empties the array before the first release, so code run by a destructor sees an empty list
    // and cannot disturb the loop.
    old.swap(items_);
    for (Object* obj : old) obj->release();
}

size_t Array::indexOfObject(const Object* obj) const {
    // Compares pointers, not contents, from the front.
    auto it = std::find(items_.begin(), items_.end(), obj);
    return it == items_.end() ? npos : static_cast<size_t>(it - items_.begin());
}

}  // namespace gv
