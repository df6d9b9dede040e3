// The program's entry: the Qt application, then the application object that runs start-up, the
// event loop and shutdown.
#include <QApplication>

#include "app/qt/music_dialog.h"
#include "app/qt/quorbel_app.h"
#include "app/qt/sound_effect_services.h"
#include "app/qt/stop_signal.h"
#include "media/qt/metafile_painter.h"
#include "platform/job_host.h"
#include "platform/memory_reuse.h"
#include "platform/qt/sound_server.h"
#include "view/qt/quorbel_view.h"

int main(int argc, char **argv) {
  quorbel::KeepFreedMemoryForReuse();
  // First, while the program has one thread: every picture job is forked from this host.
  quorbel::StartJobHost();
  QApplication application(argc, argv);
  InstallOutOfMemoryHandler();
  quorbel::InstallMetafilePlayer();
  const QString platform = QGuiApplication::platformName();
  const bool headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
  int status = 0;
  // Asked from the start, so that a healthy server has answered before the window shows. A
  // desktop's server may start after the program: a window's run takes it when it comes.
  quorbel::SoundServerCheck soundServer(quorbel::kSoundServerLimitMs, !headless);
  {
    AppOptions options;
    options.headless = headless;
    CQuorbelApp app(options);
    InstallBoardView(app);
    InstallSoundEffects(app.Services(), app.Settings(), app.Messages());
    InstallMusic(app);
    app.Services().whenSoundServerKnown = [&soundServer, headless](QObject *context,
                                                                   std::function<void()> then) {
      // A headless run plays its macro at once and ends with it: the sound starts first, or is
      // told missing, as on a screen, once the server has answered or been given up.
      if (headless)
        soundServer.WaitUntilKnown();
      soundServer.WhenKnown(context, std::move(then));
    };
    if (app.InitInstance(QCoreApplication::arguments())) {
      // A headless run's macro takes the stop signal itself; a window ends as on File > Exit.
      if (!headless)
        CloseOnStopSignal([&app] { app.EndOnStopSignal(); });
      status = QApplication::exec();
      app.ExitInstance();
    } else {
      status = 1;
    }
  }
  // The sound devices go before the Qt application does.
  ReleaseMusic();
  ReleaseSoundEffects(mySoundManager);
  return status;
}
