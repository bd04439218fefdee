#pragma once

#include <map>
#include <string>
#include <vector>

#include "Object.h"

namespace gv {

// String-keyed map of objects; it holds a reference to each value.
class Dictionary : public Object {
public:
    static Dictionary* create() { return createObject<Dictionary>(); }
    bool init() { return true; }
    ~Dictionary() override;

    // Stores value under key (retained), replacing and releasing any previous value.
    void setObject(Object* value, const std::string& key);
    // The value under key, or nullptr.
    Object* objectForKey(const std::string& key) const;
    // Removes and releases the value under key, if any.
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    size_t count() const { return items_.size(); }
    std::vector<std::string> allKeys() const;

    // The value as text when it is a String (or a number), otherwise fallback.
    std::string stringForKey(const std::string& key, const std::string& fallback = "") const;

private:
    std::map<std::string, Object*> items_;
};

}  // namespace gv
