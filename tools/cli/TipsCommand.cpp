/*
 * Prints the tutorial stages level by level, one line for each stage, with its board and then its
 * operations. It takes no input, and any argument ends the command before a stage is printed.
 */
#include <iostream>
#include <string>

#include "cli/Command.h"
#include "tips/TipsData.h"

namespace cli {

int runTips(const std::vector<std::string>& args, std::istream& /*in*/, std::ostream& out,
            std::ostream& err) {
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << "usage: gridvane-cli tips\n"
                   "  Prints every technique tutorial stage on one line: level, stage, the board as 81\n"
                   "  characters top row first, as solve prints ('.' for an empty cell), then its\n"
                   "  operations as code:digit:row:column (rows numbered from 0 at the bottom).\n";
            return kExitOk;
        }
        err << "gridvane-cli tips: unknown argument '" << a << "'\n";
        return kExitUsage;
    }
    for (int level = 0; level < TipsData::levelCount(); ++level) {
        TipsData* data = TipsData::create(level);
        for (int s = 0; s < data->stageCount(); ++s) {
            const tagTipsStage* stage = data->stageAtIndex(s);
            // The stage's rows run from the bottom (row 0) up; the text reads from the top.
            std::string board(81, '.');
            for (int i = 0; i < 81; ++i) {
                // Flips the rows and keeps the columns: i = 0 reads index 72, the left cell of the
                // top row, and i = 80 reads index 8, the right cell of the bottom row.
                int cell = stage->board[(8 - i / 9) * 9 + i % 9];
                if (cell) board[i] = static_cast<char>('0' + cell);
            }
            out << level << ' ' << s << ' ' << board;
            const int count = operationsCount(stage);
            for (int i = 0; i < count; ++i) {
                // Operation rows are printed unflipped, so row 8 here is the first row of the
                // board text.
                const tagTipsOperation& op = stage->operations[i];
                out << ' ' << op.code << ':' << op.digit << ':' << op.row << ':' << op.column;
            }
            out << '\n';
        }
    }
    return kExitOk;
}

}  // namespace cli
