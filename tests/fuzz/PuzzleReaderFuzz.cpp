// gridvane-cli's puzzle reader on any text: every accepted line holds 81 cells of 0..9, and line
// numbers only grow.
#include <sstream>

#include "FuzzSupport.h"
#include "cli/PuzzleReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    cli::PuzzleReader reader(in);
    cli::PuzzleLine line;
    int last = 0;
    while (reader.next(line)) {
        if (line.lineNumber <= last) gvfuzz::fail("line numbers went back");
        last = line.lineNumber;
        if (line.ok)
            for (int cell : line.cells)
                if (cell < 0 || cell > 9) gvfuzz::fail("an accepted puzzle holds a cell outside 0..9");
        if (!line.ok && line.reason.empty()) gvfuzz::fail("a refused line has no reason");
    }
    return 0;
}
