package com.wexmoor.Gridvane;

// The test's stand-in for a GL view's EGL context: natives the test process registers make an
// offscreen OpenGL ES 2 context current on the driver's GL thread and read what it shows.
public final class OffscreenContext {
    private OffscreenContext() {}

    // Replaces the thread's context (if any) with a new one of width x height pixels.
    static native boolean makeCurrent(int width, int height);
    // A digest of the pixels the context shows, and how many distinct colours they hold.
    static native long digest();
    static native int colours();
    static native void release();

    public static boolean makeCurrentOn(GridvaneDriver driver, int width, int height) {
        return driver.call(() -> makeCurrent(width, height));
    }

    public static long digestOn(GridvaneDriver driver) {
        return driver.call(OffscreenContext::digest);
    }

    public static int coloursOn(GridvaneDriver driver) {
        return driver.call(OffscreenContext::colours);
    }

    public static void releaseOn(GridvaneDriver driver) {
        driver.run(OffscreenContext::release);
    }
}
