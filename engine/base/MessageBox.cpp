/*
 * Hands a title and text to the installed presenter, or logs them as "title: text" when there is
 * none; assertBox formats its report and takes the same route.
 */
#include "MessageBox.h"

#include "Log.h"

namespace gv {

namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter p;
    return p;
}
}  // namespace

void messageBox(const std::string& title, const std::string& text) {
    if (presenter()) {
        presenter()(title, text);
    } else {
        log("%s: %s", title.c_str(), text.c_str());
    }
}

void setMessageBoxPresenter(MessageBoxPresenter p) { presenter() = std::move(p); }

void assertBox(const char* path, const char* function, int line) {
    messageBox("Assert error", format("%s function:%s line:%d", path, function, line));
}

}  // namespace gv
