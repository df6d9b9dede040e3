// Sound for real: a PulseAudio server of the test's own with a null sink, when the machine has
// PulseAudio. The device plays our frames, the program's sound list loads and plays on it, and
// the music is heard on the sink's monitor after every Stop, Play and jump, at a low rate too.
#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <csignal>
#include <vector>

#include "media/mp3_player.h"
#include "media/sound_effects.h"
#include "platform/paths.h"
#include "platform/qt/pulse_audio_output.h"
#include "platform/qt/sound_server.h"

using namespace quorbel;

namespace {
struct CountingSource : AudioSource {
  std::atomic<size_t> pulled{0};
  size_t Pull(int16_t *samples, size_t frames) override {
    std::fill(samples, samples + frames * 2, int16_t{0});
    pulled += frames;
    return frames;
  }
};

// What the null sink plays, recorded from its monitor as 16-bit mono at 22.05 kHz.
class MonitorRecorder {
public:
  static constexpr int kRate = 22050;

  bool Start() {
    const QString parec = QStandardPaths::findExecutable("parec");
    if (parec.isEmpty())
      return false;
    QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                     [this] { bytes_.append(process_.readAllStandardOutput()); });
    process_.start(parec, {"-d", "quorbel_test.monitor", "--raw", "--format=s16le", "--rate=22050",
                           "--channels=1", "--latency-msec=20"});
    return process_.waitForStarted(3000);
  }
  ~MonitorRecorder() {
    process_.kill();
    process_.waitForFinished();
  }
  // The root mean square of the last `ms` milliseconds recorded.
  double Loudness(int ms) const {
    const qsizetype samples = std::min<qsizetype>(bytes_.size() / 2, kRate * ms / 1000);
    return Rms(Recorded() + bytes_.size() / 2 - samples, samples);
  }
  // Whether, from the first sound on, `ms` milliseconds are heard with no 20 ms of quiet.
  bool HeardWithoutAGap(int ms) {
    constexpr qsizetype kWindow = kRate / 50;
    const qsizetype length = qsizetype{kRate} * ms / 1000;
    qsizetype onset = -1;
    const auto recorded = [&] {
      for (qsizetype at = 0; onset < 0 && at + kWindow <= bytes_.size() / 2; at += kWindow)
        if (Rms(Recorded() + at, kWindow) > kHeard)
          onset = at;
      return onset >= 0 && bytes_.size() / 2 >= onset + length;
    };
    if (!QTest::qWaitFor(recorded, 5000))
      return false;
    for (qsizetype at = onset; at + kWindow <= onset + length; at += kWindow)
      if (Rms(Recorded() + at, kWindow) < kHeard)
        return false;
    return true;
  }
  // Whether the sink is heard (or quiet) within three seconds: judged on the last 200 ms
  // recorded, once the output had 300 ms from now to follow what was asked of it.
  bool Heard() {
    return Within([this] { return Loudness(kWindowMs) > kHeard; });
  }
  bool Silent() {
    return Within([this] { return Loudness(kWindowMs) < kQuiet; });
  }

private:
  static constexpr int kWindowMs = 200;
  static constexpr int kSettleMs = 300;
  // Our test tune is a sine at half of full scale: about 11,600.
  static constexpr double kHeard = 3000;
  static constexpr double kQuiet = 100;

  const int16_t *Recorded() const { return reinterpret_cast<const int16_t *>(bytes_.constData()); }
  static double Rms(const int16_t *data, qsizetype samples) {
    double sum = 0;
    for (qsizetype i = 0; i < samples; ++i)
      sum += static_cast<double>(data[i]) * data[i];
    return samples > 0 ? std::sqrt(sum / static_cast<double>(samples)) : 0;
  }

  template <class Test> bool Within(Test test) {
    const qsizetype from = bytes_.size();
    const qsizetype enough = qsizetype{kRate} * (kSettleMs + kWindowMs) / 1000 * 2;
    return QTest::qWaitFor([&] { return bytes_.size() - from >= enough && test(); }, 3000);
  }

  QProcess process_;
  QByteArray bytes_;
};

