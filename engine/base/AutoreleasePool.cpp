#include "AutoreleasePool.h"

#include <algorithm>

#include "Object.h"

namespace gv {

namespace {
// The pool stack; the frame pool is made on first use and never popped.
std::vector<AutoreleasePool*>& stack() {
    static std::vector<AutoreleasePool*> pools;
    return pools;
}

AutoreleasePool& framePool() {
    static AutoreleasePool* pool = [] {
        // A scope opened before any other use of the pools is already on the stack: the frame
        // pool goes beneath it, so the scope still frees what it holds when it closes.
        auto* frame = new AutoreleasePool();
        auto& s = stack();
        s.pop_back();
        s.insert(s.begin(), frame);
        return frame;
    }();
    return *pool;
}
}  // namespace

AutoreleasePool::AutoreleasePool() {
    stack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& s = stack();
    auto it = std::find(s.begin(), s.end(), this);
    if (it != s.end()) s.erase(it);
}

void AutoreleasePool::add(Object* obj) {
    objects_.push_back(obj);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects into this pool; keep going until it is empty.
    while (!objects_.empty()) {
        std::vector<Object*> batch;
        batch.swap(objects_);
        for (Object* obj : batch) obj->release();
    }
}

bool AutoreleasePool::contains(const Object* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

AutoreleasePool& AutoreleasePool::current() {
    framePool();
    return *stack().back();
}

AutoreleasePool& AutoreleasePool::frame() {
    return framePool();
}

size_t AutoreleasePool::depth() {
    framePool();
    return stack().size();
}

AutoreleaseScope::AutoreleaseScope() : pool_(new AutoreleasePool()) {}

AutoreleaseScope::~AutoreleaseScope() {
    delete pool_;
}

}  // namespace gv
