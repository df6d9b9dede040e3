// The board view rendered offscreen and checked by its pixels: values and candidates in their
// colours and boxes, conflicts, the selected cell, block and cell lines on every shape, grids
// laid out side by side, the pause, the clock panel, the message panel and its links, and
// single-cell repaints.
#include <QtTest>

#include "app/game_clock.h"
#include "app/panel_text.h"
#include "engine/cell_actions.h"
#include "engine/comparison_editors.h"
#include "engine/grid_cells.h"
#include "engine/grid_removal.h"
#include "engine/sum_clue_editors.h"
#include "tests/view/qt/view_test_support.h"
#include "view/qt/cell_painter.h"
#include "view/qt/paint_tools.h"
#include "view/qt/value_cursors.h"

using namespace quorbel;
using namespace quorbel::testing;

namespace {

// Two distinct inks that the tests assign as the given and placed colours, so that a pixel count
// inside a cell tells which kind of value was drawn there.
constexpr ColorRef kGivenInk = MakeColorRef(20, 120, 20);
constexpr ColorRef kPlacedInk = MakeColorRef(180, 30, 160);
// Shape indexes as PuzzleFileOfShape reads them: index 5 loads puzzles-9.txt and index 8 loads
// puzzles-16.txt.
constexpr int kShapeOf9 = 5;
constexpr int kShapeOf16 = 8;

// A cell's inside, clear of its frame and thick sides.
CellRect Inside(const CGridDraw &painter, int cell) {
  // The rectangle shrinks by the block-line width plus two pixels, so samples taken inside it miss
  // the frame and thick sides; with BorderBlock 3 the margin is 5.
  const int margin = static_cast<int>(painter.BorderBlock) + 2;
  return painter.InnerRect[cell].Inset(margin, margin);
}

// A point of the cell's ground: near its top-left corner, where no symbol is drawn.
ColorRef GroundOf(const QImage &image, const CGridDraw &painter, int cell) {
  // Only the inside's top-left pixel is read. The callers compare it with a ground colour, so this
  // relies on symbols being drawn away from that corner.
  const CellRect inside = Inside(painter, cell);
  return PixelAt(image, inside.left, inside.top);
}

// The run of `colour` through (x, y) along a row (dx 1) or a column (dy 1).
int RunLength(const QImage &image, int x, int y, int dx, int dy, ColorRef colour) {
  // A start pixel of any other colour gives 0, which the callers read as "no line here".
  if (PixelAt(image, x, y) != colour)
    return 0;
  // Counts the start pixel once, then walks backwards and forwards until the colour changes. A
  // line three pixels wide sampled on its middle gives 1 + 1 + 1 = 3.
  int run = 1;
  for (int k = 1; PixelAt(image, x - k * dx, y - k * dy) == colour; ++k)
    ++run;
  for (int k = 1; PixelAt(image, x + k * dx, y + k * dy) == colour; ++k)
    ++run;
  return run;
}

// Maps a shape index to the puzzle file loaded for it. The table has kShapeCount entries, so shape
// must lie in [0, kShapeCount). Shapes 1 and 2, 3 and 4, and 6 and 7 share a file.
const char *PuzzleFileOfShape(int shape) {
  static const char *const kFiles[kShapeCount] = {"puzzles-4.txt",  "puzzles-6.txt",  "puzzles-6.txt",
                                                  "puzzles-8.txt",  "puzzles-8.txt",  "puzzles-9.txt",
                                                  "puzzles-12.txt", "puzzles-12.txt", "puzzles-16.txt"};
  return kFiles[shape];
}

} // namespace

// Each private slot is a separate test that QTEST_MAIN runs in order. Each slot builds its own
// BoardFixture, so no state is carried from one test to the next.
class BoardViewTest : public QObject {
  Q_OBJECT

private slots:
  // Given and placed values must differ in both ink and ground. The inks are set before rendering
  // so that pixel counts can tell the two kinds apart.
  void GivenAndPlacedValuesAreDrawnInTheirColoursOnTheirGrounds() {
    BoardFixture board;
    board.Colours().ColInit = kGivenInk;
    board.Colours().ColInput = kPlacedInk;
    SetGridShape(board.Engine(), kShapeOf9, 1, 0);
    GridRecord &grid = board.Engine().Grids.Main[0];
    // Cell 0 gets a given 5 and cell 1 a placed 3. Update runs after both edits and before the
    // render that checks them.
    SetCellValue(board.Engine(), grid, 0, 5, kActionGive);
    SetCellValue(board.Engine(), grid, 1, 3, kActionPlace);
    board.Update();
    const QImage &image = board.Render("values");
    const CGridDraw &painter = board.Painter();
    // More than 20 pixels of an ink is the threshold for "a symbol was drawn". The given cell must
    // hold none of the placed ink, and its ground is ColBgCase where the placed cell's is
    // ColBgSingle.
    QVERIFY(CountPixels(image, Inside(painter, 0), kGivenInk) > 20);
    QCOMPARE(CountPixels(image, Inside(painter, 0), kPlacedInk), 0);
    QVERIFY(CountPixels(image, Inside(painter, 1), kPlacedInk) > 20);
    QCOMPARE(GroundOf(image, painter, 0), board.Colours().ColBgCase);
    QCOMPARE(GroundOf(image, painter, 1), board.Colours().ColBgSingle);
    QCOMPARE(CountPixels(image, Inside(painter, 2), kPlacedInk), 0); // an empty cell shows nothing
  }

