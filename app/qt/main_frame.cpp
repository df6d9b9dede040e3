/*
 * The main window builds one QAction per command identifier found in the command table, keeps the
 * identifier in the action's data, and sends each trigger to the dispatcher. French and English
 * toolbars are built once, and only one is shown at a time. ApplyFrameLanguage sets every action's
 * text in the current language, then rebuilds the menu bar from that language's menu table, so
 * menus and toolbars share the same actions. A one-second timer, and each menu about to open, ask
 * the dispatcher for every action's enabled and checked state. The status bar panes, files dropped
 * on the window and minimising are handled here as well.
 */
#include "app/qt/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <vector>

#include "app/qt/screen_fit.h"
#include "app/qt/toolbar_icons.h"
#include "resources/toolbar_tables.h"

using namespace quorbel;

namespace {

// Period, in milliseconds, of the timer that refreshes the command states.
constexpr int kIdleUpdateMs = 1000;
// Pixels added to a pane's text width for its frame and margins.
constexpr int kPanePadding = 14;
// Starting size; FitToScreen may reduce it or move the window on a smaller screen.
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

// The command tables' texts are UTF-8. The explicit length is needed because a string_view need
// not end with a null.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A menu text as a tooltip: no mnemonic marks ("&&" stays one "&"), no key column.
QString TooltipText(const QString &menuText) {
  // Only the part before the first tab is kept. For example, "&Save\tCtrl+S" gives "Save" and
  // "Black && White" gives "Black & White"; a lone "&" at the end is dropped.
  const QString shown = menuText.section(QLatin1Char('\t'), 0, 0);
  QString text;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    if (shown[i] != QLatin1Char('&'))
      text += shown[i];
    else if (i + 1 < shown.size() && shown[i + 1] == QLatin1Char('&'))
      text += shown[++i];
  }
  return text;
}

// Returns the first URL that names a local file, or empty; remote URLs are passed over, as is mime
// data without URLs.
QString FirstLocalFile(const QMimeData *mime) {
  if (!mime || !mime->hasUrls())
    return {};
  for (const QUrl &url : mime->urls())
    if (url.isLocalFile())
      return url.toLocalFile();
  return {};
}

} // namespace

