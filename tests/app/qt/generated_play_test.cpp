// Random play from fixed seeds, recorded through the real recorder and replayed by a program
// started afresh: every kind of action the board, its menus and the start of a game offer, driven
// through the keys and clicks a player uses. At each stop both programs hold the same document,
// and each undo step returns both to the same state.
#include <QWheelEvent>

#include <optional>
#include <random>

#include "app/app_settings.h"
#include "app/game_start.h"
#include "app/qt/init_grid_dialog.h"
#include "app/qt/picture_button.h"
#include "platform/paths.h"
#include "tests/app/qt/recorded_play.h"
#include "view/context_menus.h"

using namespace quorbel;
using namespace quorbel::testing;

namespace {

// A few seconds in all; thirty seeds were walked clean when the test was written.
constexpr int kSeeds[] = {7, 1031, 40961, 25};
constexpr int kPartsPerSeed = 3;
constexpr int kActionsPerPart = 24;

// The right-button items whose work is the board's; the others open windows or pick pictures.
constexpr int kPlayedMenuItems[] = {
    kItemPropose,       kItemShowPossibles,  kItemClearCell,       kItemSetBoat,  kItemSetWater,
    kItemClearBoat,     kItemClearGridBoats, kItemCellSingleValue, kItemCellLine, kItemCellMatrix,
    kItemCellProbables, kItemClearProbables, kItemMultipleEntry,
};

// The grids a part opens, by file or by a start-screen mode.
enum class Opening { Classic, Twins, Killer, BattleShip, EmptyGrid, Quick, Triple, Champion, Count };

QByteArray TextGrid(const QByteArray &puzzle) {
  QByteArray text = "Quorbel Mode Texte\r\n9\r\n";
  for (const char c : puzzle)
    text += QByteArray(1, c) + "\r\n";
  return text;
}

struct RandomPlayer : Player {
  RandomPlayer(const AppTestHome &home, uint32_t seed) : Player(home), draw(seed) {
    app->Settings().general.askToBeSaved = 0;
    View().ChooseMenuItem = [this](const std::vector<MenuChoice> &menu, QPoint) {
      std::vector<int> played;
      for (const MenuChoice &choice : menu)
        if (std::find(std::begin(kPlayedMenuItems), std::end(kPlayedMenuItems), choice.Item) !=
            std::end(kPlayedMenuItems))
          played.push_back(choice.Item);
      return played.empty() ? 0 : played[Below(static_cast<int>(played.size()))];
    };
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(draw); }

  // A cell of a grid on the board, as its centre.
  std::pair<int, int> ShownCell() {
    const GridSet &set = Engine().Grids;
    const int slot = set.Order[static_cast<size_t>(Below(std::max(1, UsedOrderCount(set))))];
    return {std::clamp(slot, 0, std::max(0, UsedMainCount(set) - 1)), Below(Engine().Geo.NCells)};
  }
  QPoint Centre(int slot, int cell) {
    View().repaint();
    const CellRect box = View().Painter(slot).OuterRect[static_cast<size_t>(cell)];
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }

  void Open(Opening opening, const QString &dir) {
    switch (opening) {
    case Opening::Classic:
    case Opening::Twins:
    case Opening::Killer:
    case Opening::BattleShip: {
      static const char *kFiles[] = {"classic", "twins", "killer", "boats"};
      Player::Open(dir + QStringLiteral("/TextGrid/%1.txt").arg(kFiles[static_cast<int>(opening)]));
      break;
    }
    case Opening::EmptyGrid:
      NewEmptyGrid(Below(2) == 0 ? kShapeOf4 : kShapeOf9, static_cast<SymbolMode>(Below(3)));
      break;
    default: {
      const int area = opening == Opening::Quick    ? kAreaQuick
                       : opening == Opening::Triple ? kAreaTriple
                                                    : kAreaChampion;
      DropTheGame();
      dialogs.AnswerDialog(QStringLiteral("CInitGrid"), [area](QDialog &dialog) {
        static_cast<CInitGrid &>(dialog).Button(area)->click();
      });
      QVERIFY(app->Commands().ExecuteCommand(Cmd::NewGame));
      break;
    }
    }
  }

