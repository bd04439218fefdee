#pragma once

#include "base/Object.h"

// The digits one technique level excluded from one cell during a rating step.
class ExistFlag : public gv::Object {
  public:
    GV_CREATE_FUNC(ExistFlag)
    virtual bool init();

    virtual int getFilterLevel() const { return filterLevel_; }
    virtual void setFilterLevel(int level) { filterLevel_ = level; }
    // Number of set flags.
    virtual int getCount() const { return count_; }
    virtual void setCount(int count) { count_ = count; }

    // All flags to 0 (the count is left to the caller).
    void clear();
    // Ten ints: element d is 1 when digit d was excluded (element 0 unused).
    int* getExistFlags() { return flags_; }
    const int* getExistFlags() const { return flags_; }

  private:
    int flags_[10] = {};
    int filterLevel_ = 0;
    int count_ = 0;
};
