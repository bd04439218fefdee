package com.wexmoor.Gridvane;

// The host class the game calls on its GL thread: four static methods for full-screen
// advertisements and the offer wall, found by name and signature. What serves them is set by the
// application (an advertisement and offer-wall provider on a device); without it there are no
// advertisements and no points.
public class Gridvane {
    // The advertisement and offer-wall provider behind the four methods.
    public interface Services {
        void showFullAd();
        // Points earned on the offer wall and not yet consumed.
        int availablePoints();
        // Consumes that many points; true when they will not be reported again.
        boolean consume(int points);
        void showOffer();
    }

    private static volatile Services services;

    public static void setServices(Services provider) {
        services = provider;
    }

    public static void showFullAd() {
        Services s = services;
        if (s != null) s.showFullAd();
    }

    public static int getConsumePoints() {
        Services s = services;
        return s == null ? 0 : Math.max(0, s.availablePoints());
    }

    public static boolean consumePoints(int points) {
        Services s = services;
        return s != null && points > 0 && s.consume(points);
    }

    public static void showOffer() {
        Services s = services;
        if (s != null) s.showOffer();
    }
}
