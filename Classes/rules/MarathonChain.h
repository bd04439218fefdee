#pragma once

// The chain of quick fills of a marathon run and its fever: fills within the chain window of
// each other build a chain; its third fill starts the fever, which lasts until the chain ends.
// It also keeps the run's fill count and its fever records.
class MarathonChain {
  public:
    enum class Fill {
        Pulse,       // first or second fill of a chain
        EnterFever,  // the third: the fever starts
        InFever,     // a later fill of a fever chain
    };
    // Counts a finished fill.
    Fill addClick();
    // Ends the chain; true when it was in fever.
    bool finish();
    // A fresh run: every count back to 0.
    void resetRun();

    int chainCount = 0;
    bool fever = false;
    int currentFever = 0;
    int longestFever = 0;
    int totalFever = 0;
    int fillCount = 0;
};
