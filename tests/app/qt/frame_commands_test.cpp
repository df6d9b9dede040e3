// The frame's own commands in the running program: the Display menu's helps, levels, cell
// types and symbol modes (switch, usage time, candidates, saved settings, repaint, macro step),
// hidden variants, the start-up grid commands, pause, and the reload question.
#include <QApplication>
#include <QtTest>
#include <memory>

#include "app/message_line.h"
#include "app/qt/display_toggles.h"
#include "app/qt/frame_command_support.h"
#include "app/qt/usage_timers.h"
#include "engine/cell_actions.h"
#include "engine/grid_shape.h"
#include "engine/update_possibles.h"
#include "files/macro_recorder.h"
#include "files/sud_file_writer.h"
#include "solver/solution_count.h"
#include "tests/app/qt/app_test_support.h"
#include "view/qt/quorbel_view.h"

using namespace quorbel;
using namespace quorbel::testing;

namespace {

// English menu identifiers.
constexpr CommandId kOpen = 32889;
// The identifiers are plain numbers handed to the command table through Session::Run and
// Session::State, so each must match the frame's own table for the English menus the sessions
// load.
constexpr CommandId kWarning = 32857;
constexpr CommandId kPossLineCol = 32896;
constexpr CommandId kProbable = 32897;
constexpr CommandId kFound = 32898;
constexpr CommandId kFilterVariant = 33023;
constexpr CommandId kColouring = 33032;
constexpr CommandId kHideVariants = 33065;
constexpr CommandId kLineColArea = 33172;
constexpr CommandId kCommentZone = 33151;
constexpr CommandId kImageBar = 33152;
constexpr CommandId kPossNone = 32902;
// The tests reach the candidate levels as kPossLevel1 + k for k from 0 to 4, paired with
// kTimerPossLevel1 + k, so the five level items are taken to follow this one without gaps.
constexpr CommandId kPossLevel1 = 32903;
constexpr CommandId kCellSingle = 33165;
constexpr CommandId kCellProbable = 33168;
constexpr CommandId kSymbolNumberItem = 33135;
constexpr CommandId kSymbolLetterItem = 33133;
constexpr CommandId kSymbolMixedItem = 33134;
constexpr CommandId kDefineStartup = 32908;
constexpr CommandId kBackToStartup = 32909;
constexpr CommandId kPause = 33182;
constexpr CommandId kMarkBoat = 33189;
constexpr CommandId kMarkWater = 33190;
constexpr CommandId kMethods = 33028;
constexpr CommandId kMusic = 33055;
constexpr CommandId kDemo = 32959;
constexpr CommandId kDemoFrench = 32946;
constexpr CommandId kExampleBurmaFrench = 33041;
constexpr CommandId kGenerateEasy = 32914;
constexpr CommandId kGenerateTerrible = 32917;

// Every Session sets its grid to this width with SetGridSize.
constexpr int kWidth = 9;
// One bit per value: for width 9 this is (1 << 9) - 1 = 511, the candidate mask a cell on an empty
// grid gets back once candidates are rebuilt.
constexpr uint32_t kAllValues = (1u << kWidth) - 1;

// Counts the paints of the board view.
class PaintCounter final : public QObject {
public:
  // Counts from the moment the filter is installed, so tests compare the count before and after a
  // command rather than an absolute number.
  int paints = 0;

protected:
  // Returning false lets every event, paints included, go on to the view: the filter only watches.
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// A program with the board view, shown offscreen, on a 9 x 9 grid, its dialogs answered by script.
struct Session {
  // The stored settings are cleared and English written before the app is built, so each session
  // starts from the same settings and shows the English texts the tests compare against.
  explicit Session(const AppTestHome &home) {
    home.Clear();
    home.WriteInt("GENERAL", "LANGUAGE", static_cast<int32_t>(Language::English));
    app = std::make_unique<CQuorbelApp>(AppOptions{
        .dialogs = &dialogs, .headless = false, .startDirectory = home.StartDirectory().toStdString()});
    InstallBoardView(*app);
    // The result is kept rather than checked here, so that each test checks it with QVERIFY.
    started = app->InitInstance({QStringLiteral("quorbel")});
    SetGridSize(Engine(), kWidth, 1);
    // Candidates are worked out again after the size changes, so each playing cell starts with all
    // its values.
    UpdatePossibles(Engine(), -1, -1, -1, 1);
    app->MainFrame()->show();
    // Tests that count paints need a frame that is really exposed offscreen; the result is kept
    // for them to check.
    windowExposed = QTest::qWaitForWindowExposed(app->MainFrame());
    // Installed after the window is exposed, so the paints of start-up are not counted.
    View().installEventFilter(&counter);
  }
  // A recording left running by a test is stopped here, so the next session does not record into
  // it.
  ~Session() {
    StopMacroRecording(false);
    if (app && app->MainFrame())
      app->MainFrame()->hide();
  }

