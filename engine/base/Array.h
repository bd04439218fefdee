#pragma once

#include <cstddef>
#include <vector>

#include "Object.h"

namespace gv {

// Ordered, growable list of objects; it holds a reference to each element.
class Array : public Object {
public:
    static Array* create() { return createObject<Array>(); }
    bool init() { return true; }
    ~Array() override;

    // Appends obj (retained).
    void addObject(Object* obj);
    // Inserts obj before index (0..count).
    void insertObject(Object* obj, std::size_t index);
    // Removes and releases the last element, if any.
    void removeLastObject();
    // Removes and releases the element at index.
    void removeObjectAtIndex(std::size_t index);
    // Removes the first occurrence of obj, if present.
    void removeObject(Object* obj);
    // Removes and releases every element.
    void removeAllObjects();
    // Index of the first occurrence of obj, or npos.
    std::size_t indexOfObject(const Object* obj) const;
    bool containsObject(const Object* obj) const { return indexOfObject(obj) != npos; }
    std::size_t count() const { return items_.size(); }
    Object* objectAtIndex(std::size_t index) const { return items_.at(index); }
    // The last element, or nullptr when empty.
    Object* lastObject() const { return items_.empty() ? nullptr : items_.back(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::vector<Object*> items_;
};

}  // namespace gv
