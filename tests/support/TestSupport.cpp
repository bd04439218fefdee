#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"

namespace gvtest {

TempDataDir::TempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gridvane-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl + "/";
    gv::FileUtils::setWritablePath(path_);
    gv::FileUtils::forgetUnreadable();
    gv::SettingsStore::purgeShared();
}

TempDataDir::~TempDataDir() {
    gv::SettingsStore::purgeShared();
    gv::FileUtils::forgetUnreadable();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDataDir::reopenSettings() const {
    gv::SettingsStore::purgeShared();
}

MessageBoxRecorder::MessageBoxRecorder() {
    gv::setMessageBoxPresenter([this](const std::string& title, const std::string& text) {
        boxes_.push_back({title, text});
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    gv::setMessageBoxPresenter(nullptr);
}

LogRecorder::LogRecorder() {
    gv::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogRecorder::~LogRecorder() {
    gv::setLogSink(nullptr);
}

bool LogRecorder::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

SteppingSystemClock::SteppingSystemClock(double step) : step_(step) {
    gv::Clock::setSystemSource([this] {
        gv::TimeValue t = gv::TimeValue::fromSeconds(now_);
        now_ += step_;
        return t;
    });
}

SteppingSystemClock::~SteppingSystemClock() {
    gv::Clock::setSystemSource(nullptr);
}

}  // namespace gvtest
