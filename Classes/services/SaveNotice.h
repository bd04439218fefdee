#pragma once

// Tells the player, once per run, that progress cannot be saved: a settings store or record file
// is there but cannot be read, so it is kept as it is and the game plays on in memory.
class SaveNotice {
  public:
    // Shows the notice (a message box) the first time a file is found unreadable; at once when one
    // already was.
    static void install();
    // Tells the player, once per run, that progress just made could not be written (a full disk,
    // a read-only folder): a message box; the game plays on.
    static void tellNotWritten();
    // Forgets that it was told (tests).
    static void forget();
};
