package com.torvo.glintwork;

import java.util.ArrayList;
import java.util.List;

// An activity whose methods have the game's names but other signatures: a transport pointed at it
// must find none of them, so nothing here is ever recorded.
public class MismatchedActivity {
    private static final List<String> calls = new ArrayList<>();

    public static void showBanner(int flag) {
        calls.add("showBanner(int)");
    }

    public static int hideBanner() {
        calls.add("hideBanner()I");
        return 0;
    }

    public void showInterstitial() {
        calls.add("instance showInterstitial");
    }

    public static int isReadyVideo() {
        calls.add("isReadyVideo()I");
        return 1;
    }

    public static void showVideo(String placement) {
        calls.add("showVideo(String)");
    }

    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
