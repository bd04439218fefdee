/*
 * Keeps one reference for every stored value: setObject takes it, and replacing, removing or
 * clearing gives it back, as does destruction. Lookups hand out the pointer without adding a
 * reference.
 */
#include "Dictionary.h"

#include "Value.h"

namespace gv {

Dictionary::~Dictionary() { removeAllObjects(); }

void Dictionary::setObject(Object* value, const std::string& key) {
    // Retained before the old value is released, so storing the same object again under its key
    // cannot delete it.
    value->retain();
    auto [it, inserted] = items_.emplace(key, value);
    if (!inserted) {
        it->second->release();
        it->second = value;
    }
}

Object* Dictionary::objectForKey(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end()) return;
    Object* old = it->second;
    // The entry goes before the release, so a destructor run by that release no longer finds the
    // key.
    items_.erase(it);
    old->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Object*> old;
    // Emptied first for the same reason: destructors run below see an empty dictionary.
    old.swap(items_);
    for (auto& [key, value] : old) value->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (auto& [key, value] : items_) keys.push_back(key);
    return keys;
}

std::string Dictionary::stringForKey(const std::string& key, const std::string& fallback) const {
    // A missing key gives nullptr, on which every cast below fails, so the fallback is returned.
    Object* obj = objectForKey(key);
    if (auto* s = dynamic_cast<String*>(obj)) return s->getString();
    if (auto* i = dynamic_cast<Integer*>(obj)) return std::to_string(i->getValue());
    if (auto* f = dynamic_cast<Float*>(obj)) return std::to_string(f->getValue());
    return fallback;
}

}  // namespace gv