// The order matters. The actions exist before the toolbars take them, and the status bar sets the
// window's minimum width before the window is fitted to the screen.
CMainFrame::CMainFrame(FrameHost &app) : app_(app) {
  setObjectName(QStringLiteral("CMainFrame"));
  resize(kDefaultWidth, kDefaultHeight);
  setWindowIcon(ToolbarIcon(ToolbarTable()[0]));
  CreateActions();
  BuildToolBars();
  BuildStatusBar();
  FitToScreen();
  connect(&idleTimer_, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
  idleTimer_.start(kIdleUpdateMs);
}

CMainFrame::~CMainFrame() = default;

namespace {

// Shift+digit reaches Qt as the digit on a French keyboard but as the symbol above it on a US
// one ("!" for Shift+1): both are bound.
QList<QKeySequence> WithShiftedDigits(QList<QKeySequence> keys) {
  // Indexed by digit, so Shift+1 is also bound as Shift with the symbol at index 1.
  static constexpr char kUsSymbols[] = ")!@#$%^&*(";
  const qsizetype count = keys.size();
  // count is taken before anything is appended, so the added sequences are not examined again.
  for (qsizetype i = 0; i < count; ++i) {
    const QKeyCombination combination = keys[i][0];
    const int key = combination.key();
    // Only a single-key sequence whose one modifier is Shift and whose key is a digit gets the
    // extra binding.
    if (keys[i].count() == 1 && combination.keyboardModifiers() == Qt::ShiftModifier && key >= Qt::Key_0 &&
        key <= Qt::Key_9)
      keys.append(QKeySequence(
          QKeyCombination(Qt::ShiftModifier, static_cast<Qt::Key>(kUsSymbols[key - Qt::Key_0]))));
  }
  return keys;
}

} // namespace

// An identifier shared by several rows or columns gets a single action; zero marks an unused
// column.
void CMainFrame::CreateActions() {
  for (const CommandRow &row : CommandTable())
    for (CommandId id : {row.idFr, row.idEn, row.idAccel}) {
      if (id == 0 || actions_.contains(id))
        continue;
      auto *action = new QAction(this);
      action->setData(id);
      action->setIconVisibleInMenu(false);
      connect(action, &QAction::triggered, this, [this, id] { app_.Commands().Execute(id); });
      addAction(action); // its keys work whichever menu bar is shown
      actions_.emplace(id, action);
    }

  // A command's keys belong to one action: its accelerator identifier, else its French one.
  for (const CommandRow &row : CommandTable()) {
    // Rows without keys, and rows whose keys IsPanelKeyText accepts, bind nothing here.
    if (row.keys.empty() || IsPanelKeyText(row.keys))
      continue;
    // For example, a row with no accelerator identifier but a French one binds its keys on the
    // French action. boundKeys_ later tells SetActionTexts which actions already show their keys.
    const CommandId bound = row.idAccel ? row.idAccel : row.idFr ? row.idFr : row.idEn;
    actions_.at(bound)->setShortcuts(WithShiftedDigits(QKeySequence::listFromString(ToQString(row.keys))));
    boundKeys_.insert(bound);
  }

  // Each button's icon goes on both language actions, so the button shows its picture in either
  // toolbar.
  for (const ToolbarEntry &entry : ToolbarTable())
    if (!entry.IsSeparator()) {
      const QIcon icon = ToolbarIcon(entry);
      actions_.at(entry.idFr)->setIcon(icon);
      actions_.at(entry.idEn)->setIcon(icon);
    }
}

// Returns nullptr for an identifier outside the command table; callers such as ShowRecentFiles and
// BuildMenuBar use the result without checking it.
QAction *CMainFrame::Action(CommandId id) const {
  const auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

// Index 1 for English, otherwise 0, matching the slots BuildToolBars fills.
QToolBar *CMainFrame::ToolBar(Language language) const { return toolBars_[IsEnglish(language) ? 1 : 0]; }

// An action whose identifier serves both languages follows the current language. Otherwise the
// column its identifier sits in fixes the language of its text.
void CMainFrame::SetActionTexts() {
  const CommandDispatcher &commands = app_.Commands();
  const bool englishShown = IsEnglish(app_.CurrentLanguage());
  for (const auto &[id, action] : actions_) {
    const CommandRow &row = *commands.RowOf(id);
    const bool english = row.idFr == row.idEn ? englishShown : id == row.idEn;
    QString text = ToQString(english ? row.textEn : row.textFr);
    // An action without its own shortcut shows, after a tab, the first key of the first row with
    // keys for the same command, in the platform's notation. This only adds text; it binds
    // nothing.
    if (!boundKeys_.contains(id))
      for (const CommandRow *keyed : commands.RowsOf(row.cmd))
        if (!keyed->keys.empty()) {
          const QList<QKeySequence> keys = QKeySequence::listFromString(ToQString(keyed->keys));
          if (!keys.isEmpty())
            text += QLatin1Char('\t') + keys.first().toString(QKeySequence::NativeText);
          break;
        }
    action->setText(text);
    action->setToolTip(TooltipText(text));
  }
  // Clearing recentShown_ makes ShowRecentFiles rewrite the recent items, whose texts were just
  // replaced by the loop above.
  recentShown_.clear();
  ShowRecentFiles();
}

// With no current document, the list is empty.
void CMainFrame::ShowRecentFiles() {
  CQuorbelDoc *document = app_.GetCurrentDocument();
  const std::vector<std::string> paths =
      document ? document->RecentFiles().Paths() : std::vector<std::string>();
  // An unchanged list is left alone. An empty list is always rewritten, so the first item's own
  // name follows the language.
  if (!recentShown_.empty() && paths == recentShown_)
    return;
  recentShown_ = paths;
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction *action = Action(static_cast<CommandId>(kIdFirstRecentFile + i));
    if (i < static_cast<int>(paths.size())) {
      QString path = QString::fromStdString(paths[static_cast<size_t>(i)]);
      // Ampersands in a path are doubled so Qt does not read them as mnemonics. For example, the
      // second path "a&b" shows as "&2 a&&b", while the tooltip keeps the plain path.
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(path.replace(QLatin1Char('&'), "&&")));
      action->setToolTip(QString::fromStdString(paths[static_cast<size_t>(i)]));
    }
    // The first item stays visible even with no files, showing its own name below.
    action->setVisible(i < static_cast<int>(paths.size()) || i == 0);
  }
  if (paths.empty()) {
    const CommandRow &row = *app_.Commands().RowOf(kIdFirstRecentFile);
    Action(kIdFirstRecentFile)
        ->setText(ToQString(IsEnglish(app_.CurrentLanguage()) ? row.textEn : row.textFr));
  }
}

