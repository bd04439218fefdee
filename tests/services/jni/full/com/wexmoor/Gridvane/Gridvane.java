package com.wexmoor.Gridvane;

// Stands in for the host activity: the four static methods the game calls, with an offer wall
// that holds points until they are consumed.
public class Gridvane {
    public static int adCount = 0;
    public static int offerCount = 0;
    public static int points = 7;

    public static void showFullAd() {
        adCount++;
    }

    public static int getConsumePoints() {
        return points;
    }

    public static boolean consumePoints(int n) {
        if (n < 0) throw new IllegalArgumentException("negative points");
        if (n > points) return false;
        points -= n;
        return true;
    }

    public static void showOffer() {
        offerCount++;
        points += 5;
    }
}
