#pragma once

class Profile;

// The two marathon fill totals of a profile, kept across runs: every fill ("gTotalFilled") and the
// fills since the last error ("gTotalFilledWithNoError"). Read once for the profile; changes stay
// in memory until saved, which the marathon does together with the run they belong to, so that a
// run resumed after a kill never counts its fills twice.
class MarathonFillTotals {
  public:
    static int totalFilled(Profile& profile);
    static void addTotalFilled(Profile& profile, int amount);
    static void resetTotalFilled(Profile& profile);
    // Writes the total, with uncounted fills still to come added, and flushes the profile's
    // settings (held by an open batch).
    static void saveTotalFilled(Profile& profile, int uncounted = 0);
    static int totalFilledWithNoError(Profile& profile);
    static void addTotalFilledWithNoError(Profile& profile, int amount);
    static void resetTotalFilledWithNoError(Profile& profile);
    static void saveTotalFilledWithNoError(Profile& profile, int uncounted = 0);
};