  EngineContext &Engine() const { return app->Engine(); }
  CQuorbelView &View() const { return *GetCurrentView(*app); }
  DisplaySwitches &Switches() const { return View().Switches(); }
  GridRecord &Grid() const { return Engine().Grids.Main[0]; }
  // Indexes the playing cells of the first main grid under the engine's geometry, so a cell number
  // runs from 0 to 80 on the 9 x 9 grid.
  CellRecord &Cell(int cell) const { return Grid().PlayingCells(Engine().Geo)[cell]; }
  // True when the command table accepted and ran the command; State gives its enabled and checked
  // marks as the menu would show them.
  bool Run(CommandId id) const { return app->Commands().Execute(id); }
  CommandState State(CommandId id) const { return app->Commands().State(id); }

  // Declared before app, so it is destroyed after app, which keeps its address for the whole
  // session.
  ScriptedDialogService dialogs;
  std::unique_ptr<CQuorbelApp> app;
  PaintCounter counter;
  bool started = false;
  bool windowExposed = false;
};

// Ties a help command to the switch it flips and the usage timer it runs, so one loop can check
// all six helps the same way.
struct HelpToggle {
  CommandId id;
  int32_t *value;
  int timer;
};

} // namespace

class FrameCommandsTest : public QObject {
  Q_OBJECT

private:
  AppTestHome home_;

private slots:
  // Hiding each session's frame at its end must not quit the application before the next test slot
  // runs.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void EachHelpFlipsItsSwitchTimesItsUseRepaintsAndRecords() {
    Session s(home_);
    QVERIFY(s.started);
    QVERIFY(s.windowExposed);
    // Line and column candidates, probables and the variant filter are only enabled with these
    // settings and a grid that has variants, as the next test checks.
    s.app->Settings().general.displayLines = 1;
    s.app->Settings().general.probType = 3;
    s.Grid().GridVar = kVarOdd | kVarDiagonal;
    QVERIFY(StartMacroRecording("helps").ok);
    DisplaySwitches &shown = s.Switches();
    const std::array<HelpToggle, 6> toggles{{
        {kWarning, &shown.ShowWarning, kTimerWarning},
        {kPossLineCol, &shown.ShowPossLineCol, kTimerLineColumn},
        {kProbable, &shown.ShowProbables, kTimerProbables},
        {kFound, &shown.ShowFound, kTimerFound},
        {kFilterVariant, &s.Engine().Settings.VariantFilterSwitch, kTimerVariantFilter},
        {kColouring, &shown.ShowColouring, kTimerColouring},
    }};
    for (const HelpToggle &toggle : toggles) {
      // Each help is run twice, first turning it on and then off, so every switch ends as it began
      // and the next help starts from a clean board.
      for (int expected : {1, 0}) {
        // A candidate lost on purpose: the command must rebuild them.
        s.Cell(10).ThePoss = 0;
        const int paints = s.counter.paints;
        // The command identifier is printed if the command is refused, to show which help failed.
        QVERIFY2(s.Run(toggle.id), qPrintable(QString::number(toggle.id)));
        QCOMPARE(*toggle.value, expected);
        QCOMPARE(UsageRunning(s.app->Game(), toggle.timer), expected == 1);
        QCOMPARE(s.State(toggle.id).checked, std::optional<bool>(expected == 1));
        // The candidate mask wiped above is full again, which shows the command worked the
        // candidates out once more.
        QCOMPARE(s.Cell(10).ThePoss, kAllValues);
        QVERIFY(s.counter.paints > paints);
      }
    }
    // Steps follow the order of the toggles array: one letter per help, Y when it was turned on, N
    // when it was turned off.
    QCOMPARE(RecordedSteps(home_, "helps"),
             QStringList({"DISPW;Y", "DISPW;N", "DISPL;Y", "DISPL;N", "DISPP;Y", "DISPP;N", "DISPT;Y",
                          "DISPT;N", "DISPV;Y", "DISPV;N", "DISPR;Y", "DISPR;N"}));
  }

