#pragma once

#include <functional>
#include <string>

#include "platform/Clipboard.h"

namespace gv {

// The browser's clipboard (navigator.clipboard). Reading it is asynchronous and needs the page's
// permission, so a paste asks for the text and delivers it later: requestPaste reads the clipboard
// and, once it answers, keeps its text as getText's and calls pasted(). A read the browser refuses
// pastes the text this page copied last. Copies go to the browser's clipboard and are kept too.
class WebClipboard : public Clipboard {
  public:
    explicit WebClipboard(std::function<void()> pasted);
    ~WebClipboard() override;
    std::string getText() const override { return text_; }
    void setText(const std::string& text) override;
    // Starts reading the browser's clipboard for a paste.
    void requestPaste();
    // The read finished: text is the clipboard's text (ok) or ignored (refused).
    void onRead(bool ok, const std::string& text);

  private:
    std::function<void()> pasted_;
    std::string text_;
};

}  // namespace gv
