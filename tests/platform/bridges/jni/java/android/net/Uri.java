package android.net;

/** Stand-in for the phone's address class: keeps the text it was parsed from. */
public final class Uri {
    private final String text;

    private Uri(String text) { this.text = text; }

    public static Uri parse(String text) { return new Uri(text); }

    @Override
    public String toString() { return text; }
}
