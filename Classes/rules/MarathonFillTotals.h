#pragma once

// The two marathon fill totals kept across runs: every fill ("gTotalFilled") and the fills since
// the last error ("gTotalFilledWithNoError"). Read once per process, written on every change.
class MarathonFillTotals {
  public:
    static int totalFilled();
    static void addTotalFilled(int amount);
    static void resetTotalFilled();
    static int totalFilledWithNoError();
    static void addTotalFilledWithNoError(int amount);
    static void resetTotalFilledWithNoError();
    // Forgets the cached values, as at process start (tests, restarts).
    static void purge();
};
