/*
 * Keeps one element per node with its list of actions, and steps them all once per update().
 * elements_ fixes the order and index_ finds the element for a node. While updating_ is set,
 * removal only empties slots or marks elements dead, so the indexes and pointers used by the loop
 * stay valid; compact() clears them away afterwards. Outside an update, removal compacts at once.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "nodes/Node.h"

namespace gv {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e || e->dead) {
        if (e) index_.erase(target);  // a dead element is collected after the step
        e = new Element{target, {}, paused, false};
        elements_.push_back(e);
        index_[target] = e;
    }
    action->retain();
    e->actions.push_back(action);
    // Started after it is in the list, so it can already be found by tag or removed from within
    // its own start.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (auto& a : e->actions) {
        if (a == action) {
            // Empties the slot instead of erasing it, because update() may be walking this list by
            // index. Removal releases the action without calling its stop().
            a = nullptr;
            action->release();
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a && a->getTag() == tag) {
            Action* old = a;
            a = nullptr;
            old->release();
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a) {
            Action* old = a;
            a = nullptr;
            old->release();
        }
    }
    e->dead = true;
    index_.erase(target);
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    // The targets are copied first, because each removal may compact elements_ and would upset a
    // loop over it.
    std::vector<const Node*> targets;
    for (Element* e : elements_) targets.push_back(e->target);
    for (const Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    unsigned n = 0;
    for (Action* a : e->actions) n += a != nullptr;
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // The count is fixed up front, so elements added during this pass get their first step in the
    // next one. The same holds for n below.
    size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* e = elements_[i];
        if (e->dead || e->paused) continue;
        Node* target = e->target;
        // An action may drop the last outside reference to its node; this one keeps the node alive
        // until its list is done.
        target->retain();
        size_t n = e->actions.size();
        for (size_t j = 0; j < n && !e->dead; ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            // Keeps the action alive if its own step removes it from the manager, since isDone()
            // and stop() may still follow.
            a->retain();
            a->step(dt);
            // A changed slot means the action was removed during its step, and its list reference
            // is already gone.
            if (e->actions[j] == a && a->isDone()) {
                a->stop();
                if (e->actions[j] == a) {  // stop() may have removed it already
                    e->actions[j] = nullptr;
                    a->release();
                }
            }
            a->release();
        }
        target->release();  // may destroy the target, which marks its element dead
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (Element*& e : elements_) {
        std::erase(e->actions, nullptr);
        if (e->actions.empty() || e->dead) {
            // A dead element left the index when it was marked. Its node may have a newer element
            // there by now, which erasing by target would lose.
            if (!e->dead) index_.erase(e->target);
            for (Action* a : e->actions) a->release();
            delete e;
            e = nullptr;
        }
    }
    std::erase(elements_, nullptr);
}

size_t ActionManager::size() const {
    size_t n = 0;
    // Empty slots are not counted, so the result is also right in the middle of an update.
    for (const Element* e : elements_)
        for (const Action* a : e->actions) n += a != nullptr;
    return n;
}

}  // namespace gv
