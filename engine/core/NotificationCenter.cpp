/*
 * Keeps a flat list of observers and calls the ones registered under a name when it is posted.
 * Callbacks may add, remove or post again: a removal during a post only marks the entry, and the
 * list is compacted once the outermost post has ended, which posting_ tracks as a nesting depth.
 * Targets are held as plain pointers, so each must be removed before it is destroyed.
 */
#include "core/NotificationCenter.h"

#include <algorithm>

namespace gv {

NotificationCenter& NotificationCenter::sharedNotificationCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Object* target, std::function<void(Object*)> fn, const std::string& name) {
    // A live target and name pair is kept once: a second add is dropped with its fn, and the first
    // callback stays.
    for (const auto& o : observers_)
        if (!o.removed && o.target == target && o.name == name) return;
    observers_.push_back({target, std::move(fn), name, false, ++nextId_});
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(Object* target) {
    for (auto& o : observers_)
        if (o.target == target) o.removed = true;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Object* obj) {
    // Ids are fixed before the first call, so an observer added by a callback waits for the next
    // post.
    std::vector<unsigned> ids;
    for (const auto& o : observers_)
        if (!o.removed && o.name == name) ids.push_back(o.id);
    ++posting_;
    for (unsigned id : ids) {
        // Looked up again for each id, since a callback may have grown the vector and moved its
        // entries.
        auto it = std::find_if(observers_.begin(), observers_.end(), [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end() || it->removed) continue;
        // A copy keeps the callable alive if the vector reallocates while it runs.
        auto fn = it->fn;
        fn(obj);
    }
    --posting_;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(observers_.begin(), observers_.end(),
                         [&](const Observer& o) { return !o.removed && o.name == name; });
}

}  // namespace gv
