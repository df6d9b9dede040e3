// Starting on and saving a settings file just under the size the store still reads, with the
// lookups a start makes and names in another case: the target is under 0.5 s for a start and a save.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "app/settings_schema.h"
#include "platform/qt/profile_store.h"

using namespace quorbel;

namespace {

QTemporaryDir &Home() {
  static QTemporaryDir home;
  return home;
}

// Many sections of hand-spelt names, as a file grown by a fault might be.
void WriteLargeFile() {
  std::string text = "[%General]\nLANGUAGE=1\n";
  for (int s = 0; text.size() + 200 < ProfileStore::kMostBytes; ++s)
    text += "[Section" + std::to_string(s) + "]\nSomeKey=" + std::to_string(s) +
            "\nAnotherKey=a value of some length\nThirdKey=-1\nFourthKey=words and more words\n";
  QDir().mkpath(Home().path() + "/QRB");
  QFile file(Home().path() + "/QRB/Quorbel.ini");
  if (file.open(QIODevice::WriteOnly))
    file.write(text.data(), static_cast<qint64>(text.size()));
}

void BM_StartAndSaveAtTheCap(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    WriteLargeFile();
    state.ResumeTiming();
    ProfileStore store;
    AppSettings settings;
    LoadSettings(store, settings);
    benchmark::DoNotOptimize(store.GetInt("section17", "somekey", 0));
    SaveSettings(store, settings);
    benchmark::DoNotOptimize(store.Flush());
  }
}
BENCHMARK(BM_StartAndSaveAtTheCap)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  qputenv("XDG_CONFIG_HOME", Home().path().toUtf8());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