  // One action of a kind drawn at random; its name, for a failure's report.
  QString Act() {
    const EngineContext &ctx = Engine();
    const int width = ctx.Geo.GridWidth;
    switch (Below(17)) {
    case 0:
    case 1: {
      const auto [slot, cell] = ShownCell();
      static constexpr Qt::KeyboardModifier kHow[] = {Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier,
                                                      Qt::ShiftModifier};
      const Qt::KeyboardModifier how = kHow[Below(4)];
      QTest::mouseClick(&View(), Qt::LeftButton, how, Centre(slot, cell));
      return QStringLiteral("click %1/%2 (%3)").arg(slot).arg(cell).arg(how);
    }
    case 2:
    case 3:
    case 4: {
      const int focusGrid = ctx.Grids.FocusGrid;
      const int focus = ctx.Grids.FocusCell;
      int key = Qt::Key_1 + Below(std::min(width, 9));
      if (focus >= 0 && focus < ctx.Geo.NCells && focusGrid >= 0 && focusGrid < UsedMainCount(ctx.Grids) &&
          Below(3) > 0)
        key = CandidateKey(focusGrid, focus);
      if (app->Settings().general.gridCurrDisp == kSymbolLetters && key > Qt::Key_0)
        key = Qt::Key_A + key - Qt::Key_1;
      Type(key);
      return QStringLiteral("key %1").arg(key);
    }
    case 5: {
      const int notches = 1 + Below(3);
      for (int k = 0; k < notches; ++k) {
        const int away = Below(2) == 0 ? 120 : -120;
        const QPoint at = QPoint(View().width() / 2, View().height() / 2);
        QWheelEvent wheel(at, View().mapToGlobal(at), QPoint(), QPoint(0, away), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &wheel);
      }
      return QStringLiteral("wheel %1").arg(notches);
    }
    case 6:
      Type(Below(3) == 0 ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
      return QStringLiteral("undo or redo");
    case 7:
      Type(Qt::Key_A, Qt::ControlModifier);
      if (Below(2) == 0)
        Type(Qt::Key_Delete);
      return QStringLiteral("select all");
    case 8:
      Type(Qt::Key_Delete);
      return QStringLiteral("delete");
    case 9: {
      if (Below(4) == 0) {
        // The board's own menu, beside the grids.
        const CellRect &board = View().Layout().Board;
        QTest::mouseClick(&View(), Qt::RightButton, Qt::NoModifier, QPoint(board.left + 2, board.top + 2));
        return QStringLiteral("right click beside");
      }
      const auto [slot, cell] = ShownCell();
      QTest::mouseClick(&View(), Qt::RightButton, Qt::NoModifier, Centre(slot, cell));
      return QStringLiteral("right click %1/%2").arg(slot).arg(cell);
    }
    case 10:
      if (Below(2) == 0)
        Type(Qt::Key_F9);
      else
        Type(Qt::Key_B, Qt::ControlModifier);
      return QStringLiteral("hint or solve step");
    case 11: {
      static constexpr int kMoves[] = {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_Up,  Qt::Key_Down, Qt::Key_Return};
      const int key = kMoves[Below(6)];
      Type(key);
      return QStringLiteral("move %1").arg(key);
    }
    case 12: {
      const int tabs = static_cast<int>(View().GridTabs().size());
      if (tabs < 2)
        return QStringLiteral("no tabs");
      const int tab = Below(tabs);
      ClickTab(tab, Below(2) == 0 ? Qt::ControlModifier : Qt::NoModifier);
      return QStringLiteral("tab %1").arg(tab);
    }
    case 13: {
      static constexpr Cmd kDisplays[] = {Cmd::SymbolDigits, Cmd::SymbolLetters, Cmd::PossLevel1,
                                          Cmd::PossLevel3,   Cmd::PossNone,      Cmd::FontIncrease};
      if (Below(2) == 0) {
        app->Commands().ExecuteCommand(kDisplays[Below(static_cast<int>(std::size(kDisplays)))]);
        return QStringLiteral("display");
      }
      // The helps' keys: line and column candidates, probables, found, filter, colouring, warnings.
      static constexpr int kHelpKeys[] = {Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_D, Qt::Key_W};
      const int key = kHelpKeys[Below(static_cast<int>(std::size(kHelpKeys)))];
      Type(key, Qt::ControlModifier);
      return QStringLiteral("help %1").arg(key);
    }
    case 14:
      Type(Below(3) == 0 ? Qt::Key_U : Below(2) == 0 ? Qt::Key_Q : Qt::Key_T, Qt::ControlModifier);
      return QStringLiteral("boat key");
    case 15: {
      // Saved as a grid file or as text, under a name the file dialog is answered with.
      const QString dir = QString::fromStdString(StartDirectory());
      const bool text = Below(2) == 0;
      dialogs.AnswerFileName(text ? dir + QStringLiteral("/TextGrid/saved.txt")
                                  : dir + QStringLiteral("/MyGrid/saved.sud"));
      app->Commands().ExecuteCommand(text ? Cmd::SaveTextGrids : Cmd::FileSaveAs);
      return QStringLiteral("save");
    }
    default: {
      // The expert's clue definitions on the cells selected: comparisons, an arrow, a creasing
      // line, a Dan group, a cage, a Kimo modulus, a magic square, odd cells, a rule switched,
      // pencil marks made allowed sets.
      static constexpr std::pair<int, Qt::KeyboardModifiers> kDefinitions[] = {
          {Qt::Key_5, Qt::ShiftModifier}, {Qt::Key_6, Qt::ShiftModifier}, {Qt::Key_8, Qt::AltModifier},
          {Qt::Key_9, Qt::AltModifier},   {Qt::Key_A, Qt::AltModifier},   {Qt::Key_R, Qt::ShiftModifier},
          {Qt::Key_6, Qt::AltModifier},   {Qt::Key_J, Qt::ShiftModifier}, {Qt::Key_O, Qt::ShiftModifier},
          {Qt::Key_7, Qt::AltModifier},   {Qt::Key_P, Qt::AltModifier}};
      const auto [key, modifiers] = kDefinitions[Below(static_cast<int>(std::size(kDefinitions)))];
      Type(key, modifiers);
      return QStringLiteral("definition %1").arg(key);
    }
    }
  }

  // The states each undo step returns to, walked down and back up again.
  std::vector<Document> UndoWalk() {
    std::vector<Document> walk;
    BoardInput &input = View().Input();
    while (input.CanUndo()) {
      input.EditUndo();
      walk.emplace_back(*app);
    }
    while (input.CanRedo())
      input.EditRedo();
    walk.emplace_back(*app);
    return walk;
  }

  std::mt19937 draw;
};

// What the recorder saw at the end of one part, and the file it wrote.
struct Stop {
  std::optional<Document> Seen;
  std::vector<Document> Undos;
  QString Macro;
  QStringList Actions;
};

} // namespace

class GeneratedPlayTest : public QObject {
  Q_OBJECT

private:
  AppTestHome home_;