// A null sink's first sound may come 2 s late, which an output says as a lost server and then
// as its return, on the event loop: what earlier outputs said is heard by no listener of a later
// case, and the watch starts from a server that answers.
void ForgetEarlierReports() {
  QTest::qWait(500); // a stream that just moved has read its clock again
  QCoreApplication::sendPostedEvents();
  SetSoundServerListener({});
  ReportSoundServerMoving();
}

} // namespace

class AudioNullSinkTest : public QObject {
  Q_OBJECT

private:
  QTemporaryDir dir_;
  QProcess server_;
  QString pulseaudio_;
  QString socket_;
  std::unique_ptr<SoundServerCheck> check_;

  bool StartServer() {
    // The sink before the socket, and the socket taking calls before Qt's one try to connect: on
    // a loaded machine the server is slow to get there.
    server_.start(pulseaudio_, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                "--disable-shm=yes", "-L", "module-null-sink sink_name=quorbel_test", "-L",
                                "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"});
    const auto listening = [&] {
      QLocalSocket probe;
      probe.connectToServer(socket_);
      return probe.waitForConnected(1000);
    };
    return QTest::qWaitFor(listening, 20000);
  }

private slots:
  void initTestCase() {
    const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
    if (pulseaudio.isEmpty())
      QSKIP("PulseAudio is not installed");
    const QString socket = dir_.path() + "/native";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir_.path());
    environment.insert("XDG_RUNTIME_DIR", dir_.path());
    environment.remove("PULSE_SERVER");
    server_.setProcessEnvironment(environment);
    pulseaudio_ = pulseaudio;
    socket_ = socket;
    if (!StartServer())
      QSKIP("PulseAudio did not start here");
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    // As the program does: the device opens once the server has answered.
    check_ = std::make_unique<SoundServerCheck>();
    QVERIFY(QTest::qWaitFor([] { return CurrentSoundServerState() != SoundServerState::Asking; }, 20000));
    QCOMPARE(CurrentSoundServerState(), SoundServerState::Answers);
  }

  void theDevicePlaysOurFrames() {
    CountingSource source;
    PulseAudioOutput output;
    QVERIFY(output.Open({44100, 2}, source));
    // Enough queued to ride out a loaded desktop's stalls (44 ms broke up under load), as the
    // server grants it once the stream is made.
    QVERIFY(QTest::qWaitFor([&] { return output.BufferMilliseconds() > 0; }, 5000));
    QVERIFY2(output.BufferMilliseconds() >= 100, qPrintable(QString::number(output.BufferMilliseconds())));
    {
      // The music's stream holds more, to ride out the stalls of a loaded machine.
      CountingSource musicSource;
      PulseAudioOutput music(kMusicBufferMs);
      QVERIFY(music.Open({44100, 2}, musicSource));
      QVERIFY(QTest::qWaitFor([&] { return music.BufferMilliseconds() > 0; }, 5000));
      QVERIFY2(music.BufferMilliseconds() >= 2 * output.BufferMilliseconds(),
               qPrintable(QString::number(music.BufferMilliseconds())));
    }
    QVERIFY(QTest::qWaitFor([&] { return output.PlayedFrames() > 4410; }, 5000));
    QVERIFY(source.pulled >= static_cast<size_t>(output.PlayedFrames()));
    // A loaded desktop's stalls are ridden out on what is queued; what is queued is not yet
    // played, so that the level meter follows what is heard.
    QVERIFY(QTest::qWaitFor(
        [&] { return static_cast<int64_t>(source.pulled) - output.PlayedFrames() > 44100 * 150 / 1000; },
        5000));
    output.Close();
  }

  void theSoundListPlaysOnIt() {
    SetStartDirectory(QUORBEL_DATA_DIR); // the list names its files from beside the program
    SoundEffectManager manager;
    QStringList log;
    QCOMPARE(InitSoundEffects(manager, std::make_unique<PulseAudioOutput>(), QUORBEL_DATA_DIR "/MySound.dat",
                              [&](const std::string &line) { log << QString::fromStdString(line); }),
             1);
    QCOMPARE(log, QStringList());
    PlaySoundEffect(manager, 0, false, -100);
    const int id = manager.Slots[0].Id;
    QVERIFY(manager.Device->Playing(id));
    QVERIFY(QTest::qWaitFor([&] { return !manager.Device->Playing(id); }, 5000));
    ReleaseSoundEffects(manager);
  }

  void theMusicIsHeardAfterStopPlayAndJumps() {
    MonitorRecorder monitor;
    if (!monitor.Start())
      QSKIP("parec is not installed");
    QStringList reports;
    CMp3Player player([] { return std::make_unique<PulseAudioOutput>(); },
                      [&](const std::string &text) { reports << QString::fromStdString(text); });
    QCOMPARE(player.OpenMp3FileByName(QUORBEL_TEST_DATA "/music/sine22k.mp3"), 1);
    QCOMPARE(player.Play(), 1);
    QVERIFY2(monitor.Heard(), "first Play");
    QCOMPARE(player.Stop(), 1);
    QVERIFY2(monitor.Silent(), "Stop");
    QCOMPARE(player.Play(), 1);
    QVERIFY2(monitor.Heard(), "Play after Stop");
    // The Music bar's Next: twenty seconds on, then Play.
    QCOMPARE(player.SeekPosition(player.GetPosition() + 20), 1);
    QCOMPARE(player.Play(), 1);
    QVERIFY2(monitor.Heard(), "Next");
    QCOMPARE(player.Pause(), 1);
    QVERIFY2(monitor.Silent(), "Pause");
    QCOMPARE(player.Resume(), 1);
    QVERIFY2(monitor.Heard(), "Resume");
    player.CloseMp3File();
    QCOMPARE(reports, QStringList());
  }

  // The player's calls in any order, from fixed seeds: what is counted as played never runs ahead
  // of what was pulled, starts from 0 at each Open and Reset, stands still while paused (and
  // nothing is pulled then), and moves again once resumed.
  void anyOrderOfCallsKeepsThePlayedCountTrue() {
    for (const uint32_t seed : {7u, 5u}) {
      uint32_t state = seed;
      const auto draw = [&state](uint32_t count) {
        state = state * 214013 + 2531011;
        return (state >> 16) % count;
      };
      CountingSource source;
      PulseAudioOutput output;
      QVERIFY(output.Open({22050, 2}, source));
      bool paused = false;
      int64_t pausedAt = -1; // the count once a pause has settled
      size_t pulledAt = 0;   // and what was pulled then
      int64_t last = 0;
      size_t base = 0; // pulled before the last Open or Reset
      for (int step = 0; step < 10; ++step) {
        const QString where = QString("seed %1 step %2").arg(seed).arg(step);
        switch (draw(5)) {
        case 0:
          output.Pause();
          if (!paused)
            pausedAt = -1;
          paused = true;
          break;
        case 1:
          output.Resume();
          paused = false;
          break;
        case 2:
          output.Reset();
          paused = false;
          QVERIFY2(output.PlayedFrames() == 0, qPrintable(where));
          base = source.pulled;
          last = 0;
          break;
        case 3:
          output.Close();
          QVERIFY2(output.Open({22050, 2}, source), qPrintable(where));
          paused = false;
          QVERIFY2(output.PlayedFrames() == 0, qPrintable(where));
          base = source.pulled;
          last = 0;
          break;
        default:
          break;
        }
        QTest::qWait(static_cast<int>(50 + draw(150)));
        const int64_t played = output.PlayedFrames();
        QVERIFY2(played >= last, qPrintable(where));
        QVERIFY2(played <= static_cast<int64_t>(source.pulled - base), qPrintable(where));
        last = played;
        if (paused && pausedAt < 0) {
          QTest::qWait(300); // the cork and a clock reading already asked for
          pausedAt = output.PlayedFrames();
          pulledAt = source.pulled;
          last = pausedAt;
        } else if (paused) {
          QVERIFY2(played == pausedAt && source.pulled == pulledAt, qPrintable(where));
        }
      }
      output.Resume();
      const int64_t from = output.PlayedFrames();
      QVERIFY2(QTest::qWaitFor([&] { return output.PlayedFrames() > from + 2205; }, 5000),
               qPrintable(QString("seed %1 at the end").arg(seed)));
      output.Close();
    }
  }

  // At 8 kHz mono a second of music is 16 KiB: the sink must not read it all ahead at once.
  void lowRateMusicIsHeardFromItsStartWithoutAGap() {
    MonitorRecorder monitor;
    if (!monitor.Start())
      QSKIP("parec is not installed");
    CMp3Player player([] { return std::make_unique<PulseAudioOutput>(); }, [](const std::string &) {});
    QCOMPARE(player.OpenMp3FileByName(QUORBEL_TEST_DATA "/music/sine8k.mp3"), 1);
    QCOMPARE(player.Play(), 1);
    QVERIFY(monitor.HeardWithoutAGap(1500));
    player.CloseMp3File();
  }

  // A server wedged under the music for 3 s, then killed and started again 5 s later (longer
  // than any one try to reach it), is said lost once each time and said back once the music moves
  // again, and the music is heard again without anyone asking.
  void aServerLostMidPlayIsSaidAndTakenBack() {
    std::vector<bool> said;
    CMp3Player player([] { return std::make_unique<PulseAudioOutput>(kMusicBufferMs); },
                      [](const std::string &) {});
    QCOMPARE(player.OpenMp3FileByName(QUORBEL_TEST_DATA "/music/sine22k.mp3"), 1);
    QCOMPARE(player.Play(), 1);
    const auto pid = static_cast<pid_t>(server_.processId());
    {
      MonitorRecorder monitor;
      if (!monitor.Start())
        QSKIP("parec is not installed");
      QVERIFY2(monitor.Heard(), "before");
      ForgetEarlierReports();
      SetSoundServerListener([&](bool answers) { said.push_back(answers); });
      ::kill(pid, SIGSTOP);
      QTest::qWait(3000);
      ::kill(pid, SIGCONT);
      QCOMPARE(said, std::vector<bool>{false});
      QVERIFY2(QTest::qWaitFor([&] { return said.size() == 2; }, 3000), "moving again");
      QVERIFY2(monitor.Heard(), "after the wedge");
    }
    server_.kill();
    server_.waitForFinished();
    QTest::qWait(5000);
    QCOMPARE(said, (std::vector<bool>{false, true, false}));
    QVERIFY(StartServer());
    QVERIFY2(QTest::qWaitFor([&] { return said.size() == 4; }, 5000), "started again");
    QCOMPARE(said, (std::vector<bool>{false, true, false, true}));
    MonitorRecorder monitor;
    QVERIFY(monitor.Start());
    QVERIFY2(monitor.Heard(), "after the restart");
    player.CloseMp3File();
    SetSoundServerListener({});
  }

  // A server started 3 s after the program, which was told to await it: the music keeps its time
  // in silence meanwhile, is heard once the server answers, and the return is said once.
  void aServerStartedAfterTheProgramIsTaken() {
    server_.kill();
    server_.waitForFinished();
    ForgetEarlierReports();
    std::vector<bool> said;
    SetSoundServerListener([&](bool answers) { said.push_back(answers); });
    SoundServerCheck check(300, true);
    QObject context;
    bool known = false;
    check.WhenKnown(&context, [&] { known = true; });
    QVERIFY(QTest::qWaitFor([&] { return known; }, 5000));
    QCOMPARE(CurrentSoundServerState(), SoundServerState::Awaited);
    CMp3Player player([] { return std::make_unique<PulseAudioOutput>(kMusicBufferMs); },
                      [](const std::string &) {});
    QCOMPARE(player.OpenMp3FileByName(QUORBEL_TEST_DATA "/music/sine22k.mp3"), 1);
    QCOMPARE(player.Play(), 1);
    QTest::qWait(3000);
    QVERIFY2(player.GetPosition() >= 2, qPrintable(QString::number(player.GetPosition())));
    QVERIFY(said.empty());
    QVERIFY(StartServer());
    QVERIFY2(QTest::qWaitFor([&] { return !said.empty(); }, 5000), "taken when it came");
    MonitorRecorder monitor;
    QVERIFY(monitor.Start());
    QVERIFY2(monitor.Heard(), "after it came");
    QCOMPARE(said, std::vector<bool>{true});
    QCOMPARE(CurrentSoundServerState(), SoundServerState::Answers);
    player.CloseMp3File();
    SetSoundServerListener({});
  }

  void cleanupTestCase() {
    server_.kill();
    server_.waitForFinished();
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  AudioNullSinkTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "audio_null_sink_test.moc"
