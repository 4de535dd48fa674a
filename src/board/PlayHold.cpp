/*
 * Balances pausePlay with resumePlay; the stored pointer doubles as the held flag.
 */
#include "board/PlayHold.hpp"

#include "board/GameLayer.hpp"

void PlayHold::take(eng::Node* parent)
{
    if (m_board) return;
    m_board = dynamic_cast<GameLayer*>(parent);
    if (m_board) m_board->pausePlay();
}

void PlayHold::release()
{
    if (GameLayer* board = m_board) {
        // Cleared first, so a nested release resumes nothing twice.
        m_board = nullptr;
        board->resumePlay();
    }
}
