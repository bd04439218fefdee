/*
 * Pins down the on-disk format of boards and pencil marks, and how loading treats files that do
 * not fit it. Format tests save through BoardFiles and inspect the raw bytes before loading them
 * back; damage tests go the other way, writing raw integers and loading those. Tests that touch
 * the disk first create a TempDataDir, because BoardFiles::pathFor and FileUtils work on a data
 * directory shared by the process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "TestSupport.h"
#include "base/FileUtils.h"
#include "model/DataUtils.h"
#include "rules/BoardFiles.h"

namespace {

// A file that cannot be read comes back empty, so callers assert the size before they index into
// the bytes.
std::vector<uint8_t> readAll(const std::string& name) {
    return gv::FileUtils::readFile(BoardFiles::pathFor(name)).value_or(std::vector<uint8_t>{});
}

// Writes each integer as four bytes, low byte first, with no range check, so a test can store
// values saveBoard is not meant to produce: -1 becomes four 0xff bytes. It returns void because
// ASSERT_TRUE needs that.
void writeRaw(const std::string& name, const std::vector<int32_t>& ints) {
    std::string bytes;
    for (int32_t v : ints)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
    ASSERT_TRUE(gv::FileUtils::writeFileAtomic(BoardFiles::pathFor(name), bytes.data(), bytes.size()));
}

// Owns a grid from DataUtils, so it is released even when a failed ASSERT leaves the test early.
struct GridHolder {
    int** g = DataUtils::createData();
    ~GridHolder() { DataUtils::destroyData(g); }
};

TEST(BoardFilesTest, FirstRowOneToNineThenSeventyTwoZeros) {
    gvtest::TempDataDir dir;
    GridHolder grid;
    // Only row 0 is filled; the zeros expected below rely on createData returning a cleared grid.
    for (int c = 0; c < 9; ++c) grid.g[0][c] = c + 1;
    ASSERT_TRUE(BoardFiles::saveBoard("OldGameDataKey", grid.g));
    std::vector<uint8_t> bytes = readAll("OldGameDataKey");
    ASSERT_EQ(bytes.size(), 324u);
    // Cells are stored row by row, four bytes each: cell 8 holds 9 and starts at byte 32.
    for (size_t i = 0; i < 81; ++i) {
        int expected = i < 9 ? static_cast<int>(i) + 1 : 0;
        EXPECT_EQ(bytes[i * 4], expected) << i;  // little-endian low byte first
        EXPECT_EQ(bytes[i * 4 + 1] | bytes[i * 4 + 2] | bytes[i * 4 + 3], 0) << i;
    }
    auto cells = BoardFiles::loadBoard("OldGameDataKey");
    ASSERT_TRUE(cells);
    for (size_t i = 0; i < 81; ++i) EXPECT_EQ((*cells)[i], i < 9 ? static_cast<int>(i) + 1 : 0);
}

TEST(BoardFilesTest, MarksAtRowColumnDigitIndex) {
    gvtest::TempDataDir dir;
    BoardFiles::Marks marks{};
    // The arguments are digit, row, column, with the digit counted from 1. Digit 5 at row 2,
    // column 7 is entry 2 * 81 + 7 * 9 + 4 = 229, which starts at byte 916.
    marks[BoardFiles::markIndex(5, 2, 7)] = 1;
    marks[BoardFiles::markIndex(9, 8, 8)] = 1;
    marks[BoardFiles::markIndex(1, 0, 0)] = 1;
    ASSERT_TRUE(BoardFiles::saveMarks("OldGameAlterKey", marks));
    std::vector<uint8_t> bytes = readAll("OldGameAlterKey");
    // 9 rows, 9 columns and 9 digits make 729 entries of four bytes.
    ASSERT_EQ(bytes.size(), 2916u);
    EXPECT_EQ(bytes[(2 * 81 + 7 * 9 + 4) * 4], 1);
    EXPECT_EQ(bytes[728 * 4], 1);
    EXPECT_EQ(bytes[0], 1);
    // A byte sum of 3 shows that nothing besides the three marks was written.
    int ones = 0;
    for (uint8_t b : bytes) ones += b;
    EXPECT_EQ(ones, 3);
    auto back = BoardFiles::loadMarks("OldGameAlterKey");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, marks);
}

TEST(BoardFilesTest, MarksOnFilledCellsAreIgnored) {
    BoardFiles::Cells cells{};
    cells[BoardFiles::kCellCount - 1] = 5;  // row 8, column 8
    cells[10] = 2;                          // row 1, column 1
    BoardFiles::Marks marks{};
    // All nine digits are marked on a filled cell, so a filter that dropped just the digit equal
    // to the cell's value would fail.
    for (int d = 1; d <= 9; ++d) marks[BoardFiles::markIndex(d, 8, 8)] = 1;
    marks[BoardFiles::markIndex(3, 1, 1)] = 1;
    // The same digit in the blank cell next to a filled one must survive, which catches a mix-up
    // of neighbouring cells.
    marks[BoardFiles::markIndex(3, 1, 2)] = 1;
    marks[BoardFiles::markIndex(7, 0, 0)] = 1;
    BoardFiles::Marks kept = BoardFiles::marksOnBlanks(marks, cells);
    BoardFiles::Marks expected{};
    expected[BoardFiles::markIndex(3, 1, 2)] = 1;
    expected[BoardFiles::markIndex(7, 0, 0)] = 1;
    EXPECT_EQ(kept, expected);
}

TEST(BoardFilesTest, DamagedAndMissingFiles) {
    gvtest::TempDataDir dir;
    gvtest::LogRecorder logs;
    EXPECT_FALSE(BoardFiles::loadBoard("absent"));
    EXPECT_FALSE(BoardFiles::loadMarks("absent"));
    EXPECT_TRUE(logs.contains("*** fopen failed"));

    // A cell outside 0..9, in either direction, makes the whole file unreadable.
    for (int bad : {10, -1, 0x7fffffff}) {
        std::vector<int32_t> ints(81, 0);
        ints[40] = bad;
        writeRaw("board", ints);
        EXPECT_FALSE(BoardFiles::loadBoard("board")) << bad;
    }

    // A short file keeps what it has; the rest reads as blank, and it is logged.
    logs.clear();
    writeRaw("short", {4, 5, 6});
    auto cells = BoardFiles::loadBoard("short");
    ASSERT_TRUE(cells);
    EXPECT_EQ((*cells)[0], 4);
    EXPECT_EQ((*cells)[2], 6);
    EXPECT_EQ((*cells)[3], 0);
    EXPECT_TRUE(logs.contains("loadDataForKey failed"));

    // Two of the 729 entries are present; entry 1 is digit 2 in the top left cell.
    writeRaw("shortMarks", {0, 1});
    auto marks = BoardFiles::loadMarks("shortMarks");
    ASSERT_TRUE(marks);
    EXPECT_EQ((*marks)[1], 1);
    EXPECT_EQ((*marks)[728], 0);
    EXPECT_TRUE(logs.contains("loadAlterForKey failed"));
}

// Only regular files are read, and no more of them than the format holds: a FIFO does not hang the
// game and a link to an endless device reads as no file.
TEST(BoardFilesTest, FilesThatAreNotRegularReadAsAbsentAndLargeOnesOnlyInPart) {
    gvtest::TempDataDir dir;
    gvtest::LogRecorder logs;
    // Nothing ever opens the write end, so a blocking open in the loader would stall the test
    // here.
    ASSERT_EQ(::mkfifo(BoardFiles::pathFor("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(BoardFiles::loadBoard("fifo"));
    EXPECT_FALSE(BoardFiles::loadMarks("fifo"));
    std::filesystem::create_symlink("/dev/zero", BoardFiles::pathFor("zero"));
    EXPECT_FALSE(BoardFiles::loadBoard("zero"));
    EXPECT_FALSE(BoardFiles::loadMarks("zero"));
    std::filesystem::create_directory(BoardFiles::pathFor("folder"));
    EXPECT_FALSE(BoardFiles::loadBoard("folder"));

    std::vector<int32_t> ints(81, 0);
    ints[0] = 7;
    writeRaw("large", ints);
    // Growing the file keeps its first 324 bytes, so the 7 is still the first entry, and the added
    // 64 MiB range reads as zeros.
    std::filesystem::resize_file(BoardFiles::pathFor("large"), 64u << 20);  // sparse
    auto cells = BoardFiles::loadBoard("large");
    ASSERT_TRUE(cells);
    EXPECT_EQ((*cells)[0], 7);
    auto marks = BoardFiles::loadMarks("large");
    ASSERT_TRUE(marks);
    // Marks come back as stored, without the 0 to 9 check that boards get or a reduction to 0 and
    // 1.
    EXPECT_EQ((*marks)[0], 7);
}

TEST(BoardFilesTest, UnwritableDirectoryIsLogged) {
    gvtest::TempDataDir dir;
    gvtest::LogRecorder logs;
    // A plain file stands where the directory should be.
    ASSERT_TRUE(gv::FileUtils::writeFileAtomic(dir.path() + "blocker", "x", 1));
    // A path below a plain file cannot be opened even by root, which a directory without write
    // permission would not guarantee.
    gv::FileUtils::setWritablePath(dir.path() + "blocker/");
    GridHolder grid;
    EXPECT_FALSE(BoardFiles::saveBoard("x", grid.g));
    EXPECT_TRUE(logs.contains("*** fopen failed"));
    // The writable path is process-wide. The checks above are EXPECTs, so this line runs even when
    // they fail.
    gv::FileUtils::setWritablePath(dir.path());
}

}  // namespace