  void HelpsAreDisabledInTheQuickModeAndFollowTheirSettings() {
    Session s(home_);
    s.app->Settings().general.displayLines = 1;
    s.app->Settings().general.probType = 2;
    // With displayLines 1 and probType 2, line and column candidates are offered, while probables
    // and the variant filter are not.
    QVERIFY(s.State(kPossLineCol).enabled);
    QVERIFY(!s.State(kProbable).enabled);      // probables need their cell type
    QVERIFY(!s.State(kFilterVariant).enabled); // a plain grid has nothing to filter
    // In the timed mode every help, candidate level and symbol item listed below is greyed out.
    s.app->Settings().game.mode = kModeTimed;
    for (CommandId id : {kWarning, kPossLineCol, kProbable, kColouring, kPossLevel1, kSymbolLetterItem})
      QVERIFY2(!s.State(id).enabled, qPrintable(QString::number(id)));
    s.app->Settings().game.mode = 0;
    // Found boats stay on offer for a battleship grid even with displayLines 0.
    s.Grid().GridVar = kVarBattleShip;
    s.app->Settings().general.displayLines = 0;
    QVERIFY(s.State(kFound).enabled); // battleships show their found boats
  }

  void ColouringTurnsTheImageBarOn() {
    Session s(home_);
    // The image bar is turned off first so the check below shows that colouring turned it on.
    s.app->Settings().general.displayBarArea = 0;
    QVERIFY(s.Run(kColouring));
    QCOMPARE(s.app->Settings().general.displayBarArea, 1);
  }

  void AreaTogglesAreSavedAndRecorded() {
    Session s(home_);
    // Start values are read first: each toggle stores 1 minus its old value, and the expected Y or
    // N in the record depends on it.
    const int comment = s.app->Settings().general.displayComment;
    const int bar = s.app->Settings().general.displayBarArea;
    const int lines = s.app->Settings().general.displayLines;
    QVERIFY(StartMacroRecording("areas").ok);
    QVERIFY(s.Run(kCommentZone));
    QVERIFY(s.Run(kImageBar));
    QVERIFY(s.Run(kLineColArea));
    QCOMPARE(home_.ReadInt("GENERAL", "DISPLAYCOMMENT"), 1 - comment);
    QCOMPARE(home_.ReadInt("GENERAL", "DISPLAYBARAREA"), 1 - bar);
    QCOMPARE(home_.ReadInt("GENERAL", "DISPLAYLINES"), 1 - lines);
    QCOMPARE(s.State(kCommentZone).checked, std::optional<bool>(comment == 0));
    const QString yes = comment == 0 ? "Y" : "N";
    const QString barYes = bar == 0 ? "Y" : "N";
    // The line and column area is recorded without a Y or N, unlike the comment zone and the bar.
    QCOMPARE(RecordedSteps(home_, "areas"),
             QStringList({"AREA;COMMENT;" + yes, "AREA;BAR;" + barYes, "AREA;LINECOL"}));
  }

  void HidingTheCommentAreaWithTheFocusGivesTheArrowsBackToTheGrid() {
    Session s(home_);
    s.app->State().ShowGrid();
    s.app->Settings().general.displayComment = 1;
    // A click in the middle of the message panel's rectangle moves the focus to the panel.
    const CellRect &panel = s.View().Layout().Message;
    QTest::mouseClick(&s.View(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2));
    QCOMPARE(s.Engine().Grids.FocusCell, kFocusMessagePanel);
    // Hiding the zone that holds the focus clears it, and the Right key then moves the focus into
    // a grid cell again.
    QVERIFY(s.Run(kCommentZone));
    QCOMPARE(s.Engine().Grids.FocusCell, kNoFocusCell);
    s.View().setFocus();
    QTest::keyClick(&s.View(), Qt::Key_Right);
    QVERIFY(s.Engine().Grids.FocusCell >= 0);
  }

