#pragma once

#include <optional>
#include <string>

#include "rules/BoardFiles.h"

class BoardSession;
class ClassicGame;
class Profile;

// A classic game kept between sessions in a profile: the settings keys "OldGameKey" (a game is saved),
// "mChapter", "mLevel", "mTimepast", "CurrentDigital", "mLeftFindCount", "mErrorCount",
// "mHasUsedPencil", and the files "OldGameDataKey" (play board), "OldGameAnswerKey" (answer) and
// "OldGameAlterKey" (pencil marks), each written under the generation "mSavedGeneration" names.
struct SavedClassicGame {
    static constexpr const char* kOldGameKey = "OldGameKey";
    static constexpr const char* kDataFile = "OldGameDataKey";
    static constexpr const char* kAnswerFile = "OldGameAnswerKey";
    static constexpr const char* kAlterFile = "OldGameAlterKey";
    static constexpr const char* kGenerationKey = "mSavedGeneration";

    int chapter = 0;
    int level = 0;
    double elapsed = 0;
    int digit = 0;
    int findCount = 3;
    int errorCount = 0;
    bool usedPencil = false;
    BoardFiles::Cells play{};
    BoardFiles::Cells answer{};
    BoardFiles::Marks marks{};  // as loaded (none when the file is missing)
    // Why the saved game cannot be played (outside damage), or empty when it can.
    std::string problem;

    // The game in progress as it would be saved: the rules' counters, the session's boards and
    // selected digit (its marks are handed to save).
    static SavedClassicGame of(const ClassicGame& game, const BoardSession& session);
    // A game is saved ("OldGameKey").
    static bool exists(Profile& profile);
    // The saved game's chapter ("mChapter") and level ("mLevel").
    static int savedChapter(Profile& profile);
    static int savedLevel(Profile& profile);
    // Marks that no game is saved, and flushes.
    static void clear(Profile& profile);
    // Writes both board files and the marks as a new set (SavedBoardSet, "mSavedGeneration"),
    // then the keys with "OldGameKey" in one flush, then removes the previous set.
    void save(Profile& profile, const BoardFiles::Marks& marks) const;
    // The file of the saved set that holds what base (kDataFile, kAnswerFile, kAlterFile) holds.
    static std::string fileName(Profile& profile, const char* base);
    // The saved game, or nothing when none is saved. One that cannot be played comes back with
    // its problem set (its chapter and level as stored) and is cleared from the settings.
    static std::optional<SavedClassicGame> load(Profile& profile);
    // The chapter and level exist in the catalogue.
    bool levelExists() const;
    // Every row, column and box of cells holds 1..9 once.
    static bool isSolvedGrid(const BoardFiles::Cells& cells);
};
