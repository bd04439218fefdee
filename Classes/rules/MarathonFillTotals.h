#pragma once

// The two marathon fill totals kept across runs: every fill ("gTotalFilled") and the fills since
// the last error ("gTotalFilledWithNoError"). Read once per process; changes stay in memory until
// saved, which the marathon does together with the run they belong to, so that a run resumed
// after a kill never counts its fills twice.
class MarathonFillTotals {
  public:
    static int totalFilled();
    static void addTotalFilled(int amount);
    static void resetTotalFilled();
    // Writes the total, with uncounted fills still to come added, and flushes the settings store
    // (held by an open batch).
    static void saveTotalFilled(int uncounted = 0);
    static int totalFilledWithNoError();
    static void addTotalFilledWithNoError(int amount);
    static void resetTotalFilledWithNoError();
    static void saveTotalFilledWithNoError(int uncounted = 0);
    // Forgets the cached values, as at process start (tests, restarts).
    static void purge();
};
