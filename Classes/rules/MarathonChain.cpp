/*
 * Counts fills into chains and tracks the fever a long enough chain starts. No time is measured
 * here, so the caller has to call finish when a chain lapses.
 */
#include "rules/MarathonChain.h"

#include "rules/MarathonRules.h"

MarathonChain::Fill MarathonChain::addClick() {
    ++chainCount;
    ++fillCount;
    Fill kind = Fill::Pulse;
    // The starting fill counts as fever fill 1, so a chain's fifth fill is number 3.
    if (chainCount == MarathonRules::kFeverChain) {
        fever = true;
        currentFever = 1;
        kind = Fill::EnterFever;
    } else if (chainCount > MarathonRules::kFeverChain) {
        ++currentFever;
        kind = Fill::InFever;
    }
    if (fever) {
        ++totalFever;
        if (currentFever > longestFever) longestFever = currentFever;
    }
    return kind;
}

bool MarathonChain::finish() {
    bool wasFever = fever;
    chainCount = 0;
    fever = false;
    currentFever = 0;
    return wasFever;
}

void MarathonChain::resetRun() {
    *this = MarathonChain{};
}
