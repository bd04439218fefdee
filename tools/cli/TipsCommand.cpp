/*
 * Dumps the technique tutorials as plain text, one line per stage. It walks the levels of
 * TipsData, then the stages of each, and joins the board and its operations with spaces. The
 * command takes no input and no options besides help.
 */
#include <iostream>
#include <string>

#include "cli/Command.h"
#include "tips/TipsData.h"

namespace cli {

int runTips(const std::vector<std::string>& args, std::istream& /*in*/, std::ostream& out,
            std::ostream& err) {
    // Any argument ends the command at the first pass: help succeeds, anything else is a usage
    // error.
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << "usage: gridvane-cli tips\n"
                   "  Prints every technique tutorial stage on one line: level, stage, the board as 81\n"
                   "  characters ('.' for an empty cell), then its operations as code:digit:row:column.\n";
            return kExitOk;
        }
        err << "gridvane-cli tips: unknown argument '" << a << "'\n";
        return kExitUsage;
    }
    for (int level = 0; level < TipsData::levelCount(); ++level) {
        TipsData* data = TipsData::create(level);
        for (int s = 0; s < data->stageCount(); ++s) {
            const tagTipsStage* stage = data->stageAtIndex(s);
            // Starts as all dots, so only non-zero cells need writing.
            std::string board(81, '.');
            for (int i = 0; i < 81; ++i)
                if (stage->board[i]) board[i] = static_cast<char>('0' + stage->board[i]);
            out << level << ' ' << s << ' ' << board;
            const int count = operationsCount(stage);
            for (int i = 0; i < count; ++i) {
                const tagTipsOperation& op = stage->operations[i];
                // An operation with code 1, digit 5, row 0 and column 8 prints as " 1:5:0:8"; the
                // values are written as stored, with no shift of row or column.
                out << ' ' << op.code << ':' << op.digit << ':' << op.row << ':' << op.column;
            }
            out << '\n';
        }
    }
    return kExitOk;
}

}  // namespace cli
