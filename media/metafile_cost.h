// What painting a metafile's operations costs, so that no metafile, however large or made,
// paints for more than about a second: each operation is charged for what the painter's work
// on it grows with, in nanoseconds of a common machine (measured with Qt's raster painter).
#pragma once

#include <span>

#include "media/metafile_drawing.h"

namespace quorbel {

// A pen narrower than this on the picture draws lines one pixel wide.
inline constexpr double kWidePenPixels = 1.5;

// How wide a pen draws on the picture, in pixels, at most `largest`.
double PenPixels(const MetaPen &pen, const MetaTransform &transform, double largest);
// The widest pen and the largest text a drawing is painted with.
double LargestPixels(const MetafileDrawing &drawing);

// What the painter's work on a region of a closed figure grows with: the rows its edges cross,
// summed, and each row's crossing edges met with one another (the square of their count).
struct EdgeWork {
  double Crossings = 0;
  double Pairs = 0;
};
EdgeWork RingEdgeWork(std::span<const MetaPoint> ring, int32_t height);

// What painting `op` of `drawing` costs: its base, the pixels it fills, the rows its edges
// cross (the painter walks every edge of a fill across every row, and meets the edges of one
// row with each other), the pixels its lines run over, its text and its bitmap.
double OperationCost(const MetafileDrawing &drawing, const MetaOp &op);

} // namespace quorbel
