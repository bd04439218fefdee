#pragma once

#include <string>

// The player's text for key from the text dictionary, or key itself when the dictionary has no
// text (or an empty one) for it. The dictionary is loaded on the first call.
std::string localizedString(const std::string& key);

// Chooses the dictionary resource ("language/zh_CN.plist" by default); it is loaded again on the
// next lookup.
void setLocalizedDictionaryFile(const std::string& name);
// Forgets the loaded dictionary so the next lookup loads it again (tests, language changes).
void purgeLocalizedStrings();
