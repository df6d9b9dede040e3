// The board view's mouse: clicks that select cells, values dragged from the number bar or from a
// cell, the number bar's buttons, the grid tabs, pencil and probable marks clicked in a cell,
// double clicks, the wheel, the splitters of the side panel and the comment strip, the cursor,
// and the right-button menus.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include "app/help_topics.h"
#include "app/message_format.h"
#include "app/qt/dialog_service.h"
#include "app/random_background.h"
#include "engine/boat_marks.h"
#include "engine/grid_services.h"
#include "engine/neighbour_editors.h"
#include "engine/puzzle_pieces.h"
#include "engine/twins_editors.h"
#include "engine/undo_services.h"
#include "engine/update_possibles.h"
#include "engine/variant_catalog.h"
#include "files/file_bytes.h"
#include "files/macro_recorder.h"
#include "files/script_words.h"
#include "files/text_grid_reader.h"
#include "platform/help_contexts.h"
#include "platform/paths.h"
#include "view/chain_colouring.h"
#include "view/hit_test.h"
#include "view/qt/paint_tools.h"
#include "view/qt/quorbel_view.h"
#include "view/qt/value_cursors.h"

using namespace quorbel;

namespace {

// Turns Qt mouse and wheel events on the board view into board actions. Each handler hit-tests the
// point against the layout (number bar, cells, grid tabs, legend lines, splitters) and then acts
// through input_ or app_. A left press picks up a bar value, a cell's value or a puzzle piece, or
// starts a splitter resize, and keeps that in drag_ and DragValue. The matching release drops,
// selects, toggles a mark or finishes the resize, and EndDrag clears all of it together with the
// cursor. A right release builds a menu for the region under the pointer and hands the chosen item
// to RunMenuItem.
constexpr int kSplitterReach = 3; // pixels either side of a splitter line
constexpr int kWheelNotch = 120;  // angle delta of one notch
constexpr int kCursorFont = 20;
constexpr int kBarPercent = 100;       // PREFGEOM BDX is the side panel's width in hundredths
constexpr int kShowPossiblesStep = 36; // DISPPOSS
constexpr int kGeometryStep = 32;      // PREFGEOM

// Passes the length explicitly, because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// While the app computes, clicks, double clicks and wheel steps are refused, but mouseMoveEvent
// still updates the cursor.
bool CQuorbelView::BoardInputAllowed() const { return !app_.Computing(); }

// ---- Buttons ----

void CQuorbelView::mousePressEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  // Only a left press does board work; other presses go to QWidget, so the right and middle
  // buttons act on release. The message panel gets the first chance at the click.
  if (event->button() == Qt::LeftButton && BoardInputAllowed()) {
    if (MessagePanelClick(at.x(), at.y()))
      return;
    LeftButtonDown(at, event->modifiers());
    return;
  }
  QWidget::mousePressEvent(event);
}

void CQuorbelView::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  if (!BoardInputAllowed()) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // The right and middle buttons act on release, and so does the end of every left drag.
  switch (event->button()) {
  case Qt::LeftButton:
    LeftButtonUp(at, event->modifiers());
    return;
  case Qt::RightButton:
    // The mark charges the right button's uses beyond an allowance.
    if (app_.State().GridInPlay())
      AddToCount(app_.Session().Tally.RightClickUses, 1);
    // While a piece is held the right button turns it (on a double click), and shows no menu.
    if (!drag_.PieceDrag)
      ShowContextMenu(at);
    return;
  case Qt::MiddleButton: {
    // The next cell, as a player walks through the grid.
    const GridSet &set = app_.Engine().Grids;
    // Steps to the next navigable record and wraps to 0; with 81 records, focus 80 goes to 0, and
    // a focus of -1 also gives 0.
    const int next =
        set.FocusCell >= 0 && set.FocusCell + 1 < input_.NavigableRecords() ? set.FocusCell + 1 : 0;
    input_.MoveFocus(set.FocusGrid, next);
    PlaySoundEffect(kSoundRefused);
    return;
  }
  default:
    QWidget::mouseReleaseEvent(event);
  }
}

void CQuorbelView::mouseDoubleClickEvent(QMouseEvent *event) {
  // A right double click while a piece is held turns the piece, and the cursor is rebuilt so it
  // shows the new orientation.
  if (event->button() == Qt::RightButton && drag_.PieceDrag && BoardInputAllowed()) {
    input_.ForgetWheelSnapshots();
    input_.TurnPiece(drag_.PieceGrid, drag_.Piece);
    setCursor(PieceCursor());
    RedrawViewNow();
    return;
  }
  if (event->button() != Qt::LeftButton || !BoardInputAllowed() || !app_.State().GridInPlay()) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  const EngineContext &engine = app_.Engine();
  // Both the left double click and the right turn forget the wheel snapshots first, as every left
  // press does.
  input_.ForgetWheelSnapshots();
  const CellHit hit = HitTestCell(layout_, painters_, engine.Grids, engine.Geo,
                                  ClueNavigation(app_.Settings().general), at.x(), at.y());
  if (IsPlayingCell(engine.Geo, hit.Cell)) {
    const bool selected = FindSelection(selection_, hit.Cell, hit.Grid) >= 0;
    // The hit test returns a 0-based candidate index, or a negative number when the point is on no
    // candidate, so the value placed is v + 1.
    const int v = HitTestCandidate(painters_[static_cast<size_t>(hit.Grid)], engine.Geo, hit.Cell,
                                   app_.Settings().general.probType, selected, at.x(), at.y());
    // The cells linked to it in the twin grids take the same value, whichever grid holds the link.
    if (v >= 0 && input_.PlaceValue(hit.Grid, hit.Cell, v + 1) == 1)
      for (const TwinsPartner &twin : TwinsRelationPartners(engine.Grids, hit.Grid, hit.Cell))
        input_.PlaceValue(twin.Grid, twin.Cell, v + 1);
  } else {
    // Off the grid, only the value slots 1..GridWidth react; the undo and picture slots beyond
    // them are ignored here.
    const int slot = HitTestNumberBar(layout_, engine.Geo.GridWidth, at.x(), at.y());
    if (slot >= 1 && slot <= engine.Geo.GridWidth)
      input_.SelectNumberBarValue(slot);
  }
  PlaySoundEffect(kSoundDoubleClick);
  // Clears any drag the two presses of the double click started, such as a sticky bar value, so
  // the release that follows does not drop it.
  EndDrag();
}

