/*
 * Builds the modeless preference sheet as a tool dialog that owns a PreferenceSheet and twelve tab
 * pages, each page editing one part of the sheet. The sheet reaches the rest of the program only
 * through Effects, which passes each request on to CQuorbelApp, its dialogs, its optional
 * services, or back to this window. Showing the window opens the sheet and refreshes every page.
 * OK takes the property page's comment and then calls the sheet's Ok. Cancel, Escape and the close
 * button all end in reject, which cancels the sheet and refreshes the pages. Focus changes across
 * the whole application tell the sheet whether it is active.
 */
#include "app/qt/preference_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "app/picture_library.h"
#include "app/qt/board_window.h"
#include "app/qt/dialog_text.h"
#include "app/qt/display_toggles.h"
#include "app/qt/magic_profile_dialog.h"
#include "app/qt/preference_tabs.h"
#include "app/qt/quorbel_app.h"
#include "app/qt/screen_fit.h"
#include "app/random_background.h"
#include "platform/paths.h"
#include "platform/qt/colour_ref.h"

using namespace quorbel;

// The sheet's pages reach the program through the application.
class CPreference::Effects final : public PreferenceEffects {
public:
  // Keeps references, not copies: the window that owns this object through effects_ passes itself
  // as the sheet.
  Effects(CQuorbelApp &app, CPreference &sheet) : app_(app), sheet_(sheet) {}

  void SettingsChanged() override { app_.SyncEngineSettings(); }
  void RedrawBoard(bool) override { app_.RedrawViewNow(); }
  void UpdatePreferenceControls() override { sheet_.UpdateControls(); }
  void ClearMagicSelection() override {
    // The magic panel may not be built yet; when Window returns null, the request is dropped. The
    // cast relies on the panel registered under kMagicSelectPanel being a CPrefMagic.
    if (auto *magic = static_cast<CPrefMagic *>(app_.Panels().Window(kMagicSelectPanel)))
      magic->ClearMagicSelection();
  }
  void FillMagicList() override {
    if (auto *magic = static_cast<CPrefMagic *>(app_.Panels().Window(kMagicSelectPanel)))
      magic->FillMagicList();
  }
  void RecordStep(const RecordedAction &step) override { app_.RecordMacroStep(step); }
  void SaveSettings() override { app_.SaveSettings(); }
  // Colours are saved along with the rest of the settings, through the same call.
  void SaveColours() override { app_.SaveSettings(); }
  void ClearLogFile() override { app_.Log().ClearLogFile(); }
  void OpenWithShell(const std::string &path) override {
    // The shell service is optional; without it, Qt opens the path as a local file URL.
    if (app_.Services().openWithShell)
      app_.Services().openWithShell(path);
    else
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  }
  void PostMessage(const std::string &line) override { app_.AddInfoMessage(line); }
  void ReloadBackground() override {
    if (BoardWindow *board = app_.Board())
      board->ReloadBackground();
  }
  std::string PickRandomBackground() override {
    return quorbel::PickRandomBackground(app_.Settings().directory.background);
  }
  void RestartBackgroundRotation() override {
    if (BoardWindow *board = app_.Board())
      board->RotateBackgroundImage();
  }
  std::string ChooseBackgroundFile(const std::string &folder) override {
    // Any language other than English gets the French title.
    const bool french = app_.CurrentLanguage() != Language::English;
    return app_.Dialogs()
        .OpenFileName(&sheet_, {french ? QStringLiteral("Image de Fond") : QStringLiteral("Background Image"),
                                QString::fromStdString(folder),
                                QStringLiteral(
                                    "Supported Images (*.bmp *.gif *.jpg *.jpeg *.png *.ico *.tif "
                                    "*.tiff *.tga *.pcx *.wbmp *.wmf *.emf *.j2k *.jp2 *.jbg);;Jpeg (*.jpg);;"
                                    "Tiff (*.tif);;All Files (*)")})
        .toStdString();
  }
  // The window goes on while the set is read; what arrives after the sheet is gone is dropped.
  void LoadPictureSet(const std::string &set, PictureOrderMode mode,
                      std::function<void(PictureSetAnswer)> done) override {
    app_.LoadCellPicturesApart(mode, set,
                               [sheet = QPointer<CPreference>(&sheet_), done = std::move(done)](int loaded) {
                                 if (!sheet)
                                   return;
                                 // The loaded count maps to an answer: the overtaken marker gives
                                 // Replaced, a positive count gives Loaded, and zero or any other
                                 // value gives Failed. For example, 0 pictures read is Failed.
                                 done(loaded == ViewHost::kCellPicturesOvertaken ? PictureSetAnswer::Replaced
                                      : loaded > 0                               ? PictureSetAnswer::Loaded
                                                                                 : PictureSetAnswer::Failed);
                                 // The text page is refreshed after done, so that it shows the set
                                 // now in force.
                                 sheet->ShowTextPage();
                               });
  }
  PictureOrder CurrentPictureOrder() override { return PictureOrderOf(app_.Engine().Settings.PictureOrder); }
  void SetPictureOrder(const PictureOrder &order) override {
    StorePictureOrder(order, app_.Engine().Settings.PictureOrder);
  }
  std::vector<std::string> PictureSetFiles() override {
    return FindPictureLists(MakeAbsolutePath(app_.Settings().directory.animated));
  }
  std::string ChoosePictureSetFile(const std::string &folder) override {
    return app_.Dialogs()
        .OpenFileName(&sheet_, {QStringLiteral("Sudoku Images"), QString::fromStdString(folder),
                                QStringLiteral("Sudoku Images (*.ani);;All Files (*)")})
        .toStdString();
  }
  void BuildValueCursors() override {
    if (app_.Services().buildValueCursors)
      app_.Services().buildValueCursors();
  }
  void DrawSymbolPreview() override { sheet_.DrawSymbolPreview(); }
  std::optional<ColorRef> ChooseColour(ColorRef start) override {
    const QColor chosen = app_.Dialogs().ChooseColour(&sheet_, ToQColor(start));
    // An invalid colour gives no value, so no colour is chosen.
    if (!chosen.isValid())
      return std::nullopt;
    // Only the red, green and blue channels are kept; alpha is dropped.
    return MakeColorRef(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                        static_cast<uint8_t>(chosen.blue()));
  }
  std::string ChooseColourFile(bool save) override {
    const FileDialogRequest request{QStringLiteral("Sudoku Color"), QString::fromStdString(StartDirectory()),
                                    QStringLiteral("Sudoku Color (*.col);;All Files (*)")};
    const QString path =
        save ? app_.Dialogs().SaveFileName(&sheet_, request) : app_.Dialogs().OpenFileName(&sheet_, request);
    std::string chosen = path.toStdString();
    // Only a saved name gets the extension, and only when it has none. "theme" becomes
    // "theme.col", "theme.txt" stays as it is, and an empty answer stays empty.
    if (save && !chosen.empty() && FileExtensionOfPath(chosen).empty())
      chosen += ".col";
    return chosen;
  }
  void HideSheet() override { app_.Panels().SetShown(kPreferencePanel, false); }
  void ApplyMusicVolume() override {
    if (app_.Services().applyMusicVolume)
      app_.Services().applyMusicVolume();
  }
  std::string ChooseMusicFile(const std::string &folder) override {
    return app_.Dialogs()
        .OpenFileName(&sheet_,
                      {QStringLiteral("Music"), QString::fromStdString(folder),
                       QStringLiteral("Music Files Mp3 (*.mp3);;Music Files Wav (*.wav);;All Files (*)")})
        .toStdString();
  }
  std::string ChooseFolder(const std::string &folder) override {
    return app_.Dialogs()
        .ChooseDirectory(&sheet_, QStringLiteral("Dir"), QString::fromStdString(folder))
        .toStdString();
  }
  void StartChallengeListen(int32_t port) override {
    if (app_.Services().startChallengeListen)
      app_.Services().startChallengeListen(port);
  }

private:
  CQuorbelApp &app_;
  CPreference &sheet_;
};

