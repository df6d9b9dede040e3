/*
 * Paints the board's extra cells, the tiled-rule corner circles and the boat marks onto a QPainter
 * taken from a PaintContext. PaintPieceCells walks every piece of a grid, picks its colours, then
 * fills, frames and labels each of its drawing records. DrawBoat reads the boat marks of the cell
 * and its four neighbours from the same cell array to choose the hull's shape.
 */
#include "view/qt/piece_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "engine/boat_marks.h"
#include "engine/puzzle_pieces.h"
#include "platform/qt/colour_ref.h"
#include "view/qt/cell_painter.h"
#include "view/qt/paint_tools.h"
#include "view/qt/variant_decorations.h"

namespace quorbel {

namespace {

constexpr ColorRef kWaterColour = 0xE0A040; // a light blue

struct PieceColours {
  ColorRef Background;
  ColorRef Text;
};

PieceColours ColoursOfPiece(const PaintContext &ctx, const GridRecord &grid, int i) {
  const BoardColours &c = ctx.Colours;
  const PuzzlePiece &piece = grid.Lists.Pieces.Items[static_cast<size_t>(i)];
  // The first match wins: a flagged conflict under warnings, then a placed piece, then a found
  // piece (only while found pieces are shown), else the plain cell colours.
  if (ctx.Switches.ShowWarning && grid.Work.PieceConflict[static_cast<size_t>(i)] == 1)
    return {c.ColBgBad, c.ColBad};
  if (piece.Placed == 1)
    return {c.ColBgSingle, c.ColInput};
  if (piece.Found == 1 && ctx.Switches.ShowFound)
    return {c.ColBgSingle, c.ColPossible};
  return {c.ColBgCase, c.ColInit};
}

// Pixels kept free either side of a piece cell's symbol, inside its frame.
constexpr int kPieceTextMargin = 4;

int BoatMark(const GridGeometry &geo, const GridRecord &grid, int row, int col) {
  // A neighbour off the grid counts as no boat, so a boat cell on the edge gets a round end there.
  if (row < 0 || col < 0 || row >= geo.NRows || col >= geo.NCols)
    return kBoatNone;
  return grid.Cells[static_cast<size_t>(row * geo.NCols + col)].Boat;
}

} // namespace

void PaintPieceCells(const PaintContext &ctx, const CGridDraw &painter) {
  if (!painter.Grid)
    return;
  const GridRecord &grid = *painter.Grid;
  const GridGeometry &geo = ctx.Geo;
  QPainter &dc = ctx.Dc;
  for (int i = 0; i < grid.Lists.Pieces.Size(); ++i) {
    const PuzzlePiece &piece = grid.Lists.Pieces.Items[static_cast<size_t>(i)];
    const PieceColours colours = ColoursOfPiece(ctx, grid, i);
    // NCells is clamped to 0..kMaxPieceDigits, so a negative count draws nothing and Identities is
    // never read past its bound.
    for (int k = 0; k < std::clamp<int>(piece.NCells, 0, kMaxPieceDigits); ++k) {
      const int record = piece.Identities[static_cast<size_t>(k)];
      // Only records from NCellRecs up are drawn, and only those below kDrawRecords that also
      // index grid.Cells.
      if (record < geo.NCellRecs || record >= kDrawRecords ||
          static_cast<size_t>(record) >= grid.Cells.size())
        continue;
      const CellRect &box = painter.OuterRect[static_cast<size_t>(record)];
      if (!box.IsShown() || box.IsEmpty())
        continue;
      dc.fillRect(ToQRect(box), ToQColor(colours.Background));
      dc.save();
      dc.setPen(ToQColor(ctx.Colours.ColBorder));
      dc.setBrush(Qt::NoBrush);
      // With a one-pixel pen a QRect outline covers one pixel more each way, so the rect shrinks
      // by one to keep the frame inside the filled box.
      dc.drawRect(ToQRect(box).adjusted(0, 0, -1, -1));
      dc.restore();
      const int value = grid.Cells[static_cast<size_t>(record)].Value;
      if (value > 0) {
        // Two digits in a small piece cell take a smaller font rather than spill out of it.
        const QString text = SymbolText(ctx, value);
        int font = static_cast<int>(FontTable::Clamp(painter.FontPiece));
        // The font steps down until the text fits the width less the margins, stopping at font 0.
        // A 20-pixel-wide box leaves 16 pixels.
        while (font > 0 && ctx.Fonts.Metrics(font).horizontalAdvance(text) > box.Width() - kPieceTextMargin)
          --font;
        DrawTextCentred(dc, text, box, ctx.Fonts.Font(font), colours.Text);
      }
      if (Meets(grid.GridVar, kVarTiled) && piece.MarkedCell == k)
        DrawCornerCircle(dc, box, std::max(GridCornerOf(geo, piece.Cells[static_cast<size_t>(k)]), 0));
    }
  }
}

void DrawGridCornerCircle(const PaintContext &ctx, const CGridDraw &painter, int cell) {
  const int corner = GridCornerOf(ctx.Geo, cell);
  // Nothing is drawn for a cell with no grid corner or while the tiled rule is not shown.
  if (corner >= 0 && RuleShown(ctx, painter, kVarTiled))
    DrawCornerCircle(ctx.Dc, painter.OuterRect[static_cast<size_t>(cell)], corner);
}

void DrawBoat(const PaintContext &ctx, const CGridDraw &painter, int cell, const CellRect &rect) {
  // painter.Grid is read without a check, so callers must pass an attached painter and a cell
  // inside grid.Cells.
  const GridRecord &grid = *painter.Grid;
  const GridGeometry &geo = ctx.Geo;
  const int mark = grid.Cells[static_cast<size_t>(cell)].Boat;
  if (mark <= kBoatNone || rect.IsEmpty())
    return;
  QPainter &dc = ctx.Dc;
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, true);
  // A 15% inset on every side leaves 70% of the box. A 40-pixel box draws from 6 to 34.
  const QRectF r =
      QRectF(ToQRect(rect))
          .adjusted(rect.Width() * 0.15, rect.Height() * 0.15, -rect.Width() * 0.15, -rect.Height() * 0.15);
  if (mark == kBoatWater) {
    QPainterPath wave;
    const double y = r.center().y();
    const double step = r.width() / 4;
    wave.moveTo(r.left(), y);
    // Four quadratic segments alternate above and below the centre line by half a step. A 28-pixel
    // area gives 7-pixel steps and 3.5-pixel bumps.
    for (int k = 0; k < 4; ++k)
      wave.quadTo(r.left() + step * (k + 0.5), y + (k % 2 == 0 ? -step / 2 : step / 2),
                  r.left() + step * (k + 1), y);
    dc.setPen(QPen(ToQColor(kWaterColour), std::max(1.0, r.height() / 12)));
    dc.drawPath(wave);
    dc.restore();
    return;
  }
  // Cells are numbered row by row, NCols to a row.
  const int row = cell / geo.NCols;
  const int col = cell % geo.NCols;
  const bool left = BoatMark(geo, grid, row, col - 1) == kBoatPart;
  const bool right = BoatMark(geo, grid, row, col + 1) == kBoatPart;
  const bool up = BoatMark(geo, grid, row - 1, col) == kBoatPart;
  const bool down = BoatMark(geo, grid, row + 1, col) == kBoatPart;
  dc.setPen(Qt::NoPen);
  dc.setBrush(Qt::black);
  // A middle piece is square; an end is square on its boat's side and round on the open one.
  QPainterPath hull;
  hull.setFillRule(Qt::WindingFill);
  const bool across = left || right;
  const bool along = up || down;
  if ((left && right) || (up && down)) {
    hull.addRect(r);
  } else if (!across && !along) {
    hull.addEllipse(r);
  } else {
    const QPointF c = r.center();
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    QRectF half = r;
    // When two perpendicular neighbours are boat parts, the left or right one decides the square
    // half.
    if (left)
      half.setRight(c.x());
    else if (right)
      half.setLeft(c.x());
    else if (up)
      half.setBottom(c.y());
    else
      half.setTop(c.y());
    hull.addRect(half);
    hull.addEllipse(c, rx, ry);
  }
  // simplified() merges the overlapping rectangle and ellipse into one outline before it is
  // filled.
  dc.drawPath(hull.simplified());
  dc.restore();
}

} // namespace quorbel
