// The generation dialog in the running program: filled from the settings, a rule the generator
// cannot make refused with the dialog left open, GO storing the choices and generating.
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "app/qt/generation_dialog.h"
#include "engine/cell_actions.h"
#include "files/macro_recorder.h"
#include "solver/solution_count.h"
#include "tests/view/qt/view_test_support.h"

using namespace quorbel;
using namespace quorbel::testing;

namespace {

// The command every test here executes; executing it shows the dialog, which the handler
// registered beforehand with AnswerDialog then drives.
constexpr CommandId kGenerateGrid = 32930;
// One index used three ways: the level radio clicked, the stored difficulty and the game level, so
// all three must share the same numbering.
constexpr int kMedium = 2;

} // namespace

class GenerationDialogTest : public QObject {
  Q_OBJECT

private:
  AppTestHome home_;

private slots:
  // Without this, hiding or destroying a test's frame could end the event loop before the
  // remaining slots run.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  // PanDigital and MagicSquare together are a pair the generator cannot make, so Words stays empty
  // and the grid count stays off; adding TwinsEqual, a linked rule, both fills Words and enables
  // the count.
  void RulesItCannotMakeAreNotOfferedAndLinkedRulesAskForTheGridCount() {
    FrameWithBoard p(home_);
    // With no save question queued first, the scripted GrilleSel handler is the only answer
    // Execute meets.
    p.app->Settings().general.askToBeSaved = 0;
    p.dialogs.AnswerDialog(QStringLiteral("GrilleSel"), [&](QDialog &dialog) {
      auto &sel = static_cast<GrilleSel &>(dialog);
      sel.SetRowTicked(FindVariantRow(kVarPanDigital), true);
      sel.SetRowTicked(FindVariantRow(kVarMagicSquare), true);
      QCOMPARE(sel.Model().Words, VariantWords{});
      QVERIFY(!sel.Model().GridCountEnabled);
      sel.SetRowTicked(FindVariantRow(kVarTwinsEqual), true);
      QCOMPARE(sel.Model().Words, kVarTwinsEqual);
      QVERIFY(sel.Model().GridCountEnabled);
      // Rejecting closes the dialog without generating, yet Execute still reports the command as
      // handled.
      sel.reject();
    });
    QVERIFY(p.app->Commands().Execute(kGenerateGrid));
  }

  void GoStoresTheChoicesAndMakesAUniqueGrid() {
    FrameWithBoard p(home_);
    p.app->Settings().general.askToBeSaved = 0;
    p.dialogs.AnswerDialog(QStringLiteral("GrilleSel"), [](QDialog &dialog) {
      auto &sel = static_cast<GrilleSel &>(dialog);
      // In these tests size index 5 gives a 9-wide grid (checked below) and index 0 a 4-wide one.
      sel.SizeButton(5)->click();
      sel.LevelRadio(kMedium)->click();
      sel.SetRowTicked(FindVariantRow(kVarDiagonal), true);
      sel.OnGenerate();
    });
    // Recording starts before Execute so that the preference writes the dialog stores on GO land
    // in the macro ahead of the generation steps.
    QVERIFY(StartMacroRecording("go").ok);
    QVERIFY(p.app->Commands().Execute(kGenerateGrid));
    const QStringList steps = RecordedSteps(home_, "go");
    QVERIFY(steps.size() >= 3);
    QCOMPARE(steps.mid(0, 3), QStringList({"PREF;VARDEPTH;33", "PREF;VARMULT;0", "PREF;VARNGRIDS;2"}));
    EngineContext &ctx = p.app->Engine();
    QCOMPARE(ctx.Geo.GridWidth, 9);
    QCOMPARE(ctx.Grids.Main[0].GridVar, kVarDiagonal);
    QCOMPARE(p.app->Settings().general.gridCurrDifficulty, kMedium);
    QCOMPARE(p.app->Game().GameLevel, kMedium);
    // A count of 1 from this search is what the test takes as a single solution for the generated
    // grid.
    QCOMPARE(SearchLinkedSolutions(ctx, -1, 0, 2, 0), 1);
  }

  void AGridGeneratedInLettersReplaysInLetters() {
    {
      // The inner scope destroys the first frame before the replay frame is built, so the replay
      // starts only from what was saved.
      FrameWithBoard p(home_);
      p.app->Settings().general.askToBeSaved = 0;
      p.dialogs.AnswerDialog(QStringLiteral("GrilleSel"), [](QDialog &dialog) {
        auto &sel = static_cast<GrilleSel &>(dialog);
        sel.SizeButton(0)->click();
        sel.DisplayRadio(kSymbolLetters)->click();
        sel.OnGenerate();
      });
      QVERIFY(StartMacroRecording("letters").ok);
      QVERIFY(p.app->Commands().Execute(kGenerateGrid));
      // Stopping writes letters.macro into the start directory, which the replay reads below.
      QVERIFY(StopMacroRecording(false).ok);
      QCOMPARE(p.app->Settings().general.gridCurrDisp, kSymbolLetters);
    }
    FrameWithBoard replay(home_);
    // Digits before the replay proves that the letters display at the end comes from the macro and
    // was not left over.
    QCOMPARE(replay.app->Settings().general.gridCurrDisp, kSymbolDigits);
    const QString macro = home_.StartDirectory() + QStringLiteral("/letters.macro");
    // runMacroFile returns 0 when every step of the file played.
    QCOMPARE(replay.app->Services().runMacroFile(macro.toStdString()), 0);
    QCOMPARE(replay.app->Engine().Geo.GridWidth, 4);
    QCOMPARE(replay.app->Settings().general.gridCurrDisp, kSymbolLetters);
  }

  void ACancelledSaveQuestionKeepsThePlayersGrid() {
    FrameWithBoard p(home_);
    // The save question is wanted here: the grid is modified below so OnGenerate must ask before
    // replacing it.
    p.app->Settings().general.askToBeSaved = 1;
    SetGridSize(p.app->Engine(), 9, 1);
    SetCellValue(p.app->Engine(), p.app->Engine().Grids.Main[0], 3, 5, kActionPlace);
    p.app->MarkDocumentModified("");
    // Queued before Execute: the Cancel answers the save question raised inside OnGenerate, so the
    // dialog is not accepted.
    p.dialogs.AnswerMessageBox(QMessageBox::Cancel);
    p.dialogs.AnswerDialog(QStringLiteral("GrilleSel"), [](QDialog &dialog) {
      auto &sel = static_cast<GrilleSel &>(dialog);
      sel.OnGenerate();
      QVERIFY(sel.result() != QDialog::Accepted);
      sel.reject();
    });
    QVERIFY(p.app->Commands().Execute(kGenerateGrid));
    // Cell 3 still holds the 5 placed above and the document is still modified, so nothing was
    // generated over it.
    QCOMPARE(p.app->Engine().Grids.Main[0].Cells[3].Value, 5);
    QVERIFY(p.app->GetCurrentDocument()->IsModified());
  }
};

QTEST_MAIN(GenerationDialogTest)
#include "generation_dialog_test.moc"
