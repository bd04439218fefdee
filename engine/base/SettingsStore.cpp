/*
 * Keeps typed values in an ordered map, filled once from an XML property list at construction and
 * written back whole by flush(). Loading has three outcomes: no file gives an empty map, an
 * unreadable file is marked so that later writes to it are refused, and a damaged one is moved
 * aside while its readable keys live on. The getters convert between the stored kinds, and the
 * setters touch memory only. An open Batch turns flush() into a note that its closing acts on.
 */
#include "SettingsStore.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <variant>
#include <vector>

#include "FileUtils.h"
#include "Log.h"

namespace gv {

namespace {
// Far more than any store the game writes; a bigger file is not one of ours.
constexpr size_t kMaxStoreBytes = 4u << 20;

// The value of one element, or nothing when it is not a value of its type.
std::optional<std::variant<long long, bool, double, std::string>> parseValue(const char* type,
                                                                             const char* text) {
    // The number parsers stop at the first character they can't use, so the rest must be checked:
    // "12 " passes, "12x" fails, and empty text fails because nothing was consumed.
    auto whole = [](const char* start, const char* end) {
        if (end == start) return false;
        while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
        return *end == '\0';
    };
    char* end = nullptr;
    if (!std::strcmp(type, "integer")) {
        long long i = std::strtoll(text, &end, 10);  // saturates; reads clamp further
        if (whole(text, end)) return i;
    } else if (!std::strcmp(type, "real")) {
        double d = std::strtod(text, &end);
        if (whole(text, end)) return d;
    } else if (!std::strcmp(type, "true") || !std::strcmp(type, "false")) {
        // A boolean is carried by the element's name, so its text is ignored.
        return !std::strcmp(type, "true");
    } else if (!std::strcmp(type, "string")) {
        return std::string(text);
    }
    // Reached by text that is no whole number and by other elements, such as a nested array; the
    // caller then drops the key.
    return std::nullopt;
}

std::unique_ptr<SettingsStore>& sharedSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Holds a borrowed pointer, apart from the owned slot above, so purgeShared() neither deletes nor
// uninstalls an installed store.
SettingsStore*& installedStore() {
    static SettingsStore* store = nullptr;
    return store;
}
}  // namespace

SettingsStore& SettingsStore::shared() {
    if (SettingsStore* installed = installedStore()) return *installed;
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<SettingsStore>(FileUtils::getWritablePath() + "settings.plist");
    return *slot;
}

void SettingsStore::purgeShared() {
    sharedSlot().reset();
}

void SettingsStore::installShared(SettingsStore* store) {
    installedStore() = store;
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    load();
}

void SettingsStore::load() {
    FileUtils::FileRead file = FileUtils::readRegularFile(path_, kMaxStoreBytes);
    if (file.status == FileUtils::FileRead::Status::missing) return;  // no store yet
    // A truncated read is refused as well: its bytes would parse as a damaged file, and the full
    // one would be moved aside for a partial set of values.
    if (!file.ok() || file.truncated) {
        // Never replaced: the player's progress may still be in it.
        FileUtils::keepUnreadable(path_);
        log("settings: cannot read %s (%s); running on defaults, progress will not be saved", path_.c_str(),
            file.ok() ? "larger than any store" : file.reason.c_str());
        return;
    }

    std::string problem;
    std::vector<std::string> dropped;  // "key (why)"
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(file.bytes.data(), file.bytes.size());
    if (!result) problem = result.description();
    // After an XML error the document holds what was parsed before it: every value but the last.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        if (problem.empty()) problem = "no <plist><dict>";
    } else {
        std::string lastKey;
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            std::string key = k.text().get();
            lastKey = key;
            // Comments and stray text between key and value are skipped. In
            // <key>a</key><key>b</key><integer>1</integer> the element after a is <key>, so a is
            // dropped as unexpected, while b still reads 1 because the loop steps from key to key.
            pugi::xml_node v = k.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            std::optional<Value> value;
            std::string why;
            if (!v) {
                why = "no value";
            } else {
                value = parseValue(v.name(), v.text().get());
                if (!value) why = std::string("unexpected <") + v.name() + ">";
            }
            if (value) {
                values_[key] = *value;
            } else {
                // For a repeated key the last occurrence decides, so a bad one also removes the
                // value an earlier one stored.
                values_.erase(key);
                dropped.push_back(key + " (" + why + ")");
            }
        }
        // Where the XML broke off, the last value may be only a part: 1234 cut after two digits
        // would read as 12. A key already dropped above is not in the map, so erase returns 0 and
        // it isn't listed twice.
        if (!result && !lastKey.empty() && values_.erase(lastKey))
            dropped.push_back(lastKey + " (cut short)");
    }
    if (problem.empty() && dropped.empty()) return;
    if (problem.empty()) problem = std::to_string(dropped.size()) + " values unreadable";

    // Keep the player's file as it was; the keys that still read go on.
    for (int n = 1; n < 1000; ++n) {
        // Takes the first free number, so earlier set-aside copies are not overwritten. One rename
        // is tried, and keptAside_ is set only if it succeeds; nothing then stands at path_ until
        // the next flush().
        std::string aside = path_ + ".corrupt-" + std::to_string(n);
        if (FileUtils::isFileExist(aside)) continue;
        if (std::rename(path_.c_str(), aside.c_str()) == 0) keptAside_ = aside;
        break;
    }
    log("settings: cannot read %s whole (%s); kept as %s, %zu values kept", path_.c_str(), problem.c_str(),
        keptAside_.empty() ? "(not moved)" : keptAside_.c_str(), values_.size());
    for (const std::string& what : dropped) log("settings: dropped %s", what.c_str());
}

