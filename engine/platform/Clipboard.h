#pragma once

#include <memory>
#include <string>

namespace gv {

// The system clipboard's text. The desktop window installs the SDL one; headless runs (tests,
// scripts) use an in-memory clipboard.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The text on the clipboard ("" when there is none).
    virtual std::string getText() const = 0;
    virtual void setText(const std::string& text) = 0;

    // The installed clipboard; an in-memory one until a platform installs its own.
    static Clipboard& shared();
    // Installs clipboard (nullptr restores a fresh in-memory one).
    static void install(std::unique_ptr<Clipboard> clipboard);
};

// A clipboard kept in memory.
class MemoryClipboard : public Clipboard {
  public:
    std::string getText() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

// The desktop's clipboard through SDL (needs SDL's video subsystem).
class SdlClipboard : public Clipboard {
  public:
    std::string getText() const override;
    void setText(const std::string& text) override;
};

}  // namespace gv
