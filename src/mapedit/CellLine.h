#pragma once

#include <QPoint>
#include <vector>

// The cells a straight line from one cell to another passes through, both
// ends included, each step to a neighbour (sideways or diagonal). A stroke
// paints these between two mouse positions, so a fast mouse leaves no gaps.
std::vector<QPoint> CellLine(QPoint from, QPoint to);