// The checks run in this order: a held sticky piece, the legend lines, a sticky bar value, and
// then what the press picks up. An earlier match returns before any later one.
void CQuorbelView::LeftButtonDown(QPoint at, Qt::KeyboardModifiers /*modifiers*/) {
  input_.ForgetWheelSnapshots();
  if (!app_.State().GridInPlay())
    return;
  const EngineContext &engine = app_.Engine();
  const int width = engine.Geo.GridWidth;
  const int barSlot = HitTestNumberBar(layout_, width, at.x(), at.y());
  const CellHit hit = HitTestCell(layout_, painters_, engine.Grids, engine.Geo,
                                  ClueNavigation(app_.Settings().general), at.x(), at.y());
  // A sticky piece is laid only on a playing cell; a press elsewhere goes on to the checks below
  // with the piece still held.
  if (drag_.PieceDrag && drag_.Sticky && IsPlayingCell(engine.Geo, hit.Cell)) {
    DropPiece(hit.Grid, hit.Cell);
    return;
  }
  // A legend line switches its rule on the current grid while a hidden-variant set is shown;
  // otherwise it opens the page of its rule (the rules' page for a line of no one rule).
  const AppSettings &settings = app_.Settings();
  if (const int line = HitTestLegendToggle(layout_, static_cast<int>(legend_.size()), settings.general,
                                           input_.Symbols(), settings.game.mode, at.x(), at.y());
      line >= 0) {
    const VariantWords bits = legend_[static_cast<size_t>(line)].Bits;
    // Toggling happens only when legendWords_ meets kVarTwinsVariantMasked and the line's bits are
    // neither empty nor that mask itself; every other case opens help.
    if (!Meets(legendWords_, kVarTwinsVariantMasked) || !bits.Any() || bits == kVarTwinsVariantMasked) {
      app_.ShowHelp(LegendHelpContext(bits));
    } else {
      input_.ToggleGridRule(bits);
    }
    return;
  }

  if (drag_.Sticky && drag_.Dragging) {
    // The click that drops a value picked from the bar; on the same value or on nothing it only
    // ends the drag.
    const int value = DragValue;
    const bool dropped =
        IsPlayingCell(engine.Geo, hit.Cell) && input_.PlaceValue(hit.Grid, hit.Cell, value) == 1;
    EndDrag();
    // With value 5 held, a press on bar slot 5, or a failed drop on empty background, only ends
    // the drag. Any other press, a successful drop included, falls through and can pick up a new
    // value at once.
    if (barSlot == value || (!dropped && barSlot < 1 && hit.Cell < 0))
      return;
  }

  // Slots past GridWidth are the undo and picture buttons, so they never start a value drag.
  const bool onBarValue = barSlot >= 1 && barSlot <= width;
  int cellValue = 0;
  if (IsPlayingCell(engine.Geo, hit.Cell)) {
    const CellRecord &cell =
        engine.Grids.Main[static_cast<size_t>(hit.Grid)].Cells[static_cast<size_t>(hit.Cell)];
    // Only a cell with a status below kStatusConflict and a value in 1..width can be dragged out.
    if (cell.Status < kStatusConflict && cell.Value >= 1 && cell.Value <= width)
      cellValue = cell.Value;
  }
  if (onBarValue) {
    StartValueDrag(barSlot, false);
  } else if (cellValue > 0) {
    StartValueDrag(cellValue, true);
  } else if (SplitterUnder(at, drag_.ResizeHeight, drag_.ResizeWidth)) {
    setCursor(drag_.ResizeHeight ? Qt::SizeVerCursor : Qt::SizeHorCursor);
  } else if (const PieceHit piece =
                 hit.Grid >= 0 && hit.Cell >= engine.Geo.NCellRecs
                     ? HitTestPuzzlePiece(engine.Grids.Main[static_cast<size_t>(hit.Grid)], hit.Cell)
                     : PieceHit{};
             piece.Piece >= 0) {
    StartPieceDrag(hit.Grid, piece.Piece, piece.Cell);
  } else {
    EndDrag();
  }
  // Recording the pressed cell lets the release tell a plain click from a drag onto another cell;
  // a press on the bar records -1 for both.
  drag_.PressedCell = onBarValue ? -1 : hit.Cell;
  drag_.PressedGrid = onBarValue ? -1 : hit.Grid;
}

