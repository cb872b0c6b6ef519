package org.ninelives.test;

import org.ninelives.bridge.NativeCallbacks;

/** The JVM tests' host activity, with small things to call. */
public class HostActivity extends android.app.Activity {
    public static final String KIND = "stand-in host";
    public static int created;
    public static final int ANSWER = 42;
    private final String name;

    public HostActivity() { this("host"); }

    public HostActivity(String name) {
        this.name = name;
        created++;
    }

    public String getName() { return name; }

    public int add(int a, int b) { return a + b; }

    public static long twice(long v) { return 2 * v; }

    public String echo(String text) { return text; }

    public void fail(String why) { throw new IllegalStateException(why); }

    public boolean same(Object other) { return other == this; }

    /** Calls back from a Java thread of its own, and returns once it did. */
    public static void callBackFromJavaThread(long id, String event) throws InterruptedException {
        Thread t = new Thread(() -> NativeCallbacks.deliver(id, event, Thread.currentThread().getName()), "java-worker");
        t.start();
        t.join();
    }
}