const SettingsStore::Value* SettingsStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The upper test is against INT_MAX + 1, exclusive, so 2147483647.5 truncates to INT_MAX without
// counting as out of range, while 3000000000 is clamped to 2147483647. NaN fails both comparisons
// and ends at the fallback. The set of logged keys limits the message to one per key for each
// store, however often the key is read.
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
    // Reads the leading number only and drops its fraction, so "12.9 gold" gives 12.
    long double number = std::strtold(text.c_str(), &end);
    // The fallback stands for an absent key, not for text without a number.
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
    // The match is exact: other text, "TRUE" and "yes" included, reads as false and not as the
    // fallback.
    return s == "true" || s == "1";
}

double SettingsStore::getDoubleForKey(const std::string& key, double fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (auto* d = std::get_if<double>(v)) return *d;
    if (auto* i = std::get_if<long long>(v)) return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    // Text that doesn't start with a number gives 0, not the fallback.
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
    // std::to_string prints six decimals, so 0.5 becomes "0.500000" and very small values lose
    // their digits.
    return std::to_string(std::get<double>(*v));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    // The cast picks the variant's integer alternative outright, as an int could also convert to
    // bool or double.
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

// Batches nest by counting. The store is held by reference and must outlive the batch.
SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    ++store_.batchDepth_;
}

// With two nested batches the depth goes 2, 1, 0, and only the step to 0 writes. closed_ keeps the
// destructor from counting down again after an explicit call. The destructor discards the result,
// so a caller that must know whether the write worked calls this itself.
bool SettingsStore::Batch::close() {
    if (closed_) return true;
    closed_ = true;
    if (--store_.batchDepth_ > 0 || !store_.flushDue_) return true;
    // The depth is already 0 here, otherwise flush() would only note the request again.
    store_.flushDue_ = false;
    return store_.flush();
}

bool SettingsStore::flush() {
    if (batchDepth_ > 0) {
        flushDue_ = true;
        // True means the write was noted, not that it has reached the disk.
        return true;
    }
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node dict = plist.append_child("dict");
    // The map iterates in key order, so equal contents give the same text whatever order they were
    // set in.
    for (const auto& [key, value] : values_) {
        dict.append_child("key").text().set(key.c_str());
        if (auto* i = std::get_if<long long>(&value)) {
            dict.append_child("integer").text().set(*i);
        } else if (auto* b = std::get_if<bool>(&value)) {
            dict.append_child(*b ? "true" : "false");
        } else if (auto* d = std::get_if<double>(&value)) {
            // The longest finite result, such as -1.7976931348623157e+308, takes 24 characters.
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
    // This also fails for a path that load() marked with keepUnreadable(), which is what protects
    // a file that could not be read.
    if (!FileUtils::writeFileAtomic(path_, text.data(), text.size())) {
        log("settings: cannot write %s", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace gv
