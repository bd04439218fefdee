#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The two files that keep a board between sessions, under exactly the name given in a folder (the
// writable directory when none is named): a board file (81 int32 LE cells, row-major, 0 blank or 1..9) and a
// pencil-mark file (729 int32 LE flags, index row * 81 + column * 9 + digit - 1). No header; written whole.
class BoardFiles {
  public:
    static constexpr size_t kCellCount = 81;
    static constexpr size_t kBoardBytes = kCellCount * 4;
    static constexpr size_t kMarkCount = 729;
    static constexpr size_t kMarkBytes = kMarkCount * 4;

    using Cells = std::array<int, kCellCount>;
    using Marks = std::array<int, kMarkCount>;

    // Full path of a file named name in the writable directory.
    static std::string pathFor(const std::string& name);
    // Index of a pencil mark in a Marks table.
    static constexpr size_t markIndex(int digit, int row, int column) {
        return static_cast<size_t>(row * 81 + column * 9 + (digit - 1));
    }

    // Little-endian bytes of the cells / of the marks.
    static std::string encodeBoard(const Cells& cells);
    static std::string encodeMarks(const Marks& marks);

    // Writes the file whole; false (logged "*** fopen failed") when it cannot be written.
    static bool saveBoard(const std::string& name, int** grid);
    static bool saveBoard(const std::string& name, const Cells& cells);
    static bool saveMarks(const std::string& name, const Marks& marks);
    // The same in folder (ending with '/').
    static bool saveBoard(const std::string& folder, const std::string& name, const Cells& cells);
    static bool saveMarks(const std::string& folder, const std::string& name, const Marks& marks);

    // The marks that stand on blank cells of the board; those on filled cells are dropped.
    static Marks marksOnBlanks(const Marks& marks, const Cells& cells);

    // Reads a board file. Nothing when the file is missing, or when a cell lies outside 0..9
    // (logged: such a file did not come from this game). A short file logs "loadDataForKey failed"
    // and its missing cells read as blank.
    static std::optional<Cells> loadBoard(const std::string& name);
    // Reads a pencil-mark file. Nothing when missing (logged "*** fopen failed"); a short one logs
    // "loadAlterForKey failed" and the missing entries count as 0. Any nonzero entry is a mark.
    static std::optional<Marks> loadMarks(const std::string& name);
    // The same in folder (ending with '/').
    static std::optional<Cells> loadBoard(const std::string& folder, const std::string& name);
    static std::optional<Marks> loadMarks(const std::string& folder, const std::string& name);
};
