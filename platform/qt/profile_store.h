// The settings store of the program: an INI file kept by QSettings (organisation "QRB",
// application "Quorbel", one group per section) under $XDG_CONFIG_HOME, in place of the
// registry. Section and key names are written in upper case and read in any case, as the
// registry ignored case.
// (QSettings writes the GENERAL section as "[%General]", its escape for a group of that name.)
// QSettings works on a private copy: the file itself is read only when it is a regular file and
// replaced only through WriteFileAtomically, so a FIFO, a device or a link to one in its place
// neither stops the program nor is replaced. The lines that read are kept; when some do not, a
// copy of the file is kept under a name that says so before any save can drop them.
// Lookups that ignore case go through an index of the stored names, built once per read.
#pragma once

#include <QHash>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "platform/abstract_profile_store.h"

namespace quorbel {

class ProfileStore final : public AbstractProfileStore {
public:
  // Every setting of the program takes a few kilobytes: a far larger file is no settings file, and
  // is refused rather than read at a cost the player would wait for at each start and save.
  static constexpr uint64_t kMostBytes = uint64_t{1} << 20;

  ProfileStore();
  ~ProfileStore() override;

  int32_t GetInt(std::string_view section, std::string_view key, int32_t fallback) override;
  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) override;
  void WriteInt(std::string_view section, std::string_view key, int32_t value) override;
  void WriteString(std::string_view section, std::string_view key, std::string_view value) override;
  bool Flush() override;

  // The INI file's path.
  QString FileName() const { return QString::fromStdString(path_); }
  // Why the file was neither read nor will be written; empty when it is in use.
  const std::string &Refusal() const { return refusal_; }
  // The player made the file read-only: it is read, and never replaced.
  bool ReadOnly() const { return readOnly_; }
  // Where a copy of a file with lines that could not be read was kept; empty when none was.
  const std::string &SetAside() const { return setAside_; }

private:
  QString StoredPath(std::string_view section, std::string_view key);
  void SetValue(std::string_view section, std::string_view key, const QString &value);

  // Takes in what another run wrote since, as QSettings does for its own file.
  void ReadFileIntoCopy();
  // Puts the lines of `bytes` that read into the copy; false when lines were lost.
  bool TakeIn(const std::string &bytes);
  // Keeps `bytes`, the player's file, under a name of its own before its lost lines are dropped.
  void SetAsideCopy(const std::string &bytes);
  void BuildIndex(const QStringList &keys);

  std::string path_;
  std::string refusal_;
  std::string setAside_;
  std::string lastBytes_; // the file as last read or written
  QTemporaryDir scratch_;
  std::unique_ptr<QSettings> settings_;
  QHash<QString, QString> index_; // case-folded path -> the path as stored
  bool changed_ = false;
  bool readOnly_ = false;
};

} // namespace quorbel
