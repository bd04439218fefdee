/*
 * Keeps a saved game's three board files as numbered sets, with the current number in the
 * settings. Writing puts the next set beside the current one and then moves the number on; the
 * caller flushes the settings and only then has the other sets removed. When the number is missing
 * from the settings, it is worked out from the files in the profile's folder.
 */
#include "rules/SavedBoardSet.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/SettingsStore.h"
#include "records/Profile.h"

namespace {

bool allDigits(const std::string& text) {
    // Without this, a name ending in the bare dot would pass as a numbered file.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

int SavedBoardSet::generation() const {
    gv::SettingsStore& store = profile_.settings();
    // A negative stored number is read as 0, which stands for the plain names without a suffix.
    if (store.hasKey(generationKey_)) return std::max(0, store.getIntegerForKey(generationKey_, 0));
    return generationOnDisk();
}

int SavedBoardSet::generationOnDisk() const {
    const std::string path = profile_.folder();
    for (const char* base : {dataFile_, answerFile_, alterFile_})
        if (gv::FileUtils::isFileExist(path + base)) return 0;  // a game saved before generations
    // The newest set whose board and answer are both there, one with its marks before one without.
    int best = 0;
    bool bestWhole = false;
    std::string prefix = std::string(dataFile_) + ".";
    std::error_code ec;
    // The error code makes a missing or unreadable folder end the loop instead of throwing; the
    // result is then whatever was found so far.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::string digits = name.substr(std::min(name.size(), prefix.size()));
        // At most nine digits are accepted, so stoi cannot overflow an int. A name set aside as
        // corrupt fails the digit test and is never picked up again.
        if (name.compare(0, prefix.size(), prefix) != 0 || !allDigits(digits) || digits.size() > 9) continue;
        int n = std::stoi(digits);
        if (n <= 0 || !gv::FileUtils::isFileExist(path + nameFor(answerFile_, n))) continue;
        bool whole = gv::FileUtils::isFileExist(path + nameFor(alterFile_, n));
        // Marks count for more than a higher number: with set 4 whole and set 5 lacking marks, 4
        // wins; with both whole, 5 wins.
        if ((whole && !bestWhole) || (whole == bestWhole && n > best)) best = n, bestWhole = whole;
    }
    if (best > 0) gv::log("saved board: %s lost, set %d found", generationKey_, best);
    return best;
}

void SavedBoardSet::keepAside() const {
    const std::string path = profile_.folder();
    // Read once before any rename: with the key missing, the number comes from the files
    // themselves and could change as they move.
    int current = generation();
    for (const char* base : {dataFile_, answerFile_, alterFile_}) {
        std::string name = nameFor(base, current);
        std::error_code ec;
        if (!std::filesystem::exists(path + name, ec)) continue;
        for (int n = 1; n < 1000; ++n) {
            std::string aside = name + ".corrupt-" + std::to_string(n);
            // The first free number is taken, so a file set aside earlier is not overwritten.
            if (std::filesystem::exists(path + aside, ec)) continue;
            std::filesystem::rename(path + name, path + aside, ec);
            if (ec)
                gv::log("saved board: cannot keep %s aside (%s)", name.c_str(), ec.message().c_str());
            else
                gv::log("saved board: %s kept as %s", name.c_str(), aside.c_str());
            break;
        }
    }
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
    // After INT_MAX the numbers start again at 1, since adding one would overflow and 0 would mean
    // the plain names.
    int next = current >= INT_MAX ? 1 : current + 1;
    const std::string folder = profile_.folder();
    if (!BoardFiles::saveBoard(folder, nameFor(dataFile_, next), play) ||
        !BoardFiles::saveBoard(folder, nameFor(answerFile_, next), answer) ||
        !BoardFiles::saveMarks(folder, nameFor(alterFile_, next), marks))
        return false;
    // Set only after all three files are written, so a failed write leaves the current set in
    // force.
    profile_.settings().setIntegerForKey(generationKey_, next);
    return true;
}

// To be called once the new number is stored on disk, because every set but the current one goes,
// including the one an unflushed setting still names.
void SavedBoardSet::removeOthers() const {
    int current = generation();
    std::error_code ec;
    std::filesystem::directory_iterator it(profile_.folder(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (const char* base : {dataFile_, answerFile_, alterFile_}) {
            std::string prefix = std::string(base) + ".";
            // The plain files are themselves the current set while the number is 0.
            bool plain = name == base && current > 0;
            bool otherGeneration = name.compare(0, prefix.size(), prefix) == 0 &&
                                   allDigits(name.substr(prefix.size())) && name != nameFor(base, current);
            if (!plain && !otherGeneration) continue;
            // A separate error code, so that one file that cannot be removed does not end the walk
            // through the folder.
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
            if (removeError) gv::log("saved board: cannot remove %s", name.c_str());
        }
    }
}

SavedBoardSet::Files SavedBoardSet::load() const {
    // One number serves all three loads, so board, answer and marks come from the same set.
    int current = generation();
    Files files;
    const std::string folder = profile_.folder();
    files.play = BoardFiles::loadBoard(folder, nameFor(dataFile_, current));
    files.answer = BoardFiles::loadBoard(folder, nameFor(answerFile_, current));
    files.marks = BoardFiles::loadMarks(folder, nameFor(alterFile_, current));
    return files;
}
