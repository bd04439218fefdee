#pragma once

#include "base/Array.h"
#include "base/Object.h"

// For one line (row or column) and one digit: the indexes along the line (0..8) of its blank
// cells with that candidate, as boxed integers.
class LineCells : public gv::Object {
  public:
    static LineCells* create(int line) { return gv::createObject<LineCells>(line); }
    bool init(int line);
    ~LineCells() override;

    virtual int getLine() const { return line_; }
    virtual void setLine(int line) { line_ = line; }
    virtual gv::Array* getPositions() const { return positions_; }
    // Retains the new array and releases the old one.
    virtual void setPositions(gv::Array* positions) { gv::assignRetained(positions_, positions); }

    int size() const { return positions_ ? static_cast<int>(positions_->count()) : 0; }
    // The index at position i.
    int at(int i) const;
    // Appends an index.
    void add(int value);

  private:
    int line_ = 0;
    gv::Array* positions_ = nullptr;
};
