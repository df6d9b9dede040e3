// Macros played by the running program: steps that place, save, load, solve, generate, search,
// click and restore settings, and the exit status of a headless run.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/magic_profile.h"
#include "app/qt/board_window.h"
#include "app/qt/end_of_game_flow.h"
#include "app/qt/frame_command_support.h"
#include "engine/cell_actions.h"
#include "engine/grid_set.h"
#include "engine/grid_shape.h"
#include "engine/twins_editors.h"
#include "solver/solution_count.h"
#include "tests/support/wedged_sound_server.h"
#include "tests/view/qt/view_test_support.h"

using namespace quorbel;
using namespace quorbel::testing;

namespace {

// Gives a started frame the helpers the in-window slots use: writing and playing a macro file,
// looking for a phrase among the newest messages, and reading a value of the first main grid.
struct Macro : FrameWithBoard {
  using FrameWithBoard::FrameWithBoard;
  // Writes the lines (CR LF) as a macro and plays it.
  int Play(const QString &folder, const QStringList &lines) {
    // Every play writes to the same file name in the given folder, so a play only runs the lines
    // passed to it. The returned status is compared with 0 when every line ran and with 2 when a
    // line was refused.
    const QString path = folder + "/steps.macro";
    // Lines are joined with CR LF, and one more CR LF ends the last line. toLatin1 makes the
    // bytes, so step text is kept to Latin-1.
    WriteAll(path, (lines.join("\r\n") + "\r\n").toLatin1());
    return app->Services().runMacroFile(path.toStdString());
  }
  // Looks through the ten newest lines of the message ring, newest first, and matches any line
  // that contains the text. A message followed by ten or more later lines is not found.
  bool Said(const std::string &text) const {
    const MessageRing &ring = app->Messages();
    for (int back = 0; back < 10; ++back)
      if (ring.Line(ring.NewestIndex() - back).Text.find(text) != std::string::npos)
        return true;
    return false;
  }
  // Value of a cell of the first main grid, by index: a 9 grid has cells 0 to 80, and the tests
  // read 0 as empty.
  int Cell(int cell) const { return app->Engine().Grids.Main[0].Cells[static_cast<size_t>(cell)].Value; }
};

} // namespace

// Each in-window slot starts its own Macro frame on the shared test home. The headless slots
// instead run the program as a separate process in a temporary directory.
class MacroPlayTest : public QObject {
  Q_OBJECT

private:
  // StartDirectory() gives the folder the macros are written to. Relative names resolve under it:
  // SAVE;solved lands in MyGrid/solved.sud, and SAVET;after and LOADT;easy use the TextGrid
  // folder.
  AppTestHome home_;

private slots:
  // Slots close their frames as they go. Without this, closing the last window would quit the
  // application before the next slot runs.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void stepsPlaceSaveLoadAndSolve() {
    Macro m(home_);
    QVERIFY(m.started);
    const QString dir = home_.StartDirectory();
    // A leading - makes SAVET take the path as written rather than a name under TextGrid. The *
    // leaves the file name to the program, which here is Sudoku.txt.
    QCOMPARE(m.Play(dir, {"NEW;9", "SETCELL;0;5", "SETCELL;80;9", "SAVET;-" + dir + "/out/*"}), 0);
    QCOMPARE(m.Cell(0), 5);
    const QByteArray text = ReadAll(dir + "/out/Sudoku.txt");
    // Text saves start with this header, the same one the picture test writes by hand for LOADT to
    // read.
    QVERIFY(text.startsWith("Quorbel Mode Texte"));

    // LOADT takes a bare name from the home's TextGrid folder, so the data file is copied there as
    // easy.txt.
    QDir(dir).mkpath("TextGrid");
    WriteAll(dir + "/TextGrid/easy.txt", ReadAll(QUORBEL_DATA_DIR "/TextGrid/Irr9E03.txt"));
    // SAVE without - writes a .sud under MyGrid. Opening that file back shows whether the solve
    // filled all 81 cells.
    QCOMPARE(m.Play(dir, {"LOADT;easy", "SOLVE", "SAVE;solved"}), 0);
    QVERIFY(m.app->OpenDocumentFile((dir + "/MyGrid/solved.sud").toStdString()));
    for (int cell = 0; cell < 81; ++cell)
      QVERIFY(m.Cell(cell) != 0);