  // With probType 2 the candidates are drawn as a matrix, with value v in the box SymbolRect gives
  // for index v - 1. Index 1 is value 2 and index 4 is value 5.
  void CandidatesSitInTheirMatrixBoxes() {
    BoardFixture board;
    SetGridShape(board.Engine(), kShapeOf9, 1, 0);
    SetCellValue(board.Engine(), board.Engine().Grids.Main[0], 0, 5, kActionPlace);
    board.Update(); // cell 10 shares the first block: 5 is no longer a candidate there
    board.General().probType = 2;
    board.view->Switches().PossDisplayOn = 1;
    board.view->Switches().PossDisplayLevel = kPossLevelAll;
    const QImage &image = board.Render("matrix");
    const CGridDraw &painter = board.Painter();
    const ColorRef possible = board.Colours().ColPossible;
    const CellRect boxOf2 = SymbolRect(painter, 10, 1, false);
    const CellRect boxOf5 = SymbolRect(painter, 10, 4, false);
    // A value still possible in cell 10 draws in ColPossible. The excluded 5 stays visible in
    // kAbsentCandidate until displayMatAll is cleared below.
    QVERIFY(CountPixels(image, boxOf2, possible) > 5);
    QCOMPARE(CountPixels(image, boxOf2, kAbsentCandidate), 0);
    QCOMPARE(CountPixels(image, boxOf5, possible), 0);
    QVERIFY(CountPixels(image, boxOf5, kAbsentCandidate) > 5);
    // Not in the box of its neighbour either: each value stays in its own box.
    QCOMPARE(CountPixels(image, SymbolRect(painter, 10, 0, false), kAbsentCandidate), 0);

    board.General().displayMatAll = 0; // the impossible values are left out
    QCOMPARE(CountPixels(board.Render(), boxOf5, kAbsentCandidate), 0);
    board.view->Switches().PossDisplayOn = 0; // and without the display level, so are the others
    QCOMPARE(CountPixels(board.Render(), boxOf2, possible), 0);
  }

  // With probType 3, the first and last of the nine small symbols of cell 40 must both show
  // ColPossible ink. Cell 40 is the centre of the empty 9×9 grid.
  void ProbablesStyleShowsTheCandidatesInTheSmallRows() {
    BoardFixture board;
    SetGridShape(board.Engine(), kShapeOf9, 1, 0);
    board.Update();
    board.General().probType = 3;
    const QImage &image = board.Render();
    const CGridDraw &painter = board.Painter();
    QVERIFY(CountPixels(image, BarSymbolRect(painter, board.Engine().Geo, 40, 0, false),
                        board.Colours().ColPossible) > 3);
    QVERIFY(CountPixels(image, BarSymbolRect(painter, board.Engine().Geo, 40, 8, false),
                        board.Colours().ColPossible) > 3);
  }