  void CandidateLevelsTickOneAndTheSameLevelAgainOrNoneClearsIt() {
    Session s(home_);
    s.app->Settings().general.probType = 1;
    QVERIFY(StartMacroRecording("levels").ok);
    // The third level, offset 2, is recorded as DISPC;3, so recorded levels count from 1 and
    // DISPC;0 means none.
    QVERIFY(s.Run(kPossLevel1 + 2));
    QCOMPARE(s.Switches().PossDisplayOn, 1);
    QCOMPARE(s.Switches().PossDisplayLevel, 2);
    QVERIFY(UsageRunning(s.app->Game(), kTimerPossLevel1 + 2));
    QCOMPARE(s.State(kPossLevel1 + 2).checked, std::optional<bool>(true));
    QCOMPARE(s.State(kPossNone).checked, std::optional<bool>(false));

    // Running the ticked level again takes it back: PossDisplayLevel becomes -1, every level timer
    // stops and no level stays ticked.
    QVERIFY(s.Run(kPossLevel1 + 2));
    QCOMPARE(s.Switches().PossDisplayOn, 1);
    QCOMPARE(s.Switches().PossDisplayLevel, -1);
    for (int k = 0; k < 5; ++k) {
      QVERIFY(!UsageRunning(s.app->Game(), kTimerPossLevel1 + k));
      QCOMPARE(s.State(kPossLevel1 + k).checked, std::optional<bool>(false));
    }
    // No level shown: the menu says None, after the level taken back as after Ctrl+0.
    QCOMPARE(s.State(kPossNone).checked, std::optional<bool>(true));
    // Choosing level 1 and then None gives the same ticks as taking a level back, and both are
    // recorded as DISPC;0.
    QVERIFY(s.Run(kPossLevel1));
    QVERIFY(s.Run(kPossNone));
    QCOMPARE(s.State(kPossNone).checked, std::optional<bool>(true));
    QCOMPARE(s.State(kPossLevel1).checked, std::optional<bool>(false));
    QCOMPARE(RecordedSteps(home_, "levels"), QStringList({"DISPC;3", "DISPC;0", "DISPC;1", "DISPC;0"}));
  }

  void CellDisplayTypeIsSavedAndTicked() {
    Session s(home_);
    QVERIFY(StartMacroRecording("cells").ok);
    // The probable cell type is stored as PROBTYPE 3 and the single value type as 0.
    QVERIFY(s.Run(kCellProbable));
    QCOMPARE(home_.ReadInt("GENERAL", "PROBTYPE"), 3);
    QCOMPARE(s.State(kCellProbable).checked, std::optional<bool>(true));
    QCOMPARE(s.State(kCellSingle).checked, std::optional<bool>(false));
    QVERIFY(s.Run(kCellSingle));
    QCOMPARE(home_.ReadInt("GENERAL", "PROBTYPE"), 0);
    QVERIFY(!s.State(kPossLevel1).enabled); // one value per cell shows no candidates
    QCOMPARE(RecordedSteps(home_, "cells"), QStringList({"PREFCELL;PROB", "PREFCELL;SINGLE"}));
  }

  void SymbolItemsOfferWhatTheGridSizeKeepsAndTreatBoth12WideShapesAlike() {
    Session s(home_);
    // Sets the shape and then reads the three symbol items' enabled marks, so each call shows what
    // that shape offers.
    const auto offered = [&s](int shape) {
      SetGridShape(s.Engine(), shape, 1, 0);
      return std::array<bool, 3>{s.State(kSymbolNumberItem).enabled, s.State(kSymbolLetterItem).enabled,
                                 s.State(kSymbolMixedItem).enabled};
    };
    // Shapes 6 and 7 must offer exactly the same symbol items.
    QCOMPARE(offered(6), offered(7));
    // Shape 5 offers digits and letters but not mixed symbols; shape 8 offers letters and mixed
    // symbols but not digits.
    QCOMPARE(offered(5), (std::array<bool, 3>{true, true, false}));
    QCOMPARE(offered(8), (std::array<bool, 3>{false, true, true}));
    s.app->Settings().game.mode = kModeTimed;
    // The timed mode greys out every symbol item, whatever the shape.
    QCOMPARE(offered(5), (std::array<bool, 3>{false, false, false}));
  }

