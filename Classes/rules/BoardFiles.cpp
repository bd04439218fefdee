/*
 * Turns boards and pencil marks into fixed-size little-endian byte strings, writes them whole, and
 * reads them back into arrays. Calls without a folder fill in the writable path and pass on to the
 * folder versions. Saving runs an encoder and then one atomic write; loading does a bounded read,
 * decodes the complete integers it got and leaves the rest zero. Cell values are range-checked on
 * loading, not on saving.
 */
#include "rules/BoardFiles.h"

#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace {

void putInt32(std::string& out, int value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Each byte is widened to unsigned before shifting, so a high top byte never shifts into a sign
// bit. The caller must make sure that offset + 3 is inside bytes.
int getInt32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// Reads count int32 values; entries the file is too short for stay 0.
template <size_t N>
std::array<int, N> readInts(const std::vector<uint8_t>& bytes) {
    std::array<int, N> out{};
    // Stops at the last complete group of four: 10 bytes give two values, and the two left-over
    // bytes are ignored.
    for (size_t i = 0; i < N && (i + 1) * 4 <= bytes.size(); ++i) out[i] = getInt32(bytes, i * 4);
    return out;
}

bool writeWhole(const std::string& path, const std::string& bytes) {
    if (!gv::FileUtils::writeFileAtomic(path, bytes.data(), bytes.size())) {
        gv::log("*** fopen failed");
        return false;
    }
    return true;
}

}  // namespace

std::string BoardFiles::pathFor(const std::string& name) {
    return gv::FileUtils::getWritablePath() + name;
}

std::string BoardFiles::encodeBoard(const Cells& cells) {
    std::string out;
    out.reserve(kBoardBytes);
    for (int cell : cells) putInt32(out, cell);
    return out;
}

std::string BoardFiles::encodeMarks(const Marks& marks) {
    std::string out;
    out.reserve(kMarkBytes);
    // Any nonzero mark is stored as 1, so the file holds nothing but 0 and 1 whatever the table
    // used.
    for (int mark : marks) putInt32(out, mark ? 1 : 0);
    return out;
}

// Flattens the nine row pointers into row-major cells; grid and all nine rows must be valid, as
// nothing is checked here.
bool BoardFiles::saveBoard(const std::string& name, int** grid) {
    Cells cells{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) cells[static_cast<size_t>(r * 9 + c)] = grid[r][c];
    return saveBoard(name, cells);
}

bool BoardFiles::saveBoard(const std::string& name, const Cells& cells) {
    return saveBoard(gv::FileUtils::getWritablePath(), name, cells);
}

bool BoardFiles::saveMarks(const std::string& name, const Marks& marks) {
    return saveMarks(gv::FileUtils::getWritablePath(), name, marks);
}

bool BoardFiles::saveBoard(const std::string& folder, const std::string& name, const Cells& cells) {
    return writeWhole(folder + name, encodeBoard(cells));
}

bool BoardFiles::saveMarks(const std::string& folder, const std::string& name, const Marks& marks) {
    return writeWhole(folder + name, encodeMarks(marks));
}

BoardFiles::Marks BoardFiles::marksOnBlanks(const Marks& marks, const Cells& cells) {
    Marks kept = marks;
    for (size_t cell = 0; cell < kCellCount; ++cell)
        if (cells[cell] != 0)
            for (int d = 1; d <= 9; ++d)
                kept[markIndex(d, static_cast<int>(cell / 9), static_cast<int>(cell % 9))] = 0;
    return kept;
}

std::optional<BoardFiles::Cells> BoardFiles::loadBoard(const std::string& name) {
    return loadBoard(gv::FileUtils::getWritablePath(), name);
}

std::optional<BoardFiles::Marks> BoardFiles::loadMarks(const std::string& name) {
    return loadMarks(gv::FileUtils::getWritablePath(), name);
}

std::optional<BoardFiles::Cells> BoardFiles::loadBoard(const std::string& folder, const std::string& name) {
    // A regular file only, and no more of it than a board holds.
    auto file = gv::FileUtils::readRegularFile(folder + name, kBoardBytes);
    auto bytes = file.ok() ? std::optional(std::move(file.bytes)) : std::nullopt;
    if (!bytes) return std::nullopt;
    // A short file is still used: 100 bytes give 25 cells, and the other 56 stay blank.
    if (bytes->size() < kBoardBytes) gv::log("loadDataForKey failed");
    Cells cells = readInts<kCellCount>(*bytes);
    for (size_t i = 0; i < kCellCount; ++i) {
        // One bad cell rejects the whole board, so callers can index by digit without checking
        // again.
        if (cells[i] < 0 || cells[i] > 9) {
            gv::log("loadDataForKey: cell %d holds %d, file %s unreadable", static_cast<int>(i), cells[i],
                    name.c_str());
            return std::nullopt;
        }
    }
    return cells;
}

std::optional<BoardFiles::Marks> BoardFiles::loadMarks(const std::string& folder, const std::string& name) {
    // A regular file only, and no more of it than the marks hold.
    auto file = gv::FileUtils::readRegularFile(folder + name, kMarkBytes);
    auto bytes = file.ok() ? std::optional(std::move(file.bytes)) : std::nullopt;
    if (!bytes) {
        gv::log("*** fopen failed");
        return std::nullopt;
    }
    if (bytes->size() < kMarkBytes) gv::log("loadAlterForKey failed");
    // Values come back as stored, without a range check, so test a mark against 0 rather than
    // comparing it with 1.
    return readInts<kMarkCount>(*bytes);
}