void CQuorbelView::LeftButtonUp(QPoint at, Qt::KeyboardModifiers modifiers) {
  const EngineContext &engine = app_.Engine();
  const GridGeometry &geo = engine.Geo;
  // A resize takes precedence over every other target, wherever the button is released.
  if (drag_.ResizeHeight || drag_.ResizeWidth) {
    EndResize(at);
    return;
  }
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  // The release checks ClickDefiStrip first, then the grid tabs; only after those does it need a
  // grid in play.
  if (ClickDefiStrip(at, ctrl))
    return;
  if (const int tab = HitTestGridTab(tabs_, at.x(), at.y()); tab >= 0) {
    input_.ClickGridTab(tab, ctrl);
    return;
  }
  if (!app_.State().GridInPlay())
    return;

  const int barSlot = HitTestNumberBar(layout_, geo.GridWidth, at.x(), at.y());
  // For a grid of width 9, slots 1..9 are values, slot 10 is undo and slot 11 reloads the cell
  // pictures in their kept order.
  if (barSlot >= 1) {
    if (barSlot <= geo.GridWidth) {
      // With chain colouring on, a release on the slot's corner colours that value's chains
      // instead of selecting the value.
      if (switches_.ShowColouring == 1 && HitTestSlotCorner(layout_, barSlot, at.x(), at.y()) == 1) {
        EndDrag();
        ColourChainsOf(barSlot);
        return;
      }
      input_.SelectNumberBarValue(barSlot);
      // A value picked by a click waits for the click that drops it.
      if (drag_.Dragging && !drag_.FromCell && barSlot == DragValue)
        drag_.Sticky = true;
      else
        EndDrag();
      return;
    }
    EndDrag();
    if (barSlot == geo.GridWidth + 1)
      input_.EditUndo();
    else if (barSlot == geo.GridWidth + 2)
      ReloadCellPictures(PictureOrderMode::Keep, {});
    return;
  }

  const CellHit hit = HitTestCell(layout_, painters_, engine.Grids, geo,
                                  ClueNavigation(app_.Settings().general), at.x(), at.y());
  if (drag_.PieceDrag) {
    // Released where it was picked, the piece waits for the click that lays it.
    if (IsPlayingCell(geo, hit.Cell))
      DropPiece(hit.Grid, hit.Cell);
    else if (hit.Cell == drag_.PressedCell && hit.Grid == drag_.PressedGrid)
      drag_.Sticky = true;
    else
      EndDrag();
    return;
  }
  if (drag_.Dragging) {
    // A press and release on the same cell is a plain click, so the cell's own value is not placed
    // back on it; that click falls through to the selection below.
    const bool elsewhere = hit.Cell != drag_.PressedCell || hit.Grid != drag_.PressedGrid;
    const int value = DragValue;
    EndDrag();
    if (IsPlayingCell(geo, hit.Cell) && elsewhere) {
      if (input_.PlaceValue(hit.Grid, hit.Cell, value) == 1)
        PlaySoundEffect(kSoundPickOrDrop);
      return;
    }
  }
  // The pair (-1, -1) means the point is on no grid and no panel.
  if (hit.Cell == -1 && hit.Grid == -1)
    return;

  if (hit.Cell == kFocusMessagePanel) {
    input_.SelectCell(0, kFocusMessagePanel, SelectMode::Single); // the panel joins no selection
    return;
  }
  const int slot = hit.Grid;
  // Shift extends and Ctrl adds to the selection. Those clicks stop after selecting, so they never
  // toggle a mark.
  input_.SelectCell(slot, hit.Cell, shift ? SelectMode::Range : ctrl ? SelectMode::Add : SelectMode::Single);
  if (shift || ctrl)
    return;
  const int probType = app_.Settings().general.probType;
  const CGridDraw &painter = painters_[static_cast<size_t>(slot)];
  // probType 2 is the matrix display and 3 the probables display, the same order as setProbType in
  // RunMenuItem. In the matrix display a plain click toggles the pencil mark under the point.
  if (IsPlayingCell(geo, hit.Cell) && probType == 2) {
    const int v = HitTestCandidate(painter, geo, hit.Cell, probType, true, at.x(), at.y());
    if (v >= 0)
      input_.TogglePencilMark(slot, hit.Cell, v + 1);
  } else if ((IsPlayingCell(geo, hit.Cell) && probType == 3) || hit.Cell == geo.NumberBar()) {
    const int v = HitTestValueSymbol(painter, geo, hit.Cell, true, at.x(), at.y());
    if (v >= 0)
      input_.ToggleProbableMark(slot, hit.Cell, v + 1);
  }
}

void CQuorbelView::StartValueDrag(int value, bool fromCell) {
  // The side panel is repainted at once only when the held value changed and the number bar is
  // shown; EndDrag repaints on the same terms.
  const int before = DragValue;
  DragValue = value;
  drag_.Dragging = true;
  // Each new value drag starts non-sticky; only a release on the same bar slot makes it sticky.
  drag_.Sticky = false;
  drag_.FromCell = fromCell;
  setCursor(ValueCursor(value));
  PlaySoundEffect(kSoundPickOrDrop);
  if (before != value && layout_.NumberBarShown)
    repaint(ToQRect(layout_.Side));
}

