/*
 * Hands FileUtils a callback that looks up both texts only when the notice is shown.
 */
#include "services/SaveNotice.h"

#include "base/FileUtils.h"
#include "base/MessageBox.h"
#include "text/LocalizedString.h"

void SaveNotice::install() {
    gv::FileUtils::setUnsavedNotice(
        [] { gv::messageBox(localizedString("Cannot Save"), localizedString("Cannot Save Tip")); });
}
