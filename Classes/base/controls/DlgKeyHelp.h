#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "base/controls/SimpleLayerCover.h"

// The key help: a dark cover listing the keyboard's keys and what each does, closed by its OK
// button, a tap anywhere, Escape, Enter or the help key again.
class DlgKeyHelp : public SimpleLayerCover {
  public:
    static constexpr int kDepth = 1100;
    static constexpr int kTag = 0x4b1f;

    // The rows, as dictionary keys: the key (or keys), then what it does.
    static const std::vector<std::pair<const char*, const char*>>& rows();

    // Shows the help over parent, filling size (placed by the caller); nullptr when it cannot be
    // built.
    static DlgKeyHelp* show(gv::Node* parent, const gv::Size& size);
    // The help now shown on parent, or nullptr.
    static DlgKeyHelp* shownOn(gv::Node* parent);

    bool init(const gv::Size& size);
    // Takes the help away, then runs the close call-back.
    void close(gv::Object* sender = nullptr);
    // Run once the help has been taken away (by any of its ways out).
    void setCloseCallback(std::function<void()> fn) { onClose_ = std::move(fn); }
    gv::MenuItem* getOkItem() const { return ok_; }

  private:
    gv::MenuItem* ok_ = nullptr;  // a child's child
    std::function<void()> onClose_;
};
