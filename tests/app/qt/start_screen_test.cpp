// The ways into a game: the start screen's buttons and Enter, the Champion, Kids, Quick and
// Double-Triple deals from the catalogue, New Game and New Grid.
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include "app/message_line.h"
#include "app/qt/bravo_dialog.h"
#include "app/qt/end_of_game_flow.h"
#include "app/qt/frame_command_support.h"
#include "app/qt/init_grid_dialog.h"
#include "app/qt/picture_button.h"
#include "app/qt/start_routines.h"
#include "engine/cell_actions.h"
#include "engine/grid_set.h"
#include "engine/update_possibles.h"
#include "files/macro_recorder.h"
#include "tests/view/qt/view_test_support.h"
#include "view/qt/paint_tools.h"

using namespace quorbel;
using namespace quorbel::testing;

namespace {

// Command ids for New Game, New Grid and Back to Startup, passed to Commands().Execute as they
// stand.
constexpr CommandId kNewGame = 32888;
constexpr CommandId kNewGrid = 33119;
constexpr CommandId kBackToStartupGrid = 32909;

// The program on a catalogue of empty 4 x 4 text grids, one per name listed.
struct CatalogueStart : FrameWithBoard {
  CatalogueStart(const AppTestHome &home, const QByteArray &catalogue) : FrameWithBoard(home) {
    app->Settings().general.askToBeSaved = 0;
    const QString start = home.StartDirectory();
    QDir(start).mkpath("TextGrid");
    // Heading lines starting with '>' get no file; every other non-empty line names a grid by its
    // first space-separated word, so "First - done" writes TextGrid/First.txt.
    for (const QByteArray &line : catalogue.split('\n')) {
      if (line.isEmpty() || line.startsWith('>'))
        continue;
      // Width 4, then 16 cells of 0, each on its own CRLF line; all grids are alike, so tests tell
      // deals apart only by names and indices.
      QByteArray grid = "Quorbel Mode Texte\r\n4\r\n";
      for (int i = 0; i < 16; ++i)
        grid += "0\r\n";
      WriteAll(start + "/TextGrid/" + line.split(' ').first() + ".txt", grid);
    }
    // The catalogue is written unchanged, headings and " - done" marks included, so Catalogue()
    // shows afterwards which marks a start routine rewrote.
    WriteAll(start + "/GridList.dat", catalogue);
  }
  QByteArray Catalogue(const AppTestHome &home) const {
    return ReadAll(home.StartDirectory() + "/GridList.dat");
  }
  // Looks back over the ten newest lines of the message ring, from NewestIndex() down; an older
  // message is not found.
  bool PanelHolds(const QString &text) const {
    const MessageRing &ring = app->Messages();
    for (int back = 0; back < 10; ++back)
      if (QString::fromStdString(MessageLineText(ring.Line(ring.NewestIndex() - back))).contains(text))
        return true;
    return false;
  }
};

} // namespace

