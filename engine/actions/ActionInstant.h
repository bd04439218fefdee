/*
 * Declares actions that take no duration and act through update(). The arguments given to create()
 * go to createObject and have to match the init() of the same class. The callback classes pair a
 * std::function with an optional Object pointer: a plain function is created with nullptr there, a
 * member function with its target. Sequence recognises this family by a cast to ActionInstant, so
 * that a finished instant is not fired twice.
 */
#pragma once

#include <functional>

#include "actions/Action.h"
#include "math/Geometry.h"

namespace gv {

// Does nothing (pads sequences).
class ExtraAction : public ActionInstant {
public:
    // Sequence::create and Spawn::create use this as the second child when their list holds one
    // action, because both classes are built from exactly two.
    static ExtraAction* create() { return createObject<ExtraAction>(); }
    bool init() { return true; }
    void update(float) override {}
};

class Show : public ActionInstant {
public:
    static Show* create() { return createObject<Show>(); }
    bool init() { return true; }
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return createObject<Hide>(); }
    bool init() { return true; }
    void update(float) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create() { return createObject<ToggleVisibility>(); }
    bool init() { return true; }
    void update(float) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& p) { return createObject<Place>(p); }
    bool init(const Point& p) {
        // Copied by value, so later changes to the caller's point do not alter the action.
        position_ = p;
        return true;
    }
    void update(float) override;

private:
    Point position_;
};

// Removes its target from the parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create() { return createObject<RemoveSelf>(); }
    bool init() { return true; }
    void update(float) override;
};

// Calls a function. The target-and-member forms keep the target alive until the action goes.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn) { return createObject<CallFunc>(std::move(fn), nullptr); }
    template <class T>
    static CallFunc* create(T* target, void (T::*m)()) {
        // The lambda captures target as a bare pointer and owns nothing, which is why target is
        // passed a second time as keepAlive. T must therefore convert to Object*.
        return createObject<CallFunc>([target, m]() { (target->*m)(); }, target);
    }
    bool init(std::function<void()> fn, Object* keepAlive);
    ~CallFunc() override;
    void update(float) override;

private:
    std::function<void()> fn_;
    Object* keepAlive_ = nullptr;
};

// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn) {
        return createObject<CallFuncN>(std::move(fn), nullptr);
    }
    template <class T>
    static CallFuncN* create(T* target, void (T::*m)(Node*)) {
        // target is fixed at creation while n arrives with the call, so the two may be different
        // objects.
        return createObject<CallFuncN>([target, m](Node* n) { (target->*m)(n); }, target);
    }
    bool init(std::function<void(Node*)> fn, Object* keepAlive);
    ~CallFuncN() override;
    void update(float) override;

private:
    std::function<void(Node*)> fn_;
    Object* keepAlive_ = nullptr;
};

// Calls a function with the node running the action and a data pointer.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data) {
        return createObject<CallFuncND>(std::move(fn), data, nullptr);
    }
    template <class T>
    static CallFuncND* create(T* target, void (T::*m)(Node*, void*), void* data) {
        return createObject<CallFuncND>([target, m](Node* n, void* d) { (target->*m)(n, d); }, data, target);
    }
    bool init(std::function<void(Node*, void*)> fn, void* data, Object* keepAlive);
    ~CallFuncND() override;
    void update(float) override;

private:
    std::function<void(Node*, void*)> fn_;
    // A void* carries no type or ownership, so the caller must keep the data valid for as long as
    // the action can run.
    void* data_ = nullptr;
    Object* keepAlive_ = nullptr;
};

}  // namespace gv