void CQuorbelView::StartPieceDrag(int slot, int piece, int cell) {
  // EndDrag comes first so that a value drag, its stickiness or a resize never survives next to a
  // piece drag.
  EndDrag();
  drag_.PieceDrag = true;
  drag_.PieceGrid = slot;
  drag_.Piece = piece;
  drag_.PieceCell = cell;
  setCursor(PieceCursor());
  PlaySoundEffect(kSoundPickOrDrop);
}

bool CQuorbelView::DropPiece(int slot, int cell) {
  // The held state is copied because EndDrag resets drag_ to its defaults before the engine call
  // needs the piece.
  const DragState held = drag_;
  EndDrag();
  // A piece is laid on the grid it came from.
  if (slot != held.PieceGrid)
    return false;
  // The result is true only when the engine reports 1. A drop on another grid, or a refused drop,
  // still ends the drag.
  return input_.DropPiece(slot, held.Piece, held.PieceCell, cell) == 1;
}

QCursor CQuorbelView::PieceCursor() const {
  const EngineContext &engine = app_.Engine();
  const int slot = drag_.PieceGrid;
  // An out-of-range grid slot or piece index gives the plain cross cursor instead of a piece
  // image.
  if (slot < 0 || slot >= engine.Grids.MainCount || static_cast<size_t>(slot) >= painters_.size())
    return QCursor(Qt::CrossCursor);
  const GridRecord &grid = engine.Grids.Main[static_cast<size_t>(slot)];
  if (drag_.Piece < 0 || drag_.Piece >= grid.Lists.Pieces.Size())
    return QCursor(Qt::CrossCursor);
  const CGridDraw &painter = painters_[static_cast<size_t>(slot)];
  const PuzzlePiece &piece = grid.Lists.Pieces.Items[static_cast<size_t>(drag_.Piece)];
  const bool parity = grid.Lists.PieceParity == 1;
  PieceCursorCells cells;
  // Each cell's offset and digit follow the piece's current rotation and mirror. A grid with
  // PieceParity 1 shows a parity letter in place of the digit.
  for (int k = 0; k < std::clamp<int>(piece.NCells, 0, kMaxPieceDigits); ++k) {
    const auto [x, y] = PieceCellOffset(engine.Geo, piece, k, piece.Rotation, piece.Mirror != 0);
    const int digit =
        TurnedDigit(grid, piece.Digits[static_cast<size_t>(k)], piece.Rotation, piece.Mirror != 0);
    QString text;
    if (digit > 0 && parity)
      text = QString(ParityLetter(digit % 2 == 1, app_.CurrentLanguage()));
    else if (digit > 0)
      text = QString::fromStdString(ValueSymbolText(digit, input_.Symbols()));
    // Only a tiled grid flags the piece's marked cell in the cursor.
    cells.push_back({x, y, text, Meets(grid.GridVar, kVarTiled) && piece.MarkedCell == k});
  }
  // The held index marks which cell of the piece sits under the pointer.
  const int held = std::clamp(drag_.PieceCell, 0, static_cast<int>(cells.size()) - 1);
  // Cursor cells are at least 12 pixels on each side, even when the grid is drawn smaller.
  const QSize cell(std::max(12, static_cast<int>(painter.CellW)),
                   std::max(12, static_cast<int>(painter.CellH)));
  return MakePieceCursor(cells, held, cell, fonts_.Font(painter.FontCell), app_.Colours());
}

void CQuorbelView::EndDrag() {
  const bool shown = DragValue != -1;
  DragValue = -1;
  // The reset covers every flag together: value and piece drags, stickiness, the resize flags and
  // the pressed cell. DragValue goes back to -1, the value for nothing held.
  drag_ = DragState{};
  unsetCursor();
  if (shown && layout_.NumberBarShown)
    repaint(ToQRect(layout_.Side));
}

// ---- Splitters ----

bool CQuorbelView::SplitterUnder(QPoint at, bool &height, bool &width) const {
  // Both outputs are cleared first, so at most one of them is true on return.
  height = width = false;
  const GeneralSettings &general = app_.Settings().general;
  // The comment strip's top edge sets its height; the side panel's left edge its width.
  if (general.displayComment == 1 && layout_.Comment.IsShown() &&
      std::abs(at.y() - layout_.Comment.top) <= kSplitterReach) {
    height = true;
  } else if (layout_.NumberBarShown &&
             at.y() < (layout_.Comment.IsShown() ? layout_.Comment.top : layout_.Client.bottom) &&
             std::abs(at.x() - layout_.Side.left) <= kSplitterReach) {
    width = true;
  }
  return height || width;
}

void CQuorbelView::EndResize(QPoint at) {
  GeneralSettings &general = app_.Settings().general;
  RecordedAction step;
  step.Code = kGeometryStep;
  if (drag_.ResizeHeight) {
    // With the client bottom at 700 and a release at y 520, the strip becomes 180 pixels high; a
    // release below the bottom gives 0.
    general.displayComDy = std::max(0, layout_.Client.bottom - at.y());
    step.Strings[0] = "CDY";
    step.Ints[0] = general.displayComDy;
  } else {
    // The side panel keeps the fraction of the view to the right of the release point. At x 750 in
    // a 1000-pixel view that is 0.25, recorded as 25. The max with 1 keeps the division defined
    // for a zero width.
    general.displayBarDx = std::clamp(1.0 - static_cast<double>(at.x()) / std::max(1, width()), 0.0, 1.0);
    step.Strings[0] = "BDX";
    step.Ints[0] = static_cast<int32_t>(general.displayBarDx * kBarPercent);
  }
  // The drag is ended before the settings are saved and the view redrawn. The new geometry is
  // recorded as a step under its CDY or BDX key.
  EndDrag();
  app_.SaveSettings();
  RedrawViewNow();
  app_.RecordMacroStep(step);
}

