package com.wexmoor.Gridvane;

import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

// Does on a desktop JVM what the activity's GL thread does on a device: every call into the
// library runs on one thread of its own, in order (as GLSurfaceView's queueEvent and its
// renderer's callbacks do), and frames advance a clock of 1/60 s each.
public final class GridvaneDriver implements AutoCloseable {
    public static final float FRAME = 1.0f / 60;

    private final ExecutorService glThread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "GLThread");
        t.setDaemon(true);
        return t;
    });

    // Loads the library file on the GL thread (JNI_OnLoad runs there).
    public GridvaneDriver(String libraryPath) {
        run(() -> GridvaneRenderer.loadLibrary(libraryPath));
    }

    // The surface was created (first start, or again with a new context after the app returns).
    public void surfaceCreated(int width, int height, float density, String filesDir, String assetDir) {
        run(() -> GridvaneRenderer.nativeInit(width, height, density, filesDir, assetDir));
    }

    // Draws count frames of 1/60 s.
    public void frames(int count) {
        run(() -> {
            for (int i = 0; i < count; i++) GridvaneRenderer.nativeRender(FRAME);
        });
    }

    // One frame of dt seconds.
    public void frame(float dt) {
        run(() -> GridvaneRenderer.nativeRender(dt));
    }

    // A tap at surface pixels from the top-left: down, a frame, up, a frame.
    public void tap(float x, float y) {
        run(() -> {
            GridvaneRenderer.nativeTouchesBegin(0, x, y);
            GridvaneRenderer.nativeRender(FRAME);
            GridvaneRenderer.nativeTouchesEnd(0, x, y);
            GridvaneRenderer.nativeRender(FRAME);
        });
    }

    public void pause() {
        run(GridvaneRenderer::nativeOnPause);
    }

    public void resume() {
        run(GridvaneRenderer::nativeOnResume);
    }

    public void backKey() {
        run(GridvaneRenderer::nativeKeyBack);
    }

    public void destroy() {
        run(GridvaneRenderer::nativeOnDestroy);
    }

    // Runs action on the GL thread and waits for it; what it throws is thrown here.
    public void run(Runnable action) {
        call(() -> {
            action.run();
            return null;
        });
    }

    public <T> T call(Callable<T> action) {
        Future<T> done = glThread.submit(action);
        try {
            return done.get();
        } catch (java.util.concurrent.ExecutionException e) {
            throw new RuntimeException(e.getCause());
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new RuntimeException(e);
        }
    }

    @Override
    public void close() {
        glThread.shutdown();
    }
}
