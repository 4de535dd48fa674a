#pragma once

#include "dialogs/TipBaseLayer.hpp"

#include <functional>
#include <string>

class TipBgSprite;

// A short notice: a picture or a line of text on a background that fades up when it enters,
// starts closing 1.3 s later, fades away and then runs its close listener. It is on screen
// about 1.6 s and blocks touches all that time.
//
// Every creating function returns an autoreleased dialog (null if the frame cannot be made);
// the caller adds it to a parent, usually at z-order 999, and may set a close listener before
// it enters. A picture that cannot be loaded is reported as missing content and the notice
// runs its course without it, so its listener still runs on time.
class GameTipDialog : public TipBaseLayer {
public:
    // The most recently initialised notice, or null (after any notice has been destroyed).
    // Creates nothing.
    static GameTipDialog* getInstance();

    // A notice whose whole content is the picture `file`.
    static GameTipDialog* createTip(const std::string& file);
    // The standard background with the picture `file` laid on its centre.
    static GameTipDialog* createWithImage(const std::string& file);
    // The notices shown when no video can be offered: kind 1 "no video now", kind 2 "no free
    // spins left today"; null for any other kind.
    static GameTipDialog* createVideoDefualt(int kind);
    // The standard background with `text` on its centre, in the text font, as the label
    // "BF_Text" (so scripts can read it).
    static GameTipDialog* createWithString(const std::string& text);
    // The notice of a purchase the coins do not cover: "Not enough coins", shorter-lived than
    // the others (it stands before the coin store opens).
    static GameTipDialog* createNotEnoughCoins();
    // The notice of a coin pack sold for money, which this game cannot sell: "Not available".
    static GameTipDialog* createNotAvailable();
    // A purchase the coins do not cover: "Not enough coins" over `screen` (at z-order `z`) for
    // a moment, replacing any notice shown, then `openCoinStore` runs as the notice goes.
    // Nothing is bought; the notice takes every tap while it shows, so a second tap buys
    // nothing either.
    static void showNotEnoughCoins(eng::Node* screen, int z, std::function<void()> openCoinStore);

    GameTipDialog() = default;
    // Clears getInstance(), whichever notice it pointed to.
    ~GameTipDialog() override;

    // The frame with the standard background "asset/tips_bj_0.png"; becomes getInstance().
    bool init() override;
    // As init(), with `file` as the background.
    bool initTip(const std::string& file);
    // init(), then a plain sprite of `file` centred on the background.
    bool initWithImage(const std::string& file);
    // init(), then a label of `text` centred on the background.
    bool initWithString(const std::string& text);
    // How long the notice stays before it starts closing (1.3 s unless set). Set before it
    // enters.
    void setSecondsBeforeClosing(float seconds) { m_secondsBeforeClosing = seconds; }

    // Fades the background up and starts the 1.3 s wait before closing.
    void onEnter() override;
    // Removes every child with cleanup.
    void onExit() override;

    // The background (a child of the dialog), or null when its picture is missing.
    TipBgSprite* getBackground() const { return m_background; }

private:
    bool initWithBackground(const std::string& file);

    TipBgSprite* m_background = nullptr;
    float m_secondsBeforeClosing = 1.3f;

    static GameTipDialog* m_pInstance;
};
