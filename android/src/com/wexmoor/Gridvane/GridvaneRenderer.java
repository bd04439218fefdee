package com.wexmoor.Gridvane;

// The entry points of libgridvane.so. The activity's GL thread calls them: nativeInit when its
// surface is created (again after the app returns with a new GL context), nativeRender once a
// frame, and the life-cycle, back-key and touch calls queued to that thread. Touch positions are
// surface pixels from the top-left corner.
public final class GridvaneRenderer {
    private GridvaneRenderer() {}

    // Loads libgridvane.so from the library path (its JNI_OnLoad installs the host bridge).
    public static void loadLibrary() {
        System.loadLibrary("gridvane");
    }

    // Loads the library from a file (a desktop run from the build tree).
    public static void loadLibrary(String path) {
        System.load(path);
    }

    // Starts the game on a surface of width x height pixels at density (pixels per
    // density-independent pixel), saving into filesDir and reading the assets in assetDir; later
    // calls restore the game on a new surface.
    public static native void nativeInit(int width, int height, float density, String filesDir,
                                         String assetDir);
    // One frame of dt seconds.
    public static native void nativeRender(float dt);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    // The activity is finishing: the running game is saved and ends; a later nativeInit starts it
    // again.
    public static native void nativeOnDestroy();
    public static native void nativeKeyBack();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
}
