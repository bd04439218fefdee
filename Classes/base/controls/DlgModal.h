#pragma once

#include <string>

#include "base/controls/DlgProgress.h"
#include "nodes/MenuItem.h"

// Receives the button a confirmation dialog was closed with.
class ModalCallback {
  public:
    virtual ~ModalCallback() = default;
    // button 0 is OK, 1 is Cancel; value is the one given when the dialog was shown.
    virtual void onModalButton(int button, int value) = 0;
};

// The confirmation dialog: a text on a panel with OK, or OK and Cancel, over a dark cover.
class DlgModal : public DlgProgress {
  public:
    static constexpr int kPanelDepth = 1001;
    enum Button { kButtonOk = 0, kButtonCancel = 1 };

    static DlgModal* create(const gv::Color4B& c) { return gv::createObject<DlgModal>(c); }
    // Shows an OK and Cancel dialog of text on parent; callback (not retained) gets the button.
    static DlgModal* showModal(gv::Node* parent, const std::string& text, ModalCallback* callback, int value);
    // The same with OK alone.
    static DlgModal* showModalSingleButton(gv::Node* parent, const std::string& text, ModalCallback* callback,
                                           int value);

    // Plays "dlg_open.mp3"; the panel grows from nothing with an elastic bounce over 0.5 s.
    void showDlg() override;
    // The panel fades and shrinks to half over 0.2 s.
    void hideDlg() override;

    void onOk(gv::Object* sender);
    void onCancel(gv::Object* sender);
    gv::MenuItem* getOkItem() const { return ok_; }
    gv::MenuItem* getCancelItem() const { return cancel_; }
    // The dialog's text, between the panel's top and its buttons.
    gv::Node* getTextLabel() const { return label_; }
    int getValue() const { return value_; }

  private:
    static DlgModal* show(gv::Node* parent, const std::string& text, ModalCallback* callback, int value,
                          bool twoButtons);
    void build(gv::Node* parent, const std::string& text, bool twoButtons);
    void close(int button);

    ModalCallback* callback_ = nullptr;
    int value_ = 0;
    gv::MenuItem* ok_ = nullptr;      // owned by the panel
    gv::MenuItem* cancel_ = nullptr;  // owned by the panel
    gv::Node* label_ = nullptr;       // owned by the panel
};