// Walks the flat menu table as a tree: Popup opens a menu under the innermost open one, and
// EndPopup closes it. skipped counts nesting inside a left-out expert menu so that its EndPopups
// match up. For example, an expert menu with one submenu reaches 2, and its two EndPopups bring it
// back to 0.
void CMainFrame::BuildMenuBar() {
  auto *bar = new QMenuBar(this);
  std::vector<QMenu *> open;
  int topIndex = -1;
  int skipped = 0; // depth inside an expert menu left out
  for (const MenuEntry &entry : MenuBarTable(app_.CurrentLanguage())) {
    switch (entry.kind) {
    case MenuEntryKind::Popup: {
      if (skipped > 0) {
        ++skipped;
        break;
      }
      // topIndex counts only top-level popups. From kFirstExpertMenu on, they are left out unless
      // expert mode is on.
      if (open.empty() && ++topIndex >= kFirstExpertMenu && !app_.ExpertMode()) {
        skipped = 1;
        break;
      }
      QMenu *menu =
          open.empty() ? bar->addMenu(ToQString(entry.text)) : open.back()->addMenu(ToQString(entry.text));
      // States are refreshed just before each menu or submenu opens.
      connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateActions(menu->actions()); });
      open.push_back(menu);
      break;
    }
    case MenuEntryKind::EndPopup:
      if (skipped > 0)
        --skipped;
      else
        open.pop_back();
      break;
    case MenuEntryKind::Item:
      if (skipped == 0)
        open.back()->addAction(Action(entry.id));
      // The one recent-file entry of the table stands for the whole list.
      if (skipped == 0 && entry.id == kIdFirstRecentFile)
        for (int i = 1; i < kRecentFileCount; ++i)
          open.back()->addAction(Action(static_cast<CommandId>(kIdFirstRecentFile + i)));
      break;
    case MenuEntryKind::Separator:
      if (skipped == 0)
        open.back()->addSeparator();
      break;
    }
  }
  setMenuBar(bar); // the previous bar and its menus go
}

// Both toolbars are built hidden, and ApplyFrameLanguage shows one. A button shows the action of
// its language's identifier, so the toolbars share an action only where both columns hold the same
// identifier.
void CMainFrame::BuildToolBars() {
  for (Language language : {Language::French, Language::English}) {
    const bool english = IsEnglish(language);
    auto *bar = new QToolBar(english ? QStringLiteral("Toolbar") : QStringLiteral("Barre d'outils"), this);
    bar->setObjectName(english ? QStringLiteral("ToolBarEnglish") : QStringLiteral("ToolBarFrench"));
    bar->setIconSize(QSize(kToolbarPictureWidth, kToolbarPictureHeight));
    for (const ToolbarEntry &entry : ToolbarTable()) {
      if (entry.IsSeparator())
        bar->addSeparator();
      else
        bar->addAction(Action(english ? entry.idEn : entry.idFr));
    }
    addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    toolBars_[english ? 1 : 0] = bar;
  }
}

