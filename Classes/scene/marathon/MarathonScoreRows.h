#pragma once

#include <string>
#include <vector>

namespace gv {
class Node;
}

// The rows of a marathon score as the run's result and the records page show them: from five
// paddings below panel's top, "key:" in the light text colour to the left of the centre and the
// value in the dark text colour to the right, the first row bold and larger; a row that beats its
// record is bold and its value flashes.
class MarathonScoreRows {
  public:
    struct Row {
        const char* key;  // text key of the title
        std::string value;
        bool beaten = false;
    };

    // Adds rows to panel, top to bottom, padding pad apart, from five paddings below its top or,
    // when given, from below the height top (the panel's coordinates).
    static void add(gv::Node* panel, const std::vector<Row>& rows, float pad, float top = -1);
};
