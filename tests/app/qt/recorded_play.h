// What the record-and-replay tests compare, and the player who makes the recordings: a
// document seen field by field, and the program driven with keys and clicks as a player drives it.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <array>
#include <vector>

#include "app/qt/board_window.h"
#include "app/qt/empty_grid_dialog.h"
#include "app/qt/frame_command_support.h"
#include "engine/grid_set.h"
#include "engine/undo_stack.h"
#include "tests/view/qt/view_test_support.h"

namespace quorbel::testing {

inline constexpr int kShapeOf9 = 5;
inline constexpr int kShapeOf4 = 0;

// What a player sees of the document and the board's state around it.
struct Document {
  struct Grid {
    VariantWords Rules;
    VariantLists Lists;
    std::vector<std::array<int64_t, 5>> Cells; // value, status, marks, candidates, boat
  };
  std::vector<Grid> Grids;
  std::vector<int> Order;
  int FocusGrid = 0;
  int FocusCell = 0;
  int Symbols = 0;
  int CellType = 0;
  int PossOn = 0;
  int PossLevel = 0;
  int ShownSolution = 0;
  int StoredSolutions = 0;
  bool CanUndo = false;
  std::array<std::string, 2> Comments;
  int EntryMode = 0;
  int ValueEntry = 0;
  int Mode = 0;
  std::array<int, 5> Helps{}; // line and column candidates, probables, found, warnings, colouring
  int UndoDepth = 0;
  bool CanRedo = false;
  std::vector<std::pair<int, int>> Selected; // grid, cell

  explicit Document(CQuorbelApp &app) {
    const EngineContext &ctx = app.Engine();
    const GridSet &set = ctx.Grids;
    for (int g = 0; g < UsedMainCount(set); ++g) {
      const GridRecord &grid = set.Main[static_cast<size_t>(g)];
      Grid shown{grid.GridVar, grid.Lists, {}};
      for (int c = 0; c < ctx.Geo.NCells; ++c) {
        const CellRecord &cell = grid.Cells[static_cast<size_t>(c)];
        shown.Cells.push_back({cell.Value, cell.Status, cell.Marks, cell.ThePoss, cell.Boat});
      }
      Grids.push_back(shown);
    }
    Order.assign(set.Order.begin(), set.Order.begin() + UsedOrderCount(set));
    FocusGrid = set.FocusGrid;
    FocusCell = set.FocusCell;
    Symbols = app.Settings().general.gridCurrDisp;
    CellType = app.Settings().general.probType;
    PossOn = FrameSwitches(app.Board()).PossDisplayOn;
    PossLevel = FrameSwitches(app.Board()).PossDisplayLevel;
    ShownSolution = ctx.Solutions.ShownLevel;
    StoredSolutions = ctx.Solutions.StoredCount;
    CanUndo = quorbel::CanUndo(ctx.Undo);
    CanRedo = quorbel::CanRedo(ctx.Undo);
    UndoDepth = ctx.Undo.ptUndo;
    Mode = app.Settings().game.mode;
    const DisplaySwitches &shown = FrameSwitches(app.Board());
    Helps = {shown.ShowPossLineCol, shown.ShowProbables, shown.ShowFound, shown.ShowWarning,
             shown.ShowColouring};
    Comments = ctx.GridComments;
    const EntryState &entry = GetCurrentView(app)->Input().Entry;
    EntryMode = static_cast<int>(entry.Mode);
    ValueEntry = entry.ValueEntry;
    const SelectionList &selection = GetCurrentView(app)->Selection();
    for (int k = 0; k < std::clamp(selection.Count, 0, kMaxSelection); ++k)
      Selected.emplace_back(selection.Pairs[static_cast<size_t>(k)].Grid,
                            selection.Pairs[static_cast<size_t>(k)].Cell);
  }

