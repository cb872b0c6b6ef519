package org.ninelives.bridge;

/**
 * The way back from Java into the game. The native side registers deliver()
 * when its bridge starts; the id names a callback in the game's table, and
 * the game runs it on its main thread at the next frame. Any thread may call.
 */
public final class NativeCallbacks {
    private NativeCallbacks() {}

    public static native void deliver(long id, String event, String detail);
}