// effects_ is declared before sheet_, so it is built first and the sheet receives a built Effects.
// Swapping the two members would pass the sheet a reference to an object not yet built.
CPreference::CPreference(CQuorbelApp &app, Language language, QWidget *parent)
    : QDialog(parent, Qt::Tool), app_(app), effects_(std::make_unique<Effects>(app, *this)),
      sheet_(std::make_unique<PreferenceSheet>(app.Settings(), app.Colours(), *effects_)) {
  setObjectName(QStringLiteral("Preference"));
  setWindowTitle(QStringLiteral("Preference"));
  auto *layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setUsesScrollButtons(false); // every tab in sight: the sheet takes the width
  // Each page goes into pages_, which the refresh and update loops walk, and into the tab widget
  // with a title in the chosen language.
  auto add = [&](PreferenceTab *tab, std::string_view french, std::string_view english) {
    pages_.push_back(tab);
    tabs_->addTab(tab, DialogText(language, french, english));
  };
  PreferenceSheet &s = *sheet_;
  add(new CPrefPage1(app, s.General, language, tabs_), "Général", "General");
  // The text page and the property page are also kept under their own pointers, for ShowTextPage
  // and the OK button.
  textTab_ = new CPrefPage6(app, app.Services(), s.Text, language, tabs_);
  add(textTab_, "Texte", "Text");
  add(new CPrefPage2(app, s.Cell, language, tabs_), "Case", "Cell");
  add(new CPrefPage3(app, app.Engine(), s.Grid, language, tabs_), "Grille", "Grid");
  add(new CPrefPage4(app, s.Geometry, language, tabs_), "Géométrie", "Geometry");
  add(new CPrefPage5(app, s.Colour, language, tabs_), "Couleurs", "Colors Code");
  add(new CPrefPage7(app, s.Variants, language, tabs_), "Variante", "Varient");
  add(new CPrefPage8(app, s.Music, language, tabs_), "Musique", "Music");
  property_ = new CPrefPage9(app, language, tabs_);
  add(property_, "Propriété", "Property");
  add(new CPrefPage10(app, s.Directories, language, tabs_), "Répertoire", "Dir");
  add(new CPrefPage11(app, s.Challenge, language, tabs_), "Défi", "Challenge");
  add(new CPrefPage12(app, s.Scan, language, tabs_), "Scan", "Scan");
  layout->addWidget(tabs_);
  auto *buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("Ok"), this);
  cancel_ = new QPushButton(DialogText(language, "Annuler", "Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // The comment being edited on the property page is taken first, so it is in place when the
  // sheet's Ok runs.
  connect(ok_, &QPushButton::clicked, this, [this] {
    property_->TakeComment();
    sheet_->Ok();
  });
  // Cancel goes through the overridden reject, the same path as Escape and the close button.
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // Listens to the application's focus window rather than to this dialog's activation;
  // FocusMovedTo explains why.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &CPreference::FocusMovedTo);
}

CPreference::~CPreference() = default;

void CPreference::RefreshPages() {
  // The sheet refreshes first, and then each page reads the sheet's values into its controls.
  sheet_->RefreshPages();
  for (PreferenceTab *page : pages_)
    page->Refresh();
}

void CPreference::ShowTextPage() { textTab_->Refresh(); }

void CPreference::UpdateControls() {
  for (PreferenceTab *page : pages_)
    page->UpdateControls();
  // The value cursors are rebuilt only when that service exists; the board is redrawn in either
  // case.
  if (app_.Services().buildValueCursors)
    app_.Services().buildValueCursors();
  app_.RedrawViewNow();
}

void CPreference::DrawSymbolPreview() {
  // update only schedules a repaint of each page, the Text tab's sample cell among them.
  for (PreferenceTab *page : pages_)
    page->update();
}

void CPreference::showEvent(QShowEvent *event) {
  // Open comes before the page refresh, so the pages show what the sheet holds at opening.
  sheet_->Open();
  for (PreferenceTab *page : pages_)
    page->Refresh();
  QDialog::showEvent(event);
  // On a screen narrower than the tabs side by side, they scroll rather than the sheet running
  // off it.
  const QScreen *screen = this->screen();
  // The frame's width minus the client width is the horizontal thickness of the window decoration,
  // measured after the base showEvent has run.
  const int decoration = frameGeometry().width() - width();
  // Scroll buttons turn on when the tab bar plus the frame is wider than the screen's available
  // width less both side margins. A 1200-pixel bar with a 16-pixel frame, on a 1200-pixel screen
  // with 11-pixel margins, gives 1216 > 1178, so the tabs scroll. With no screen they never
  // scroll.
  tabs_->setUsesScrollButtons(screen && tabs_->tabBar()->sizeHint().width() + decoration >
                                            screen->availableGeometry().width() -
                                                2 * layout()->contentsMargins().left());
  // The window is fitted last, once the tab bar's width is settled.
  FitOnScreen(*this);
}

bool CPreference::OpenedBySheet(const QWidget *window) const {
  // Walks up the parent chain, so a dialog parented to the sheet or to one of its pages counts as
  // the sheet's. A null window gives false.
  for (const QWidget *w = window; w; w = w->parentWidget())
    if (w == this)
      return true;
  return false;
}

// Followed through the application's focus rather than the sheet's own activation: a dialog
// of the sheet may hand the focus straight to the main window, and the sheet hears nothing then.
void CPreference::FocusMovedTo(QWindow *window) {
  if (!isVisible() || !window)
    return; // another program has the focus: nothing changes here meanwhile
  const QWidget *owner = nullptr;
  // If several top-level widgets share the handle, the last one in the list wins. If none does,
  // owner stays null and the sheet is told it is deactivated.
  for (const QWidget *top : QApplication::topLevelWidgets())
    if (top->windowHandle() == window)
      owner = top;
  if (OpenedBySheet(owner))
    sheet_->Activated();
  else
    sheet_->Deactivated();
}

void CPreference::closeEvent(QCloseEvent *event) {
  // The close is ignored, so the close button acts only through reject.
  event->ignore();
  reject();
}

// Does not call QDialog::reject, so no result is set and the dialog is not hidden here. The
// sheet's Cancel takes back its changes, and the pages then show the restored values.
void CPreference::reject() {
  sheet_->Cancel();
  for (PreferenceTab *page : pages_)
    page->Refresh();
}

void RegisterPreferenceSheet(CQuorbelApp &app) {
  app.Panels().Register(std::string(kPreferencePanel), [&app](Language language, QWidget *parent) {
    // Each call of the factory builds a new sheet in the requested language.
    return std::make_unique<CPreference>(app, language, parent);
  });
}