  // Grids to open (a classic puzzle, a Twins set, a Killer and a Battle Ship grid), made once,
  // and a catalogue for the start screen's modes.
  void MakeGrids() {
    const QString dir = home_.StartDirectory();
    FrameWithBoard maker(home_);
    QVERIFY(maker.started);
    QDir(dir).mkpath(QStringLiteral("macros"));
    QDir(dir).mkpath(QStringLiteral("TextGrid"));
    const QString setup = dir + QStringLiteral("/macros/setup.macro");
    WriteAll(setup, "GENERE;9;EASY;1024;-1;UNIQ\r\nSAVET;twins\r\nGENERE;9;EASY;4;-1;UNIQ\r\nSAVET;killer\r\n"
                    "GENERE;9;EASY;4096;-1;UNIQ\r\nSAVET;boats\r\n");
    QCOMPARE(maker.app->Services().runMacroFile(setup.toStdString()), 0);
    const QByteArray classic =
        TextGrid("400000085000008003087093010000002004305001070000000000600000000070109200102607000");
    for (const char *name : {"classic", "QuickA", "TripleA", "ChampA"})
      WriteAll(dir + QStringLiteral("/TextGrid/%1.txt").arg(name), classic);
    WriteAll(dir + QStringLiteral("/GridList.dat"),
             ">Zevade Doveve\nQuickA\n>Double-Triple\nTripleA\n>Sudoku\nChampA\n");
  }

private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    MakeGrids();
  }