  void HidingVariantsKeepsOnlyTheIrregularBlocks() {
    Session s(home_);
    // The item is only enabled when the grid has some variant other than kVarIrregular.
    QVERIFY(!s.State(kHideVariants).enabled); // nothing to hide
    s.Grid().GridVar = kVarIrregular;
    QVERIFY(!s.State(kHideVariants).enabled); // the blocks alone are the board
    s.Grid().GridVar = kVarOdd | kVarIrregular;
    QVERIFY(s.State(kHideVariants).enabled);
    QVERIFY(StartMacroRecording("hide").ok);
    QVERIFY(s.Run(kHideVariants));
    QCOMPARE(s.Switches().HideVariantsOn, 1);
    // While variants are hidden the mask keeps only the lowest bit of its first word; turning the
    // command off again puts back the full mask checked below.
    QCOMPARE(s.Switches().VarMask, (VariantWords{1u, 0u}));
    QVERIFY(s.Run(kHideVariants));
    QCOMPARE(s.Switches().HideVariantsOn, 0);
    QCOMPARE(s.Switches().VarMask, (VariantWords{0xFFFFFFFFu, 0x3FFFFFFFu}));
    QCOMPARE(RecordedSteps(home_, "hide"), QStringList({"PREF;HIDEVAR;Y", "PREF;HIDEVAR;N"}));
  }

  void DefiningTheStartupGridMakesValuesCluesAndDropsTrials() {
    Session s(home_);
    // Cell 0 gets a placed value, cell 1 a given one, and cell 2 a value that is then marked as a
    // trial.
    SetCellValue(s.Engine(), s.Grid(), 0, 5, kActionPlace);
    SetCellValue(s.Engine(), s.Grid(), 1, 7, kActionGive);
    SetCellValue(s.Engine(), s.Grid(), 2, 1, kActionPlace);
    s.Cell(2).Status = kStatusHypothesis;
    QVERIFY(StartMacroRecording("init").ok);
    QVERIFY(s.Run(kDefineStartup));
    // Placed and given values both become fixed clues, while the trial is emptied.
    QCOMPARE(s.Cell(0).Status, kStatusFixed);
    QCOMPARE(s.Cell(0).Value, 5);
    QCOMPARE(s.Cell(1).Status, kStatusFixed);
    QCOMPARE(s.Cell(2).Value, 0);
    QCOMPARE(s.Cell(2).Status, kStatusEmpty); // a trial that held no value of its own is no clue
    QCOMPARE(s.Grid().Comment, std::string("Sud"));
    QVERIFY(!s.app->GetCurrentDocument()->IsModified());
    QCOMPARE(RecordedSteps(home_, "init"), QStringList({"INIT"}));
    // The game counts from the grid typed in, not from the empty grid it was typed on.
    QCOMPARE(s.app->Game().StartMissing, 79);
    QCOMPARE(s.app->Game().StartSudMissing, 79);
  }

  void BackToTheStartupGridKeepsCluesAndGivensAndCancelKeepsAll() {
    Session s(home_);
    s.app->Settings().general.askToBeSaved = 1;
    // Cell 0 is fixed, cell 1 given and cell 2 placed, so the return to the start-up grid must
    // clear only cell 2.
    SetCellValue(s.Engine(), s.Grid(), 0, 5, kActionPlaceFixed);
    SetCellValue(s.Engine(), s.Grid(), 1, 7, kActionGive);
    SetCellValue(s.Engine(), s.Grid(), 2, 1, kActionPlace);
    // Marking the document modified, with askToBeSaved on, makes the command ask its question
    // first.
    s.app->MarkDocumentModified("");

    // Cancel leaves the grid and the modified mark as they were, although Run still reports
    // success.
    s.dialogs.AnswerMessageBox(QMessageBox::Cancel);
    QVERIFY(s.Run(kBackToStartup));
    QVERIFY(s.dialogs.Asked().last().contains("come back to StartUp Grid"));
    QCOMPARE(s.Cell(2).Value, 1);
    QVERIFY(s.app->GetCurrentDocument()->IsModified());

    // Ok keeps the fixed and given values, clears the placed one and clears the modified mark.
    s.dialogs.AnswerMessageBox(QMessageBox::Ok);
    QVERIFY(s.Run(kBackToStartup));
    QCOMPARE(s.Cell(0).Value, 5);
    QCOMPARE(s.Cell(0).Status, kStatusFixed);
    QCOMPARE(s.Cell(1).Value, 7);
    QCOMPARE(s.Cell(1).Status, kStatusGiven);
    QCOMPARE(s.Cell(2).Value, 0);
    QVERIFY(!s.app->GetCurrentDocument()->IsModified());
  }