class StartScreenTest : public QObject {
  Q_OBJECT

private:
  AppTestHome home_;

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  // Focus alone picks the area and its description; a click on Challenge leaves the screen open,
  // and Return closes it only while defiInhibit is 0.
  void TheDescriptionFollowsTheFocusAndTheChallengeStartsFromEnterAlone() {
    FrameWithBoard p(home_);
    CInitGrid screen(*p.app, Language::English, nullptr);
    QVERIFY(screen.AreaText().startsWith("Welcome"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.Button(kAreaKids)->setFocus();
    QCOMPARE(screen.SelectedArea(), static_cast<int>(kAreaKids));
    screen.Button(kAreaDefi)->setFocus();
    QCOMPARE(screen.SelectedArea(), static_cast<int>(kAreaDefi));
    QVERIFY(screen.AreaText().startsWith("Challenge"));
    screen.Button(kAreaDefi)->click();
    QVERIFY(screen.isVisible());
    p.app->Settings().defi.defiInhibit = 1;
    QTest::keyClick(screen.Button(kAreaDefi), Qt::Key_Return);
    QVERIFY(screen.isVisible());
    p.app->Settings().defi.defiInhibit = 0;
    QTest::keyClick(screen.Button(kAreaDefi), Qt::Key_Return);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.ChosenArea(), static_cast<int>(kAreaDefi));
  }

  void ACancelledCatalogueBringsTheStartScreenBack() {
    FrameWithBoard p(home_);
    p.dialogs.AnswerDialog(QStringLiteral("CInitGrid"), [](QDialog &dialog) {
      static_cast<CInitGrid &>(dialog).Button(kAreaCatalog)->click();
    });
    // Asked() lists dialogs and messages in order; counting from here leaves out what starting the
    // program asked. CGridList gets no answer, and the start screen is expected again after it.
    const qsizetype before = p.dialogs.Asked().size();
    QVERIFY(p.app->Commands().Execute(kNewGame));
    QCOMPARE(p.dialogs.Asked().mid(before),
             QStringList({"dialog CInitGrid", "dialog CGridList", "dialog CInitGrid"}));
  }

  void ChampionWithEveryGridPlayedStartsTheMarksAgain() {
    // Both grids carry " - done": the champion start clears every mark, logs the reset and deals a
    // 4-wide grid in champion mode.
    CatalogueStart s(home_, ">Sudoku\nFirst - done\nSecond - done\n");
    QVERIFY(StartChampionGame(*s.app));
    QVERIFY(!s.Catalogue(home_).contains("done"));
    QVERIFY(s.PanelHolds("Grid Status initialised to Undo!"));
    QCOMPARE(s.app->Engine().Geo.GridWidth, 4);
    QCOMPARE(s.app->Settings().game.mode, kGameModeChampion);
    QCOMPARE(s.app->Settings().general.displayBarArea, 1);
  }

  void ChampionPlaysTheOnlyGridLeftAndKeepsTheMarks() {
    // Second is the one grid without " - done" and the first under the second heading, expected as
    // baseType 1, baseGrid 0; the other marks stay and no reset is logged.
    CatalogueStart s(home_, ">Sudoku\nFirst - done\n>Small\nSecond\nThird - done\n");
    QVERIFY(StartChampionGame(*s.app));
    QCOMPARE(s.app->Settings().catalog.baseType, 1);
    QCOMPARE(s.app->Settings().catalog.baseGrid, 0);
    QVERIFY(s.Catalogue(home_).contains("First - done"));
    QVERIFY(s.Catalogue(home_).contains("Third - done"));
    QVERIFY(!s.PanelHolds("Grid Status initialised"));
  }

  void KidsStartAgainPastTheLastGridAndNewGridDealsTheNext() {
    // kidGrid 2 points past KidA and KidB, indices 0 and 1, so the deal wraps to 0; Enfant-Kids is
    // the second heading, hence baseType 1. New Grid then moves both counters to 1, KidB.
    CatalogueStart s(home_, ">Sudoku\nFirst\n>Enfant-Kids\nKidA\nKidB\n");
    s.app->Settings().game.kidGrid = 2;
    QVERIFY(StartArea(*s.app, kAreaKids));
    QCOMPARE(s.app->Settings().game.kidGrid, 0);
    QCOMPARE(s.app->Settings().catalog.baseType, 1);
    QCOMPARE(s.app->Settings().catalog.baseGrid, 0);
    QCOMPARE(s.app->Settings().game.mode, kGameModeKids);
    QCOMPARE(s.app->Settings().general.gridCurrDisp, 3);
    QVERIFY(s.app->Commands().Execute(kNewGrid));
    QCOMPARE(s.app->Settings().game.kidGrid, 1);
    QCOMPARE(s.app->Settings().catalog.baseGrid, 1);
  }

  void BackToStartupReDealsTheQuickGridUnderWayWithNoHelpShown() {
    // quickGrid 1 deals QuickB; the Quick start turns warnings off, and Back to Startup deals that
    // same grid again, leaving both counters at 1.
    CatalogueStart s(home_, ">Zevade Doveve\nQuickA\nQuickB\n");
    s.app->Settings().game.quickGrid = 1;
    FrameSwitches(s.app->Board()).ShowWarning = 1;
    QVERIFY(StartArea(*s.app, kAreaQuick));
    QCOMPARE(FrameSwitches(s.app->Board()).ShowWarning, 0);
    QVERIFY(s.app->Commands().Execute(kBackToStartupGrid));
    QCOMPARE(s.app->Settings().game.quickGrid, 1);
    QCOMPARE(s.app->Settings().catalog.baseGrid, 1);
    QCOMPARE(s.app->Settings().game.mode, kGameModeQuick);
  }

  void EachStartScreenModeReplaysAsTheModePlayed() {
    // Each area's start is recorded to MyMacro.macro, then replayed by a program whose catalogue
    // holds only the Sudoku heading, yet mode and display must come out as recorded.
    const QString macro = home_.StartDirectory() + QStringLiteral("/MyMacro.macro");
    for (const int area : {kAreaQuick, kAreaTriple, kAreaChampion, kAreaKids}) {
      int32_t mode = 0;
      int32_t display = 0;
      {
        CatalogueStart s(
            home_, ">Zevade Doveve\nQuickA\n>Double-Triple\nTripleA\n>Sudoku\nFirst\n>Enfant-Kids\nKidA\n");
        s.app->Settings().general.gridCurrDisp = kSymbolLetters;
        QVERIFY(StartMacroRecording("MyMacro").ok);
        QVERIFY(StartArea(*s.app, area));
        QVERIFY(StopMacroRecording(false).ok);
        mode = s.app->Settings().game.mode;
        display = s.app->Settings().general.gridCurrDisp;
      }
      // The replay starts from the same display; the mode changes it as it did.
      CatalogueStart replay(home_, ">Sudoku\nFirst\n");
      replay.app->Settings().general.gridCurrDisp = kSymbolLetters;
      // Warnings start on only for Quick, so its replay must turn them off; afterwards they are
      // expected on for Double-Triple alone.
      FrameSwitches(replay.app->Board()).ShowWarning = area == kAreaQuick ? 1 : 0;
      QCOMPARE(replay.app->Services().runMacroFile(macro.toStdString()), 0);
      QCOMPARE(replay.app->Settings().game.mode, mode);
      QCOMPARE(replay.app->Settings().general.gridCurrDisp, display);
      QCOMPARE(FrameSwitches(replay.app->Board()).ShowWarning, area == kAreaTriple ? 1 : 0);
    }
  }

  // With no QuellaboSite.txt, the start asks nothing but this one message, returns false and
  // leaves no grid in play.
  void QuellaboWithoutSitesSaysSoAndStartsNothing() {
    CatalogueStart s(home_, ">Sudoku\nFirst\n");
    const qsizetype before = s.dialogs.Asked().size();
    QVERIFY(!StartArea(*s.app, kAreaQuellabo));
    QCOMPARE(
        s.dialogs.Asked().mid(before),
        QStringList({"message Quorbel: No Quellabo site: the file QuellaboSite.txt is missing or empty."}));
    QVERIFY(!s.app->State().GridInPlay());
  }

  void DoubleTriplePlaysForTheBestScoreOfItsGridToItsEndReport() {
    CatalogueStart s(home_, ">Double-Triple\nTripleA\n");
    // Two points for a neighbour twice as large, three for four times.
    QByteArray grid = "Quorbel Mode Texte\r\n4\r\n1\r\n";
    for (int i = 1; i < 16; ++i)
      grid += "0\r\n";
    WriteAll(home_.StartDirectory() + "/TextGrid/TripleA.txt", grid + "62;0;3;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n");
    // Set beforehand so the checks below show the Double-Triple start turning warnings on and the
    // display to 0.
    FrameSwitches(s.app->Board()).ShowWarning = 0;
    s.app->Settings().general.gridCurrDisp = kPictureSymbols;
    QVERIFY(StartArea(*s.app, kAreaTriple));
    EngineContext &engine = s.app->Engine();
    QCOMPARE(s.app->Settings().game.mode, kGameModeTriple);
    QCOMPARE(s.app->Settings().general.gridCurrDisp, 0);
    QCOMPARE(FrameSwitches(s.app->Board()).ShowWarning, 1);
    // 16 cells less the given first one.
    QCOMPARE(TotalSudMissing(engine.Grids), 15); // the player still has every cell to find
    const int32_t best = s.app->Game().TripleMaxScore;
    QVERIFY(best > 0);
    QVERIFY(s.PanelHolds(QStringLiteral("Max score to found: %1").arg(best)));
    QCOMPARE(s.app->Session().Clock.Limit, -1);

    // Filled as the best solution has it, the grid ends with the champion's report.
    QString report;
    // The end-of-game dialog is answered by keeping its report text, checked once GridSetSolved
    // has run.
    s.dialogs.AnswerDialog(QStringLiteral("CBravo"),
                           [&report](QDialog &dialog) { report = static_cast<CBravo &>(dialog).Report(); });
    GridRecord &main = engine.Grids.Main[0];
    // Cells 1 to 15 take the values of RefTab[0], which the test treats as the best solution, with
    // candidates recomputed after each placement.
    for (int cell = 1; cell < 16; ++cell) {
      SetCellValue(engine, main, cell, engine.Grids.RefTab[0].Cells[static_cast<size_t>(cell)].Value,
                   kActionPlace);
      RecomputeAllCandidates(engine);
    }
    // The side panel shows the points the status pane shows, as soon as they are counted.
    CQuorbelView &view = *GetCurrentView(*s.app);
    // Refreshed before reading; the match wants exactly "Score:" followed by five digits.
    view.UpdateStatusPanes();
    const QString pane = s.app->MainFrame()->Pane(kPaneScore)->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^Score:\\d{5}$")).match(pane).hasMatch(), qPrintable(pane));
    const QRect panel = ToQRect(view.Layout().Clock);
    // What PaintDC holds in the clock area must equal a fresh render of it, so the panel already
    // shows the counted points.
    const QImage counted = view.PaintDC().copy(panel);
    QCOMPARE(counted, view.RenderView().copy(panel));
    // Solving the set runs the end-of-game flow that shows CBravo; its report must name the best
    // score the start logged.
    GridSetSolved(*s.app);
    QVERIFY2(report.contains(QStringLiteral("You Get the Max Score of %1").arg(best)), qPrintable(report));
  }
};

QTEST_MAIN(StartScreenTest)
#include "start_screen_test.moc"
