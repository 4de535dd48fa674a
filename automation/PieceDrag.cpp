/*
 * Inverts the board's drag geometry to turn slots and cells into finger positions, computing in
 * the board node's space and converting to world space last.
 */
#include "automation/PieceDrag.hpp"

#include "board/GameLayer.hpp"
#include "engine/scene/Sprite.hpp"

namespace PieceDrag {

eng::Vec2 pickUpPoint(const GameLayer& layer, const CubeGroup& piece)
{
    return layer.getBoardNode()->convertToWorldSpace(piece.getStartPos());
}

eng::Vec2 dropPoint(const GameLayer& layer, const CubeGroup& piece, int cellX, int cellY)
{
    // The first cube's test point (its place + (25, 25)) then lies on the cell's centre.
    eng::Vec2 cell = layer.getCellPosition(cellX, cellY);
    eng::Vec2 pieceAt = cell - piece.getCubes().front()->getEndPos();
    // With a cell at (100, 200), a first cube at (50, 0) and a delta of (0, 10), the piece goes to
    // (50, 200) and the finger to (50, 140).
    eng::Vec2 finger = pieceAt - eng::Vec2(piece.getDeltaPos().x, 50.0f + piece.getDeltaPos().y);
    return layer.getBoardNode()->convertToWorldSpace(finger);
}

eng::Vec2 cellCentre(const GameLayer& layer, int cellX, int cellY)
{
    return layer.getBoardNode()->convertToWorldSpace(layer.getCellPosition(cellX, cellY) + eng::Vec2(25, 25));
}

} // namespace PieceDrag
