package android.content;

import android.net.Uri;

/** Stand-in for the phone's intent: writes each step it is given to one record. */
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_SENDTO = "android.intent.action.SENDTO";
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";

    private static final StringBuilder steps = new StringBuilder();
    private static String chooserFailure;

    private String action;
    private final boolean chooser;

    public Intent() {
        chooser = false;
        steps.append("new|");
    }

    public Intent(String action, Uri uri) {
        this.action = action;
        chooser = false;
        steps.append("new ").append(action).append(' ').append(uri).append('|');
    }

    private Intent(CharSequence title) {
        chooser = true;
        steps.append("createChooser ").append(title).append('|');
    }

    public Intent setAction(String value) {
        action = value;
        steps.append("setAction ").append(value).append('|');
        return this;
    }

    public Intent setType(String type) {
        steps.append("setType ").append(type).append('|');
        return this;
    }

    public Intent putExtra(String name, String value) {
        steps.append("putExtra ").append(name).append('=').append(value).append('|');
        return this;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        if (chooserFailure != null) throw new IllegalStateException(chooserFailure);
        return new Intent(title);
    }

    /** Stand-in only: what the host activity was asked to start. */
    void started() { steps.append("startActivity ").append(chooser ? "chooser" : action).append('|'); }

    /** Stand-in only: the steps so far, emptied. */
    public static String takeSteps() {
        String s = steps.toString();
        steps.setLength(0);
        return s;
    }

    /** Stand-in only: createChooser throws with this message (null: it works). */
    public static void failChooser(String message) { chooserFailure = message; }

    /** Stand-in only, for the activity in another package. */
    public static void markStarted(Intent intent) { intent.started(); }
}
