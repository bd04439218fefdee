/*
 * Keeps one retained panel on a cover and takes the cover down once, fading it while the
 * overridable hideDlg deals with the panel.
 */
#include "base/controls/DlgProgress.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "nodes/Sprite.h"

DlgProgress::~DlgProgress() {
    gv::releaseAndClear(panel_);
}

void DlgProgress::setPanel(gv::Sprite* panel) {
    gv::assignRetained(panel_, panel);
}

void DlgProgress::destroy() {
    if (destroying_) return;  // a second press while fading changes nothing
    destroying_ = true;
    runAction(gv::Sequence::create(gv::FadeTo::create(0.2f, 0), gv::RemoveSelf::create()));
    hideDlg();
}
