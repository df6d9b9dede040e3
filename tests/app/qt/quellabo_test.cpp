// The web challenge against a site served by a loopback server of ours: the site file, the
// selection dialog, the grid read onto the board, and the solution posted back.
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/message_line.h"
#include "app/message_ring.h"
#include "app/qt/display_toggles.h"
#include "app/qt/quellabo_dialog.h"
#include "engine/grid_set.h"
#include "tests/net/qt/loopback_http.h"
#include "tests/view/qt/view_test_support.h"

using namespace quorbel;
using namespace quorbel::testing;

class QuellaboTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  // A socket in the site list's place: said once in the panel, and the box says the same.
  void aSiteListThatCannotBeReadIsSaidOnceInTheSameWords() {
    // Every test here needs a started frame with a board; on failure QVERIFY returns from the test
    // at once.
    FrameWithBoard f(home_);
    QVERIFY(f.started);
    const QString path = home_.StartDirectory() + "/QuellaboSite.txt";
    // A bound Unix socket makes the site list's path exist without being a regular file, which is
    // the case the expected words name.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray local = path.toLocal8Bit();
    // The zeroed address keeps a terminating null only if the path is shorter than sun_path, so a
    // longer start directory would fail here rather than bind a cut path.
    QVERIFY(static_cast<size_t>(local.size()) < sizeof address.sun_path);
    std::copy(local.begin(), local.end(), address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    // The guard closes the socket and removes its file even when a later check returns early, so
    // later tests find no socket at that path.
    const auto closeSocket = qScopeGuard([&] {
      ::close(fd);
      QFile::remove(path);
    });
    // Two failed starts: the panel must hold the words once (checked below), while the dialog
    // service must be asked twice.
    QVERIFY(!StartQuellabo(*f.app));
    QVERIFY(!StartQuellabo(*f.app));
    const QString words = "The Quellabo site list could not be read: " + path + " (not a regular file)";
    const MessageRing &ring = f.app->Messages();
    int said = 0;
    // Each ring line adds one when it contains the words, since a true contains() counts as 1.
    for (int line = 0; line < MessageRing::kLineCount; ++line)
      said += QString::fromStdString(MessageLineText(ring.Line(line))).contains(words);
    QCOMPARE(said, 1);
    const QString asked = f.dialogs.Asked().join('|');
    QCOMPARE(asked.count(words), 2);
    // The reason must be the socket's, not the message for a missing or empty list.
    QVERIFY2(!asked.contains("missing or empty"), qPrintable(asked));
  }

  void aSitesGridComesOnTheBoardAndItsSolutionGoesBack() {
    FrameWithBoard f(home_);
    QVERIFY(f.started);
    QByteArray posted;
    QStringList paths;
    LoopbackHttp server([&](const QByteArray &request) -> QByteArray {
      // Searching for a space from offset 5 skips the one after the method, so "GET
      // /grid?level=facile HTTP/1.1" is noted as "GET /grid?level=facile".
      paths << QString::fromLatin1(request.left(request.indexOf(' ', 5)));
      if (request.startsWith("POST")) {
        posted = LoopbackHttp::Body(request);
        return "<p>Merci</p>";
      }
      QByteArray page = "<html><input name=\"iddeGrille\" value=\"9\"><table id=grid>";
      // Cells 0, 10, 20 … 80 form the diagonal and get cell % 9 + 1, that is 1 to 9; every other
      // cell is empty.
      for (int cell = 0; cell < 81; ++cell)
        page += "<td>" + (cell % 10 == 0 ? QByteArray::number(cell % 9 + 1) : QByteArray()) + "</td>";
      return page + "</table></html>";
    });
    QVERIFY(server.Listening());
    WriteSites(server.Root().toLatin1());

    // OK is clicked with nothing changed, and the grid request must then ask for level=facile.
    f.dialogs.AnswerDialog("CQuellabo", [](QDialog &d) {
      d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(StartQuellabo(*f.app));
    QCOMPARE(paths.last(), QStringLiteral("GET /grid?level=facile"));
    const GridRecord &grid = f.app->Engine().Grids.Main[0];
    QCOMPARE(grid.Cells[0].Value, 1);
    QCOMPARE(grid.Cells[10].Value, 2);
    QCOMPARE(grid.Cells[1].Value, 0);
    QCOMPARE(f.app->Settings().game.mode, kGameModeQuellabo);

    // The Web Window shows the page read, as text.
    QVERIFY(f.app->Commands().ExecuteCommand(Cmd::DisplayWebWindow));
    QWidget *web = f.app->Panels().Window(kWebWindowPanel);
    QVERIFY(web && web->isVisible());
    QVERIFY(web->findChild<QTextBrowser *>()->toPlainText().contains("iddeGrille"));

    const std::string reply = QuellaboSubmitSolution(*f.app);
    QCOMPARE(reply, std::string("Good, your Grid has been accepted on Internet Site Loop"));
    // The body starts with the page's hidden input, then the filled cell 0 as 1 and the empty cell
    // 1 as 0.
    QVERIFY(posted.startsWith("iddeGrille=9&case[0][0]=1&case[0][1]=0"));
  }

  // A solution that reaches no site is never said to be accepted.
  void aPostWithoutReplyIsNotAccepted() {
    FrameWithBoard f(home_);
    QVERIFY(f.started);
    // The server is held by pointer so it can be destroyed before the post.
    auto server = std::make_unique<LoopbackHttp>([](const QByteArray &) -> QByteArray {
      QByteArray page = "<html><table id=grid>";
      for (int cell = 0; cell < 81; ++cell)
        page += "<td>" + (cell == 0 ? QByteArray("1") : QByteArray()) + "</td>";
      return page + "</table></html>";
    });
    WriteSites(server->Root().toLatin1());
    QVERIFY(LoadQuellaboSites(*f.app));
    QVERIFY(QuellaboLoadGrid(*f.app, 0, 1));
    QVERIFY2(f.Frame().windowTitle().contains(QStringLiteral("Loop-L1-")),
             qPrintable(f.Frame().windowTitle()));
    // With the server gone the post gets no reply: an empty answer and a site error as the newest
    // message are expected.
    server.reset();
    QCOMPARE(QuellaboSubmitSolution(*f.app), std::string());
    const MessageRing &ring = f.app->Messages();
    QVERIFY(ring.Line(ring.NewestIndex()).Text.find("Error accessing Site") != std::string::npos);
  }

  // A second load started while the first waits for its page: the second's grid stays, with
  // its title, whatever the first's page brings after.
  void theNewerLoadWins() {
    FrameWithBoard f(home_);
    QVERIFY(f.started);
    bool second = false;
    LoopbackHttp server([&](const QByteArray &request) -> QByteArray {
      const bool easy = request.contains("level=facile");
      // Only the first facile request schedules a second load with a third argument of 2. It runs
      // from the event loop while the first load still waits, and its page carries 5 instead of 1.
      if (easy && !second) {
        second = true;
        QTimer::singleShot(0, [&f] { QuellaboLoadGrid(*f.app, 0, 2); });
      }
      QByteArray page = "<html><table id=grid>";
      for (int cell = 0; cell < 81; ++cell)
        page += "<td>" + (cell == 0 ? QByteArray(easy ? "1" : "5") : QByteArray()) + "</td>";
      return page + "</table></html>";
    });
    WriteSites(server.Root().toLatin1());
    QVERIFY(LoadQuellaboSites(*f.app));
    // The first load returns false because the second replaced it, and the board keeps the
    // second's 5.
    QVERIFY(!QuellaboLoadGrid(*f.app, 0, 1));
    QVERIFY(second);
    QCOMPARE(f.app->Engine().Grids.Main[0].Cells[0].Value, 5);
    const QDate today = QDate::currentDate();
    QCOMPARE(f.app->GetCurrentDocument()->Title(),
             QStringLiteral("Loop-L2-%1").arg(today.toString(QStringLiteral("ddMMyyyy"))).toStdString());
  }

private:
  // The site list names one site, Loop, whose addresses all lie under the loopback server's root;
  // %s in the grid address takes the level, as the facile request shows.
  void WriteSites(const QByteArray &root) {
    QFile sites(home_.StartDirectory() + "/QuellaboSite.txt");
    QVERIFY(sites.open(QIODevice::WriteOnly));
    sites.write(
        "1\r\n--\r\nLoop\r\nA site of ours\r\nUn site a nous\r\nnone\r\nnone\r\nnone\r\n" + root +
        "/grid?level=%s\r\n1070\r\n1073\r\ncase\r\n0\r\n<table id=grid>\r\nline\r\n<td\r\nnone\r\n>\r\n"
        "none\r\nnone\r\n" +
        root + "/post\r\n" + root + "/rank\r\n" + root + "/info\r\n1\r\n");
  }

  // Each test starts its frame on this home and writes the site list into its start directory.
  AppTestHome home_;
};

QTEST_MAIN(QuellaboTest)
#include "quellabo_test.moc"