    // Several analysis steps on a freshly generated UNIQ grid. Among them, SEARCH;2 must report a
    // result of 1 in the newest messages.
    QCOMPARE(m.Play(dir, {"NEW;9", "GENERE;9;EASY;0;-1;UNIQ", "SEARCH;2", "DISPN;1", "REFGRID", "DISPREF",
                          "STAT"}),
             0);
    QVERIFY(m.Said("Search Done with result: 1"));
  }

  void clicksSelectAndUndoAndSettingsComeBack() {
    Macro m(home_);
    QVERIFY(m.started);
    const QString dir = home_.StartDirectory();
    // Click codes from 100 pick a cell: 105 is cell 5, which becomes the focus cell.
    QCOMPARE(m.Play(dir, {"NEW;9", "SETCELL;2;7", "SETCELL;3;4", "CLICK;105;0;0"}), 0);
    QCOMPARE(m.app->Engine().Grids.FocusCell, 5);
    // A second play on the same frame still undoes a step placed by the earlier macro, so the undo
    // history outlives a play.
    QCOMPARE(m.Play(dir, {"CLICK;-1"}), 0);
    QCOMPARE(m.Cell(3), 0);
    QCOMPARE(m.Cell(2), 7); // one step back, as the bar's undo slot

    int slept = 0;
    // The kaleidoscope's pauses go into a counter instead of real sleeps. The slot then takes no
    // wall time but can still check that KAL paused.
    GetCurrentView(*m.app)->KaleidoscopeSleep = [&slept](int ms) { slept += ms; };
    // KAL leaves the 4 placed in cell 3 and ends with the player's turn message.
    QCOMPARE(m.Play(dir, {"SETCELL;3;4", "KAL"}), 0);
    QCOMPARE(m.Cell(3), 4);
    QVERIFY(slept > 0);
    QVERIFY(m.Said("Your turn..."));

    // Settings steps inside a macro last only for the play. Both values must read the same
    // afterwards, even though PREF sets VARDEPTH to 77.
    const int32_t probType = m.app->Settings().general.probType;
    const int32_t depth = m.app->Settings().catalog.varDepth;
    // Candidates are turned off and the score reset first. That way the candidate display DISPC;4
    // turns on can be seen to go at the end of the play. DISPC;4 uses timer kTimerPossLevel1 + 3.
    FrameSwitches(m.app->Board()).PossDisplayOn = 0;
    ResetGameScore(*m.app);
    QCOMPARE(m.Play(dir, {"RESETPREF", "PREFCELL;MAT", "PREF;VARDEPTH;77", "CARS;ALL;3", "DISPC;4"}), 0);
    QCOMPARE(m.app->Settings().general.probType, probType);
    QCOMPARE(m.app->Settings().catalog.varDepth, depth);
    QCOMPARE(m.app->Settings().general.deltaFontCom, 0);
    // The candidates it showed go with it, and the next game is not charged for them.
    QCOMPARE(FrameSwitches(m.app->Board()).PossDisplayOn, 0);
    QVERIFY(!StopwatchRunning(m.app->Game().UsageTimers[kTimerPossLevel1 + 3]));

    // Hostile steps end with a message and change nothing.
    QCOMPARE(
        m.Play(dir, {"SETCELL;999;5", "NEW;100", "SAVE;-/etc/quorbel", "SAVET;-../../x/*", "SETCELL;0;77"}),
        2);
    QVERIFY(!QFile::exists("/etc/quorbel"));
  }

  void displayStepsSetTheHelpsWhateverTheMenuAndNewStartsSequentialEntry() {
    Macro m(home_);
    QVERIFY(m.started);
    const QString dir = home_.StartDirectory();
    // On a plain new grid most of these items are greyed; a script sets them all the same.
    QCOMPARE(m.Play(dir, {"NEW;9", "DISPL;Y", "DISPP;Y", "DISPT;Y", "DISPV;Y", "DISPR;Y", "DISPW;Y"}), 0);
    QCOMPARE(GetCurrentView(*m.app)->Input().Entry.Mode, EntryMode::Sequential);
    // on is a reference, so it shows the switches as the next play changes them.
    const DisplaySwitches &on = GetCurrentView(*m.app)->Switches();
    QVERIFY(on.ShowPossLineCol == 1 && on.ShowProbables == 1 && on.ShowFound == 1 && on.ShowColouring == 1 &&
            on.ShowWarning == 1);
    QCOMPARE(m.app->Engine().Settings.VariantFilterSwitch, 1);
    QCOMPARE(m.Play(dir, {"DISPL;N", "DISPP;N", "DISPT;N", "DISPV;N", "DISPR;N", "DISPW;N"}), 0);
    QVERIFY(on.ShowPossLineCol == 0 && on.ShowColouring == 0 && on.ShowWarning == 0);
  }

  void theColourBarColoursTheChainsOfTheSelectedCell() {
    Macro m(home_);
    QVERIFY(m.started);
    const QString dir = home_.StartDirectory();
    QCOMPARE(m.Play(dir, {"NEW;9", "GENERE;9;EASY"}), 0);
    const GridRecord &grid = m.app->Engine().Grids.Main[0];
    // Finds the first empty cell of the generated grid, scanning up from cell 0.
    int cell = 0;
    while (grid.Cells[static_cast<size_t>(cell)].Value != 0)
      ++cell;
    // ThePoss holds the cell's candidates as bits tested with ValueBit, so the loop stops at the
    // smallest candidate value.
    int value = 1;
    while ((grid.Cells[static_cast<size_t>(cell)].ThePoss & ValueBit(value)) == 0)
      ++value;
    // First click selects the cell (100 + cell), second picks a value on the colour bar (16 +
    // value). For candidate 3 in cell 12, the codes are 112 and 19.
    QCOMPARE(
        m.Play(dir, {QStringLiteral("CLICK;%1").arg(100 + cell), QStringLiteral("CLICK;%1").arg(16 + value)}),
        0);
    QCOMPARE(GetCurrentView(*m.app)->Switches().ShowColouring, 1);
    // ColourSet is read as a bit set; the > 0 test also rules out a negative word.
    const int32_t chains = grid.Cells[static_cast<size_t>(cell)].ColourSet;
    QVERIFY(chains > 0 && (chains & 1) != 0); // the chain from it fills it
  }

  // NEW is the empty-grid dialog's Manual Input: after a Killer grid or a Twins set, one plain
  // grid and nothing of the grids before it, shown as the display named.
  void aNewGridKeepsNothingOfTheGridsBeforeIt() {
    Macro m(home_);
    QVERIFY(m.started);
    const QString dir = home_.StartDirectory();
    const EngineContext &engine = m.app->Engine();
    CQuorbelView &view = *GetCurrentView(*m.app);
    for (const QString &rule : {QStringLiteral("4"), QStringLiteral("1024")}) { // Killer, Twins
      // ADDFUNC attaches text to the old grid so the saved file can show whether any of it
      // outlived NEW. LETTER names the display that gridCurrDisp must take.
      QCOMPARE(m.Play(dir, {"GENERE;9;EASY;" + rule + ";-1;UNIQ", "ADDFUNC;T;Words of the old grid",
                            "NEW;9;LETTER", "SAVET;after"}),
               0);
      // One main grid, no variant bits and an empty Killer list: nothing of either rule is left.
      QCOMPARE(engine.Grids.MainCount, 1);
      QVERIFY(!engine.Grids.Main[0].GridVar.Any());
      QVERIFY(!engine.Grids.Main[0].Lists.Killer.Size());
      QCOMPARE(m.app->Settings().general.gridCurrDisp, int32_t{kSymbolLetters});
      // repaint draws at once, so the legend read next reflects the new grid.
      view.repaint();
      QVERIFY(view.Legend().empty());
      // SAVET;after, with no leading -, lands in the home's TextGrid folder.
      const QByteArray saved = ReadAll(dir + "/TextGrid/after.txt");
      QVERIFY(saved.startsWith("Quorbel Mode Texte"));
      QVERIFY2(!saved.contains("Words of the old grid"), saved.constData());
    }
  }

  void aGridOfALinkedSetIsDeletedWithItsLinksFollowing() {
    Macro m(home_);
    QVERIFY(m.started);
    const QString dir = home_.StartDirectory();
    QCOMPARE(m.Play(dir, {"NEW;9"}), 0);
    EngineContext &engine = m.app->Engine();
    // Three main grids, told apart by the 1, 2 or 3 placed in cell 0, so each can be recognised
    // after others move.
    ResetGridSet(engine, 3);
    for (int slot = 0; slot < 3; ++slot)
      SetCellValue(engine, engine.Grids.Main[static_cast<size_t>(slot)], 0, slot + 1, kActionPlace);
    // Grid 0 gets two twins links, to grid 2 and to grid 1, going by the last argument as the
    // deletion below bears out.
    ToggleTwinsRelation(engine.Grids.Main[0], 4, 4, 2);
    ToggleTwinsRelation(engine.Grids.Main[0], 5, 5, 1);
    // DELMULT counts grids from 1, so 2 removes Main[1], the grid holding 2.
    QCOMPARE(m.Play(dir, {"DELMULT;2"}), 0);
    QVERIFY(m.Said("Deleted Multiple Grid Number 2"));
    QCOMPARE(engine.Grids.MainCount, 2);
    QCOMPARE(engine.Grids.Main[1].Cells[0].Value, 3); // the third grid moved down
    const auto links = engine.Grids.Main[0].Lists.TwinsRelation.Used();
    QCOMPARE(links.size(), size_t{1}); // the link to the deleted grid went with it
    // The link that pointed at index 2 now points at 1, because that grid moved down one slot.
    QCOMPARE(int{links[0].OtherGrid}, 1);
    // Only two grids remain, so 7 is out of range and the play returns 2.
    QCOMPARE(m.Play(dir, {"DELMULT;7"}), 2);
    QCOMPARE(m.Play(dir, {"DELMULT;1", "DELMULT;1"}), 2); // the last grid stays
    // The first DELMULT;1 removed the grid holding 1, and the second was refused, leaving the grid
    // that held 3.
    QCOMPARE(engine.Grids.MainCount, 1);
    QCOMPARE(engine.Grids.Main[0].Cells[0].Value, 3);
  }

  void aPrintIsOnePageAndTheTimersRunAfterIt() {
    Macro m(home_);
    QVERIFY(m.started);
    const QString pdf = home_.StartDirectory() + "/board.pdf";
    // Printing goes to a PDF file in the home so its pages can be counted.
    m.app->Printer().setOutputFormat(QPrinter::PdfFormat);
    m.app->Printer().setOutputFileName(pdf);
    // The timer is switched off first, so the check after PRINT shows that printing turned it back
    // on.
    GetCurrentView(*m.app)->Input().Entry.TimerOn = 0;
    QCOMPARE(m.Play(home_.StartDirectory(), {"NEW;9", "SETCELL;0;5", "PRINT"}), 0);
    QCOMPARE(GetCurrentView(*m.app)->Input().Entry.TimerOn, 1);
    const QByteArray bytes = ReadAll(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // Page objects are counted by the three characters that may follow /Type /Page, which keeps
    // /Type /Pages out of the count.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    // The frame's dialog helper keeps a record of the dialogs asked for, and printing must appear
    // there.
    QVERIFY(m.dialogs.Asked().contains("print"));

    // File > Print records its step, as the player replays it.
    QVERIFY(StartMacroRecording("printed").ok);
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::FilePrint));
    // Reads back the steps recorded under the name given to StartMacroRecording.
    const QStringList steps = RecordedSteps(home_, "printed");
    QVERIFY2(steps.size() == 1 && steps[0].startsWith("PRINT"), qPrintable(steps.join('|')));
  }

  void ruleWordsReadTheSameBitsSignedOrUnsigned() {
    Macro m(home_);
    QVERIFY(m.started);
    // Bit 31 alone, written unsigned as 2147483648 or as the signed 32-bit word -2147483648. Both
    // words must give the same bits.
    constexpr uint64_t kRomain = 0x80000000u;
    for (const QString &word : {QStringLiteral("2147483648"), QStringLiteral("-2147483648")}) {
      QCOMPARE(m.Play(home_.StartDirectory(), {"GENERE;4;EASY;" + word + ";-1;UNIQ"}), 0);
      // gridCurrVariant is 64-bit, yet the negative word must not set any of its upper 32 bits.
      QCOMPARE(m.app->Settings().general.gridCurrVariant, kRomain);
      QCOMPARE(m.Play(home_.StartDirectory(), {"NEW;9", "VARIANT;" + word + ";0;1"}), 0);
      QCOMPARE(m.app->Engine().Grids.Main[0].GridVar.word1, static_cast<uint32_t>(kRomain));
    }
  }

  void theExpertCountOfACarvedGridIsOurCountersCount() {
    Macro m(home_);
    QVERIFY(m.started);
    QCOMPARE(m.Play(home_.StartDirectory(), {"NEW;9", "GENERE;9;EASY;0;-1;UNIQ"}), 0);
    QVERIFY(!m.app->Commands().ExecuteCommand(Cmd::CountCarvedSolutions)); // experts only
    // With qrbDebug at 1 the same command is accepted.
    m.app->Settings().parameter.qrbDebug = 1;
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::CountCarvedSolutions));
    EngineContext &engine = m.app->Engine();
    // The generated grid must have empty cells, or there would be nothing to count.
    QVERIFY(TotalSudMissing(engine.Grids) > 0);
    // The count is made again directly with the settings' search limit, and the command's message
    // must quote that same number.
    const int again = SearchLinkedSolutions(engine, 0, 0, m.app->Settings().parameter.maxSearchGrid, 0);
    QVERIFY(again >= 1);
    QVERIFY(m.Said("Grid with " + std::to_string(again) + " solutions"));
  }

  void copiedCellsPasteElsewhere() {
    Macro m(home_);
    QVERIFY(m.started);
    // The second click, with 2 in its last field, extends the selection from cell 0 to cell 1, as
    // the copied text shows.
    QCOMPARE(m.Play(home_.StartDirectory(),
                    {"NEW;9", "SETCELL;0;5", "SETCELL;1;7", "CLICK;100;0;0", "CLICK;101;0;2"}),
             0);
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::EditCopy));
    // Copied cells are tab-separated within a row, and the row ends in CR LF.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5\t7\r\n"));
    // Selecting cells 40 and 41 the same way gives the paste a two-cell target.
    QCOMPARE(m.Play(home_.StartDirectory(), {"CLICK;140;0;0", "CLICK;141;0;2"}), 0);
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::EditPaste));
    QCOMPARE(m.Cell(40), 5);
    QCOMPARE(m.Cell(41), 7);
    // Cut empties the cells it takes and puts the same text on the clipboard.
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::EditCut));
    QCOMPARE(m.Cell(40), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5\t7\r\n"));

    // An expert's paste of a copied given brings the given back, not a placed value.
    QCOMPARE(m.Play(home_.StartDirectory(), {"GENERE;9;EASY;0;-1;UNIQ"}), 0);
    GridRecord &grid = m.app->Engine().Grids.Main[0];
    int given = 0;
    int open = 0;
    // Finds the first cell with status 3, the given, then the first empty cell.
    while (grid.Cells[static_cast<size_t>(given)].Status != 3)
      ++given;
    while (grid.Cells[static_cast<size_t>(open)].Value != 0)
      ++open;
    // Expert mode is set before the copy, so the paste keeps the given's status rather than
    // placing a value.
    m.app->Settings().parameter.qrbDebug = 1;
    QCOMPARE(m.Play(home_.StartDirectory(), {"CLICK;" + QString::number(100 + given) + ";0;0"}), 0);
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::EditCopy));
    QCOMPARE(m.Play(home_.StartDirectory(), {"CLICK;" + QString::number(100 + open) + ";0;0"}), 0);
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::EditPaste));
    QCOMPARE(grid.Cells[static_cast<size_t>(open)].Status, 3);
    QCOMPARE(grid.Cells[static_cast<size_t>(open)].Value, grid.Cells[static_cast<size_t>(given)].Value);
  }

  void expertKeysChangeTheTimeoutAndTheReference() {
    Macro m(home_);
    QVERIFY(m.started);
    QCOMPARE(m.Play(home_.StartDirectory(), {"NEW;9", "GENERE;9;EASY;0;-1;UNIQ"}), 0);
    QVERIFY(!m.app->Commands().ExecuteCommand(Cmd::ModifyTimeout)); // experts only
    m.app->Settings().parameter.qrbDebug = 1;
    // Each ModifyTimeout doubles timeOver. From 1024 it goes to 2048, shown as 2.05 s, and
    // genereTimeOver becomes 512.
    m.app->Settings().parameter.timeOver = 1024;
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::ModifyTimeout));
    QCOMPARE(m.app->Settings().parameter.timeOver, 2048);
    QCOMPARE(m.app->Settings().parameter.genereTimeOver, 512);
    QVERIFY(m.Said("New value for Timeover: 2.05 s (Default)"));
    // 8388608 is not doubled: the next value is 32.
    m.app->Settings().parameter.timeOver = 8388608;
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::ModifyTimeout));
    QCOMPARE(m.app->Settings().parameter.timeOver, 32);

    // With no search grid filled, copying the reference from it is refused with a message.
    // StatGrid then reports RefOK.
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::RefTabFromSearch));
    QVERIFY(m.Said("Copy from search grid not possible"));
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::StatGrid));
    QVERIFY(m.Said("RefOK"));

    // Home shows the reference (the solution) over the grid, and the second Home takes it away.
    const int missing = TotalSudMissing(m.app->Engine().Grids);
    QVERIFY(missing > 0);
    QTest::keyClick(GetCurrentView(*m.app), Qt::Key_Home);
    QCOMPARE(TotalSudMissing(m.app->Engine().Grids), 0);
    QTest::keyClick(GetCurrentView(*m.app), Qt::Key_Home);
    QCOMPARE(TotalSudMissing(m.app->Engine().Grids), missing);

    // The grid-set keys: one more grid up to twelve, then one grid again.
    GridSet &set = m.app->Engine().Grids;
    // Starts from the grids already in the set and adds one at a time until there are twelve.
    for (int i = UsedMainCount(set); i < 12; ++i)
      QVERIFY(m.app->Commands().ExecuteCommand(Cmd::AddNewGridToSet));
    QCOMPARE(UsedMainCount(set), 12);
    // A thirteenth grid is refused with a message, but the command still reports that it ran.
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::AddNewGridToSet));
    QVERIFY(m.Said("Can not add grid - Max reached"));
    QVERIFY(m.app->Commands().ExecuteCommand(Cmd::SingleGrid));
    QCOMPARE(UsedMainCount(set), 1);
    // SingleGrid leaves one grid with all 81 cells empty.
    QCOMPARE(TotalSudMissing(set), 81);
  }

  void theExpertModeKeysAndTheExpertArea() {
    Macro m(home_);
    QVERIFY(m.started);
    CommandDispatcher &commands = m.app->Commands();
    const auto expert = [&] { return m.app->Settings().parameter.qrbDebug; };
    // Toggles, a reset, then two arms in a row before a toggle leave expert mode off.
    for (Cmd step : {Cmd::ExpertKeyToggle, Cmd::ExpertKeyToggle, Cmd::ExpertKeyReset, Cmd::ExpertKeyToggle,
                     Cmd::ExpertKeyToggle, Cmd::ExpertKeyArm, Cmd::ExpertKeyArm, Cmd::ExpertKeyToggle})
      QVERIFY(commands.ExecuteCommand(step));
    QCOMPARE(expert(), 0);
    // Reset, a single arm, then a toggle turns expert mode on and says so.
    for (Cmd step : {Cmd::ExpertKeyReset, Cmd::ExpertKeyArm, Cmd::ExpertKeyToggle})
      QVERIFY(commands.ExecuteCommand(step));
    QCOMPARE(expert(), 1);
    QVERIFY(m.Said("!Debug!98505! Mode Activated"));

    // Cancel keeps the area as it was read, whatever was edited.
    m.dialogs.AnswerDialog("CDialogExpert", [](QDialog &d) {
      d.findChild<QSpinBox *>("control1196")->setValue(77);
      d.reject();
    });
    // A cancelled dialog chooses no test and leaves expert.iterations at 20, not the 77 typed.
    QCOMPARE(RunExpertArea(*m.app).Test, ExpertTest::None);
    QCOMPARE(m.app->Settings().expert.iterations, 20);

    // Normal and Diagonal never both off; 1427 runs T2 with the edited values.
    m.dialogs.AnswerDialog("CDialogExpert", [](QDialog &d) {
      auto *normal = d.findChild<QCheckBox *>("control1194");
      auto *diagonal = d.findChild<QCheckBox *>("control1195");
      normal->click();
      diagonal->click();
      QVERIFY(normal->isChecked() && !diagonal->isChecked());
      d.findChild<QSpinBox *>("control1196")->setValue(3);
      d.findChild<QPushButton *>("control1427")->click();
    });
    // The dialog helper's answer above runs during this call and picks the test from the button
    // clicked.
    const ExpertAreaChoice choice = RunExpertArea(*m.app);
    QCOMPARE(choice.Test, ExpertTest::T2);
    QCOMPARE(choice.Inputs.Iterations, 3);
    // DiagonalTo is 0 after the Diagonal box was left unchecked.
    QCOMPARE(choice.Inputs.DiagonalTo, 0);
    QCOMPARE(choice.Inputs.TimeOuts, (std::vector<int32_t>{200, 600, 1000, 1400}));
    // Unlike a cancel, running a test writes the edited iterations back to the settings.
    QCOMPARE(m.app->Settings().expert.iterations, 3);
  }

  // Played in the window, a line that chooses the cell pictures has them in before the next line,
  // as in a headless run, where they are read in place; one that cannot be read fails as there.
  void aPictureSetLineInTheWindowHasItsPicturesBeforeTheNextLine() {
    Macro m(home_);
    QVERIFY(m.started);
    // Waits up to ten seconds for pictures still loading from start-up, so they cannot arrive
    // after the macro's.
    QVERIFY(QTest::qWaitFor([&] { return !m.app->CellPicturesPending(); }, 10000));
    // Picture sets are looked up by name in this folder with .ani added, as the loaded list shows.
    m.app->Settings().directory.animated = QUORBEL_DATA_DIR "/";
    const QString dir = home_.StartDirectory();
    // Two sets in one play: the second must be in place when the play ends.
    QCOMPARE(m.Play(dir, {"PREFANIM;Domino", "PREFANIM;Animals"}), 0);
    QVERIFY(m.app->CellPictures().LoadedList.ends_with("/Animals.ani"));
    QVERIFY(m.app->Settings().general.imageName.ends_with("/Animals.ani"));
    // An unknown set fails the play and leaves Animals in place.
    QCOMPARE(m.Play(dir, {"PREFANIM;Nowhere"}), 2);
    QVERIFY(m.app->CellPictures().LoadedList.ends_with("/Animals.ani"));

    // A grid that brings its own profile has the profile's pictures in before the next line.
    AppSettings profile = m.app->Settings();
    profile.general.imageName = QUORBEL_DATA_DIR "/Domino.ani";
    m.app->Settings().directory.magic = (dir + "/MagicPref/").toStdString();
    m.app->Settings().general.prefLoad = 1;
    QDir(dir).mkpath("MagicPref");
    QDir(dir).mkpath("TextGrid");
    WriteAll(dir + "/MagicPref/Dominoes.magic",
             QByteArray::fromStdString(WriteMagicProfile(profile, m.app->Colours(), PictureOrder{})));
    // A size-4 text grid of sixteen empty cells whose last line names the profile.
    WriteAll(dir + "/TextGrid/dominoes.txt",
             "Quorbel Mode Texte\r\n4\r\n" + QByteArray("0\r\n").repeated(16) + "#Dominoes\r\n");
    QCOMPARE(m.Play(dir, {"LOADT;dominoes"}), 0);
    QVERIFY(m.app->CellPictures().LoadedList.ends_with("/Domino.ani"));
  }

  void aHeadlessRunEndsWithItsStatus() {
    QTemporaryDir dir;
    // A home of its own: no run shares settings with the player's or another test's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.path());
    environment.insert("XDG_CONFIG_HOME", dir.path());
    // Each run overwrites run.macro, starts the program on it offscreen and waits up to a minute.
    // The exit code is the macro's status.
    const auto run = [&](const QByteArray &script) {
      WriteAll(dir.path() + "/run.macro", script);
      QProcess program;
      QProcessEnvironment offscreen = environment;
      offscreen.insert("QT_QPA_PLATFORM", "offscreen");
      program.setProcessEnvironment(offscreen);
      program.start(QUORBEL_PROGRAM, {dir.path() + "/run.macro"});
      program.waitForFinished(60000);
      return program.exitCode();
    };
    // SAVE with - and a folder path must leave exactly one .sud file in that folder.
    QCOMPARE(run("GENERE;9;MEDIUM\r\nSOLVE\r\nSAVE;-" + dir.path().toLatin1() + "/grids/done\r\n"), 0);
    QCOMPARE(QDir(dir.path() + "/grids/done").entryList({"*.sud"}).size(), 1);
    // An unknown step word ends the run with 2, as a refused step does in the window.
    QCOMPARE(run("NOSUCHWORD\r\n"), 2);

    // A macro file that does not exist ends the run with 1. Here offscreen is asked for on the
    // command line, not through the environment.
    QProcess missing;
    missing.setProcessEnvironment(environment);
    missing.start(QUORBEL_PROGRAM, {dir.path() + "/none.macro", "-platform", "offscreen"});
    missing.waitForFinished(60000);
    QCOMPARE(missing.exitCode(), 1);
  }

  void aHeadlessRunTellsOfASoundServerThatNeverAnswers() {
    QTemporaryDir dir;
    // A sound server that accepts connections but never answers listens on a socket in the
    // temporary folder, and PULSE_SERVER points the program at it.
    WedgedSoundServer server(dir.path() + "/native");
    QVERIFY(server.Listening());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.path());
    environment.insert("XDG_CONFIG_HOME", dir.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("PULSE_SERVER", "unix:" + dir.path() + "/native");
    WriteAll(dir.path() + "/run.macro", "PAUSE;1\r\n");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QUORBEL_PROGRAM, {dir.path() + "/run.macro"});
    // The run must still end, with status 0, within the minute waited.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    // Its music plays in silence, and it is said, as when there is no server at all.
    const QByteArray said = program.readAllStandardError();
    QVERIFY2(said.contains("Pas de sortie son ici : la musique joue en silence."), said.constData());
    QCOMPARE(server.Connections(), 1); // asked once, and Qt never
  }
};

// QTEST_MAIN builds the test's main around a QApplication. The moc include supplies the Q_OBJECT
// code of the class defined in this source file.
QTEST_MAIN(MacroPlayTest)
#include "macro_play_test.moc"