void CQuorbelView::ColourChainsOf(int value) {
  // The coloured value is kept in switches_ before the chains are coloured from the current
  // selection and method mask.
  switches_.ColouredValue = value;
  ColourValueChains(app_.Engine(), selection_, value, static_cast<MethodMask>(app_.Settings().method.method));
  RedrawViewNow();
  PlaySoundEffect(kSoundPickOrDrop);
  // The recorder sees the colouring as a click whose value is offset by kColourBarClickBase.
  RecordMacroStep(kMacroClick, {}, value + kColourBarClickBase);
}

// ---- Pointer and wheel ----

void CQuorbelView::mouseMoveEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  // During a value drag or a resize the cursor set at the press must not be overwritten.
  if (drag_.Dragging || drag_.ResizeHeight || drag_.ResizeWidth)
    return; // the cursor chosen at the press stays
  const EngineContext &engine = app_.Engine();
  bool height = false, width = false;
  if (SplitterUnder(at, height, width)) {
    setCursor(height ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    return;
  }
  const bool overBar = HitTestNumberBar(layout_, engine.Geo.GridWidth, at.x(), at.y()) >= 0;
  const CellHit hit = HitTestCell(layout_, painters_, engine.Grids, engine.Geo,
                                  ClueNavigation(app_.Settings().general), at.x(), at.y());
  // Grid tabs show the cross cursor only in expert mode.
  const bool overTab = app_.ExpertMode() && HitTestGridTab(tabs_, at.x(), at.y()) >= 0;
  if (overBar || hit.Cell >= 0 || overTab)
    setCursor(Qt::CrossCursor);
  else
    unsetCursor();
}

void CQuorbelView::wheelEvent(QWheelEvent *event) {
  if (!BoardInputAllowed() || !app_.State().GridInPlay()) {
    event->ignore();
    return;
  }
  // Whole notches only; a smooth wheel's parts add up in Qt's own accumulation.
  const int notches = event->angleDelta().y() / kWheelNotch;
  for (int k = 0; k < std::abs(notches); ++k) {
    // The focus is read again on each step, so a step can change which target the next one goes
    // to.
    if (app_.Engine().Grids.FocusCell == kFocusMessagePanel)
      ScrollMessages(notches);
    else
      input_.WheelStep(notches);
  }
  event->accept();
}

void CQuorbelView::ScrollMessages(int away) {
  MessageRing &ring = app_.Messages();
  // The ring holds kLineCount lines. The write index marks the newest position, and the display
  // index is the one currently shown.
  const int write = ring.WriteIndex();
  int display = ring.DisplayIndex();
  if (away > 0) {
    // Towards the newer lines, never past the newest.
    if (display != write)
      display = (display + 1) % MessageRing::kLineCount;
  } else {
    const int older = (display + MessageRing::kLineCount - 1) % MessageRing::kLineCount;
    // Moving back stops before reaching the write index, or when the line before the older one is
    // empty, so the view stays within written text.
    if (older != write && !ring.Line(older - 1).Empty)
      display = older;
  }
  ring.SetDisplayIndex(display);
  // The scrolled flag is set whenever the display is away from the newest line.
  ring.SetScrolled(display != write);
  RedrawViewNow();
}

QCursor CQuorbelView::ValueCursor(int value) const {
  // Cursors are stored for values 1..size at index value - 1; any other value gives the cross
  // cursor.
  if (value < 1 || value > static_cast<int>(valueCursors_.size()))
    return QCursor(Qt::CrossCursor);
  return valueCursors_[static_cast<size_t>(value - 1)];
}

void CQuorbelView::ReloadCellPictures(PictureOrderMode mode, const std::string &list) {
  // The flag is set only for the length of the LoadCellPicturesApart call, so it stops a nested
  // reload from inside that call. It does not cover the callback, which may run later.
  if (reloadingPictures_)
    return;
  reloadingPictures_ = true;
  // The board goes on with the pictures it has while the list is read.
  app_.LoadCellPicturesApart(mode, list, [view = QPointer<CQuorbelView>(this)](int loaded) {
    // The QPointer turns null if the view is destroyed before the load finishes, and then the
    // callback does nothing.
    if (!view)
      return;
    // Cursors are rebuilt and the settings saved only when at least one picture loaded; the view
    // is redrawn in every case.
    if (loaded > 0) {
      view->BuildValueCursors(); // the number bar follows the order at the redraw's layout
      view->app_.SaveSettings();
    }
    view->RedrawViewNow();
  });
  reloadingPictures_ = false;
}

