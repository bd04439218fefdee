/*
 * Replaces three board files as a unit by writing them under a new number and then switching one
 * settings key to it. write prepares the new set and changes the key in the store, the owner
 * flushes, and only then may removeOthers delete what the key no longer names. load and fileName
 * follow the key at the moment they are called, so both see the new set as soon as write succeeds.
 */
#include "rules/SavedBoardSet.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/SettingsStore.h"

namespace {
gv::SettingsStore& store() {
    return gv::SettingsStore::shared();
}

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

// A negative stored number is treated as 0, which stands for the plain names.
int SavedBoardSet::generation() const {
    return std::max(0, store().getIntegerForKey(generationKey_, 0));
}

std::string SavedBoardSet::nameFor(const char* base, int generation) const {
    return generation > 0 ? std::string(base) + "." + std::to_string(generation) : std::string(base);
}

std::string SavedBoardSet::fileName(const char* base) const {
    return nameFor(base, generation());
}

bool SavedBoardSet::write(const BoardFiles::Cells& play, const BoardFiles::Cells& answer,
                          const BoardFiles::Marks& marks) const {
    int current = generation();
    // After INT_MAX the count restarts at 1, because adding one would overflow and 0 would mean
    // the plain names.
    int next = current >= INT_MAX ? 1 : current + 1;
    // A failure part way leaves the key alone, so the current set is still the one read and the
    // next attempt uses the same number again.
    if (!BoardFiles::saveBoard(nameFor(dataFile_, next), play) ||
        !BoardFiles::saveBoard(nameFor(answerFile_, next), answer) ||
        !BoardFiles::saveMarks(nameFor(alterFile_, next), marks))
        return false;
    store().setIntegerForKey(generationKey_, next);
    return true;
}

void SavedBoardSet::removeOthers() const {
    int current = generation();
    std::error_code ec;
    std::filesystem::directory_iterator it(gv::FileUtils::getWritablePath(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (const char* base : {dataFile_, answerFile_, alterFile_}) {
            std::string prefix = std::string(base) + ".";
            // At generation 0 the plain files are the live set and must stay.
            bool plain = name == base && current > 0;
            // Only a base name, a dot and digits alone count as a generation. With generation 4
            // current, "<name>.3" goes, while "<name>.4" and "<name>.tmp" stay.
            bool otherGeneration = name.compare(0, prefix.size(), prefix) == 0 &&
                                   allDigits(name.substr(prefix.size())) && name != nameFor(base, current);
            if (!plain && !otherGeneration) continue;
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
            if (removeError) gv::log("saved board: cannot remove %s", name.c_str());
        }
    }
}

SavedBoardSet::Files SavedBoardSet::load() const {
    int current = generation();
    Files files;
    files.play = BoardFiles::loadBoard(nameFor(dataFile_, current));
    files.answer = BoardFiles::loadBoard(nameFor(answerFile_, current));
    files.marks = BoardFiles::loadMarks(nameFor(alterFile_, current));
    return files;
}
