/*
 * Answers text lookups from one dictionary that all callers share and that is loaded on first use.
 * Each lookup goes through dictionary(), which takes the file set by name, or else the one for the
 * current language, and keeps the result. A changed setting or environment takes effect only once
 * purgeLocalizedStrings drops the kept dictionary.
 */
#include "text/LocalizedString.h"

#include <cstdlib>

#include "base/Dictionary.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Plist.h"
#include "base/SettingsStore.h"
#include "base/Value.h"

namespace {
struct Texts {
    std::string file;  // empty: the player's language
    gv::Dictionary* dictionary = nullptr;
};

Texts& texts() {
    static Texts t;
    return t;
}

gv::Dictionary& dictionary() {
    Texts& t = texts();
    if (!t.dictionary) {
        std::string file = t.file.empty() ? "language/" + currentLanguage() + ".plist" : t.file;
        std::string path = gv::FileUtils::fullPathForFilename(file);
        gv::Dictionary* loaded = nullptr;
        if (!path.empty()) {
            std::string error;
            loaded = gv::Plist::readDictionary(path, &error);
            if (!loaded) gv::log("cannot read dictionary %s: %s", path.c_str(), error.c_str());
        }
        // A missing or unreadable file gives an empty dictionary, which is kept too: lookups
        // return their keys and the load is not tried again until a purge.
        if (!loaded) loaded = gv::Dictionary::create();
        gv::assignRetained(t.dictionary, loaded);
        gv::detail("load dictionary: %d", static_cast<int>(t.dictionary->count()));
    }
    return *t.dictionary;
}
}  // namespace

std::string localizedString(const std::string& key) {
    auto* text = dynamic_cast<gv::String*>(dictionary().objectForKey(key));
    if (text && !text->getString().empty()) return text->getString();
    return key;
}

std::string localizedCountString(const std::string& key, int n) {
    if (n == 1) {
        auto* one = dynamic_cast<gv::String*>(dictionary().objectForKey(key + " One"));
        if (one && !one->getString().empty()) return one->getString();
    }
    return localizedString(key);
}

std::string languageForLocale(const std::string& locale) {
    // rfind from position 0 can match only at the start, so zh_TW.UTF-8 gives zh_CN.
    return locale.rfind("zh", 0) == 0 ? "zh_CN" : "en";
}

std::string currentLanguage() {
    std::string chosen = gv::SettingsStore::shared().getStringForKey("Language");
    if (chosen == "zh_CN" || chosen == "en") return chosen;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first variable that is not empty decides: LC_ALL=C gives English even when LANG is
        // zh_CN.
        if (value && *value) return languageForLocale(value);
    }
    return "en";
}

void setLocalizedDictionaryFile(const std::string& name) {
    texts().file = name;
    purgeLocalizedStrings();
}

void purgeLocalizedStrings() {
    gv::releaseAndClear(texts().dictionary);
}