  void RandomPlayReplaysToTheSameDocumentAndUndoSteps_data() {
    QTest::addColumn<int>("seed");
    for (const int seed : kSeeds)
      QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }

  void RandomPlayReplaysToTheSameDocumentAndUndoSteps() {
    QFETCH(int, seed);
    const QString dir = home_.StartDirectory();
    std::vector<Stop> stops;
    {
      RandomPlayer p(home_, static_cast<uint32_t>(seed));
      QVERIFY(p.started);
      for (int part = 0; part < kPartsPerSeed; ++part) {
        Stop stop;
        p.Type(Qt::Key_Y, Qt::ShiftModifier);
        p.Open(static_cast<Opening>(p.Below(static_cast<int>(Opening::Count))), dir);
        for (int k = 0; k < kActionsPerPart; ++k) {
          const QString action = p.Act();
          stop.Actions << action + QStringLiteral(" [undo %1]").arg(p.Engine().Undo.ptUndo);
        }
        p.Type(Qt::Key_Z, Qt::ShiftModifier);
        stop.Macro = dir + QStringLiteral("/seed%1-part%2.macro").arg(seed).arg(part);
        QFile::remove(stop.Macro);
        QVERIFY(QFile::copy(dir + QStringLiteral("/MyMacro.macro"), stop.Macro));
        stop.Seen = Document(*p.app);
        stop.Undos = p.UndoWalk();
        stops.push_back(std::move(stop));
      }
    }
    RandomPlayer replay(home_, 0);
    QVERIFY(replay.started);
    for (size_t part = 0; part < stops.size(); ++part) {
      const Stop &stop = stops[part];
      // The steps as recorded, without their help texts, for a failure's report.
      QStringList steps;
      for (const QByteArray &line : ReadAll(stop.Macro).split('\n'))
        steps << QString::fromLatin1(line.left(line.indexOf('\t')).trimmed());
      const QString played = QStringLiteral("seed %1 part %2\n  actions: %3\n  steps: %4")
                                 .arg(seed)
                                 .arg(part)
                                 .arg(stop.Actions.join(", "), steps.join(" "));
      // QtTest cuts long messages: what was played goes to the log first.
      auto failing = [&](bool failed, const QStringList &differences) {
        if (failed)
          qWarning("%s", qPrintable(played));
        return QStringLiteral("seed %1 part %2: ").arg(seed).arg(part) + differences.mid(0, 6).join("; ");
      };
      const bool replayed = replay.app->Services().runMacroFile(stop.Macro.toStdString()) == 0;
      QVERIFY2(replayed, qPrintable(failing(!replayed, {QStringLiteral("the replay stopped")})));
      QStringList differences = stop.Seen->Differences(Document(*replay.app));
      QVERIFY2(differences.isEmpty(), qPrintable(failing(!differences.isEmpty(), differences)));
      const std::vector<Document> undos = replay.UndoWalk();
      const bool sameSteps = undos.size() == stop.Undos.size();
      QVERIFY2(
          sameSteps,
          qPrintable(failing(
              !sameSteps,
              {QStringLiteral("%1 undo steps replayed as %2").arg(stop.Undos.size()).arg(undos.size())})));
      for (size_t k = 0; k < undos.size(); ++k) {
        differences = stop.Undos[k].Differences(undos[k]);
        if (!differences.isEmpty())
          differences.prepend(QStringLiteral("undo %1").arg(k + 1));
        QVERIFY2(differences.isEmpty(), qPrintable(failing(!differences.isEmpty(), differences)));
      }
    }
    // The replayed saves wrote the files the player saved, not others one folder deeper.
    QVERIFY(!QDir(dir + QStringLiteral("/MyGrid/MyGrid")).exists());
    QVERIFY(!QDir(dir + QStringLiteral("/TextGrid/TextGrid")).exists());
  }
};

QTEST_MAIN(GeneratedPlayTest)
#include "generated_play_test.moc"
