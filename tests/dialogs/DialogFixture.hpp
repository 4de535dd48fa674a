#pragma once

#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "support/EngineFixture.hpp"
#include "support/RecordingHost.hpp"
#include "support/TempDir.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Layer;
class Node;
namespace ui {
class Button;
}
} // namespace eng

namespace testing_support {

// The dialogs on a fresh engine: the built content, an empty writable directory with the
// configuration read, a recording audio player with effects on, and a recording host.
// Dialogs are shown over a stand-in for the board: a full-window layer that claims every
// touch that reaches it, so a test sees whether a touch got past a dialog.
class DialogFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a scene holding the stand-in layer and returns the layer (dialogs go on it).
    eng::Layer* runStandIn();
    // Touches that reached the stand-in (began events).
    int touchesReachingBoard() const { return m_boardTouches; }

    void touch(eng::EventDispatcher::TouchPhase phase, const eng::Vec2& at);
    // Began and ended at one point, with a frame after each.
    void tap(const eng::Vec2& at);
    // Taps the centre of the button as a finger would.
    void tapButton(eng::ui::Button* button);
    // The named button anywhere under `root`, or null.
    static eng::ui::Button* button(eng::Node* root, const std::string& name);

    const std::vector<std::string>& sounds() const { return audio->getStartedEffects(); }
    int count(const std::string& sound) const;
    int countHostCalls(const std::string& call) const;

    std::unique_ptr<test::TempDir> writable;
    eng::RecordingAudioPlayer* audio = nullptr;
    RecordingHost host;
    // Content the code named but that is missing, as reported.
    std::vector<std::string> missing;

private:
    int m_boardTouches = 0;
};

} // namespace testing_support
