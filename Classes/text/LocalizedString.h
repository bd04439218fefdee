#pragma once

#include <string>

// The player's text for key from the text dictionary, or key itself when the dictionary has no
// text (or an empty one) for it. The dictionary is loaded on the first call.
std::string localizedString(const std::string& key);
// The text for key that counts n of something: for n == 1 the entry key + " One" when the
// dictionary has one (the English singular: "once", "1 cell"), else key's. Languages without a
// singular form give both entries the same text.
std::string localizedCountString(const std::string& key, int n);

// Chooses the dictionary resource; it is loaded again on the next lookup. An empty name goes back
// to the player's language (languageForLocale).
void setLocalizedDictionaryFile(const std::string& name);
// The language whose dictionary is used: the setting "Language" ("zh_CN" or "en") when set,
// otherwise Chinese for zh locales (first of LC_ALL, LC_MESSAGES, LANG) and English otherwise.
std::string currentLanguage();
// "zh_CN" for a locale name starting with "zh", "en" otherwise.
std::string languageForLocale(const std::string& locale);
// Forgets the loaded dictionary so the next lookup loads it again (tests, language changes).
void purgeLocalizedStrings();
