/*
 * Connects failed loading and failed writing of progress to message boxes for the player.
 */
#include "services/SaveNotice.h"

#include "base/FileUtils.h"
#include "base/MessageBox.h"
#include "text/LocalizedString.h"

void SaveNotice::install() {
    gv::FileUtils::setUnsavedNotice(
        [] { gv::messageBox(localizedString("Cannot Save"), localizedString("Cannot Save Tip")); });
}

namespace {
// Holds the one flag that tellNotWritten and forget share.
bool& notWrittenTold() {
    static bool told = false;
    return told;
}
}  // namespace

void SaveNotice::tellNotWritten() {
    if (notWrittenTold()) return;
    // Set before the box is shown, so a further call meanwhile returns early.
    notWrittenTold() = true;
    gv::messageBox(localizedString("Cannot Save"), localizedString("Cannot Write Tip"));
}

void SaveNotice::forget() {
    notWrittenTold() = false;
}