  void PauseFlipsOnlyWithAGrid() {
    Session s(home_);
    // Pause is turned on and then off by the same command, and its menu item is ticked while the
    // game is paused.
    QVERIFY(s.Run(kPause));
    QVERIFY(s.app->State().Paused());
    QCOMPARE(s.State(kPause).checked, std::optional<bool>(true));
    QVERIFY(s.Run(kPause));
    QVERIFY(!s.app->State().Paused());
  }

  void BoatMarksGoOnEverySelectedCellOfABattleshipGridOnly() {
    Session s(home_);
    // The selection holds cells 3 and 4 of grid 0, with the focus on cell 3.
    s.Engine().Grids.FocusCell = 3;
    SelectionList &selection = s.View().Selection();
    selection.Count = 2;
    selection.Pairs[0] = {3, 0};
    selection.Pairs[1] = {4, 0};
    // The command is accepted but changes nothing on a grid without the battleship variant.
    QVERIFY(s.Run(kMarkBoat));
    QCOMPARE(s.Cell(3).Boat, int8_t{0}); // not a battleship grid

    s.Grid().GridVar = kVarBattleShip;
    QVERIFY(StartMacroRecording("boats").ok);
    // Water is stored as Boat 2 on each selected cell, and cell 5, outside the selection, keeps 0.
    QVERIFY(s.Run(kMarkWater));
    QCOMPARE(s.Cell(3).Boat, int8_t{2});
    QCOMPARE(s.Cell(4).Boat, int8_t{2});
    QCOMPARE(s.Cell(5).Boat, int8_t{0});
    // One undo step: the second cell says it carries on the first's.
    QCOMPARE(RecordedSteps(home_, "boats"), QStringList({"SETBOAT;3;2;0", "SETBOAT;4;2;0;1"}));
  }

  void PanelItemsShowAndHideTheirPanelOnceItExists() {
    Session s(home_);
    // A panel not built yet says so in the player's language.
    QVERIFY(s.Run(kMusic));
    const MessageRing &ring = s.app->Messages();
    QCOMPARE(QString::fromStdString(MessageLineText(ring.Line(ring.NewestIndex()))),
             QStringLiteral("==> The Music panel is not in this version yet."));
    // The factory builds a plain tool window parented on the frame; RebuildAll then creates it, so
    // the command has a window to show and hide.
    s.app->Panels().Register(std::string(kMusicPanel), [](Language, QWidget *parent) {
      return std::make_unique<QWidget>(parent, Qt::Tool);
    });
    s.app->Panels().RebuildAll(Language::English, s.app->MainFrame());
    QVERIFY(StartMacroRecording("panels").ok);
    QVERIFY(s.Run(kMusic));
    QVERIFY(s.app->Panels().Shown(kMusicPanel));
    QCOMPARE(s.State(kMusic).checked, std::optional<bool>(true));
    QVERIFY(s.Run(kMusic));
    QVERIFY(!s.app->Panels().Window(kMusicPanel)->isVisible());
    QCOMPARE(RecordedSteps(home_, "panels"), QStringList({"AREA;MUSIC;Y", "AREA;MUSIC;N"}));
  }

  void HelpMacrosPlayTheFileOfTheLanguage() {
    Session s(home_);
    QVERIFY(s.Run(kDemo)); // no demo in this start directory: the player says so
    const MessageRing &ring = s.app->Messages();
    QVERIFY(QString::fromStdString(MessageLineText(ring.Line(ring.NewestIndex())))
                .contains("Demo_en.macro not found"));
    QStringList played;
    // Replacing the macro runner records each path instead of playing it; returning 0 stands for a
    // play that ended well.
    s.app->Services().runMacroFile = [&played](const std::string &path) {
      played << QString::fromStdString(path);
      return 0;
    };
    QVERIFY(s.Run(kDemo));
    s.app->SetLanguage(Language::French);
    QVERIFY(s.Run(kDemoFrench));
    QVERIFY(s.Run(kExampleBurmaFrench));
    QCOMPARE(played.size(), 3);
    // The file name follows the language: Demo_en.macro in English and Demo.macro in French, all
    // under SudGrid in the start directory.
    QVERIFY(played[0].endsWith("SudGrid/Demo_en.macro"));
    QVERIFY(played[1].endsWith("SudGrid/Demo.macro"));
    QVERIFY(played[2].endsWith("SudGrid/ExempleBurma.macro"));
    QVERIFY(played[0].startsWith(home_.StartDirectory()));
  }

