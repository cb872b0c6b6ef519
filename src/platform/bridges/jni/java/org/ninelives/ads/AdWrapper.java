package org.ninelives.ads;

import android.app.Activity;
import org.ninelives.bridge.NativeCallbacks;
import velvet.ads.VelvetAds;

/**
 * The game's side of the ad SDK: starts it once with the host activity,
 * forwards its listener's notifications to the game by callback id, and runs
 * what touches the screen (the consent dialog, the advert) on the activity's
 * interface thread.
 */
public final class AdWrapper implements VelvetAds.Listener {
    private final Activity activity;
    private final long callbackId;
    private boolean started;

    public AdWrapper(Activity activity, long callbackId) {
        this.activity = activity;
        this.callbackId = callbackId;
    }

    public synchronized void initialize() {
        if (started) return;
        started = true;
        VelvetAds.initialize(activity, this);
    }

    public boolean isLoaded() { return VelvetAds.isInterstitialLoaded(); }

    public void load() { VelvetAds.loadInterstitial(activity); }

    public void askConsent() { activity.runOnUiThread(() -> VelvetAds.showConsentDialogIfNeeded(activity)); }

    public void show() { activity.runOnUiThread(() -> VelvetAds.showInterstitial(activity)); }

    // The SDK's listener: called on the SDK's threads.
    @Override public void onReady() { tell("ready", ""); }
    @Override public void onLoaded() { tell("loaded", ""); }
    @Override public void onFailed(String why) { tell("failed", why); }
    @Override public void onOpened() { tell("opened", ""); }
    @Override public void onClicked() { tell("clicked", ""); }
    @Override public void onClosed() { tell("closed", ""); }
    @Override public void onSdkFailed(String why) { tell("sdkFailed", why); }

    private void tell(String event, String detail) {
        NativeCallbacks.deliver(callbackId, event, detail == null ? "" : detail);
    }
}
