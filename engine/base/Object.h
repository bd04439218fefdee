#pragma once

#include <new>
#include <utility>

namespace gv {

// Reference-counted base of every game and engine object. A new object has one reference;
// `autorelease` hands that reference to the current autorelease pool.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Adds a reference.
    void retain();
    // Drops a reference; the object is deleted when none is left.
    void release();
    // Queues one release for when the current pool drains; returns this.
    Object* autorelease();
    // Number of references held, including those queued in pools.
    unsigned retainCount() const { return refs_; }

  private:
    unsigned refs_ = 1;
};

// Allocates T, runs initialise(obj) (its two-phase set-up, true on success) and returns it
// autoreleased, or nullptr when the set-up fails. For factories whose set-up is not named init.
template <class T, class Initialise>
T* createObjectWith(Initialise&& initialise) {
    T* obj = new (std::nothrow) T();
    if (obj && initialise(obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// Allocates T, runs its two-phase init(args...) and returns it autoreleased, or nullptr when
// init fails. Each class's static create is then one line: `return gv::createObject<T>(a, b);`.
template <class T, class... Args>
T* createObject(Args&&... args) {
    return createObjectWith<T>([&](T* obj) { return obj->init(std::forward<Args>(args)...); });
}

// Retains the new value, releases the old one, and stores the new one; safe for self-assignment.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Releases and clears a retained pointer.
template <class T>
void releaseAndClear(T*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

}  // namespace gv

// Declares `static T* create()` that runs `bool init()`.
#define GV_CREATE_FUNC(T)               \
    static T* create() {                \
        return ::gv::createObject<T>(); \
    }
