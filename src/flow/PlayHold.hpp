#pragma once

namespace eng {
class Node;
}

class BoardControl;

// A screen's hold on the play of the board it is opened over: taken when the screen enters the
// scene as a child of the board layer (BoardControl::pausePlay), released when it leaves
// (BoardControl::resumePlay). Over anything but a board it holds nothing. The screen owns it;
// the board outlives the hold, since a child leaves the scene before its parent goes.
class PlayHold {
public:
    // Pauses the board if `parent` is one and nothing is held yet.
    void take(eng::Node* parent);
    // Resumes the board held, if any.
    void release();

    // A screen (any dialog or full-window screen) enters over `parent`: if that is a board, a
    // piece held there goes back to its slot first (BoardControl::sendHeldPieceBack).
    static void screenOpensOver(eng::Node* parent);

private:
    BoardControl* m_board = nullptr;
};