  // Each field that differs, named, with both values. The typing state (values typed in turn, a
  // second symbol marking candidates) steers only keys to come, which record what they do.
  QStringList Differences(const Document &other, bool typingState = true) const {
    QStringList out;
    auto field = [&](const QString &name, auto mine, auto theirs) {
      if (mine != theirs)
        out << QStringLiteral("%1: %2 replayed as %3").arg(name).arg(mine).arg(theirs);
    };
    field("grids", Grids.size(), other.Grids.size());
    for (size_t g = 0; g < std::min(Grids.size(), other.Grids.size()); ++g) {
      const Grid &a = Grids[g];
      const Grid &b = other.Grids[g];
      field(QStringLiteral("grid %1 rule word 1").arg(g), a.Rules.word1, b.Rules.word1);
      field(QStringLiteral("grid %1 rule word 2").arg(g), a.Rules.word2, b.Rules.word2);
      if (!(a.Lists == b.Lists))
        out << QStringLiteral("grid %1 clue lists").arg(g);
      field(QStringLiteral("grid %1 cells").arg(g), a.Cells.size(), b.Cells.size());
      static const char *kCellFields[] = {"value", "status", "marks", "candidates", "boat"};
      for (size_t c = 0; c < std::min(a.Cells.size(), b.Cells.size()); ++c)
        for (size_t f = 0; f < std::size(kCellFields); ++f)
          field(QStringLiteral("grid %1 cell %2 %3").arg(g).arg(c).arg(kCellFields[f]), a.Cells[c][f],
                b.Cells[c][f]);
    }
    field("shown grids", Order.size(), other.Order.size());
    for (size_t k = 0; k < std::min(Order.size(), other.Order.size()); ++k)
      field(QStringLiteral("shown grid %1").arg(k), Order[k], other.Order[k]);
    field("focus grid", FocusGrid, other.FocusGrid);
    field("focus cell", FocusCell, other.FocusCell);
    field("symbols", Symbols, other.Symbols);
    field("cell type", CellType, other.CellType);
    field("candidates shown", PossOn, other.PossOn);
    field("candidate level", PossLevel, other.PossLevel);
    field("solution shown", ShownSolution, other.ShownSolution);
    field("solutions stored", StoredSolutions, other.StoredSolutions);
    field("undo", CanUndo, other.CanUndo);
    field("redo", CanRedo, other.CanRedo);
    field("undo depth", UndoDepth, other.UndoDepth);
    field("game mode", Mode, other.Mode);
    static const char *kHelps[] = {"line and column candidates", "probables", "found", "warnings",
                                   "colouring"};
    for (size_t h = 0; h < Helps.size(); ++h)
      field(QString::fromLatin1(kHelps[h]), Helps[h], other.Helps[h]);
    field("selected cells", Selected.size(), other.Selected.size());
    for (size_t k = 0; k < std::min(Selected.size(), other.Selected.size()); ++k)
      if (Selected[k] != other.Selected[k])
        out << QStringLiteral("selected %1: %2/%3 replayed as %4/%5")
                   .arg(k)
                   .arg(Selected[k].first)
                   .arg(Selected[k].second)
                   .arg(other.Selected[k].first)
                   .arg(other.Selected[k].second);
    if (typingState) {
      field("entry mode", EntryMode, other.EntryMode);
      field("value entry", ValueEntry, other.ValueEntry);
    }
    for (size_t l = 0; l < Comments.size(); ++l)
      field(QStringLiteral("comment %1").arg(l), QString::fromStdString(Comments[l]),
            QString::fromStdString(other.Comments[l]));
    return out;
  }
};

// The program started afresh in expert mode, played with keys and clicks.
struct Player : FrameWithBoard {
  explicit Player(const AppTestHome &home) : FrameWithBoard(home) {
    app->Settings().parameter.qrbDebug = 1;
    Frame().activateWindow();
  }
  CQuorbelView &View() const { return *GetCurrentView(*app); }
  EngineContext &Engine() const { return app->Engine(); }
  const CellRecord &Cell(int slot, int cell) const {
    return Engine().Grids.Main[static_cast<size_t>(slot)].Cells[static_cast<size_t>(cell)];
  }
  // The menus' states as the idle tick leaves them, then the key; a window that closed (the
  // search's progress) gives the activation back to the board, as the player's next click would.
  void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    if (!QApplication::activeWindow()) {
      Frame().activateWindow();
      View().setFocus();
    }
    Frame().UpdateCommandStates();
    QTest::keyClick(Frame().windowHandle(), static_cast<Qt::Key>(key), modifiers);
  }
  // The box is taken first: a repaint lays the board out anew.
  void Click(CellRect box, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::mouseClick(&View(), Qt::LeftButton, modifiers,
                      QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  }
  void ClickCell(int slot, int cell) const {
    View().repaint();
    Click(View().Painter(slot).OuterRect[static_cast<size_t>(cell)]);
  }
  void ClickTab(int tab, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    View().repaint();
    Click(View().GridTabs()[static_cast<size_t>(tab)].Box, modifiers);
  }
  // The game played is not kept.
  void DropTheGame() {
    if (app->GetCurrentDocument() && app->GetCurrentDocument()->IsModified())
      dialogs.AnswerMessageBox(QMessageBox::No);
  }
  void Open(const QString &path) {
    DropTheGame();
    dialogs.AnswerFileName(path);
    Type(Qt::Key_O, Qt::ControlModifier);
  }
  // File > New Empty Grid, Manual Input on a size and a display.
  void NewEmptyGrid(int shape, SymbolMode display) {
    DropTheGame();
    dialogs.AnswerDialog(QStringLiteral("CEmptyGrid"), [shape, display](QDialog &dialog) {
      auto &empty = static_cast<CEmptyGrid &>(dialog);
      empty.SizeButton(shape)->click();
      empty.DisplayRadio(display)->click();
      empty.findChild<QPushButton *>(QStringLiteral("ManualInput"))->click();
    });
    QVERIFY(app->Commands().ExecuteCommand(Cmd::NewEmptyGrid));
  }
  // The digit of a value the cell may take, as the key that types it.
  int CandidateKey(int slot, int cell) const {
    const CellRecord &record = Cell(slot, cell);
    for (int v = 1; v <= Engine().Geo.GridWidth; ++v)
      if ((record.ThePoss & ValueBit(v)) != 0)
        return Qt::Key_0 + v;
    return Qt::Key_0;
  }
  // An open cell of every grid given that may still take a value, from `from` on.
  int OpenCell(std::initializer_list<int> grids, int from = 0) const {
    for (int c = from; c < Engine().Geo.NCells; ++c)
      if (std::all_of(grids.begin(), grids.end(),
                      [&](int s) { return Cell(s, c).Status >= kStatusEmpty && Cell(s, c).ThePoss != 0; }))
        return c;
    return -1;
  }
};

} // namespace quorbel::testing
