/*
 * A small tool window lists the display profiles saved in the magic folder and applies one when
 * the player picks it from the list or steps to it with the arrow buttons. It can also save the
 * current settings, colours and picture order under a chosen name. When the window shows after an
 * OK or a Cancel, it first writes the current state to the opening profile. Cancel, or the
 * window's close button, reads that file back and so undoes what the list applied; OK keeps the
 * state and saves the settings. Applying a profile goes through ApplyMagicProfile, and
 * RegisterMagicProfileDialog gives the panel registry a factory for the window.
 */
#include "app/qt/magic_profile_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "app/magic_profile.h"
#include "app/qt/dialog_pictures.h"
#include "app/qt/dialog_text.h"
#include "app/qt/display_toggles.h"
#include "app/qt/preference_window.h"
#include "app/qt/quorbel_app.h"
#include "files/file_bytes.h"
#include "files/macro_recorder.h"
#include "files/script_words.h"
#include "platform/paths.h"

using namespace quorbel;

namespace {

// Relative name of the snapshot written when the window shows and read back by reject;
// MakeAbsolutePath turns it into a full path before use.
constexpr std::string_view kOpeningProfile = "temp.magic";
// Byte limit passed to ReadFileBytes when a profile is applied: 64 × 1024 = 65536 bytes.
constexpr uint64_t kLargestProfile = 64 * 1024;

// Serialises the current settings, colours and picture order into profile text and writes it over
// any file already at path. Returns true only when the write reports success.
bool WriteProfile(CQuorbelApp &app, const std::string &path) {
  return WriteFileReplacing(path, WriteMagicProfile(app.Settings(), app.Colours(),
                                                    PictureOrderOf(app.Engine().Settings.PictureOrder)))
      .Ok();
}

} // namespace

