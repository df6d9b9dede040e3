#include "media/qt/painting_application.h"

#include <QGuiApplication>

namespace quorbel {

void EnsurePaintingApplication() {
  if (QCoreApplication::instance())
    return;
  static char name[] = "quorbel";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char *arguments[] = {name, option, platform, nullptr};
  static int count = 3;
  new QGuiApplication(count, arguments); // never deleted: the job's process ends with _exit
}

} // namespace quorbel
