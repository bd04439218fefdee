#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "base/Color.h"
#include "base/controls/SimpleLayerCover.h"

// The key help: a dark cover listing the keyboard's keys and what each does, closed by its OK
// button, a tap anywhere, Escape, Enter or the help key again.
class DlgKeyHelp : public SimpleLayerCover {
  public:
    static constexpr int kDepth = 1100;
    static constexpr int kTag = 0x4b1f;

    // One row of the list: dictionary keys of the key (or keys) and of what it does, and the
    // names of the keys it tells of (gv::keyPressNamed names; "escape" for the back event).
    struct Row {
        const char* keys;
        const char* does;
        std::vector<const char*> keyNames;
    };
    // The text on the dark cover: the keys, what they do and the title.
    static constexpr gv::Color3B kKeysColour{255, 220, 120};
    static constexpr gv::Color3B kTextColour{240, 228, 210};
    // The rows' text shrinks to fit the screen down to this share of the usual small size.
    static constexpr float kSmallestFont = 0.7f;

    static const std::vector<Row>& rows();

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