void CQuorbelView::BuildValueCursors() {
  const PictureLibrary &pictures = app_.CellPictures();
  const PictureOrderTable &order = app_.Engine().Settings.PictureOrder;
  const SymbolMode mode = input_.Symbols();
  // Only values up to the smaller of the grid width and the number of cursor slots get a cursor.
  const int width = std::min<int>(app_.Engine().Geo.GridWidth, static_cast<int>(valueCursors_.size()));
  for (int v = 1; v <= width; ++v) {
    // The picture order maps each value to the picture set drawn for it, so the cursor shows the
    // same picture as the bar.
    const int set = order[static_cast<size_t>(v - 1)];
    QCursor &cursor = valueCursors_[static_cast<size_t>(v - 1)];
    // A picture cursor needs picture mode and a set with frames; otherwise the value's text symbol
    // is drawn in the kCursorFont font.
    if (mode == kSymbolPictures && pictures.HasFrames(set))
      cursor = ToQCursor(MakeImageCursor(pictures.Sets[static_cast<size_t>(set)]));
    else
      cursor = ToQCursor(
          MakeTextCursor(QString::fromStdString(ValueSymbolText(v, mode)), fonts_.Font(kCursorFont)));
  }
}

// ---- Right-button menus ----

int CQuorbelView::ShowMenu(const std::vector<MenuChoice> &menu, QPoint at) {
  // Returns 0 for an empty menu or a dismissed popup; otherwise the item id stored in the chosen
  // action's data.
  if (menu.empty())
    return 0;
  QMenu popup(this);
  for (const MenuChoice &choice : menu) {
    QAction *action = popup.addAction(FromUtf8(choice.Text));
    action->setData(choice.Item);
    // Only checked choices are made checkable, so unchecked entries show no check box at all.
    if (choice.Checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
  const QAction *chosen = popup.exec(mapToGlobal(at));
  return chosen ? chosen->data().toInt() : 0;
}

void CQuorbelView::ShowContextMenu(QPoint at) {
  const EngineContext &engine = app_.Engine();
  const GridGeometry &geo = engine.Geo;
  const AppSettings &settings = app_.Settings();
  const Language language = app_.CurrentLanguage();
  // Menus are tried in order: the grid tabs, the number bar in picture mode, and then the board
  // regions, which need a grid in play.
  if (const int tab = HitTestGridTab(tabs_, at.x(), at.y()); tab >= 0) {
    const int item = ChooseMenuItem(GridTabMenu(app_.ExpertMode()), at);
    if (item == kItemAddEmptyGrid && AddGridToSet(app_.Engine()) >= 0) {
      RecomputeAllCandidates(app_.Engine());
      RedrawViewNow();
    } else if (item == kItemAddGridFromFile) {
      AddGridFromFile();
    } else if (item == kItemAddGridFromClipboard) {
      AddGridFromClipboard();
    } else if (item == kItemDeleteGrid) {
      // A grid's own tab names it; the tab of the whole set, the grid in play.
      app_.DeleteGrid(tab > 0 ? tab - 1 : CurrentGridSlot(app_.Engine().Grids));
    }
    return;
  }
  if (input_.Symbols() == kSymbolPictures && HitTestNumberBar(layout_, geo.GridWidth, at.x(), at.y()) >= 0) {
    const std::vector<std::string> lists = FindPictureLists(settings.directory.animated);
    const int item = ChooseMenuItem(PictureSetMenu(lists, language), at);
    if (item == kItemResetImages)
      ReloadCellPictures(PictureOrderMode::Identity, {});
    else if (item == kItemShuffleImages)
      ReloadCellPictures(PictureOrderMode::Shuffle, {});
    else if (item >= kItemFirstPictureList && item - kItemFirstPictureList < static_cast<int>(lists.size()))
      ReloadCellPictures(PictureOrderMode::Keep, lists[static_cast<size_t>(item - kItemFirstPictureList)]);
    return;
  }
  if (!app_.State().GridInPlay())
    return;
  const CellHit hit =
      HitTestCell(layout_, painters_, engine.Grids, geo, ClueNavigation(settings.general), at.x(), at.y());
  std::vector<MenuChoice> menu;
  if (hit.Cell == kFocusMessagePanel) {
    // The menu depends on the region hit: the message panel, a playing cell, a piece beside the
    // grid, a clue cell, or empty board space.
    menu = MessagePanelMenu(settings.general.displayComment == 1, language);
  } else if (IsPlayingCell(geo, hit.Cell)) {
    const CellRecord &cell =
        engine.Grids.Main[static_cast<size_t>(hit.Grid)].Cells[static_cast<size_t>(hit.Cell)];
    const GridRecord &grid = engine.Grids.Main[static_cast<size_t>(hit.Grid)];
    const auto pieces = grid.Lists.Chess.Used();
    menu =
        PlayingCellMenu({.Status = cell.Status,
                         .Expert = app_.ExpertMode(),
                         .Symbols = input_.Symbols(),
                         .ProbType = settings.general.probType,
                         .SequentialEntry = input_.Entry.Mode == EntryMode::Sequential,
                         .ChessGrid = Meets(grid.GridVar, kVarChess),
                         .PieceOnCell = std::any_of(pieces.begin(), pieces.end(),
                                                    [&](const ChessPiece &p) { return p.Cell == hit.Cell; }),
                         .BattleShipGrid = Meets(grid.GridVar, kVarBattleShip),
                         .Boat = cell.Boat},
                        language);
  } else if (hit.Cell >= geo.NCellRecs && hit.Grid >= 0) {
    // A piece beside the grid: its found mark.
    const GridRecord &grid = engine.Grids.Main[static_cast<size_t>(hit.Grid)];
    const PieceHit piece = HitTestPuzzlePiece(grid, hit.Cell);
    if (piece.Piece < 0)
      return;
    // The piece menu runs its own item here and returns, so RunMenuItem is not reached for pieces.
    const bool found = grid.Lists.Pieces.Items[static_cast<size_t>(piece.Piece)].Found == 1;
    const int item = ChooseMenuItem(PieceMenu(found, Meets(grid.GridVar, kVarBattleShip), language), at);
    if (item == kItemPieceFound || item == kItemPieceNotFound || item == kItemNoPieceFound) {
      // The no-piece item passes -1 in place of a piece index. Focus then moves to the piece's
      // cell.
      input_.MarkPieceFound(hit.Grid, item == kItemNoPieceFound ? -1 : piece.Piece, item == kItemPieceFound);
      input_.MoveFocus(hit.Grid, hit.Cell);
    }
    return;
  } else if (hit.Cell >= geo.NCells && hit.Cell < geo.CellLimit) {
    menu = ClueCellMenu(language);
  } else if (hit.Cell < 0) {
    menu = BoardMenu({.Symbols = input_.Symbols(),
                      .ProbType = settings.general.probType,
                      .LineColShown = switches_.ShowPossLineCol == 1,
                      .CommentsShown = settings.general.displayComment == 1,
                      .NumberBarShown = settings.general.displayBarArea == 1,
                      .GameMode = settings.game.mode},
                     language);
  }
  // A click on no grid runs the item against the grid in play.
  RunMenuItem(ChooseMenuItem(menu, at), hit.Grid < 0 ? CurrentGridSlot(engine.Grids) : hit.Grid, hit.Cell);
}

void CQuorbelView::RunMenuItem(int item, int slot, int cell) {
  EngineContext &engine = app_.Engine();
  AppSettings &settings = app_.Settings();
  // The slot is clamped to 0..kMaxGrids-1 only for this reference; the raw slot still goes to
  // input_.
  GridRecord &grid = engine.Grids.Main[static_cast<size_t>(std::clamp(slot, 0, kMaxGrids - 1))];
  // As the menu's own command, which the engine follows and the recorder writes.
  auto setProbType = [&](int probType) {
    // The index is the display type: 0 single value, 1 line, 2 matrix, 3 probables. The cell
    // colours are reset before the command runs.
    static constexpr Cmd kCellTypes[] = {Cmd::CellDisplaySingle, Cmd::CellDisplayLine, Cmd::CellDisplayMatrix,
                                         Cmd::CellDisplayProbable};
    ResetCellColours(grid, -1);
    app_.RunCommand(kCellTypes[probType]);
  };
  switch (item) {
  case kItemSetBoat:
  case kItemSetWater:
  case kItemClearBoat:
    // The boat items return without the redraw at the end; every case that breaks falls through to
    // RedrawViewNow.
    input_.MarkBoats(slot, cell,
                     item == kItemSetBoat    ? kBoatPart
                     : item == kItemSetWater ? kBoatWater
                                             : kBoatNone);
    return;
  case kItemClearGridBoats:
    input_.ClearGridBoats(slot);
    return;
  case kItemClearCell: {
    ResetTransientState(engine);
    const CellRecord &record = grid.Cells[static_cast<size_t>(cell)];
    // Outside expert mode a fixed cell is left as it is; the break still redraws.
    if (record.Status == kStatusFixed && !app_.ExpertMode())
      break;
    // The undo state is saved before the cell is cleared, so one undo restores it. Candidates are
    // then recomputed for every grid.
    SaveUndoState(engine);
    ClearCellMove(engine, grid, cell);
    RecomputeAllCandidates(engine);
    RecordedAction step;
    step.Code = kStepSetCell;
    step.Ints[0] = cell;
    step.Ints[2] = 0;
    step.Ints[3] = slot; // the grid clicked, not the one in play
    app_.RecordMacroStep(step);
    break;
  }
  case kItemShowPossibles: {
    ResetTransientState(engine);
    // The highlight is set before the focus moves to the cell. The recorder stores the cell under
    // kShowPossiblesStep.
    grid.Cells[static_cast<size_t>(cell)].CellHighlight = 1;
    input_.StepFocus(slot, cell);
    RecordedAction step;
    step.Code = kShowPossiblesStep;
    step.Ints[0] = cell;
    app_.RecordMacroStep(step);
    break;
  }
  case kItemPropose:
    ResetTransientState(engine);
    // The click on the cell is recorded: the hint is for the cell right-clicked.
    input_.StepFocus(slot, cell);
    // The hint is the Sudoku menu's Propose on the focus cell, with its help count and step.
    app_.RunCommand(Cmd::Propose);
    break;
  case kItemScanZone:
    ResetTransientState(engine);
    input_.StepFocus(slot, cell);
    app_.RunCommand(Cmd::ScanGridArea);
    break;
  case kItemMultipleEntry:
    ResetTransientState(engine);
    input_.StepFocus(slot, cell);
    // A fresh input state either way, recorded as the Enter that gives it, typed in turn or not.
    ResetInputState(static_cast<int>(input_.Entry.Mode == EntryMode::Sequential ? EntryMode::Normal
                                                                                : EntryMode::Sequential));
    input_.ResetValueEntry();
    break;
  case kItemLineColPossibles:
    switches_.ShowPossLineCol = switches_.ShowPossLineCol == 1 ? 0 : 1;
    break;
  case kItemCellSingleValue:
    setProbType(0);
    break;
  case kItemCellLine:
    setProbType(1);
    break;
  case kItemCellMatrix:
    setProbType(2);
    break;
  case kItemCellProbables:
    setProbType(3);
    break;
  case kItemClearProbables:
    ResetTransientState(engine);
    SaveUndoState(engine);
    for (CellRecord &record : grid.Cells)
      if (record.Status >= kStatusEmpty) {
        record.Marks = 0;
        record.Status = kStatusEmpty;
      }
    RecomputeAllCandidates(engine);
    // Recorded as every pencil mark, then every probable mark, taken off in one undo step.
    app_.RecordMacroStep(
        RecordedAction{.Code = kStepSetPencil, .Ints = {kEveryCellArg, 0, 0, static_cast<int32_t>(slot)}});
    app_.RecordMacroStep(
        RecordedAction{.Code = kStepSetProbable,
                       .Ints = {kEveryCellArg, 0, 0, static_cast<int32_t>(slot), kSameUndoStepArg}});
    break;
  case kItemCommentArea:
    settings.general.displayComment = settings.general.displayComment == 1 ? 0 : 1;
    // Hidden, the area keeps no focus: the arrow keys start again from the grid.
    if (settings.general.displayComment == 0 && engine.Grids.FocusCell == kFocusMessagePanel)
      input_.MoveFocus(engine.Grids.FocusGrid, kNoFocusCell);
    break;
  case kItemClearComments:
    // The grid's own comment and every entry of GridComments are cleared, while the copy item
    // takes only the grid's comment.
    grid.Comment.clear();
    for (std::string &comment : engine.GridComments)
      comment.clear();
    break;
  case kItemCopyComments:
    QGuiApplication::clipboard()->setText(QString::fromStdString(grid.Comment));
    break;
  case kItemImageBar:
    settings.general.displayBarArea = settings.general.displayBarArea == 1 ? 0 : 1;
    break;
  case kItemChangeBackground:
    // An empty name means no picture was found, and the message gives the absolute path of the
    // background directory.
    if (std::string picture = PickRandomBackground(settings.directory.background); !picture.empty()) {
      settings.general.backgroundImage = std::move(picture);
      // BackgroundReload set to 1 asks for the background to be reloaded; clearing the image sets
      // it too.
      BackgroundReload = 1;
    } else {
      const bool french = !IsEnglish(app_.CurrentLanguage());
      app_.PostMessage(FormatPanelText(french ? OwnText("Aucune image de fond (.jpg) dans %s.")
                                              : OwnText("No background picture (.jpg) in %s."),
                                       {FormatArg(MakeAbsolutePath(settings.directory.background))}));
    }
    break;
  case kItemNoBackground:
    settings.general.backgroundImage.clear();
    BackgroundReload = 1;
    break;
  case kItemClearChessPiece:
    // The clear item passes -2 as the piece for the cell.
    ToggleChessPiece(engine.Geo, grid, -2, cell, 0);
    RecomputeAllCandidates(engine);
    break;
  default:
    // Items kItemFirstChessPiece up to 11 past it are chess pieces. Offset 7, for example, gives
    // piece 7 % 6 = 1 in colour 7 / 6 = 1.
    if (item < kItemFirstChessPiece || item >= kItemFirstChessPiece + 12)
      return;
    // The pieces as the menu lists them: knight .. pawn, black then white.
    ToggleChessPiece(engine.Geo, grid, (item - kItemFirstChessPiece) % 6, cell,
                     (item - kItemFirstChessPiece) / 6);
    RecomputeAllCandidates(engine);
    break;
  }
  RedrawViewNow();
}

void CQuorbelView::AddGridFromFile() {
  const bool french = !IsEnglish(app_.CurrentLanguage());
  const QString path = app_.AskOpenFileName(
      this, FileDialogRequest{
                .caption = french ? QStringLiteral("Ajouter une grille") : QStringLiteral("Add a grid"),
                .directory = QString::fromStdString(EnsureDirectory(app_.Settings().directory.txtGrids)),
                .filter = QStringLiteral("Sudoku Text File (*.txt);;All Files (*)"),
            });
  if (path.isEmpty())
    return;
  // The read is capped at kMaxOneGridTextBytes, and a failed read posts the reader's message and
  // adds nothing.
  const FileBytesResult file = ReadFileBytes(path.toStdString(), kMaxOneGridTextBytes);
  if (!file.Ok) {
    app_.PostMessage(PanelText::Plain(file.Message));
    return;
  }
  AddGridFromText(file.Bytes);
}

// The grid of a picture on the clipboard, as one more grid of the set.
void CQuorbelView::AddGridFromClipboard() {
  std::string text;
  // ScanClipboardGrid fills text only when it returns true; the text is then imported as bytes
  // like a file.
  if (ScanClipboardGrid(app_, text))
    AddGridFromText(std::vector<uint8_t>(text.begin(), text.end()));
}

void CQuorbelView::AddGridFromText(std::span<const uint8_t> bytes) {
  TextGridInfo info;
  const TextGridResult result = ImportTextGrid(bytes, app_.Engine(), info);
  // A failed import posts its message and returns before any recompute. A successful one posts
  // each warning on its own line, then recomputes candidates for every grid and redraws.
  if (!result.Ok) {
    app_.PostMessage(PanelText::Plain(result.Message));
    return;
  }
  for (const std::string &warning : result.Warnings)
    app_.PostMessage(PanelText::Plain(warning));
  RecomputeAllCandidates(app_.Engine());
  RedrawViewNow();
}
