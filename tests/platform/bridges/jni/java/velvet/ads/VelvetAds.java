package velvet.ads;

import android.app.Activity;
import android.content.Context;

/**
 * Stand-in for the ad SDK, for the JVM tests: records what the wrapper asks,
 * and the test's levers (fire...) run the SDK's listener on a fresh SDK
 * thread, returning once it ran.
 */
public final class VelvetAds {
    public interface Listener {
        void onReady();
        void onLoaded();
        void onFailed(String why);
        void onOpened();
        void onClicked();
        void onClosed();
        void onSdkFailed(String why);
    }

    public static int initializeCalls, loadCalls, consentAsks, showCalls;
    public static String consentThread = "", showThread = "";
    public static Activity loadActivity;
    private static Listener listener;
    private static boolean loaded;

    private VelvetAds() {}

    public static synchronized void initialize(Context context, Listener l) {
        initializeCalls++;
        listener = l;
    }

    public static synchronized boolean isInterstitialLoaded() { return loaded; }

    public static synchronized void loadInterstitial(Activity activity) {
        loadCalls++;
        loadActivity = activity;
    }

    public static synchronized void showConsentDialogIfNeeded(Activity activity) {
        consentAsks++;
        consentThread = Thread.currentThread().getName();
    }

    public static void showInterstitial(Activity activity) {
        Listener l;
        synchronized (VelvetAds.class) {
            if (!loaded) return;
            loaded = false;
            showCalls++;
            showThread = Thread.currentThread().getName();
            l = listener;
        }
        l.onOpened();
    }

    public static void fireReady() { onSdkThread(() -> listener.onReady()); }

    public static void fireLoaded() {
        synchronized (VelvetAds.class) { loaded = true; }
        onSdkThread(() -> listener.onLoaded());
    }

    public static void fireFailed(String why) { onSdkThread(() -> listener.onFailed(why)); }

    public static void fireClosed() { onSdkThread(() -> listener.onClosed()); }

    public static synchronized void reset() {
        initializeCalls = loadCalls = consentAsks = showCalls = 0;
        consentThread = showThread = "";
        loadActivity = null;
        listener = null;
        loaded = false;
    }

    private static void onSdkThread(Runnable r) {
        Thread t = new Thread(r, "velvet-sdk");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
    }
}
