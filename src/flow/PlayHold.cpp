/*
 * Pairs one pausePlay with one resumePlay on a board recognised by dynamic_cast.
 */
#include "flow/PlayHold.hpp"

#include "engine/scene/Node.hpp"
#include "flow/BoardControl.hpp"

void PlayHold::take(eng::Node* parent)
{
    if (m_board) return;
    m_board = dynamic_cast<BoardControl*>(parent);
    if (m_board) m_board->pausePlay();
}

void PlayHold::release()
{
    if (BoardControl* board = m_board) {
        // Cleared before resuming, so a release reached again from resumePlay finds nothing held.
        m_board = nullptr;
        board->resumePlay();
    }
}

void PlayHold::screenOpensOver(eng::Node* parent)
{
    if (auto* board = dynamic_cast<BoardControl*>(parent)) board->sendHeldPieceBack();
}
