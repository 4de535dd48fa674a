#pragma once

#include "engine/base/Geometry.hpp"

class CubeGroup;
class GameLayer;

// Where a finger goes to drag a tray piece, in window design points, as the board's touch
// handlers see it: a lifted piece floats 50 points plus its lift above the finger, its cubes
// at their full-size places.
namespace PieceDrag {

// The centre of the piece's tray slot: where the drag begins.
eng::Vec2 pickUpPoint(const GameLayer& layer, const CubeGroup& piece);
// Where the finger must be for the piece's first cube (creation order) to land on the cell.
eng::Vec2 dropPoint(const GameLayer& layer, const CubeGroup& piece, int cellX, int cellY);
// The centre of the board cell: where a tap aims at it (the bomb's target).
eng::Vec2 cellCentre(const GameLayer& layer, int cellX, int cellY);

} // namespace PieceDrag
