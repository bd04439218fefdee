#pragma once

#include "base/Array.h"
#include "base/Object.h"

// For one unit and one digit: the positions of the unit's blank cells that have the digit as a
// candidate, in the unit's cell order.
class Alternative : public gv::Object {
  public:
    static Alternative* create(int number) { return gv::createObject<Alternative>(number); }
    bool init(int number);
    ~Alternative() override;

    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }
    virtual gv::Array* getPositions() const { return positions_; }
    // Retains the new array and releases the old one.
    virtual void setPositions(gv::Array* positions) { gv::assignRetained(positions_, positions); }

    int count() const { return positions_ ? static_cast<int>(positions_->count()) : 0; }
    // Appends a new Position.
    void add(int row, int col);

  private:
    int number_ = 0;
    gv::Array* positions_ = nullptr;
};
