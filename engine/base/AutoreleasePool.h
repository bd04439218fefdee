#pragma once

#include <cstddef>
#include <vector>

namespace gv {

class Object;

// Objects whose release is deferred. Pools form a stack: the bottom pool is drained by the
// engine at the end of every frame; scopes push and pop their own pools.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // Queues one release of obj.
    void add(Object* obj);
    // Releases everything queued so far (objects queued during the drain go in the next round).
    void drain();
    // Number of queued releases.
    std::size_t size() const { return objects_.size(); }
    // True when obj is queued here at least once.
    bool contains(const Object* obj) const;

    // The pool on top of the stack; a bottom pool exists from first use on.
    static AutoreleasePool& current();
    // The bottom pool, drained once per frame.
    static AutoreleasePool& frame();
    // Number of pools on the stack.
    static std::size_t depth();

private:
    std::vector<Object*> objects_;
};

// RAII scope: objects autoreleased while it is open are released when it closes.
class AutoreleaseScope {
public:
    AutoreleaseScope();
    ~AutoreleaseScope();
    AutoreleaseScope(const AutoreleaseScope&) = delete;
    AutoreleaseScope& operator=(const AutoreleaseScope&) = delete;

private:
    AutoreleasePool* pool_;
};

}  // namespace gv
