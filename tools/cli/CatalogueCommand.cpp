/*
 * Prints the compiled-in catalogue, either as bare puzzles or as a tab-separated table of both
 * chapter views. PuzzlesDB has to be loaded first; one walk over its raw store then numbers each
 * puzzle by position. The views hold only references of raw level, point and index, so the table
 * looks up the cells in PuzzlesDB and uses the position to find the stored rating.
 */
#include <array>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "cli/Command.h"
#include "data/PuzzlesDB.h"
#include "data/PuzzlesRatings.h"
#include "data/PuzzlesTables.h"

namespace cli {

namespace {

// The cells are row by row, and a 0 keeps the '.' already in the string.
std::string puzzleText(const int* flat) {
    std::string s(81, '.');
    for (int i = 0; i < 81; ++i)
        if (flat[i]) s[i] = static_cast<char>('0' + flat[i]);
    return s;
}

int givensOf(const int* flat) {
    int n = 0;
    for (int i = 0; i < 81; ++i) n += flat[i] != 0;
    return n;
}

}  // namespace

int runCatalogue(const std::vector<std::string>& args, std::istream& /*in*/, std::ostream& out,
                 std::ostream& err) {
    bool puzzlesOnly = false;
    for (const auto& a : args) {
        if (a == "--puzzles") {
            puzzlesOnly = true;
        } else if (a == "--help" || a == "-h") {
            out << "usage: gridvane-cli catalogue [--puzzles]\n"
                   "  Prints every puzzle of the compiled-in catalogue once per chapter view, "
                   "tab-separated:\n"
                   "  view chapter level index raw_level point raw_index givens rating puzzle.\n"
                   "  --puzzles  only the distinct puzzles, one a line ('.' for a blank)\n";
            // Returns at once, so arguments after --help are not checked.
            return kExitOk;
        } else {
            err << "catalogue: unknown argument '" << a << "'\n";
            return kExitUsage;
        }
    }
    PuzzlesDB::load();
    // Position of each raw puzzle in raw-store order, where its stored ratings are.
    std::map<std::array<int, 3>, int> flatIndex;
    // Has to count in the order of gPuzzleRatingTenths; a change in the nesting of these loops
    // would attach ratings to the wrong puzzles.
    int at = 0;
    for (int r = 0; r < PuzzlesDB::levelCount(); ++r)
        for (int p = 0; p < PuzzlesDB::pointsCount(r); ++p)
            for (int i = 0; i < PuzzlesDB::puzzlesCount(r, p); ++i) {
                if (puzzlesOnly) out << puzzleText(PuzzlesDB::puzzleData(r, p, i)) << '\n';
                flatIndex[{r, p, i}] = at++;
            }
    if (puzzlesOnly) return kExitOk;
    out << "view\tchapter\tlevel\tindex\traw_level\tpoint\traw_index\tgivens\trating\tpuzzle\n";
    const PuzzleChapter* views[2] = {gPuzzlesConverted, gPuzzles10Converted};
    for (int v = 0; v < 2; ++v)
        for (int c = 0; c < kViewChapterCount; ++c)
            for (int l = 0; l < views[v][c].count; ++l) {
                const PuzzleLevel& level = views[v][c].levels[l];
                for (int k = 0; k < level.count; ++k) {
                    const PuzzleReference& ref = level.references[k];
                    const int* flat = PuzzlesDB::puzzleData(ref.rawLevel, ref.point, ref.index);
                    // Chapter 0 is placed by blank count; the game shows it as 0.level.
                    const int tenths =
                        c == 0 ? l : gPuzzleRatingTenths[flatIndex[{ref.rawLevel, ref.point, ref.index}]][v];
                    // Views are numbered from 1 here, while v also picks the rating column. Tenths
                    // are split by integer arithmetic: 47 prints as 4.7, and level 3 of chapter 0
                    // as 0.3.
                    out << v + 1 << '\t' << c << '\t' << l << '\t' << k << '\t' << ref.rawLevel << '\t'
                        << ref.point << '\t' << ref.index << '\t' << givensOf(flat) << '\t' << tenths / 10
                        << '.' << tenths % 10 << '\t' << puzzleText(flat) << '\n';
                }
            }
    return kExitOk;
}

}  // namespace cli
