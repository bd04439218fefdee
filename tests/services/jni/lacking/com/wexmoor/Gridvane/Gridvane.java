package com.wexmoor.Gridvane;

// A host without an offer wall: only advertisements.
public class Gridvane {
    public static int adCount = 0;

    public static void showFullAd() {
        adCount++;
    }
}
