// Play recorded through the real recorder (keys, clicks and menu commands in, a macro file out),
// then replayed by a program started afresh: at each stop of the recording both programs hold
// the same document, field by field.
#include "tests/app/qt/recorded_play.h"

using namespace quorbel;
using namespace quorbel::testing;

class RecordedPlayTest : public QObject {
  Q_OBJECT

private:
  AppTestHome home_;

  QString Recorded(int part) const {
    return home_.StartDirectory() + QStringLiteral("/part%1.macro").arg(part);
  }
  // Shift+Z ends the recording; its file is kept aside for the replay, the program's state with it.
  void StopRecording(Player &player, std::vector<Document> &stops, int part) {
    player.Type(Qt::Key_Z, Qt::ShiftModifier);
    const QString made = home_.StartDirectory() + QStringLiteral("/MyMacro.macro");
    QFile::remove(Recorded(part));
    QVERIFY(QFile::copy(made, Recorded(part)));
    stops.emplace_back(*player.app);
  }

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void ARecordedGameReplaysToTheSameDocumentAtEachStop() {
    const QString dir = home_.StartDirectory();
    {
      // A Twins set and a Killer grid to play, made as a player makes them.
      FrameWithBoard maker(home_);
      QVERIFY(maker.started);
      QDir(dir).mkpath(QStringLiteral("macros"));
      const QString setup = dir + QStringLiteral("/macros/setup.macro");
      WriteAll(setup, "GENERE;9;EASY;1024;-1;UNIQ\r\nSAVET;twins\r\nGENERE;9;EASY;4;-1;UNIQ\r\n"
                      "ADDFUNC;T;A Killer to play\r\nSAVET;killer\r\n");
      QCOMPARE(maker.app->Services().runMacroFile(setup.toStdString()), 0);
    }
    std::vector<Document> recorded;
    {
      Player p(home_);
      QVERIFY(p.started);
      // Part 1: a value in each grid of the set through Tab and the tabs, candidates, an undo.
      p.Type(Qt::Key_Y, Qt::ShiftModifier);
      p.Open(dir + QStringLiteral("/TextGrid/twins.txt"));
      QCOMPARE(p.Engine().Grids.MainCount, 2);
      const int first = p.OpenCell({0, 1});
      QVERIFY(first >= 0);
      p.ClickCell(0, first);
      p.Type(p.CandidateKey(0, first));
      p.Type(Qt::Key_Tab);
      QCOMPARE(p.Engine().Grids.FocusGrid, 1);
      p.Type(p.CandidateKey(1, first));
      QVERIFY(p.Cell(1, first).Value != 0);
      p.ClickTab(2); // grid 2 alone
      QCOMPARE(p.Engine().Grids.OrderCount, 1);
      const int second = p.OpenCell({1}, first + 1);
      p.ClickCell(1, second);
      const int placed = p.CandidateKey(1, second);
      p.Type(placed);
      p.Type(Qt::Key_1 + (placed - Qt::Key_0) % 9); // beside the value: two candidates of the player's
      QCOMPARE(p.Cell(1, second).Value, 0);
      p.Type(Qt::Key_5, Qt::ControlModifier);
      const int third = p.OpenCell({1}, second + 1);
      p.ClickCell(1, third);
      p.Type(p.CandidateKey(1, third));
      p.Type(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(p.Cell(1, third).Value, 0);
      p.ClickTab(0);
      p.ClickTab(1, Qt::ControlModifier); // grid 1 leaves the board, and comes back
      QCOMPARE(p.Engine().Grids.OrderCount, 1);
      p.ClickTab(1, Qt::ControlModifier);
      QCOMPARE(p.Engine().Grids.OrderCount, 2);
      p.Type(Qt::Key_Tab);
      p.Type(Qt::Key_Down);
      p.ClickTab(2); // the recording stops on grid 2 alone
      StopRecording(p, recorded, 1);

      // Part 2: letters, then a new empty grid after the Twins set, shown in letters.
      p.Type(Qt::Key_Y, Qt::ShiftModifier);
      p.ClickTab(0);
      QVERIFY(p.app->Commands().ExecuteCommand(Cmd::SymbolLetters));
      const int fourth = p.OpenCell({0}, third + 1);
      p.ClickCell(0, fourth);
      p.Type(Qt::Key_A + p.CandidateKey(0, fourth) - Qt::Key_1);
      QVERIFY(p.Cell(0, fourth).Value != 0);
      p.NewEmptyGrid(kShapeOf9, kSymbolLetters);
      QCOMPARE(p.Engine().Grids.MainCount, 1);
      p.Type(Qt::Key_C);
      p.Type(Qt::Key_A);
      QCOMPARE(p.Cell(0, 1).Value, 1);
      p.Type(Qt::Key_Return); // the values typed in turn end
      StopRecording(p, recorded, 2);

      // Part 3: a Killer grid, a new 4 x 4 grid after it, then the search's solutions walked.
      p.Type(Qt::Key_Y, Qt::ShiftModifier);
      p.Open(dir + QStringLiteral("/TextGrid/killer.txt"));
      const int fifth = p.OpenCell({0});
      p.ClickCell(0, fifth);
      p.Type(Qt::Key_A + p.CandidateKey(0, fifth) - Qt::Key_1);
      QCOMPARE(p.Engine().Grids.FocusCell, fifth); // typed in turn no more, once another grid is opened
      QVERIFY(!p.Engine().GridComments[kLanguageEnglish].empty());
      p.NewEmptyGrid(kShapeOf4, kSymbolDigits);
      QCOMPARE(p.Engine().Grids.Main[0].GridVar, VariantWords{});
      QCOMPARE(p.Engine().GridComments[kLanguageEnglish], std::string()); // they were the Killer grid's
      p.Type(Qt::Key_1);
      p.Type(Qt::Key_2);
      p.Type(Qt::Key_F, Qt::ControlModifier);
      QVERIFY(p.Engine().Solutions.StoredCount > 2);
      const int shown = p.Engine().Solutions.ShownLevel;
      p.Type(Qt::Key_PageDown);
      p.Type(Qt::Key_PageDown);
      p.Type(Qt::Key_PageUp);
      QCOMPARE(p.Engine().Solutions.ShownLevel, shown + 1);
      StopRecording(p, recorded, 3);
    }

    Player replay(home_);
    QVERIFY(replay.started);
    for (int part = 1; part <= 3; ++part) {
      QCOMPARE(replay.app->Services().runMacroFile(Recorded(part).toStdString()), 0);
      const QStringList differences =
          recorded[static_cast<size_t>(part - 1)].Differences(Document(*replay.app));
      QVERIFY2(differences.isEmpty(),
               qPrintable(QStringLiteral("part %1: ").arg(part) + differences.join("; ")));
    }
    // What the player saw of the new grids: one plain grid, its letters, no rule word left over.
    const QByteArray second = ReadAll(Recorded(2));
    QVERIFY(second.contains("NEW;9;LETTER\t"));
    QVERIFY(ReadAll(Recorded(3)).contains("NEW;4;NUMBER\t"));
  }
};

QTEST_MAIN(RecordedPlayTest)
#include "recorded_play_test.moc"