  // On the 16-symbol shape, cell 0 gets two candidates, cell 1 gets fifteen and cell 2 gets all
  // sixteen. The three display levels are then checked against them.
  void CandidateStringsFollowTheDisplayLevelAndFitFifteenSymbols() {
    BoardFixture board;
    SetGridShape(board.Engine(), kShapeOf16, 1, 0);
    // Letters are chosen so that each of the sixteen candidates is drawn as one symbol.
    board.General().gridCurrDisp = static_cast<int32_t>(kSymbolLetters);
    GridRecord &grid = board.Engine().Grids.Main[0];
    const GridGeometry &geo = board.Engine().Geo;
    test::MakeOpenCell(geo, grid.Cells[0], {3, 7});
    test::MakeOpenCell(geo, grid.Cells[1], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    test::MakeOpenCell(geo, grid.Cells[2], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const ColorRef possible = board.Colours().ColPossible;
    board.view->Switches().PossDisplayOn = 1;
    board.view->Switches().PossDisplayLevel = 0; // cells of one candidate only
    QCOMPARE(CountPixels(board.Render(), Inside(board.Painter(), 0), possible), 0);
    board.view->Switches().PossDisplayLevel = 1; // up to two
    QVERIFY(CountPixels(board.Render(), Inside(board.Painter(), 0), possible) > 10);
    board.view->Switches().PossDisplayLevel = kPossLevelAll;
    const QImage &image = board.Render();
    QVERIFY(CountPixels(image, Inside(board.Painter(), 1), possible) > 10);
    QCOMPARE(CountPixels(image, Inside(board.Painter(), 2), possible), 0); // sixteen symbols: none drawn
  }

  // PlaceCentredText is tried with a seven-symbol and a fifteen-symbol string in cells of 24, 32
  // and 48 pixels. Each time it must pick a smaller font than 40 and keep every glyph inside the
  // rectangle.
  void ACandidateStringTooWideForItsFontTakesASmallerOneOrMoreLines() {
    BoardFixture board;
    const FontTable &fonts = board.view->Fonts();
    for (const QString &text : {QStringLiteral("1234569"), QStringLiteral("123456789ABCDEF")}) {
      for (int side : {24, 32, 48}) {
        const CellRect rect{10, 20, 10 + side, 20 + side};
        const int font = 40; // far too large for the cell
        const TextPlacement placement = PlaceCentredText(text, rect, fonts, font);
        // One baseline per character, in string order, whatever number of lines the text is split
        // into.
        QCOMPARE(placement.Baselines.size(), static_cast<size_t>(text.size()));
        QVERIFY(placement.Font < font);
        const QFontMetrics &metrics = fonts.Metrics(placement.Font);
        for (qsizetype i = 0; i < text.size(); ++i) {
          const QPoint at = placement.Baselines[static_cast<size_t>(i)];
          // Horizontal fit uses each glyph's advance in the chosen font. Vertical fit uses the
          // font's ascent above the baseline and its descent below it.
          QVERIFY2(at.x() >= rect.left && at.x() + metrics.horizontalAdvance(text[i]) <= rect.right,
                   qPrintable(text + QStringLiteral(" in ") + QString::number(side)));
          QVERIFY(at.y() - metrics.ascent() >= rect.top && at.y() + metrics.descent() <= rect.bottom);
        }
      }
    }
    // Six candidates read as one string: never "12345" above "6".
    const CellRect cell{0, 0, 44, 44};
    // In a 44-pixel cell with font 40, six symbols must share one baseline y, so the font shrinks
    // rather than the string wrapping.
    const TextPlacement six = PlaceCentredText(QStringLiteral("123456"), cell, fonts, 40);
    for (const QPoint &at : six.Baselines)
      QCOMPARE(at.y(), six.Baselines.front().y());
  }

  // No stripe of the ground beside a block line, nor across the grid's outer frame.
  void TheBlockLinesFillTheSpaceBetweenTheBlocks() {
    // Two window sizes and two shapes (indexes 0 and 5) change the cell and line widths. The check
    // must hold in each of the four combinations.
    for (const auto &[width, height] : {std::pair{1280, 960}, std::pair{1000, 700}})
      for (const int shape : {0, kShapeOf9}) {
        BoardFixture board(width, height);
        board.LoadPuzzle(shape, FirstPuzzle(shape == 0 ? "puzzles-4.txt" : "puzzles-9.txt"));
        const QImage &image = board.Render();
        const CGridDraw &painter = board.Painter();
        const GridGeometry &geo = board.Engine().Geo;
        // In row 0, OuterRect[BlockCols - 1] ends the first block and OuterRect[BlockCols] starts
        // the next. Every x between them, at the cells' top row and at mid-height, must be
        // ColBorder.
        const CellRect &before = painter.OuterRect[geo.BlockCols - 1];
        const CellRect &after = painter.OuterRect[geo.BlockCols];
        for (int x = before.right; x < after.left; ++x)
          for (const int y : {before.top, (before.top + before.bottom) / 2})
            QCOMPARE(PixelAt(image, x, y), board.Colours().ColBorder);
      }
  }

  // Three marks are checked: a wrong placed value (ShowDiff against RefTab), a highlighted cell,
  // and the candidate count that ShowSearchProb turns on.
  void TheViewsToolsMarkCells() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    GridRecord &grid = board.Engine().Grids.Main[0];
    board.General().probType = 0;
    SetCellValue(board.Engine(), grid, 1, 2, kActionPlace);
    board.Engine().Grids.RefTab[0].Cells[1].Value = 3; // the solution says otherwise
    // Cell 2's highlight shows at its centre as the cell ground brightened by
    // kHighlightBrightening.
    grid.Cells[2].CellHighlight = 1;
    board.view->Switches().ShowDiff = 1;
    const QImage &image = board.Render("tools");
    const CGridDraw &painter = board.Painter();
    QCOMPARE(GroundOf(image, painter, 1), kWrongValueBackground);
    const CellRect &disk = painter.OuterRect[2];
    QCOMPARE(PixelAt(image, disk.left + disk.Width() / 2, disk.top + disk.Height() / 2),
             ScaleColour(board.Colours().ColBgCase, kHighlightBrightening));
    // Before ShowSearchProb is set, cell 3 shows no ColPossible ink while probType is 0.
    QCOMPARE(CountPixels(image, Inside(painter, 3), board.Colours().ColPossible), 0);
    board.view->Switches().ShowSearchProb = 1; // an empty cell shows how many candidates it has
    QVERIFY(CountPixels(board.Render(), Inside(painter, 3), board.Colours().ColPossible) > 10);
  }

  // Two 7s placed in cells 0 and 4, both in row 0, conflict. They must show in the conflict
  // colours only once ShowWarning is set.
  void AConflictIsDrawnInTheConflictColours() {
    BoardFixture board;
    SetGridShape(board.Engine(), kShapeOf9, 1, 0);
    GridRecord &grid = board.Engine().Grids.Main[0];
    SetCellValue(board.Engine(), grid, 0, 7, kActionPlace);
    SetCellValue(board.Engine(), grid, 4, 7, kActionPlace);
    board.Update();
    const CGridDraw &painter = board.Painter();
    const BoardColours &colours = board.Colours();
    QImage image = board.Render();
    // Without ShowWarning the conflicting cell keeps its normal placed-value ground and has no
    // ColBad ink.
    QCOMPARE(GroundOf(image, painter, 4), colours.ColBgSingle);
    QCOMPARE(CountPixels(image, Inside(painter, 4), colours.ColBad), 0);

    board.view->Switches().ShowWarning = 1;
    image = board.Render("conflict");
    QCOMPARE(GroundOf(image, painter, 4), colours.ColBgBad);
    QVERIFY(CountPixels(image, Inside(painter, 4), colours.ColBad) > 20);
    QCOMPARE(GroundOf(image, painter, 7), colours.ColBgBad);   // an empty cell of the same row
    QCOMPARE(GroundOf(image, painter, 40), colours.ColBgCase); // elsewhere
  }

  void TheSelectedCellIsBrighterAndFramedInBlue() {
    BoardFixture board;
    SetGridShape(board.Engine(), kShapeOf9, 1, 0);
    // Puts the focus on cell 40 of grid 0. Its neighbour 41 serves as the unselected reference.
    board.view->SetFocusCell(40, 0);
    const QImage &image = board.Render("selected");
    const CGridDraw &painter = board.Painter();
    const ColorRef ground = board.Colours().ColBgCase;
    QCOMPARE(GroundOf(image, painter, 41), ground);
    QCOMPARE(GroundOf(image, painter, 40), ScaleColour(ground, kSelectedBrightening));
    QVERIFY(GroundOf(image, painter, 40) != ground);
    // The frame is sampled on the left edge of the inner rectangle, ten pixels down, clear of its
    // corner.
    QCOMPARE(PixelAt(image, painter.InnerRect[40].left, painter.InnerRect[40].top + 10), kSelectedBorder);
  }

  // For every shape index, the line between two blocks must be wider than any line between two
  // cells of one block, both across and down.
  void BlockLinesAreThickerThanCellLinesOnEveryShape() {
    for (int shape = 0; shape < kShapeCount; ++shape) {
      BoardFixture board;
      board.LoadPuzzle(shape, FirstPuzzle(PuzzleFileOfShape(shape)));
      const QImage &image = board.Render(shape == 0 ? "shape4" : nullptr);
      const GridGeometry &geo = board.Engine().Geo;
      const CGridDraw &painter = board.Painter();
      const ColorRef border = board.Colours().ColBorder;
      const CellRect &first = painter.OuterRect[0];
      // Rows through the middle of cell 0 cross every vertical line of row 0. The column through
      // its middle crosses every horizontal line of column 0.
      const int y = first.top + first.Height() / 2;
      const int x = first.left + first.Width() / 2;
      // 1000 starts above any real line width, so the first block line measured replaces it.
      int thinnestBlock = 1000;
      int thickestCell = 0;
      // k runs over every inner line. Runs are measured from the left edge of cell k in row 0 and
      // from the top edge of cell k·NCols in column 0, and both edges must be border-coloured.
      for (int k = 1; k < geo.GridWidth; ++k) {
        // Where the layout puts the line: between column k - 1 and column k, and row k - 1 and k.
        const int across = RunLength(image, painter.OuterRect[k].left, y, 1, 0, border);
        const int down = RunLength(image, x, painter.OuterRect[k * geo.NCols].top, 0, 1, border);
        QVERIFY2(across > 0 && down > 0, qPrintable(QStringLiteral("shape %1 line %2").arg(shape).arg(k)));
        // A line is a block line when k is a multiple of the block size. On a 9-wide grid with
        // BlockCols 3, k = 3 and 6 are block lines and the other five are cell lines.
        if (k % geo.BlockCols == 0)
          thinnestBlock = std::min(thinnestBlock, across);
        else
          thickestCell = std::max(thickestCell, across);
        if (k % geo.BlockRows == 0)
          thinnestBlock = std::min(thinnestBlock, down);
        else
          thickestCell = std::max(thickestCell, down);
      }
      QVERIFY2(thinnestBlock > thickestCell, qPrintable(QStringLiteral("shape %1").arg(shape)));
      // Cell 0 must show ColInit ink unless the loaded puzzle leaves it empty.
      QVERIFY(CountPixels(image, Inside(painter, 0), board.Colours().ColInit) > 0 ||
              board.Engine().Grids.Main[0].Cells[0].Value == 0);
    }
  }

  // With 1, 2 and 12 grids, each grid's box from its first cell to its last must lie inside the
  // board area and overlap no other grid's box.
  void OneTwoAndTwelveGridsLieSideBySideInsideTheBoard() {
    for (int grids : {1, 2, 12}) {
      BoardFixture board;
      board.Colours().ColInit = kGivenInk;
      board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"), grids);
      const QImage &image = board.Render(grids == 12 ? "twelve" : nullptr);
      const CellRect &area = board.view->Layout().Board;
      const int last = board.Engine().Geo.NCells - 1;
      std::vector<CellRect> bounds;
      for (int slot = 0; slot < grids; ++slot) {
        const CGridDraw &painter = board.Painter(slot);
        // The grid's bounds run from the top-left corner of cell 0 to the bottom-right corner of
        // the last cell.
        const CellRect box{painter.OuterRect[0].left, painter.OuterRect[0].top, painter.OuterRect[last].right,
                           painter.OuterRect[last].bottom};
        QVERIFY(box.left >= area.left && box.right <= area.right && box.top >= area.top &&
                box.bottom <= area.bottom);
        for (const CellRect &other : bounds)
          QVERIFY(!box.Intersects(other));
        bounds.push_back(box);
        // The first cell holds the puzzle's 4 in every grid.
        QVERIFY(CountPixels(image, painter.OuterRect[0], kGivenInk) > 0);
      }
      // A single grid is not shrunk as if it shared the board: it takes more than half the board's
      // width.
      if (grids == 1)
        QVERIFY(bounds[0].Width() > area.Width() / 2);
    }
  }

  // A twin pair and a one-cell multiple group link cells of grid 0 with cells of grid 1. Each
  // linked cell must carry the first value colour, and an unlinked cell must not.
  void LinkedCellsShowTheirLinksColourInBothGrids() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"), 2);
    GridRecord &first = board.Engine().Grids.Main[0];
    // The link flags are set on both grids before the lists are filled.
    first.GridVar |= kVarTwinsRelation | kVarTwinsRelationMultiple;
    board.Engine().Grids.Main[1].GridVar |= kVarTwinsRelation | kVarTwinsRelationMultiple;
    first.Lists.TwinsRelation.Append({10, 20, 1});
    // One cell, 30 of grid 0, is linked with cell 40 of the grid given by OtherGrid (grid 1).
    TwinsMultipleGroup group;
    group.NCells = 1;
    group.OtherGrid = 1;
    group.Cells[0] = 30;
    group.OtherCells[0] = 40;
    first.Lists.TwinsMultiple.Append(group);
    board.Update();
    const QImage &image = board.Render("twins");
    const ColorRef first_link = kValueColours[0];
    QVERIFY(CountPixels(image, board.Painter(0).OuterRect[10], first_link) > 0);
    QVERIFY(CountPixels(image, board.Painter(1).OuterRect[20], first_link) > 0);
    // Cell 11, which no list names, must stay free of the link colour.
    QCOMPARE(CountPixels(image, board.Painter(0).OuterRect[11], first_link), 0);
    QVERIFY(CountPixels(image, board.Painter(1).OuterRect[40], first_link) > 0);
  }

