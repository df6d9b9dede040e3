#include "platform/qt/profile_store.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/ini_text.h"
#include "platform/regular_file.h"
#include "platform/scratch_folder.h"

namespace quorbel {

namespace {

// QSettings writes a group named "general" in any case as "[%General]" and reads that back as
// "General", so the GENERAL section takes that spelling to survive a new run of the program.
constexpr std::string_view kGeneralSection = "GENERAL";
constexpr std::string_view kScratchStem = "quorbel-settings";
constexpr const char *kCopyName = "Quorbel.ini";
constexpr const char *kCopyLockName = "Quorbel.ini.lock";
constexpr std::string_view kOldScratchStem = "quorbel";
constexpr int64_t kOldScratchQuietSeconds = 24 * 60 * 60;
// A copy of a file with lines that do not read is "Quorbel.ini.unreadable", or "...-2" when that
// name is taken.
constexpr std::string_view kSetAsideSuffix = ".unreadable";
constexpr int kMostSetAsideNames = 100;

// Where QSettings would keep "QRB/Quorbel.ini" for the user.
std::string SettingsPath() {
  return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QRB/Quorbel.ini")
      .toStdString();
}

// Writes `bytes` to `to` only when no file has that name yet.
bool WriteNewFile(const std::string &to, const std::string &bytes) {
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
  const int writeErrno = errno;
  ::close(fd);
  if (done == bytes.size())
    return true;
  ::unlink(to.c_str());
  errno = writeErrno;
  return false;
}

std::unique_ptr<QSettings> MakeCopy(const QTemporaryDir &scratch) {
  return std::make_unique<QSettings>(scratch.filePath(kCopyName), QSettings::IniFormat);
}

bool WriteCopy(const QString &path, const std::string &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

QString KeyPath(std::string_view section, std::string_view key) {
  std::string group = FoldProfileName(section);
  if (group == kGeneralSection)
    group = "General";
  return QString::fromStdString(group + "/" + FoldProfileName(key));
}

} // namespace

// A file edited by hand may spell a name in any case ("QRBDebug=1"): the registry took it, and so
// do we. The exact spelling is looked up first, since it is what the program writes.
QString ProfileStore::StoredPath(std::string_view section, std::string_view key) {
  const QString path = KeyPath(section, key);
  if (settings_->contains(path))
    return path;
  return index_.value(path.toCaseFolded(), path);
}

void ProfileStore::BuildIndex(const QStringList &keys) {
  index_.clear();
  index_.reserve(keys.size());
  for (const QString &key : keys)
    if (const QString folded = key.toCaseFolded(); !index_.contains(folded))
      index_.insert(folded, key);
}

void ProfileStore::SetValue(std::string_view section, std::string_view key, const QString &value) {
  // One spelling only: a hand-written one gives way to ours.
  const QString path = KeyPath(section, key);
  if (const QString stored = StoredPath(section, key); stored != path)
    settings_->remove(stored);
  settings_->setValue(path, value);
  index_.insert(path.toCaseFolded(), path);
  changed_ = true;
}

ProfileStore::ProfileStore()
    : path_(SettingsPath()),
      scratch_(QString::fromStdString(ScratchFolderPattern(QDir::tempPath().toStdString(), kScratchStem))),
      settings_(MakeCopy(scratch_)) {
  // A run killed before its end leaves its copy behind: the next one clears it away.
  RemoveLeftoverScratchFolders(QDir::tempPath().toStdString(), kScratchStem);
  // Earlier builds named the copy's folder "quorbel-XXXXXX": one left a day ago by a killed run.
  RemoveOldUnnamedScratchFolders(QDir::tempPath().toStdString(), kOldScratchStem, {kCopyName, kCopyLockName},
                                 kOldScratchQuietSeconds);
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0)
    return; // a first run
  const RegularFileBytes read = ReadRegularFile(path_, ProfileStore::kMostBytes);
  if (!read.Ok) {
    refusal_ = read.Message;
    return;
  }
  readOnly_ = IsReadOnlyFile(path_, info.st_mode);
  lastBytes_.assign(read.Bytes.begin(), read.Bytes.end());
  if (!TakeIn(lastBytes_))
    SetAsideCopy(lastBytes_);
}

bool ProfileStore::TakeIn(const std::string &bytes) {
  const CleanedIni cleaned = CleanIniText(bytes);
  WriteCopy(settings_->fileName(), cleaned.Text);
  settings_->sync();
  // QSettings parses a section's lines only when a key of it is first asked for, and only then
  // says that a line is no setting: ask for them all before judging the file.
  const QStringList keys = settings_->allKeys();
  const bool whole = cleaned.LostLines == 0 && settings_->status() != QSettings::FormatError;
  if (settings_->status() == QSettings::FormatError) {
    // A fault the lines did not show: the copy starts again from what was read, so that saves
    // still work.
    std::vector<std::pair<QString, QVariant>> values;
    for (const QString &key : keys)
      values.emplace_back(key, settings_->value(key));
    settings_.reset();
    QFile::remove(scratch_.filePath(kCopyName));
    settings_ = MakeCopy(scratch_);
    for (const auto &[key, value] : values)
      settings_->setValue(key, value);
    settings_->sync();
  }
  BuildIndex(keys);
  return whole;
}

void ProfileStore::SetAsideCopy(const std::string &bytes) {
  std::string aside;
  bool kept = false;
  for (int n = 1; n <= kMostSetAsideNames && !kept; ++n) {
    aside = path_;
    aside += kSetAsideSuffix;
    if (n > 1) {
      aside += '-';
      aside += std::to_string(n);
    }
    kept = WriteNewFile(aside, bytes);
    if (!kept && errno != EEXIST)
      break;
  }
  if (!kept) {
    // A save would drop the lines for good: the file is left as it is.
    refusal_ = std::string("lines that cannot be read, and no copy could be kept: ") + std::strerror(errno);
    return;
  }
  setAside_ = aside;
}

ProfileStore::~ProfileStore() {
  if (changed_)
    Flush();
}

void ProfileStore::ReadFileIntoCopy() {
  const RegularFileBytes read = ReadRegularFile(path_, ProfileStore::kMostBytes);
  if (!read.Ok)
    return;
  std::string bytes(read.Bytes.begin(), read.Bytes.end());
  if (bytes == lastBytes_)
    return;
  // QSettings sees its file changed and lays our changes over the new text.
  if (!TakeIn(bytes))
    SetAsideCopy(bytes);
  lastBytes_ = std::move(bytes);
}

int32_t ProfileStore::GetInt(std::string_view section, std::string_view key, int32_t fallback) {
  const QVariant value = settings_->value(StoredPath(section, key));
  if (!value.isValid())
    return fallback;
  // Read as text, as the file holds it, so that every store accepts exactly the same numbers.
  return ParseProfileInt(value.toString().toStdString()).value_or(fallback);
}

std::string ProfileStore::GetString(std::string_view section, std::string_view key,
                                    std::string_view fallback) {
  const QVariant value = settings_->value(StoredPath(section, key));
  if (!value.isValid())
    return std::string(fallback);
  return value.toString().toStdString();
}

void ProfileStore::WriteInt(std::string_view section, std::string_view key, int32_t value) {
  // Written as text: QString::number never uses the user's locale.
  SetValue(section, key, QString::number(value));
}

void ProfileStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  SetValue(section, key, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

bool ProfileStore::Flush() {
  if (!refusal_.empty() || readOnly_)
    return false;
  ReadFileIntoCopy();
  settings_->sync();
  if (settings_->status() != QSettings::NoError)
    return false;
  QFile copy(settings_->fileName());
  if (!copy.open(QIODevice::ReadOnly))
    return !changed_; // nothing was ever written: there is nothing to save
  const QByteArray bytes = copy.readAll();
  std::string text(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (text == lastBytes_ && QFile::exists(QString::fromStdString(path_))) {
    changed_ = false;
    return true;
  }
  QDir().mkpath(QString::fromStdString(path_.substr(0, path_.rfind('/'))));
  if (const AtomicWriteResult written = WriteFileAtomically(path_, text); !written.Ok()) {
    refusal_ = written.Failure == AtomicWriteFailure::NotAFile ? written.Message : std::string();
    readOnly_ = written.Failure == AtomicWriteFailure::ReadOnly;
    return false;
  }
  lastBytes_ = std::move(text);
  changed_ = false;
  return true;
}

} // namespace quorbel
