#pragma once

#include "vodad/BallFactory.h"
#include "vodad/BoardSpots.h"
#include "vodad/CellPos.h"

#include <cstdint>
#include <functional>
#include <vector>

// Where new balls appear and of which kind, given a random source.
namespace vodad
{

// Answers 0 to 32767, as core::Random::Rand does; asked only when there is a choice to make.
using RandomDraw = std::function<int()>;

// The cells a new ball may take, column by column: cells without a ball that wait for none.
std::vector<CellPos> FreeCells(const game::Board<Spot>& spots);

// The cell of a new ball among free cells (at least one): the only one without a draw, else the
// entry at the draw modulo their number.
CellPos PickCell(const std::vector<CellPos>& free, const RandomDraw& rand);

// The kind a draw from 0 to the bag's size less one gives; 0 past the bag.
uint32_t KindOfDraw(const std::vector<BallFactory::Share>& bag, uint32_t draw);

// The kind of a new ball drawn from the bag; 0, without a draw, from an empty bag.
uint32_t PickKind(const std::vector<BallFactory::Share>& bag, const RandomDraw& rand);

} // namespace vodad
