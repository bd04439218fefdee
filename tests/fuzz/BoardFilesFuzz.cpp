// The saved board and pencil-mark files on any bytes: a board that loads holds only 0..9.
#include "FuzzSupport.h"
#include "rules/BoardFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gvfuzz::clearDataDir();
    gvfuzz::writeInput("OldGameDataKey", data, size);
    if (auto cells = BoardFiles::loadBoard("OldGameDataKey"))
        for (int cell : *cells)
            if (cell < 0 || cell > 9) gvfuzz::fail("a loaded board holds a cell outside 0..9");
    BoardFiles::loadMarks("OldGameDataKey");
    return 0;
}
