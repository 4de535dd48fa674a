package com.torvo.glintwork;

import java.util.ArrayList;
import java.util.List;

// A stand-in for the Android activity that hosts the game, for the JNI contract test. Its static
// methods have exactly the names and signatures the game calls; each records its call, and the
// test decides the answers.
public class AppActivity {
    static {
        // The game is linked into the test program, which exports JNI_OnLoad_glintwork: the JVM
        // then takes the library as built in and finds the natives in the program.
        System.loadLibrary("glintwork");
    }

    // isReadyVideo's answer.
    public static boolean videoReady = false;
    // The name of a method that throws instead of answering, or null.
    public static String throwFrom = null;

    private static final List<String> calls = new ArrayList<>();

    private static void record(String call, String method) {
        calls.add(call);
        if (method.equals(throwFrom)) {
            throw new IllegalStateException(method + " fails as the test asked");
        }
    }

    public static void showBanner(boolean flag) {
        record("showBanner(" + flag + ")", "showBanner");
    }

    public static void hideBanner() {
        record("hideBanner", "hideBanner");
    }

    public static void showInterstitial() {
        record("showInterstitial", "showInterstitial");
    }

    public static boolean isReadyVideo() {
        record("isReadyVideo", "isReadyVideo");
        return videoReady;
    }

    public static void showVideo() {
        record("showVideo", "showVideo");
    }

    // The calls recorded since the last reset, in order.
    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void reset() {
        calls.clear();
        videoReady = false;
        throwFrom = null;
    }

    // What the real activity does when a rewarded video has been watched to the end.
    public static void finishVideo() {
        videoCompletedCallBackGame();
    }

    // What the real activity does when a payment has ended.
    public static void finishPayment(boolean succeeded) {
        if (succeeded) {
            paySuccessCallBackGame();
        } else {
            payFailCallBackGame();
        }
    }

    public static native void videoCompletedCallBackGame();

    public static native void paySuccessCallBackGame();

    public static native void payFailCallBackGame();
}
