package android.app;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/** Stand-in for the phone's activity: an interface thread named "ui". */
public class Activity extends android.content.Context {
    private final ExecutorService ui = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "ui");
        t.setDaemon(true);
        return t;
    });

    public void runOnUiThread(Runnable action) { ui.execute(action); }

    /** Stand-in: starting an activity is recorded in the intent's steps. */
    public void startActivity(android.content.Intent intent) { android.content.Intent.markStarted(intent); }

    /** Stand-in only: waits until what was handed to the interface thread ran. */
    public void waitForUi() throws Exception { ui.submit(() -> {}).get(); }

    /** Stand-in only: ends the interface thread. */
    public void finish() { ui.shutdownNow(); }
}