  // Two rule flags give two legend entries. The first entry starts at or below the bottom of
  // Slots[9] and is drawn in ColInit ink.
  void TheLegendNamesTheShownRulesUnderTheNumberBar() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    // Assigning GridVar outright, rather than with |=, sets exactly these two rules on the grid.
    board.Engine().Grids.Main[0].GridVar = kVarDiagonal | kVarNoTouch;
    const QImage &image = board.Render("legend");
    const CQuorbelView &view = *board.view;
    QCOMPARE(view.Legend().size(), size_t{2});
    QCOMPARE(view.Legend()[0].Text, std::string(">>Diagonal")); // the one grid shown is the current one
    const CellRect &line = view.Layout().Legend[0];
    QVERIFY(line.top >= view.Layout().Slots[9].bottom);
    QVERIFY(CountPixels(image, line, board.Colours().ColInit) > 10);
    board.view->Switches().VarMask = {0x1, 0}; // hidden rules leave the legend
    board.Render();
    QVERIFY(board.view->Legend().empty());
  }

  // With displayLines set before loading and ShowPossLineCol on, the first row label and the ninth
  // column label are shown and drawn in ColPossible ink.
  void LineAndColumnLabelsShowTheValuesStillFree() {
    BoardFixture board;
    board.General().displayLines = 1;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    board.view->Switches().ShowPossLineCol = 1;
    const QImage &image = board.Render("labels");
    const GridGeometry &geo = board.Engine().Geo;
    const CGridDraw &painter = board.Painter();
    // OuterRect indexes from RowUnitBase and ColUnitBase on address the row and column labels
    // rather than cells.
    for (int record : {geo.RowUnitBase, geo.ColUnitBase + 8}) {
      const CellRect &label = painter.OuterRect[record];
      QVERIFY(label.IsShown());
      QVERIFY(CountPixels(image, label, board.Colours().ColPossible) > 10);
    }
  }

  // While paused, the board area is filled with one colour and shows no cell ground, yet Slots[0]
  // is still drawn with its ColBgCase ground.
  void PauseHidesTheBoardButNotThePanels() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    board.app->State().SetPaused(true);
    const QImage &image = board.Render("pause");
    const ViewLayout &layout = board.view->Layout();
    QVERIFY(CountPixels(image, layout.Board, 0x821481) > 100);
    QCOMPARE(CountPixels(image, layout.Board, board.Colours().ColBgSingle), 0);
    QVERIFY(CountPixels(image, layout.Slots[0], board.Colours().ColBgCase) > 0);
  }

  // The clock's first glyph, "0" of "00:00", is located by its ink. It must be a real glyph, at
  // least 3 columns wide and 8 rows tall, with empty corners.
  void TheClockPanelWritesTheTimeInDigitsNotBoxes() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    // The clock panel is checked in champion mode, with zero seconds elapsed.
    board.app->Settings().game.mode = kModeChampion;
    board.view->Clock().Elapsed = 0; // "00:00"
    const QImage &image = board.Render("clock");
    const ColorRef ink = board.Colours().ColInput;
    const CellRect &panel = board.view->Layout().Clock;
    const auto inkAt = [&](int x, int y) { return PixelAt(image, x, y) == ink; };
    const auto columnHasInk = [&](int x) {
      return CountPixels(image, {x, panel.top, x + 1, panel.bottom}, ink) > 0;
    };
    // The first glyph: the first run of columns with ink, and its rows.
    int left = panel.left;
    while (left < panel.right && !columnHasInk(left))
      ++left;
    int right = left;
    while (right < panel.right && columnHasInk(right))
      ++right;
    QVERIFY(right - left >= 3);
    // top starts at the panel's bottom and bottom at its top, so any row with ink replaces both.
    // Rows are scanned downward, so bottom ends at the last inked row.
    int top = panel.bottom, bottom = panel.top;
    for (int y = panel.top; y < panel.bottom; ++y)
      if (CountPixels(image, {left, y, right, y + 1}, ink) > 0) {
        top = std::min(top, y);
        bottom = y;
      }
    QVERIFY(bottom - top >= 7);
    // A zero is round: its box's corners hold no ink, where a box drawn of bars fills them.
    QVERIFY(!inkAt(left, top) && !inkAt(right - 1, top) && !inkAt(left, bottom) && !inkAt(right - 1, bottom));
  }

  // Three messages, one of them plain text from a peer, test the order of the lines and which
  // clicked segments act.
  void MessagesShowNewestFirstAndOnlyOurOwnLinksAct() {
    BoardFixture board;
    QList<QUrl> opened;
    // Opened URLs are recorded instead of handed to the system, and the call reports success.
    board.view->OpenUrl = [&opened](const QUrl &url) {
      opened << url;
      return true;
    };
    MessageRing &ring = board.app->Messages();
    // Added first, this message is the oldest line. Its link must open a local file whose path
    // ends with Quorbel.sudlog.
    ring.AddInfoMessage(OwnText("The log is in !Quorbel.sudlog!-2!"));
    ring.AddInfoMessage(PanelText::Plain("A peer wrote !evil!-2!"));
    ring.AddInfoMessage(OwnText("See !the help!5! for the rules"));
    board.Render("messages");
    const CellRect &panel = board.view->Layout().Message;

    // The newest line comes from the last message added. Its third segment rectangle is the link
    // clicked below.
    const CComLine &newest = ring.Line(ring.NewestIndex());
    const SegmentRect help = newest.Rects[2];
    QVERIFY(panel.Contains(help.x, help.y));
    // NewestIndex() - 2 reaches back two messages to the first one added.
    const CComLine &oldest = ring.Line(ring.NewestIndex() - 2);
    QVERIFY(oldest.Rects[2].y > help.y); // drawn below the newest
    // The peer's "!evil!-2!" stays text: a click on it does nothing.
    const CComLine &peer = ring.Line(ring.NewestIndex() - 1);
    // The plain text gives only two segments, so its marks are drawn as text and do not become a
    // link.
    QCOMPARE(peer.SegmentCount, 2);
    // A click near the right end of the peer's second segment must return false and open nothing.
    QVERIFY(!board.view->MessagePanelClick(peer.Rects[1].x + peer.Rects[1].width - 3, peer.Rects[1].y + 3));
    QVERIFY(opened.isEmpty());

    // The help link returns true. Since no help is installed, it asks through the dialogs and
    // opens no URL.
    QVERIFY(board.view->MessagePanelClick(help.x + 2, help.y + 2));
    QVERIFY(board.dialogs.Asked().last().contains(QStringLiteral("Help is not installed")));
    QVERIFY(board.view->MessagePanelClick(oldest.Rects[2].x + 2, oldest.Rects[2].y + 2));
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    QVERIFY(opened[0].toLocalFile().endsWith(QStringLiteral("Quorbel.sudlog")));
    // A click left of the panel is not handled.
    QVERIFY(!board.view->MessagePanelClick(panel.left - 5, panel.top + 5));
  }

  // After two cells change, RedrawCell(0, 1) must repaint cell 1 only. Cell 2 keeps its old look,
  // and cell 40 stays identical pixel for pixel.
  void RedrawCellRepaintsThatCellAlone() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    // copy() takes a deep copy, so painting done later into the image the reference points to
    // cannot change `before`.
    const QImage before = board.Render().copy();
    const CGridDraw &painter = board.Painter();
    SetCellValue(board.Engine(), board.Engine().Grids.Main[0], 1, 6, kActionPlace);
    SetCellValue(board.Engine(), board.Engine().Grids.Main[0], 2, 6, kActionPlace);
    board.view->RedrawCell(0, 1);
    const QImage &after = board.view->PaintDC();
    QVERIFY(CountPixels(after, Inside(painter, 1), board.Colours().ColInput) > 20);
    QCOMPARE(CountPixels(after, Inside(painter, 2), board.Colours().ColInput), 0); // not redrawn
    QCOMPARE(after.copy(ToQRect(painter.OuterRect[40])), before.copy(ToQRect(painter.OuterRect[40])));
  }

  // Redrawing every cell, from the last to the first, must give exactly the image of a full
  // render. A cell that painted its shared lines differently from the full board would show here.
  void RedrawnCellsLeaveTheirNeighboursLinesAsTheWholeBoardDrawsThem() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    const QImage whole = board.Render().copy();
    // As the animations at the end of a game do: every cell again, one by one.
    for (int cell = 80; cell >= 0; --cell)
      board.view->RedrawCell(0, cell);
    QCOMPARE(board.view->PaintDC(), whole);
  }

  // The end of a game animates every cell; while a challenge's lines stand in place of the
  // board, no cell comes back over them.
  void NoCellIsDrawnOverTheChallengesLines() {
    // Once a challenge starts, the rendered board is kept. Redrawing all 81 cells afterwards must
    // leave it unchanged.
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    board.app->State().StartChallenge();
    const QImage lines = board.Render().copy();
    for (int cell = 0; cell < 81; ++cell)
      board.view->RedrawCell(0, cell);
    QCOMPARE(board.view->PaintDC(), lines);
  }

  void APrintedPageHoldsTheTitleAndTheGridsOnWhite() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    board.view->SetFocusCell(5, 0); // a selection the page must not show
    board.Render();
    // The on-screen board rectangle is kept so that it can be compared after printing.
    const CellRect screen = board.Painter().BoardRect;
    QImage page(850, 1100, QImage::Format_RGB32); // a letter page at 100 dots an inch
    // Gray fill means any area PaintPage leaves unpainted cannot pass as white.
    page.fill(Qt::gray);
    {
      // The QPainter is scoped so that it ends before the page is read.
      QPainter dc(&page);
      board.view->PaintPage(dc, page.rect(), 100);
    }
    const CellRect whole{0, 0, page.width(), page.height()};
    // The corners must be painted white, and no board ground or selection frame may appear.
    QCOMPARE(PixelAt(page, 1, 1), ColorRef{0xFFFFFF});
    QCOMPARE(PixelAt(page, page.width() - 2, page.height() - 2), ColorRef{0xFFFFFF});
    QCOMPARE(CountPixels(page, whole, board.Colours().ColBgEcran), 0);    // no board ground
    QCOMPARE(CountPixels(page, whole, kSelectedBorder), 0);               // no selection frame
    QVERIFY(CountPixels(page, whole, board.Colours().ColBgCase) > 10000); // the cells, page-sized
    // The top 60 rows must hold black ink for the title.
    QVERIFY(CountPixels(page, {0, 0, page.width(), 60}, 0x000000) > 50);  // the title
    QCOMPARE(board.Painter().BoardRect, screen);                          // the screen's layout back
  }

  // A print while a generated set is still being uncovered holds every grid whole.
  void APageIsPrintedWholeWhileTheGridsAreUncovered() {
    // Printing twice, once with both grids whole and once with grid 1 only partly uncovered, must
    // give identical pages.
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"), 2);
    board.Render();
    // Each call builds a fresh page and paints it with PaintPage at 100 dots an inch.
    auto printed = [&] {
      QImage page(850, 1100, QImage::Format_RGB32);
      {
        QPainter dc(&page);
        board.view->PaintPage(dc, page.rect(), 100);
      }
      return page;
    };
    const QImage whole = printed();
    GridRecord &second = board.Engine().Grids.Main[1];
    // Grid 1 is hidden, then its first 30 cells are marked drawn again, as a partial uncovering.
    HideGridContents(board.Engine().Geo, 1, second);
    for (int cell = 0; cell < 30; ++cell)
      second.Cells[static_cast<size_t>(cell)].NotDrawn = 0;
    QCOMPARE(printed(), whole);
  }

  // Removing the middle grid of three must leave no border-coloured pixel where the old last tab
  // was drawn.
  void AGridTakenOutOfTheSetLeavesNoTabBehind() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"), 3);
    board.Render();
    // The last tab's box is kept from the three-grid render to check that area after the removal.
    const CellRect lastTab = board.view->GridTabs().back().Box;
    // RemoveGridFromSet returns the number of grids left: 3 - 1 = 2.
    QCOMPARE(RemoveGridFromSet(board.Engine(), 1), 2);
    const QImage &image = board.Render();
    QCOMPARE(board.view->GridTabs().size(), size_t{3}); // the whole set, then one tab a grid
    QCOMPARE(CountPixels(image, lastTab, board.Colours().ColBorder), 0);
  }

  // One clock tick must repaint the cell whose effect countdown runs (cell 1), and not cell 2,
  // which changed too but has no effect running.
  void ACellWhoseEntryEffectRunsIsRepaintedEachSecond() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    board.Render();
    GridRecord &grid = board.Engine().Grids.Main[0];
    SetCellValue(board.Engine(), grid, 1, 6, kActionPlace);
    SetCellValue(board.Engine(), grid, 2, 6, kActionPlace);
    (*board.view->Animations().Of(board.Engine(), 0, 1))[kValuePicture].EffectCountdown =
        5; // flashing; not cell 2
    // TimerOn is set so that OnClockTimer handles the entry effects on this tick.
    board.view->Input().Entry.TimerOn = 1;
    board.view->OnClockTimer();
    const QImage &after = board.view->PaintDC();
    QVERIFY(CountPixels(after, Inside(board.Painter(), 1), board.Colours().ColInput) > 20);
    QCOMPARE(CountPixels(after, Inside(board.Painter(), 2), board.Colours().ColInput), 0);
  }

  // Five candidates of an open cell must stay inside its inner rectangle, clear of its frame. Once
  // the cell becomes a one-cell cage with total 17, they must also start below the total's
  // figures.
  void CandidateStringsStayInsideTheirCellAndClearOfACagesTotal() {
    BoardFixture board;
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    GridRecord &grid = board.Engine().Grids.Main[0];
    const GridGeometry &geo = board.Engine().Geo;
    board.view->Switches().PossDisplayOn = 1;
    board.view->Switches().PossDisplayLevel = kPossLevelAll;
    // The first '0' in the puzzle string gives the index of a cell the puzzle leaves empty, so its
    // candidates can be set freely.
    const int open = static_cast<int>(FirstPuzzle("puzzles-9.txt").find('0'));
    test::MakeOpenCell(geo, grid.Cells[open], {1, 4, 6, 8, 9});
    const QImage &image = board.Render("five-candidates");
    const CellRect inner = board.Painter().InnerRect[open];
    const ColorRef possible = board.Colours().ColPossible;
    // Every stroke of the five symbols lies inside the ground, clear of the frame drawn over its edges.
    QVERIFY(CountPixels(image, inner, possible) > 40);
    // Strips BorderCell + 1 pixels wide along the left and right of the inner rectangle must hold
    // no candidate ink.
    const int clear = static_cast<int>(board.Painter().BorderCell) + 1;
    QCOMPARE(CountPixels(image, {inner.left, inner.top, inner.left + clear, inner.bottom}, possible), 0);
    QCOMPARE(CountPixels(image, {inner.right - clear, inner.top, inner.right, inner.bottom}, possible), 0);

    // A cage of the open cell alone, with target 17. The kVarKillerSum flag is set so that the
    // total is drawn.
    ToggleKillerCage(geo, grid, std::vector<int>{open}, 0, board.Engine().Grids.RefTab[0]);
    grid.Lists.Killer.Items[0].Target = 17;
    grid.GridVar |= kVarKillerSum;
    board.Colours().ColInit = kGivenInk; // the total's ink, apart from the cage's lines
    const QImage &caged = board.Render("caged-candidates");
    QVERIFY(CountPixels(caged, inner, possible) > 40);
    // The total's figures end above the first row of the candidates.
    auto rowsOf = [&](ColorRef colour) {
      std::pair<int, int> rows{inner.bottom, inner.top};
      for (int y = inner.top; y < inner.bottom; ++y)
        if (CountPixels(caged, {inner.left, y, inner.right, y + 1}, colour) > 0)
          rows = {std::min(rows.first, y), std::max(rows.second, y)};
      return rows;
    };
    const auto total = rowsOf(kGivenInk);
    QVERIFY(total.first < total.second);
    QVERIFY(rowsOf(possible).first > total.second);

    // The matrix of candidates too: its first row ends up below the total, "1" apart from "17".
    board.General().probType = 2;
    const QImage &matrix = board.Render("caged-matrix");
    const auto matrixTotal = rowsOf(kGivenInk);
    QVERIFY(matrixTotal.first < matrixTotal.second);
    QVERIFY(CountPixels(matrix, inner, possible) > 40);
    QVERIFY(rowsOf(possible).first > matrixTotal.second);
  }

  // The odd/even letter of an open cell must be at least a fifth of the cell's height. Its height
  // must not change whether haut19 is 10 or 0.
  void AParityLetterGrowsWithItsCellWhateverTheProbablesRow() {
    BoardFixture board(1600, 1150);
    board.LoadPuzzle(kShapeOf9, FirstPuzzle("puzzles-9.txt"));
    GridRecord &grid = board.Engine().Grids.Main[0];
    const int open = static_cast<int>(FirstPuzzle("puzzles-9.txt").find('0'));
    ToggleOddEvenCell(board.Engine().Geo, grid, open, 1);
    grid.GridVar |= kVarOdd;
    board.Update();
    board.Colours().ColInit = kGivenInk;
    // The rows the letter's ink takes, in the cell's upper third.
    auto letterHeight = [&](int probablesRow) {
      board.General().haut19 = probablesRow;
      const QImage &image = board.Render("parity-letter");
      const CellRect &cell = board.Painter().OuterRect[open];
      int first = cell.bottom;
      int last = cell.top;
      for (int y = cell.top; y < cell.top + cell.Height() / 3; ++y)
        if (CountPixels(image, {cell.left, y, cell.right, y + 1}, kGivenInk) > 0) {
          first = std::min(first, y);
          last = std::max(last, y);
        }
      return last - first + 1;
    };
    const int height = letterHeight(10);
    QVERIFY2(height >= board.Painter().OuterRect[open].Height() / 5, qPrintable(QString::number(height)));
    QCOMPARE(letterHeight(0), height);
  }

  // MoveFocusToCell returns 0 after moving. The image already rendered then shows the old cell
  // back at its plain ground and the new one brightened.
  void MovingTheFocusRepaintsTheOldAndTheNewCell() {
    BoardFixture board;
    SetGridShape(board.Engine(), kShapeOf9, 1, 0);
    const QImage &image = board.Render();
    const CGridDraw &painter = board.Painter();
    const ColorRef bright = ScaleColour(board.Colours().ColBgCase, kSelectedBrightening);
    QCOMPARE(board.view->MoveFocusToCell(0, 10), 0);
    QCOMPARE(GroundOf(image, painter, 10), bright);
    QCOMPARE(board.view->MoveFocusToCell(0, 20), 0);
    QCOMPARE(GroundOf(image, painter, 10), board.Colours().ColBgCase);
    QCOMPARE(GroundOf(image, painter, 20), bright);
    // Moving to the cell already focused returns 1.
    QCOMPARE(board.view->MoveFocusToCell(0, 20), 1); // already there
  }

  void PicturesModeDrawsTheValuesPictureWithItsEntryEffect() {
    BoardFixture board;
    SetGridShape(board.Engine(), kShapeOf9, 1, 0);
    GridRecord &grid = board.Engine().Grids.Main[0];
    // Value 2 shows picture 5: a plain green square.
    PictureOrderTable &order = board.Engine().Settings.PictureOrder;
    // Entry 1 of the order table is set to 5 for value 2, so value v reads entry v - 1.
    order[1] = 5;
    CBitMapGif &set = board.app->CellPictures().Sets[5];
    // An 8×8 frame filled with one colour. FrameCount 1 makes the set a single still picture.
    set.Frames[0].Create(8, 8, 24, kPictureBmp);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        set.Frames[0].SetPixelColor(x, y, RgbPixel(0, 200, 0));
    set.FrameCount = 1;
    SetCellValue(board.Engine(), grid, 0, 2, kActionPlace);
    board.Update();
    constexpr ColorRef kGreen = 0x00C800;
    QCOMPARE(CountPixels(board.Render(), Inside(board.Painter(), 0), kGreen), 0); // digits first
    board.view->Input().SetSymbolMode(kSymbolPictures, 0);
    const CellRect inside = Inside(board.Painter(), 0);
    // In pictures mode, the picture must cover more than half of cell 0's inside.
    QVERIFY(CountPixels(board.Render("pictures"), inside, kGreen) > inside.Width() * inside.Height() / 2);
    // Half-way through an entry effect the bar comes back alone: no picture.
    CAnimGif &picture = (*board.view->Animations().Of(board.Engine(), 0, 0))[kValuePicture];
    // With the entry effect half-way through its length, the render must show none of the
    // picture's colour.
    picture.EffectKind = kEffectFromTop;
    picture.EffectCountdown = kEffectLength / 2;
    QCOMPARE(CountPixels(board.Render(), inside, kGreen), 0);
  }

  // MakeTextCursor draws "7x" in font 20. The tip and glyph pixels are marked set and the rest
  // unset, and the centre pixel's colour is zero.
  void ATextCursorShowsItsSymbolAndATipAndLetsTheRestThrough() {
    FontTable fonts;
    const CursorImage cursor = MakeTextCursor(QStringLiteral("7x"), fonts.Font(20));
    // The three points (0, 0), (7, 0) and (0, 7) must be set, while (8, 1) and the far corners
    // must not.
    QVERIFY(cursor.At(0, 0) && cursor.At(7, 0) && cursor.At(0, 7));
    QVERIFY(!cursor.At(8, 1) && !cursor.At(39, 39) && !cursor.At(0, 39));
    // The 20×20 square from (10, 10) must hold more than 20 set pixels of the glyph.
    int glyph = 0;
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 30; ++x)
        glyph += cursor.At(x, y) ? 1 : 0;
    QVERIFY(glyph > 20);
    // Colour is indexed row by row, with kCursorSide entries per row.
    QVERIFY(cursor.Colour[20 * kCursorSide + 20] == PixelColour{}); // black ink
  }
};

// QTEST_MAIN supplies main, which runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(BoardViewTest)
#include "board_view_test.moc"
