#include "SettingsStore.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "FileUtils.h"
#include "Log.h"

namespace gv {

namespace {
// Far more than any store the game writes; a bigger file is not one of ours.
constexpr size_t kMaxStoreBytes = 4u << 20;

std::unique_ptr<SettingsStore>& sharedSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& SettingsStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<SettingsStore>(FileUtils::getWritablePath() + "settings.plist");
    return *slot;
}

void SettingsStore::purgeShared() {
    sharedSlot().reset();
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    load();
}

void SettingsStore::load() {
    FileUtils::FileRead file = FileUtils::readRegularFile(path_, kMaxStoreBytes);
    if (file.status == FileUtils::FileRead::Status::missing) return;  // no store yet
    if (!file.ok() || file.truncated) {
        // Never replaced: the player's progress may still be in it.
        FileUtils::keepUnreadable(path_);
        log("settings: cannot read %s (%s); running on defaults, progress will not be saved", path_.c_str(),
            file.ok() ? "larger than any store" : file.reason.c_str());
        return;
    }

    std::string problem;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(file.bytes.data(), file.bytes.size());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!result) {
        problem = result.description();
    } else if (!dict) {
        problem = "no <plist><dict>";
    } else {
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            pugi::xml_node v = k.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            if (!v) {
                problem = "key without value";
                break;
            }
            const char* type = v.name();
            std::string key = k.text().get();
            if (!std::strcmp(type, "integer")) {
                values_[key] = std::strtoll(v.text().get(), nullptr, 10);
            } else if (!std::strcmp(type, "real")) {
                values_[key] = std::strtod(v.text().get(), nullptr);
            } else if (!std::strcmp(type, "true") || !std::strcmp(type, "false")) {
                values_[key] = !std::strcmp(type, "true");
            } else if (!std::strcmp(type, "string")) {
                values_[key] = std::string(v.text().get());
            } else {
                problem = std::string("unknown value <") + type + ">";
                break;
            }
        }
    }
    if (problem.empty()) return;

    // Keep what the player had; never overwrite it with an empty store.
    values_.clear();
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path_ + ".corrupt-" + std::to_string(n);
        if (FileUtils::isFileExist(aside)) continue;
        if (std::rename(path_.c_str(), aside.c_str()) == 0) keptAside_ = aside;
        break;
    }
    log("settings: cannot read %s (%s); kept as %s, starting empty", path_.c_str(), problem.c_str(),
        keptAside_.empty() ? "(not moved)" : keptAside_.c_str());
}

const SettingsStore::Value* SettingsStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::toInteger(const std::string& key, long double number, int fallback) const {
    if (number >= INT_MIN && number < static_cast<long double>(INT_MAX) + 1) return static_cast<int>(number);
    int read = std::isnan(number) ? fallback : number < 0 ? INT_MIN : INT_MAX;
    if (outOfRangeLogged_.insert(key).second)
        log("settings: %s holds %Lg, out of an integer's range; read as %d", key.c_str(), number, read);
    return read;
}

int SettingsStore::getIntegerForKey(const std::string& key, int fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (auto* i = std::get_if<long long>(v)) return toInteger(key, static_cast<long double>(*i), fallback);
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    if (auto* d = std::get_if<double>(v)) return toInteger(key, *d, fallback);
    const std::string& text = std::get<std::string>(*v);
    char* end = nullptr;
    long double number = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return 0;  // not a number, as atoi read it
    return toInteger(key, std::trunc(number), fallback);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* i = std::get_if<long long>(v)) return *i != 0;
    if (auto* d = std::get_if<double>(v)) return *d != 0.0;
    const std::string& s = std::get<std::string>(*v);
    return s == "true" || s == "1";
}

double SettingsStore::getDoubleForKey(const std::string& key, double fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (auto* d = std::get_if<double>(v)) return *d;
    if (auto* i = std::get_if<long long>(v)) return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    return std::strtod(std::get<std::string>(*v).c_str(), nullptr);
}

float SettingsStore::getFloatForKey(const std::string& key, float fallback) const {
    return static_cast<float>(getDoubleForKey(key, fallback));
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* i = std::get_if<long long>(v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
    return std::to_string(std::get<double>(*v));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    values_[key] = (long long)value;
}
void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    values_[key] = value;
}
void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    values_[key] = value;
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void SettingsStore::removeKey(const std::string& key) {
    values_.erase(key);
}

bool SettingsStore::flush() {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node dict = plist.append_child("dict");
    for (const auto& [key, value] : values_) {
        dict.append_child("key").text().set(key.c_str());
        if (auto* i = std::get_if<long long>(&value)) {
            dict.append_child("integer").text().set(*i);
        } else if (auto* b = std::get_if<bool>(&value)) {
            dict.append_child(*b ? "true" : "false");
        } else if (auto* d = std::get_if<double>(&value)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g", *d);  // round-trips every double
            dict.append_child("real").text().set(buf);
        } else {
            dict.append_child("string").text().set(std::get<std::string>(value).c_str());
        }
    }
    std::ostringstream out;
    doc.save(out, "  ");
    std::string text = out.str();
    if (!FileUtils::writeFileAtomic(path_, text.data(), text.size())) {
        log("settings: cannot write %s", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace gv