// Built as a Qt::Tool window. The top row holds the previous arrow, the list and the next arrow;
// the bottom row holds Save Current, then OK and Cancel pushed to the right. Labels come in the
// given language through DialogText.
CPrefMagic::CPrefMagic(CQuorbelApp &app, Language language, QWidget *parent)
    : QDialog(parent, Qt::Tool), app_(app) {
  setObjectName(QStringLiteral("MagicSelect"));
  setWindowTitle(DialogText(language, "Sélection Affichage Rapide", "Quick Display Select"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(DialogText(language, "Magique Selection", "Magic Selection"), this));
  auto *row = new QHBoxLayout;
  auto *previous = new QPushButton(QStringLiteral("◀"), this);
  auto *next = new QPushButton(QStringLiteral("▶"), this);
  list_ = new QComboBox(this);
  list_->setMinimumWidth(180);
  row->addWidget(previous);
  row->addWidget(list_, 1);
  row->addWidget(next);
  layout->addLayout(row);
  auto *buttons = new QHBoxLayout;
  auto *save = new QPushButton(DialogText(language, "Sauve Courant", "Save Current"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(DialogText(language, "Annule", "Cancel"), this);
  buttons->addWidget(save);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(previous, &QPushButton::clicked, this, [this] { Step(false); });
  connect(next, &QPushButton::clicked, this, [this] { Step(true); });
  // activated is emitted only for the player's own choice, not for setCurrentIndex, so
  // FillMagicList and Step do not trigger a second apply. An empty title is skipped; a chosen
  // profile is applied and recorded.
  connect(list_, &QComboBox::activated, this, [this](int index) {
    if (const QString title = list_->itemText(index); !title.isEmpty())
      Apply(ProfilePath(title.toStdString()), true);
  });
  connect(save, &QPushButton::clicked, this, [this] { ChooseAndSave(); });
  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

// Full path of the profile named title, built from the title, the magic folder made absolute, and
// the .magic extension.
std::string CPrefMagic::ProfilePath(const std::string &title) const {
  return MakeFilePath(title, MakeAbsolutePath(app_.Settings().directory.magic), ".magic");
}

// Rebuilds the list from the titles found in the magic folder and reselects title_. findText gives
// -1 when title_ is empty or no longer listed, which leaves no selection. The blocker keeps the
// combo box's signals quiet while it is cleared and refilled.
void CPrefMagic::FillMagicList() {
  const QSignalBlocker block(list_);
  list_->clear();
  for (const std::string &title : MagicProfileTitles(MakeAbsolutePath(app_.Settings().directory.magic)))
    list_->addItem(QString::fromStdString(title));
  list_->setCurrentIndex(list_->findText(QString::fromStdString(title_)));
}

void CPrefMagic::ClearMagicSelection() {
  title_.clear();
  list_->setCurrentIndex(-1);
}

// StepProfileIndex chooses the neighbouring index from the current index and the count; a negative
// result means there is nowhere to go, and nothing changes. Unlike a pick from the list, the step
// moves the selection itself, then applies and records.
void CPrefMagic::Step(bool next) {
  const int index = StepProfileIndex(list_->currentIndex(), list_->count(), next);
  if (index < 0)
    return;
  list_->setCurrentIndex(index);
  if (const QString title = list_->itemText(index); !title.isEmpty())
    Apply(ProfilePath(title.toStdString()), true);
}

// Only a profile that was actually read is recorded, with its path made relative. record is false
// for the undo in reject, which must not end up in a macro.
void CPrefMagic::Apply(const std::string &path, bool record) {
  if (ApplyMagicProfile(app_, path) && record)
    RecordMacroStep(kMacroMagic, MakeRelativePath(path));
}

// Keeps what was applied: hides the panel, saves the settings and redraws. It also arms the next
// showing to take a fresh snapshot. The macro step is the same one reject records.
void CPrefMagic::Ok() {
  app_.Panels().SetShown(kMagicSelectPanel, false);
  app_.SaveSettings();
  app_.RedrawViewNow();
  saveOnShow_ = true;
  RecordMacroStep(kMacroArea, "MAGIC", {}, "N");
}

// Reads back the snapshot taken at showing, without recording it, then rearms the snapshot and
// hides the panel. Because reject is overridden, the Cancel button, Escape and (through
// closeEvent) the close button all end here.
void CPrefMagic::reject() {
  Apply(MakeAbsolutePath(kOpeningProfile), false);
  saveOnShow_ = true;
  app_.Panels().SetShown(kMagicSelectPanel, false);
  RecordMacroStep(kMacroArea, "MAGIC", {}, "N");
}

// Returns false for an empty title. It also returns false when the write fails, after a warning
// naming the path.
bool CPrefMagic::SaveCurrent(const std::string &title) {
  if (title.empty())
    return false;
  // A fresh install has no profile folder yet.
  EnsureDirectory(MakeAbsolutePath(app_.Settings().directory.magic));
  const std::string path = ProfilePath(title);
  if (!WriteProfile(app_, path)) {
    app_.Dialogs().MessageBox(
        this,
        MessageBoxRequest{.title = QStringLiteral("Quorbel"),
                          .text = DialogText(app_.CurrentLanguage(), "Le profil n'a pas pu être écrit : ",
                                             "The profile could not be written: ") +
                                  QString::fromStdString(path),
                          .icon = QMessageBox::Warning,
                          .buttons = QMessageBox::Ok,
                          .defaultButton = QMessageBox::Ok});
    return false;
  }
  // Grids may now bring the preferences the player keeps in profiles.
  app_.Settings().general.prefLoad = 1;
  // Written first, then listed, so the new profile is in the list.
  title_ = title;
  FillMagicList();
  return true;
}

// Asks for a file name, starting in the magic folder; a cancelled dialog gives an empty name and
// nothing is saved. When standarDir is 0 the chosen folder becomes the magic folder. Otherwise
// only the chosen title is kept, and SaveCurrent writes into the configured folder.
void CPrefMagic::ChooseAndSave() {
  const std::string folder = MakeAbsolutePath(app_.Settings().directory.magic);
  // A file dialog shown a folder that does not exist yet opens in the working folder instead.
  EnsureDirectory(folder);
  const std::string chosen = app_.Dialogs()
                                 .SaveFileName(this, {QStringLiteral("Magic"), QString::fromStdString(folder),
                                                      QStringLiteral("Magic for Sudoku (*.magic)")})
                                 .toStdString();
  if (chosen.empty())
    return;
  // SaveCurrent builds its path from directory.magic, so this assignment decides where the file
  // goes.
  if (app_.Settings().general.standarDir == 0)
    app_.Settings().directory.magic = DirectoryOfPath(chosen);
  SaveCurrent(FileTitleOfPath(chosen));
}

// The snapshot is written only while saveOnShow_ is set, and the flag is then cleared; a later
// show does not overwrite the state Cancel returns to until OK or Cancel rearms it. The list is
// refilled on every show, so files saved elsewhere appear.
void CPrefMagic::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (saveOnShow_) {
    WriteProfile(app_, MakeAbsolutePath(kOpeningProfile));
    saveOnShow_ = false;
  }
  FillMagicList();
}

// The close button acts as Cancel. The event is ignored, and reject hides the panel through the
// registry, so the registry's shown flag follows.
void CPrefMagic::closeEvent(QCloseEvent *event) {
  event->ignore();
  reject();
}

// The dialog's background picture is drawn first, then Qt's own painting follows.
void CPrefMagic::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  const DialogPictures &pictures = app_.Pictures();
  PaintDialogPicture(painter, *this, pictures.Artist, pictures.ArtistStatus);
  QDialog::paintEvent(event);
}

// Applies the profile at path to the running application. Returns false, with nothing changed,
// when the file cannot be read within kLargestProfile bytes.
bool ApplyMagicProfile(CQuorbelApp &app, const std::string &path) {
  const FileBytesResult read = ReadFileBytes(path, kLargestProfile);
  if (!read.Ok)
    return false;
  // The engine's current picture order is the starting value; ReadMagicProfile may change it from
  // the file, and the result is stored back into the engine settings.
  PictureOrder order = PictureOrderOf(app.Engine().Settings.PictureOrder);
  ReadMagicProfile(std::string_view(reinterpret_cast<const char *>(read.Bytes.data()), read.Bytes.size()),
                   app.Settings(), app.Colours(), order, app.Messages().Muted());
  StorePictureOrder(order, app.Engine().Settings.PictureOrder);
  app.SyncEngineSettings();
  // The profile's picture list is read while the window goes on: the rest of the profile shows
  // at once, the pictures and the cursors that carry them when they are in.
  auto later = std::make_shared<bool>(false);
  // later is still false while LoadCellPicturesApart runs, so a callback made during the call does
  // nothing; the cursor rebuild and redraw below cover that case. A later callback with at least
  // one picture loaded rebuilds the cursors and redraws. The shared pointer keeps the flag alive
  // for as long as the callback is held.
  app.LoadCellPicturesApart(PictureOrderMode::Keep, {}, [&app, later](int loaded) {
    if (!*later || loaded <= 0)
      return;
    if (app.Services().buildValueCursors)
      app.Services().buildValueCursors();
    app.RedrawViewNow();
  });
  *later = true;
  if (app.Services().buildValueCursors)
    app.Services().buildValueCursors();
  // When a preference window exists, its pages are refreshed to show the values just applied.
  if (auto *sheet = static_cast<CPreference *>(app.Panels().Window(kPreferencePanel)))
    sheet->RefreshPages();
  app.RedrawViewNow();
  return true;
}

// Registers the window under kMagicSelectPanel; the factory builds a new CPrefMagic each time the
// registry rebuilds its windows.
void RegisterMagicProfileDialog(CQuorbelApp &app) {
  app.Panels().Register(std::string(kMagicSelectPanel), [&app](Language language, QWidget *parent) {
    return std::make_unique<CPrefMagic>(app, language, parent);
  });
}
