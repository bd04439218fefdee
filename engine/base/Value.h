/*
 * Wraps one plain value in each Object subclass. create() passes its argument on to createObject,
 * and init() stores it and returns true, as there is no value it refuses.
 */
#pragma once

#include <string>

#include "Object.h"

namespace gv {

// Boxed values, so numbers and text can live in arrays and dictionaries.
class Integer : public Object {
public:
    static Integer* create(long long v) { return createObject<Integer>(v); }
    bool init(long long v) {
        value_ = v;
        return true;
    }
    long long getValue() const { return value_; }

private:
    long long value_ = 0;
};

// Holds a double despite its name, so a parsed real keeps its full precision.
class Float : public Object {
public:
    static Float* create(double v) { return createObject<Float>(v); }
    bool init(double v) {
        value_ = v;
        return true;
    }
    double getValue() const { return value_; }

private:
    double value_ = 0;
};

class Bool : public Object {
public:
    static Bool* create(bool v) { return createObject<Bool>(v); }
    bool init(bool v) {
        value_ = v;
        return true;
    }
    bool getValue() const { return value_; }

private:
    bool value_ = false;
};

class String : public Object {
public:
    static String* create(const std::string& v) { return createObject<String>(v); }
    bool init(const std::string& v) {
        value_ = v;
        return true;
    }
    // Both getters expose the stored text without copying; the results must not outlive this
    // object.
    const std::string& getString() const { return value_; }
    const char* getCString() const { return value_.c_str(); }

private:
    std::string value_;
};

}  // namespace gv
