#include "rules/SavedClassicGame.h"

#include <algorithm>

#include "base/Log.h"
#include "base/SettingsStore.h"
#include "data/PuzzlesDefine.h"
#include "records/Profile.h"
#include "rules/BoardSession.h"
#include "rules/ClassicGame.h"
#include "rules/SavedBoardSet.h"
#include "rules/SavedTime.h"

namespace {
SavedBoardSet boardSet(Profile& profile) {
    return SavedBoardSet(profile, SavedClassicGame::kDataFile, SavedClassicGame::kAnswerFile,
                         SavedClassicGame::kAlterFile, SavedClassicGame::kGenerationKey);
}
// A game is saved only while it is not over: its misses are within the chapter's limit, or within
// the continue limit after paid continues.
int maxSavedMisses(int chapter) {
    return std::max(ClassicGame::errorLimitForChapter(chapter), ClassicGame::kContinueLimit);
}
}  // namespace

bool SavedClassicGame::exists(Profile& profile) {
    gv::SettingsStore& store = profile.settings();
    return store.getBoolForKey(kOldGameKey, false);
}

int SavedClassicGame::savedChapter(Profile& profile) {
    gv::SettingsStore& store = profile.settings();
    return store.getIntegerForKey("mChapter", 0);
}

int SavedClassicGame::savedLevel(Profile& profile) {
    gv::SettingsStore& store = profile.settings();
    return store.getIntegerForKey("mLevel", 0);
}

void SavedClassicGame::clear(Profile& profile) {
    gv::SettingsStore& store = profile.settings();
    store.setBoolForKey(kOldGameKey, false);
    store.flush();
}

std::string SavedClassicGame::fileName(Profile& profile, const char* base) {
    return boardSet(profile).fileName(base);
}

void SavedClassicGame::save(Profile& profile, const BoardFiles::Marks& marks) const {
    if (!boardSet(profile).write(play, answer, marks)) {
        // The previous set stays whole, but it is not this game's: no game is saved.
        gv::log("*** saveGame: the board files cannot be written, no game saved");
        clear(profile);
        return;
    }
    gv::SettingsStore& store = profile.settings();
    store.setIntegerForKey("mChapter", chapter);
    store.setIntegerForKey("mLevel", level);
    store.setDoubleForKey("mTimepast", elapsed);
    store.setIntegerForKey("CurrentDigital", digit);
    store.setIntegerForKey("mLeftFindCount", findCount);
    store.setIntegerForKey("mErrorCount", errorCount);
    store.setBoolForKey("mHasUsedPencil", usedPencil);
    store.setBoolForKey(kOldGameKey, true);
    if (store.flush()) boardSet(profile).removeOthers();
}

bool SavedClassicGame::levelExists() const {
    return chapter >= 0 && chapter < PuzzlesDefine::chapterCount() && level >= 0 &&
           level < PuzzlesDefine::count(chapter);
}

bool SavedClassicGame::isSolvedGrid(const BoardFiles::Cells& cells) {
    for (int unit = 0; unit < 9; ++unit) {
        int rowSeen = 0, columnSeen = 0, boxSeen = 0;
        for (int i = 0; i < 9; ++i) {
            int r = unit / 3 * 3 + i / 3, c = unit % 3 * 3 + i % 3;
            for (int v : {cells[unit * 9 + i], cells[i * 9 + unit], cells[r * 9 + c]})
                if (v < 1 || v > 9) return false;
            rowSeen |= 1 << cells[unit * 9 + i];
            columnSeen |= 1 << cells[i * 9 + unit];
            boxSeen |= 1 << cells[r * 9 + c];
        }
        if (rowSeen != 0x3fe || columnSeen != 0x3fe || boxSeen != 0x3fe) return false;
    }
    return true;
}

std::optional<SavedClassicGame> SavedClassicGame::load(Profile& profile) {
    if (!exists(profile)) return std::nullopt;
    gv::SettingsStore& store = profile.settings();
    SavedClassicGame g;
    g.chapter = store.getIntegerForKey("mChapter", 0);
    g.level = store.getIntegerForKey("mLevel", 0);
    g.elapsed = store.getDoubleForKey("mTimepast", 0);
    g.digit = store.getIntegerForKey("CurrentDigital", 0);
    g.findCount = store.getIntegerForKey("mLeftFindCount", 3);
    g.errorCount = store.getIntegerForKey("mErrorCount", 0);
    g.usedPencil = store.getBoolForKey("mHasUsedPencil", false);
    // The files are written together with the key, so a missing or damaged one means outside
    // damage: such a game is dropped rather than shown as a broken board.
    SavedBoardSet::Files files = boardSet(profile).load();
    const auto& play = files.play;
    const auto& answer = files.answer;
    if (files.marks) g.marks = *files.marks;
    // A damaged board (missing, unreadable, not the answer's) and one whose level is lost are kept
    // aside; the keys' other problems and a full board (D111) leave the files to the next save.
    bool boardDamaged = false;
    if (!store.hasKey("mChapter") || !store.hasKey("mLevel")) {
        // A settings file cut short: the board may be whole, but whose level it is, is lost.
        g.problem = "its level is lost";
        boardDamaged = true;
    } else if (!g.levelExists()) {
        g.problem = "its level is out of range";
    } else if (!SavedTime::isReadable(g.elapsed)) {
        g.problem = "its time is unreadable";
    } else if (g.findCount < 0 || g.findCount > ClassicGame::kHints) {
        g.problem = "its hint count is out of range";
    } else if (g.errorCount < 0 || g.errorCount > maxSavedMisses(g.chapter)) {
        g.problem = "its miss count is out of range";
    } else if (g.digit < 0 || g.digit > 9) {
        g.problem = "its digit is out of range";
    } else if (!play || !answer) {
        g.problem = "a board file is missing or unreadable";
        boardDamaged = true;
    } else if (!isSolvedGrid(*answer)) {
        g.problem = "the answer is not a solved grid";
        boardDamaged = true;
    } else {
        g.play = *play;
        g.answer = *answer;
        for (size_t i = 0; i < g.play.size() && g.problem.empty(); ++i)
            if (g.play[i] != 0 && g.play[i] != g.answer[i]) g.problem = "the board disagrees with its answer";
        boardDamaged = !g.problem.empty();
        // Leaving a full board never saves it (its result has recorded the solve), so one comes
        // only from outside; it is dropped rather than paid again.
        if (g.problem.empty() && std::find(g.play.begin(), g.play.end(), 0) == g.play.end())
            g.problem = "its board is already full";
    }
    if (g.problem.empty()) return g;
    if (boardDamaged) boardSet(profile).keepAside();
    clear(profile);
    return g;
}

SavedClassicGame SavedClassicGame::of(const ClassicGame& game, const BoardSession& session) {
    SavedClassicGame saved;
    saved.chapter = game.chapter();
    saved.level = game.level();
    saved.elapsed = game.elapsed();
    saved.digit = session.selected();
    saved.findCount = game.findCount();
    saved.errorCount = game.errorCount();
    saved.usedPencil = game.hasUsedPencil();
    saved.play = session.playCells();
    for (int i = 0; i < 81; ++i) saved.answer[static_cast<size_t>(i)] = session.answerAt(i / 9, i % 9);
    saved.marks = session.marks();
    return saved;
}
