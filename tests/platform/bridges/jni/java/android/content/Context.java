package android.content;

/** Stand-in for the phone's context, for the JVM tests. */
public abstract class Context {}