// Builds one label per pane from StatusPanes. The message pane stretches at the left; the others
// are permanent panes whose minimum width fits their first text plus padding.
void CMainFrame::BuildStatusBar() {
  QStatusBar *bar = statusBar();
  for (int i = 0; i < kStatusPaneCount; ++i) {
    const StatusPane &pane = StatusPanes[i];
    auto *label = new QLabel(bar);
    label->setObjectName(QStringLiteral("pane%1").arg(pane.id));
    panes_[static_cast<size_t>(i)] = label;
    if (i == kPaneMessage) {
      label->setText(ToQString(kIdleStatusText));
      // The message pane gives way first: the panes after it keep their width.
      label->setMinimumWidth(0);
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      bar->addWidget(label, 1);
      continue;
    }
    label->setText(ToQString(pane.text));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + kPanePadding);
    // The lock keys' state cannot be read here, so those panes stay greyed.
    label->setEnabled(i > kPaneScroll);
    bar->addPermanentWidget(label);
  }
  // No narrower than the panes side by side, with the status bar's spacing and grip.
  constexpr int kPaneSpacing = 8;
  constexpr int kSizeGrip = 24;
  // For example, panes with minimum widths 0, 40 and 50 give 24 + 8 + 48 + 58 = 138 pixels.
  int width = kSizeGrip;
  for (const QLabel *label : panes_)
    width += label->minimumWidth() + kPaneSpacing;
  setMinimumWidth(width);
}

void CMainFrame::SetPaneText(int index, const QString &text) { Pane(index)->setText(text); }

// The order matters: texts first, then the menu bar that takes the actions, then the modeless
// windows rebuilt in the new language.
void CMainFrame::ApplyFrameLanguage() {
  SetActionTexts();
  BuildMenuBar();
  app_.CreateModelessDialogs();

  QToolBar *shown = ToolBar(app_.CurrentLanguage());
  // The toolbar not chosen for the current language is the one hidden.
  QToolBar *hidden = toolBars_[shown == toolBars_[0] ? 1 : 0];
  hidden->hide();
  addToolBar(Qt::TopToolBarArea, shown); // docks it again if the player floated it away
  shown->show();

  UpdateCommandStates();
  UpdateTitle();
  if (isVisible() && !isActiveWindow())
    activateWindow();
}

// The frame takes ownership through setCentralWidget, and Qt deletes any earlier central widget.
void CMainFrame::SetBoardView(std::unique_ptr<QWidget> view) { setCentralWidget(view.release()); }

// Skips separators, submenu entries and actions without an identifier. A command that has a
// checked state becomes checkable; one without it loses checkability, so no tick is drawn.
void CMainFrame::UpdateActions(const QList<QAction *> &actions) {
  ShowRecentFiles();
  for (QAction *action : actions) {
    if (action->isSeparator() || action->menu() || !action->data().isValid())
      continue;
    const CommandState state = app_.Commands().State(static_cast<CommandId>(action->data().toUInt()));
    action->setEnabled(state.enabled);
    if (state.checked) {
      action->setCheckable(true);
      action->setChecked(*state.checked);
    } else if (action->isCheckable()) {
      action->setChecked(false);
      action->setCheckable(false);
    }
  }
}

// actions() here are those CreateActions added to the window, so every command action is refreshed
// even when no menu is open.
void CMainFrame::UpdateCommandStates() { UpdateActions(actions()); }

void CMainFrame::UpdateTitle() {
  const CQuorbelDoc *document = app_.GetCurrentDocument();
  setWindowTitle(document ? QString::fromStdString(document->Title()) + QStringLiteral(" - Quorbel")
                          : QStringLiteral("Quorbel"));
}

// The application decides whether the close goes on; an ignored event keeps the window open.
void CMainFrame::closeEvent(QCloseEvent *event) {
  if (app_.CanCloseFrame())
    event->accept();
  else
    event->ignore();
}

void CMainFrame::changeEvent(QEvent *event) {
  if (event->type() == QEvent::WindowStateChange) {
    // The game clock stands still while the window is minimised.
    app_.State().SetPaused(isMinimized());
    app_.RedrawViewNow();
  }
  QMainWindow::changeEvent(event);
}

void CMainFrame::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // The window system's frame is known once the window is shown; it must fit as well.
  FitToScreen();
}

void CMainFrame::FitToScreen() {
  // The panes' and the board's least sizes give way on a screen smaller than they are.
  FitOnScreen(*this);
}

// Only drags carrying a local file are accepted. The drop then opens the first such file.
void CMainFrame::dragEnterEvent(QDragEnterEvent *event) {
  if (!FirstLocalFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event) {
  const QString path = FirstLocalFile(event->mimeData());
  if (path.isEmpty())
    return;
  event->acceptProposedAction();
  app_.OpenDocumentFile(path.toStdString());
}