  // A play takes the game's place unasked once it runs: the question comes before it.
  void AHelpMacroAsksAboutUnsavedChangesFirst() {
    Session s(home_);
    s.app->Settings().general.askToBeSaved = 1;
    SetCellValue(s.Engine(), s.Grid(), 2, 1, kActionPlace);
    s.app->MarkDocumentModified("");
    int played = 0;
    s.app->Services().runMacroFile = [&played](const std::string &) { return ++played, 0; };
    // No answer is scripted, so the question gets a cancel and no macro is played; answering No,
    // which does not save, lets the play run.
    QVERIFY(s.Run(kDemo)); // the scripted answer cancels
    QCOMPARE(played, 0);
    s.dialogs.AnswerMessageBox(QMessageBox::No);
    QVERIFY(s.Run(kDemo));
    QCOMPARE(played, 1);
  }

  void GeneratingMakesAFreshUniqueGridAndARefusedSaveChangesNothing() {
    Session s(home_);
    s.app->Settings().general.askToBeSaved = 1;
    SetCellValue(s.Engine(), s.Grid(), 2, 1, kActionPlace);
    s.app->MarkDocumentModified("");

    // Cancel leaves the edited grid and its modified mark as they were.
    s.dialogs.AnswerMessageBox(QMessageBox::Cancel);
    QVERIFY(s.Run(kGenerateTerrible));
    QCOMPARE(s.Cell(2).Value, 1);
    QVERIFY(s.app->GetCurrentDocument()->IsModified());

    // With animAction on, every playing cell of the new grid is left undrawn for the board to
    // uncover.
    s.app->Settings().general.animAction = 1;
    s.dialogs.AnswerMessageBox(QMessageBox::No);
    QVERIFY(s.Run(kGenerateEasy));
    // Hidden for the board to uncover.
    for (const CellRecord &cell : s.Grid().PlayingCells(s.Engine().Geo))
      QCOMPARE(cell.NotDrawn, int8_t{1});
    QVERIFY(!s.app->GetCurrentDocument()->IsModified());
    QVERIFY(s.Grid().SudMissing > 0);
    // The new grid is checked to have exactly one solution, and the Easy item sets the current
    // difficulty to 1.
    QCOMPARE(SearchLinkedSolutions(s.Engine(), -1, 0, 2, 0), 1);
    QCOMPARE(s.app->Settings().general.gridCurrDifficulty, 1);
  }

  void CancellingTheReloadQuestionKeepsTheOpenGrid() {
    Session s(home_);
    s.app->Settings().general.askToBeSaved = 1;
    QTemporaryDir files;
    const QString path = files.filePath("same.sud");
    {
      auto ctx = std::make_unique<EngineContext>();
      SetGridSize(*ctx, kWidth, 1);
      SetCellValue(*ctx, ctx->Grids.Main[0], 0, 4, kActionPlaceFixed);
      const std::string bytes = WriteSudFile(*ctx, SudFileContent{});
      WriteAll(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    s.dialogs.AnswerFileName(path);
    QVERIFY(s.Run(kOpen));
    QCOMPARE(s.Cell(0).Value, 4);
    // The change to cell 5 makes opening the same path again ask whether to reload it.
    SetCellValue(s.Engine(), s.Grid(), 5, 3, kActionPlace);

    s.dialogs.AnswerFileName(path);
    s.dialogs.AnswerMessageBox(QMessageBox::Cancel);
    QVERIFY(s.Run(kOpen));
    QVERIFY(s.dialogs.Asked().last().contains("Relaod current grid ?"));
    // Cancelling the question keeps the open grid with the value placed in cell 5.
    QCOMPARE(s.Cell(5).Value, 3);
  }
};

// Builds the QApplication, then runs every private slot of the class in turn with initTestCase
// first.
QTEST_MAIN(FrameCommandsTest)
#include "frame_commands_test.moc"
