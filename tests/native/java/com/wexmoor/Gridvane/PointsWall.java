package com.wexmoor.Gridvane;

// An offer wall for the test: points the test sets, consumed only when enough are there.
public final class PointsWall implements Gridvane.Services {
    public int points;
    public int adsShown;
    public int offersShown;

    public PointsWall(int points) {
        this.points = points;
    }

    @Override
    public synchronized void showFullAd() {
        adsShown++;
    }

    @Override
    public synchronized int availablePoints() {
        return points;
    }

    @Override
    public synchronized boolean consume(int n) {
        if (n > points) return false;
        points -= n;
        return true;
    }

    @Override
    public synchronized void showOffer() {
        offersShown++;
    }
}
