#pragma once

#include <string>
#include <vector>

namespace gvtest {

// One step that moves diamonds, on the current data directory: the moment before it and the
// step itself, with the files and settings it changes.
struct LedgerCase {
    const char* name;
    void (*prepare)();
    // Makes the step; false when it was refused.
    bool (*make)();
    std::vector<std::string> files;
    std::vector<std::string> keys;  // integer settings, "gDiamondCount" first
    // Diamonds a purchase moves into what was bought (0 for a credit), and the setting or the
    // byte of a file that tells whether it was bought.
    int price = 0;
    std::string boughtKey;
    std::string boughtFile;
    size_t boughtByte = 0;
    // The game's clearing of its record files, for a reset and its finishing at launch.
    void (*clearRecords)() = nullptr;
};

// Every kind of step: mission advance, bonus level pass, bonus chapter purchase, shop upgrade,
// offer-wall credit, a debit alone (paid continue, solver charge), reset of the game.
const std::vector<LedgerCase>& ledgerCases();
const LedgerCase* ledgerCase(const std::string& name);

}  // namespace gvtest
