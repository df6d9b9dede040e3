/*
 * Runs the challenge dialog: its controls edit the challenge's parameters and the player list, a
 * connect service is asked over short TCP requests for players and challenges, and peers are
 * reached through sockets_, while game_ keeps the turns and scores of a challenge in play. Service
 * commands pass through service_, which hands a command back only when none is in flight, so
 * SendServiceRequest, ServiceReplied and ServiceFailed chain one request after the next. Messages
 * from peers are queued with Later and run from the event loop, where they may open a grid, place
 * moves or end the game through app_. The board queries and actions near the end are how the
 * played grid is read and changed.
 */
#include "app/qt/defi_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

#include "app/qt/dialog_text.h"

#include "app/app_random.h"
#include "app/message_format.h"
#include "app/parasites.h"
#include "app/qt/file_commands.h"
#include "app/qt/generate_commands.h"
#include "app/qt/main_frame.h"
#include "app/qt/outside_services.h"
#include "app/qt/quorbel_app.h"
#include "app/qt/screen_fit.h"
#include "engine/cell_actions.h"
#include "engine/engine_context.h"
#include "engine/geometry.h"
#include "engine/grid_set.h"
#include "engine/grid_shape.h"
#include "engine/update_possibles.h"
#include "files/file_bytes.h"
#include "files/quorbel_doc.h"
#include "files/text_grid_reader.h"
#include "net/socket_errors.h"
#include "platform/help_contexts.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

using namespace quorbel;

// A peer's move kind is passed to the board's cell actions as it is, so both numberings must stay
// equal; the build stops if either one moves.
static_assert(int{kDefiPlace} == int{kActionPlace} && int{kDefiPlaceNth} == int{kActionPlaceNth} &&
                  int{kDefiPlaceFixed} == int{kActionPlaceFixed} && int{kDefiClear} == int{kActionClear} &&
                  int{kDefiTogglePencil} == int{kActionTogglePencil} &&
                  int{kDefiRemovePencil} == int{kActionRemovePencil} &&
                  int{kDefiNextValue} == int{kActionNextValue} &&
                  int{kDefiPreviousValue} == int{kActionPreviousValue},
              "a move's kind is the board's cell action");

namespace {

// Both the grid sent out and a grid received are written under this one name in the own-grids
// folder, so each use overwrites the last.
constexpr std::string_view kDefiTempFile = "DefiTempFile";

// Each control takes its object name from its control number through ControlName.
QComboBox *Combo(QWidget *parent, int id, const QStringList &items) {
  auto *combo = new QComboBox(parent);
  combo->setObjectName(ControlName(id));
  combo->addItems(items);
  return combo;
}

QCheckBox *Check(QWidget *parent, int id, const QString &text) {
  auto *box = new QCheckBox(text, parent);
  box->setObjectName(ControlName(id));
  return box;
}

QPushButton *Button(QWidget *parent, int id, const QString &text) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(ControlName(id));
  // No auto-default, so Enter in a line edit reaches that edit's own returnPressed handler and
  // presses no button.
  button->setAutoDefault(false);
  return button;
}

// The list's marks: a socket bound to the player, or none.
QIcon BoundIcon(bool bound) {
  // A filled circle on a transparent 16 by 14 pixmap: green for a bound player, grey otherwise.
  QPixmap pixmap(16, 14);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(bound ? QColor(32, 160, 32) : QColor(200, 200, 200));
  painter.setPen(Qt::black);
  painter.drawEllipse(3, 2, 10, 10);
  return QIcon(pixmap);
}

QColor StatusColour(int status) {
  // DefiStatusColour answers 0 for green and 2 for red; any other answer shows grey.
  switch (DefiStatusColour(status)) {
  case 0:
    return QColor(32, 255, 32);
  case 2:
    return QColor(255, 32, 32);
  default:
    return QColor(192, 192, 192);
  }
}

} // namespace

CDialogDefi::CDialogDefi(CQuorbelApp &app, QWidget *parent)
    : QDialog(parent), app_(app), sockets_(*this), game_(*this) {
  setObjectName(QStringLiteral("CDialogDefi"));
  setWindowTitle(QStringLiteral("Défi"));
  setModal(false);
  // Controls first: LoadPlayers fills only players_, and RefillPlayers then needs the list and its
  // filter controls to exist.
  BuildControls();
  LoadPlayers();
  RefillPlayers();
}

CDialogDefi::~CDialogDefi() {
  // A request in flight would otherwise end, as a child closed after our members, in a reply.
  DropServiceSocket();
}

// The controls are made in the order the focus goes through them, then laid out.
void CDialogDefi::BuildControls() {
  BuildPlayerControls();
  BuildParameterControls();
  BuildChatControls();
  QGroupBox *players = LayOutPlayers();
  QGroupBox *parameters = LayOutParameters();
  QGroupBox *chat = LayOutChat();
  QGridLayout *buttons = BuildButtons();
  // The player and parameter groups side by side, over the chat, go into a scroll area; the button
  // grid stays outside it and is always in view.
  auto *content = new QWidget;
  auto *columns = new QHBoxLayout;
  columns->addWidget(players);
  columns->addWidget(parameters);
  auto *inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addLayout(columns);
  inner->addWidget(chat);
  body_ = new QScrollArea(this);
  body_->setFrameShape(QFrame::NoFrame);
  body_->setWidgetResizable(true);
  body_->setWidget(content);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(body_);
  layout->addLayout(buttons);
}

void CDialogDefi::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!sized_) {
    // A scroll area asks less than its contents: the window asks the whole of them once, and
    // room for the scroll bar where the screen is less tall than that.
    sized_ = true;
    const QMargins margins = layout()->contentsMargins();
    const QSize content = body_->widget()->sizeHint();
    // Item 1 of the outer layout is the button grid that BuildControls added after the scroll
    // area.
    const QSize buttons = layout()->itemAt(1)->sizeHint();
    const int height =
        content.height() + layout()->spacing() + buttons.height() + margins.top() + margins.bottom();
    // The frame's height minus the client height is the title bar and borders, counted so the
    // whole window is compared with the screen.
    const int decoration = frameGeometry().height() - geometry().height();
    // Example: contents and buttons needing 900 pixels plus 30 of decoration on an 800-pixel
    // screen scroll, so the width gains the vertical scroll bar's width.
    const bool scrolls = screen() && height + decoration > screen()->availableGeometry().height();
    resize(std::max(content.width(), buttons.width()) + margins.left() + margins.right() +
               (scrolls ? body_->verticalScrollBar()->sizeHint().width() : 0),
           height);
  }
  // Runs on every show, while the sizing above runs only on the first.
  FitOnScreen(*this);
}

void CDialogDefi::BuildPlayerControls() {
  const DefiSettings &defi = app_.Settings().defi;
  ownName_ = new QLineEdit(QString::fromStdString(defi.playerName), this);
  ownName_->setObjectName(ControlName(1677));
  // Enter stores the name and sends "G|A" at once; leaving the field stores it, listens again on
  // the settings' port and redraws the list.
  connect(ownName_, &QLineEdit::returnPressed, this, [this] {
    ReadControls();
    DefiConnectService("G|A");
  });
  connect(ownName_, &QLineEdit::editingFinished, this, [this] {
    ReadControls();
    StartListen(app_.Settings().defi.defiPort);
    RefillPlayers();
  });

  playerList_ = new QListWidget(this);
  playerList_->setObjectName(ControlName(1686));
  connect(playerList_, &QListWidget::currentRowChanged, this, [this] {
    // refilling_ is set while RefillPlayers rebuilds the list, so the row and check changes that
    // rebuild causes are not taken for the player's own.
    if (!refilling_)
      ShowSelectedPlayer();
  });
  connect(playerList_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    if (!refilling_)
      PlayerChecked(playerList_->row(item), item->checkState() == Qt::Checked);
  });
  // The filter's row picks what its text is matched with: 0 nothing, 1 the name, 2 to 4 the
  // player's first three fields, 5 only checked players.
  playerFilter_ = Combo(this, 1701, {"Tous", "Nom", "Ville", "Langue", "Pays", "Connectés"});
  playerFilterText_ = new QLineEdit(this);
  playerFilterText_->setObjectName(ControlName(1680));
  connect(playerFilter_, &QComboBox::currentIndexChanged, this, [this] { RefillPlayers(); });
  connect(playerFilterText_, &QLineEdit::returnPressed, this, [this] { RefillPlayers(); });

  playerName_ = new QLineEdit(this);
  playerName_->setObjectName(ControlName(1662));
  remote_ = new QRadioButton(QStringLiteral("Joueur Réseau"), this);
  remote_->setObjectName(ControlName(1668));
  local_ = new QRadioButton(QStringLiteral("Joueur Local Ordi"), this);
  local_->setObjectName(ControlName(1669));
  // Network player by default, so a player added without touching the radios is remote.
  remote_->setChecked(true);
  address_ = new QLineEdit(this);
  address_->setObjectName(ControlName(1682));
  port_ = new QSpinBox(this);
  port_->setObjectName(ControlName(1673));
  // The whole range of a TCP port.
  port_->setRange(0, 65535);
  port_->setValue(kDefaultDefiPort);
  handicap_ = new QSpinBox(this);
  handicap_->setObjectName(ControlName(1663));
  handicap_->setRange(-1000, 1000);
  town_ = new QLineEdit(this);
  town_->setObjectName(ControlName(1683));
  // Only a town edit rewrites the selected player at once; the rewrite reads every field, so a
  // change in another field is stored with the next town edit.
  connect(town_, &QLineEdit::textEdited, this, &CDialogDefi::RewriteSelectedPlayer);
  ownHandicap_ = new QSpinBox(this);
  ownHandicap_->setObjectName(ControlName(1703));
  ownHandicap_->setRange(-1000, 1000);
}

void CDialogDefi::BuildParameterControls() {
  const DefiSettings &defi = app_.Settings().defi;
  type_ = Combo(this, 1684, {"Défi libre", "Tour par tour", "Course"});
  // Turn by turn is the starting type; EnableControls opens fewer controls for the others.
  type_->setCurrentIndex(1);
  connect(type_, &QComboBox::currentIndexChanged, this, [this] { EnableControls(); });
  difficulty_ = Combo(this, 1674, {"Facile", "Moyen", "Difficile", "Terrible"});
  // The settings keep difficulty from 1 to 4 and the combo rows run 0 to 3, so a stored 3 selects
  // row 2; values outside are clamped.
  difficulty_->setCurrentIndex(std::clamp(defi.defiGridDiff - 1, 0, 3));
  gridSize_ = Combo(this, 1672,
                    {"4x4", "6x6 (3x2)", "6x6 (2x3)", "8x8 (4x2)", "8x8 (2x4)", "9x9", "12x12 (4x3)",
                     "12x12 (3x4)", "16x16"});
  // The settings keep the grid size as the row itself, clamped to the nine rows.
  gridSize_->setCurrentIndex(std::clamp(defi.defiGridSize, 0, 8));
  maxTime_ = Combo(this, 1678, {"5 s", "10 s", "30 s", "1 mn", "5 mn", "Illimité"});
  // The settings hold seconds and cell counts, not rows: these helpers turn them into rows, and
  // ReadControls turns rows back into values.
  maxTime_->setCurrentIndex(DefiMaxTimeIndexOfSetting(defi.defiMaxTime));
  cellsPerTurn_ = Combo(this, 1681, {"1", "2", "3", "5", "10"});
  cellsPerTurn_->setCurrentIndex(DefiCellsIndexOfSetting(defi.defiNbCells));
  possible_ = Check(this, 1666, QStringLiteral("Utilisation  Possible"));
  possible_->setChecked(defi.defiPossible == 1);
  bonus_ = Check(this, 1667, QStringLiteral("Bonus Ligne/col/block"));
  joker_ = Check(this, 1690, QStringLiteral("Joker"));
  surprise_ = Check(this, 1691, QStringLiteral("Surprise dans case"));
  hidden_ = Check(this, 1692, QStringLiteral("Grille adversaire masquée"));
  refuse_ = Check(this, 1694, QStringLiteral("Autres Joueurs Refusés"));
}

void CDialogDefi::BuildChatControls() {
  chatInput_ = new QLineEdit(this);
  chatInput_->setObjectName(ControlName(1670));
  connect(chatInput_, &QLineEdit::returnPressed, this, &CDialogDefi::SendChat);
  chatText_ = new QPlainTextEdit(this);
  chatText_->setReadOnly(true);
  challenges_ = new QListWidget(this);
  challenges_->setObjectName(ControlName(1695));
  // Choosing a listed challenge copies its name and parameters into the controls.
  connect(challenges_, &QListWidget::currentRowChanged, this, &CDialogDefi::TakeOverChallenge);
  challengeFilter_ =
      Combo(this, 1697,
            {"Tous", "Créateur", "Type", "Difficulté", "Taille", "Temps", "Cases", "Possible", "Bonus"});
  challengeFilterText_ = new QLineEdit(this);
  challengeFilterText_->setObjectName(ControlName(1671));
  connect(challengeFilter_, &QComboBox::currentIndexChanged, this, [this] { RefillChallenges(); });
  connect(challengeFilterText_, &QLineEdit::returnPressed, this, [this] { RefillChallenges(); });
}

QGroupBox *CDialogDefi::LayOutPlayers() {
  auto *players = new QGroupBox(QStringLiteral("Joueurs"), this);
  auto *playersLayout = new QVBoxLayout(players);
  auto *filter = new QHBoxLayout;
  filter->addWidget(playerFilter_);
  filter->addWidget(playerFilterText_);
  playersLayout->addLayout(filter);
  playersLayout->addWidget(playerList_);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Nom:"), playerName_);
  auto *radios = new QHBoxLayout;
  radios->addWidget(remote_);
  radios->addWidget(local_);
  form->addRow(radios);
  form->addRow(QStringLiteral("Adresse IP:"), address_);
  form->addRow(QStringLiteral("Port:"), port_);
  form->addRow(QStringLiteral("Handicap:"), handicap_);
  form->addRow(QStringLiteral("Ville:"), town_);
  playersLayout->addLayout(form);
  auto *playerButtons = new QHBoxLayout;
  QPushButton *add = Button(this, 1665, QStringLiteral("Connect Joueur Local"));
  QPushButton *remove = Button(this, 1675, QStringLiteral("Supprime Joueur"));
  connect(add, &QPushButton::clicked, this, &CDialogDefi::AddPlayer);
  connect(remove, &QPushButton::clicked, this, &CDialogDefi::DeletePlayer);
  playerButtons->addWidget(add);
  playerButtons->addWidget(remove);
  playersLayout->addLayout(playerButtons);
  return players;
}

QGroupBox *CDialogDefi::LayOutParameters() {
  auto *parameters = new QGroupBox(QStringLiteral("Paramètres du Défi"), this);
  auto *parametersLayout = new QFormLayout(parameters);
  parametersLayout->addRow(QStringLiteral("Mon nom:"), ownName_);
  parametersLayout->addRow(QStringLiteral("Mon handicap:"), ownHandicap_);
  challengeEdit_ = new QLineEdit(QString::fromStdString(challengeName_), this);
  challengeEdit_->setObjectName(ControlName(1661));
  parametersLayout->addRow(QStringLiteral("Nom du Défi:"), challengeEdit_);
  parametersLayout->addRow(QStringLiteral("Type:"), type_);
  parametersLayout->addRow(QStringLiteral("Difficulté:"), difficulty_);
  parametersLayout->addRow(QStringLiteral("Taille Grille:"), gridSize_);
  parametersLayout->addRow(QStringLiteral("Temps Max:"), maxTime_);
  parametersLayout->addRow(QStringLiteral("Cases par tour:"), cellsPerTurn_);
  for (QCheckBox *box : {possible_, bonus_, joker_, surprise_, hidden_, refuse_})
    parametersLayout->addRow(box);
  auto *challengeFilter = new QHBoxLayout;
  challengeFilter->addWidget(challengeFilter_);
  challengeFilter->addWidget(challengeFilterText_);
  parametersLayout->addRow(QStringLiteral("Défis:"), challengeFilter);
  parametersLayout->addRow(challenges_);
  return parameters;
}

QGroupBox *CDialogDefi::LayOutChat() {
  auto *chat = new QGroupBox(QStringLiteral("Chat"), this);
  auto *chatLayout = new QVBoxLayout(chat);
  chatLayout->addWidget(chatText_);
  auto *chatLine = new QHBoxLayout;
  chatLine->addWidget(chatInput_);
  QPushButton *send = Button(this, 1676, QStringLiteral("CHAT"));
  connect(send, &QPushButton::clicked, this, &CDialogDefi::SendChat);
  chatLine->addWidget(send);
  chatLayout->addLayout(chatLine);
  return chat;
}

// The launch, the connect service's buttons and the dialog's own.
QGridLayout *CDialogDefi::BuildButtons() {
  auto *buttons = new QGridLayout;
  QPushButton *launch = launch_ = Button(this, 1687, QStringLiteral("Lance le Défi"));
  connect(launch, &QPushButton::clicked, this, [this] {
    ReadControls();
    if (StartChallenge()) {
      // A successful launch turns state_ 1 into 3 and any other state into 2; EnableControls
      // treats every non-zero state alike.
      state_ = state_ == 1 ? 3 : 2;
      DefiConnectService("G|A");
      hide();
    }
  });
  buttons->addWidget(launch, 0, 0);
  // The connect service's buttons.
  int at = 1;
  // The buttons fill a four-column grid row by row after the launch at cell 0: the one at position
  // n goes to row n / 4, column n % 4, so position 5 lands at row 1, column 1.
  const auto serviceButton = [&](int id, const char *text, auto action) {
    QPushButton *button = Button(this, id, QString::fromUtf8(text));
    connect(button, &QPushButton::clicked, this, action);
    buttons->addWidget(button, at / 4, at % 4);
    ++at;
    return button;
  };
  create_ = serviceButton(1700, "Créer un\nNouveau Défi", [this] {
    ReadControls();
    // The eleven parameters in the order TakeOverChallenge reads them back: the five combo rows,
    // then the six flags as 0 or 1.
    const std::array<int, 11> parameters = {
        type_->currentIndex(),        difficulty_->currentIndex(),   gridSize_->currentIndex(),
        maxTime_->currentIndex(),     cellsPerTurn_->currentIndex(), possible_->isChecked() ? 1 : 0,
        bonus_->isChecked() ? 1 : 0,  joker_->isChecked() ? 1 : 0,   surprise_->isChecked() ? 1 : 0,
        hidden_->isChecked() ? 1 : 0, refuse_->isChecked() ? 1 : 0};
    // Sent as asked, so a missing host is reported; the two commands after it wait in service_
    // until the one before has its reply or fails.
    DefiConnectService(CreateChallengeCommand(challengeName_, parameters), true);
    DefiConnectService("L|A");
    // state_ 1 opens the players and the launch the next time EnableControls runs.
    state_ = 1;
    DefiConnectService("G|A");
  });
  join_ = serviceButton(1699, "Joindre le Défi", [this] {
    // Joining puts state_ back to 0 until the launcher's start or ready message sets it to 1.
    state_ = 0;
    DefiConnectService("G|A", true);
  });
  serviceButton(1704, "CP", [this] {
    // The message carries the listening port and the current state_; SendServiceRequest sends it
    // under a throw-away name.
    DefiConnectService(
        "W|" + std::to_string(app_.Settings().defi.defiPort) + "|" + std::to_string(state_) + "|N", true);
  });
  serviceButton(1705, "UP", [this] {
    // Every player is unchecked before the fresh list comes; ServiceReplied checks only the own
    // player among those it brings.
    for (int i = 0; i < players_.Count(); ++i)
      players_.At(i).Connected = 0;
    RefillPlayers();
    DefiConnectService("G|A", true);
  });
  serviceButton(1707, "UG", [this] { DefiConnectService("L|A", true); });
  serviceButton(1712, "Reset", [this] { DefiConnectService("R|tovilane|A", true); });
  // Buttons that do nothing are shown greyed.
  for (const auto &[id, text] : std::initializer_list<std::pair<int, const char *>>{
           {1706, "CG"}, {1711, "Charger Défi"}, {1702, "Sauvegarder Défi"}}) {
    // Made like the others so the grid keeps its places, but greyed and connected to nothing.
    QPushButton *idle = Button(this, id, QString::fromUtf8(text));
    idle->setEnabled(false);
    buttons->addWidget(idle, at / 4, at % 4);
    ++at;
  }
  QPushButton *qrb = Button(this, 1696, QStringLiteral("Set Play QRB18"));
  // The name and port are set first, so ReadControls stores that name and StartListen listens on
  // the port just written.
  connect(qrb, &QPushButton::clicked, this, [this] {
    ownName_->setText(QStringLiteral("QRB18"));
    app_.Settings().defi.defiPort = 12078;
    ReadControls();
    StartListen(12078);
  });
  QPushButton *vek = Button(this, 1698, QStringLiteral("Set Play VEK123"));
  connect(vek, &QPushButton::clicked, this, [this] {
    ownName_->setText(QStringLiteral("VEK123"));
    app_.Settings().defi.defiPort = kDefaultDefiPort;
    ReadControls();
    StartListen(kDefaultDefiPort);
  });
  QPushButton *sock = Button(this, 1710, QStringLiteral("Sock"));
  connect(sock, &QPushButton::clicked, this, &CDialogDefi::DumpState);
  QPushButton *close = Button(this, 1688, QStringLiteral("Annuler"));
  connect(close, &QPushButton::clicked, this, [this] {
    // The controls are read before hiding, so what was typed is kept as on any other button.
    ReadControls();
    hide();
    if (CMainFrame *frame = app_.MainFrame())
      frame->activateWindow();
  });
  QPushButton *help = Button(this, 1689, QStringLiteral("Aide"));
  connect(help, &QPushButton::clicked, this, [this] {
    ReadControls();
    if (CMainFrame *frame = app_.MainFrame())
      frame->activateWindow();
    app_.ShowHelp(HelpContext("mode challenge"));
  });
  for (QPushButton *button : {qrb, vek, sock, close, help}) {
    buttons->addWidget(button, at / 4, at % 4);
    ++at;
  }
  return buttons;
}

void CDialogDefi::LoadPlayers() {
  // Players read from the settings come back with the default port, which the settings do not
  // keep.
  for (const DefiPlayerSetting &setting : app_.Settings().defi.players) {
    DefiPlayerRecord player;
    player.Name = setting.name;
    player.Remote = setting.remote;
    player.Ip = setting.ipAddress;
    // The stored address is a number; QHostAddress turns it into the dotted text the address field
    // shows.
    player.Address = QHostAddress(setting.ipAddress).toString().toStdString();
    player.Handicap = setting.handicap;
    player.Connected = setting.check;
    player.Port = kDefaultDefiPort;
    players_.Add(player);
  }
}

// Only the players at this computer are kept in the settings.
void CDialogDefi::SavePlayers() {
  std::vector<DefiPlayerSetting> &kept = app_.Settings().defi.players;
  kept.clear();
  for (int i = 0; i < players_.Count(); ++i) {
    const DefiPlayerRecord &player = players_.At(i);
    // A record keeps its remote flag, address number, name, handicap and check; the town and the
    // port are not stored.
    if (player.Remote == 0)
      kept.push_back({player.Remote, player.Ip, player.Name, player.Handicap, player.Connected});
  }
  app_.SaveSettings();
}

void CDialogDefi::ReadControls() {
  DefiSettings &defi = app_.Settings().defi;
  // A name that no message could carry stays out: the player keeps the one he had.
  const std::string typed = ownName_->text().toStdString();
  // An empty name is stored as well.
  if (typed.empty() || IsDefiPlayerName(typed)) {
    defi.playerName = typed;
  } else {
    Inform("Defi: the player name refused: it " + DefiNameProblem(typed));
    ownName_->setText(QString::fromStdString(defi.playerName));
  }
  // A blank challenge name keeps the previous one rather than clearing it.
  if (!challengeEdit_->text().trimmed().isEmpty())
    challengeName_ = challengeEdit_->text().trimmed().toStdString();
  // Plus one brings the row back to the settings' range of 1 to 4.
  defi.defiGridDiff = difficulty_->currentIndex() + 1;
  defi.defiGridSize = gridSize_->currentIndex();
  defi.defiMaxTime = DefiSecondsPerTurn(maxTime_->currentIndex());
  defi.defiNbCells = DefiCellsPerTurn(cellsPerTurn_->currentIndex());
  defi.defiPossible = possible_->isChecked() ? 1 : 0;
  // The own handicap is kept only in the own player's record, and only when that player is in the
  // list.
  if (const int own = players_.Find(defi.playerName); own >= 0)
    players_.At(own).Handicap = ownHandicap_->value();
  app_.SaveSettings();
}

void CDialogDefi::FillPlayerFromControls(DefiPlayerRecord &player) const {
  player.Remote = remote_->isChecked() ? 1 : 0;
  player.Address = address_->text().trimmed().toStdString();
  // toIPv4Address gives 0 for text that is no IPv4 address, so such a player keeps its text in
  // Address and 0 in Ip.
  player.Ip = QHostAddress(address_->text().trimmed()).toIPv4Address();
  player.Port = port_->value();
  player.Handicap = handicap_->value();
  // Fields[0] is the town: the first field the list line shows and the one filter row 2 matches.
  player.Fields[0] = town_->text().toStdString();
}

// The selected player as the controls now say.
void CDialogDefi::RewriteSelectedPlayer() {
  const int index = SelectedPlayer();
  const QString name = playerName_->text().trimmed();
  if (index < 0 || !IsDefiPlayerName(name.toStdString()))
    return;
  // The name may stay the same; only another record of that name stops the rewrite.
  const int named = players_.Find(name.toStdString());
  if (named >= 0 && named != index)
    return; // two players of one name could not be told apart
  DefiPlayerRecord &player = players_.At(index);
  player.Name = name.toStdString();
  FillPlayerFromControls(player);
  if (QListWidgetItem *item = playerList_->currentItem()) {
    // The item's key follows the new name; itemChanged also fires for a data change, so refilling_
    // keeps PlayerChecked out of it. The shown text changes at the next refill.
    refilling_ = true;
    item->setData(Qt::UserRole, QString::fromStdString(player.Name));
    refilling_ = false;
  }
  SavePlayers();
}

// What may be changed: the challenge's parameters by its maker, the players and the launch
// once a challenge is made or joined. Without a connect service there is no challenge to make
// or join, and the players and the launch stay open.
void CDialogDefi::EnableControls() {
  const int type = type_->currentIndex();
  // Any non-zero madeByMe_ opens the parameters: 1 for the own player's listed challenge, -1 when
  // the chosen row matched none. Only 0, a challenge of another player, locks them, and it is also
  // the only value that opens Join.
  const bool mine = madeByMe_ != 0;
  const bool state = state_ != 0 || app_.Settings().defi.serviceHost.empty();
  for (QWidget *control : std::initializer_list<QWidget *>{type_, challengeEdit_, difficulty_, gridSize_,
                                                           possible_, bonus_, joker_, surprise_})
    control->setEnabled(mine);
  // Time and cells per turn count only turn by turn (type 1), the hidden grid for types 1 and 2,
  // refusal for every type but the free one.
  maxTime_->setEnabled(type == 1 && mine);
  cellsPerTurn_->setEnabled(type == 1 && mine);
  hidden_->setEnabled((type == 1 || type == 2) && mine);
  refuse_->setEnabled(type != 0 && mine);
  // Example: a free challenge (type 0) greys the player list, both filters and the create button,
  // whatever the state.
  for (QWidget *control : std::initializer_list<QWidget *>{playerList_, playerFilter_, playerFilterText_,
                                                           challengeFilterText_, challengeFilter_, create_})
    control->setEnabled(type != 0 && state);
  join_->setEnabled(type != 0 && madeByMe_ == 0);
  launch_->setEnabled(state);
}

// Read from the controls each time, with the rows turned into cell counts and seconds.
DefiTurnRules CDialogDefi::Rules() const {
  DefiTurnRules rules;
  rules.Type = type_->currentIndex();
  rules.CellsPerTurn = DefiCellsPerTurn(cellsPerTurn_->currentIndex());
  rules.SecondsPerTurn = DefiSecondsPerTurn(maxTime_->currentIndex());
  rules.Bonus = bonus_->isChecked();
  rules.Surprises = surprise_->isChecked();
  return rules;
}

std::string CDialogDefi::OwnName() const { return app_.Settings().defi.playerName; }

bool CDialogDefi::Disabled() const { return app_.Settings().defi.defiInhibit == 1; }

bool CDialogDefi::ChallengeRunning() const { return app_.Settings().game.mode == kGameModeDefi; }

void CDialogDefi::Inform(const std::string &line) { app_.PostMessage(PanelText::Plain(line)); }

bool CDialogDefi::StartListen(int port) {
  // The service socket and queue go first, so a reply to a request made before the port changed is
  // not taken for one made after.
  DropServiceSocket();
  service_.Reset();
  if (!sockets_.StartListen(port))
    return false;
  // On success "G|A" and "L|A" are submitted in turn; the second waits in the queue behind the
  // first.
  DefiConnectService("G|A");
  DefiConnectService("L|A");
  return true;
}

int CDialogDefi::SelectedPlayer() const {
  const QListWidgetItem *item = playerList_->currentItem();
  // The item's key is the player's name, not its row: the list shows a filtered subset, so rows
  // and players_ indexes differ.
  return item ? players_.Find(item->data(Qt::UserRole).toString().toStdString()) : -1;
}

void CDialogDefi::RefillPlayers() {
  // Set before the selection is read and kept to the end, so clear() and setCurrentItem start
  // neither ShowSelectedPlayer nor PlayerChecked.
  refilling_ = true;
  const int selected = SelectedPlayer();
  playerList_->clear();
  const int filter = playerFilter_->currentIndex();
  const std::string text = playerFilterText_->text().toStdString();
  const std::string own = OwnName();
  for (int i = 0; i < players_.Count(); ++i) {
    const DefiPlayerRecord &player = players_.At(i);
    // Example: filter 3 matches the text in Fields[1]; an empty text passes every player, as find
    // of "" returns 0.
    const bool passes = filter == 0 || (filter == 1 && player.Name.find(text) != std::string::npos) ||
                        (filter >= 2 && filter <= 4 &&
                         player.Fields[static_cast<size_t>(filter - 2)].find(text) != std::string::npos) ||
                        (filter == 5 && player.Connected == 1);
    if (!passes)
      continue;
    std::string line = player.Name;
    // Only the first two fields join the line: a town of "Lyon" and an empty second field show as
    // the name followed by " - Lyon".
    for (int f = 0; f < 2; ++f)
      if (!player.Fields[static_cast<size_t>(f)].empty())
        line += " - " + player.Fields[static_cast<size_t>(f)];
    // The icon is green when sockets_ knows a slot under the player's name.
    auto *item =
        new QListWidgetItem(BoundIcon(sockets_.SlotOfName(player.Name) >= 0), QString::fromStdString(line));
    item->setData(Qt::UserRole, QString::fromStdString(player.Name));
    item->setForeground(StatusColour(player.Status));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The own player always shows checked, whatever its Connected flag.
    item->setCheckState(player.Name == own || player.Connected == 1 ? Qt::Checked : Qt::Unchecked);
    playerList_->addItem(item);
    // The selection is restored by the players_ index, since every item was replaced.
    if (i == selected)
      playerList_->setCurrentItem(item);
  }
  refilling_ = false;
}

void CDialogDefi::ShowSelectedPlayer() {
  const int index = SelectedPlayer();
  if (index < 0)
    return;
  const DefiPlayerRecord &player = players_.At(index);
  playerName_->setText(QString::fromStdString(player.Name));
  address_->setText(QString::fromStdString(player.Address));
  port_->setValue(player.Port);
  handicap_->setValue(player.Handicap);
  // Any Remote other than 0 selects the network radio.
  town_->setText(QString::fromStdString(player.Fields[0]));
  (player.Remote == 0 ? local_ : remote_)->setChecked(true);
  Inform("Player " + player.Name + " with Sock" + std::to_string(player.Slot) + " - Check:" +
         std::to_string(player.Connected) + " - Status:" + std::to_string(player.Status) + " Selected");
}

void CDialogDefi::AddPlayer() {
  ReadControls();
  const std::string name = playerName_->text().trimmed().toStdString();
  if (name.empty())
    return;
  if (!IsDefiPlayerName(name)) {
    Inform("Defi: the player name refused: it " + DefiNameProblem(name));
    return;
  }
  if (players_.Find(name) >= 0) {
    // Moves and hellos name their player: two of one name could not be told apart.
    Inform("Defi: a player named " + name + " is already in the list");
    return;
  }
  DefiPlayerRecord player;
  player.Name = name;
  FillPlayerFromControls(player);
  // Add refuses when the list has no free place.
  if (!players_.Add(player)) {
    Inform("Error - No more free player");
    return;
  }
  RefillPlayers();
  // The new player is the last one added, so it is the last row whenever the filter shows it.
  playerList_->setCurrentRow(playerList_->count() - 1);
  SavePlayers();
}

void CDialogDefi::DeletePlayer() {
  const int index = SelectedPlayer();
  if (index < 0)
    return;
  // The player's socket slot is freed before the record goes, since the index names a different
  // player afterwards.
  if (players_.At(index).Slot >= 0)
    sockets_.FreeSlot(players_.At(index).Slot);
  players_.Remove(index);
  RefillPlayers();
  SavePlayers();
}

void CDialogDefi::PlayerChecked(int row, bool checked) {
  QListWidgetItem *item = playerList_->item(row);
  if (!item)
    return;
  const int index = players_.Find(item->data(Qt::UserRole).toString().toStdString());
  if (index < 0)
    return;
  DefiPlayerRecord &player = players_.At(index);
  // Unchecking the own player is undone by rebuilding the list, which checks it again.
  if (player.Name == OwnName()) {
    RefillPlayers(); // the own player stays checked
    return;
  }
  player.Connected = checked ? 1 : 0;
  if (checked) {
    // Only a network player is connected on checking; a local one is just marked.
    if (player.Remote == 1)
      sockets_.ConnectPlayer(index);
  } else if (player.Slot >= 0) {
    sockets_.FreeSlot(player.Slot);
    player.Slot = -1;
  }
  RefillPlayers();
}

void CDialogDefi::SendChat() {
  const int index = SelectedPlayer();
  const std::string text = chatInput_->text().toStdString();
  if (index < 0 || text.empty())
    return;
  // SendMessage answers the slot it used, which the chat line shows.
  const int slot = sockets_.SendMessage(index, DefiChat(text));
  ShowChatLine("Sent on Sock" + std::to_string(slot) + " to " + players_.At(index).Name + ": " + text);
  chatInput_->clear();
}

void CDialogDefi::ChatReceived(const std::string &line) {
  ShowChatLine(line);
  Inform(DefiPanelLine(line));
}

// The newest first, and only the last lines: a chatty peer costs no more than they do.
void CDialogDefi::ShowChatLine(const std::string &line) {
  constexpr size_t kChatLinesKept = 100;
  // The whole box is rewritten from the kept lines each time, the newest on top.
  chatLines_.push_front(line);
  if (chatLines_.size() > kChatLinesKept)
    chatLines_.pop_back();
  std::string text;
  for (const std::string &kept : chatLines_)
    text += kept + "\r\n";
  chatText_->setPlainText(QString::fromStdString(text));
}

void CDialogDefi::DumpState() {
  // One panel line: the current turn, each player's slot and check, then the peer name of each
  // slot that has one.
  std::string line = "Cur=" + std::to_string(game_.Turns().Current) + " ";
  for (int i = 0; i < players_.Count(); ++i) {
    const DefiPlayerRecord &p = players_.At(i);
    line += "P(" + std::to_string(i) + ")->Name=" + p.Name + ";S=" + std::to_string(p.Slot) +
            ";Chk=" + std::to_string(p.Connected) + " ";
  }
  for (int slot = 0; slot < kDefiSlots; ++slot)
    if (!sockets_.PeerName(slot).empty())
      line += "S(" + std::to_string(slot) + ")->Play=" + sockets_.PeerName(slot) + " ";
  Inform(line);
}

void CDialogDefi::EnterChallengeMode() {
  // Opened to chat or to look at the players: the challenge in play goes on as it was.
  if (!InPlay()) {
    // The mode goes to the engine at once, and any earlier challenge is forgotten with its marks
    // on the board.
    app_.Settings().game.mode = kGameModeDefi;
    app_.SyncEngineSettings();
    ForgetChallenge();
  }
  // The own player takes part at this computer, whatever the connect service lists.
  if (!OwnName().empty() && players_.Find(OwnName()) < 0) {
    // A default record named after the own player, on the settings' port; its remote and check
    // flags are set just below.
    DefiPlayerRecord own;
    own.Name = OwnName();
    own.Port = app_.Settings().defi.defiPort;
    players_.Add(own);
    SavePlayers();
  }
  // Found or just added, the own player is made local and checked.
  if (const int own = players_.Find(OwnName()); own >= 0) {
    players_.At(own).Remote = 0;
    players_.At(own).Connected = 1;
  }
  if (const int own = players_.Find(OwnName()); own >= 0)
    ownHandicap_->setValue(players_.At(own).Handicap);
  RefillPlayers();
  show();
  raise();
}

bool CDialogDefi::StartChallenge() {
  // A valid own name missing from the list enters challenge mode first, which adds that player and
  // shows the dialog.
  if (IsDefiPlayerName(OwnName()) && players_.Find(OwnName()) < 0)
    EnterChallengeMode();
  // The stored size picks a shape of kGridShapes, clamped to the table.
  const GridShape &shape =
      kGridShapes[static_cast<size_t>(std::clamp(app_.Settings().defi.defiGridSize, 0, kShapeCount - 1))];
  DefiLaunch launch;
  launch.Rules = Rules();
  launch.Blocks = {shape.BlockRows, shape.BlockCols};
  launch.Level = app_.Settings().defi.defiGridDiff;
  launch.Name = challengeName_;
  // The challenge's players are its own: the list may change under it, the scores may not.
  const bool launched = game_.Launch(players_, OwnName(), launch, [](int n) { return RandomBelow(n); });
  app_.RedrawViewNow();
  return launched;
}

bool CDialogDefi::MakeGrid(DefiBlocks blocks, int level) {
  // The shape whose blocks match is looked for; blocks no shape has make no grid.
  const auto shape = std::find_if(kGridShapes.begin(), kGridShapes.end(), [&](const GridShape &s) {
    return s.BlockRows == blocks.Rows && s.BlockCols == blocks.Cols;
  });
  if (shape == kGridShapes.end())
    return false;
  AppSettings &settings = app_.Settings();
  // gridCurrSize holds the shape's index in kGridShapes.
  settings.general.gridCurrSize = static_cast<int>(shape - kGridShapes.begin());
  settings.general.gridCurrVariant = 0;
  // The engine takes the new size before the grid is generated, and the challenge mode again
  // afterwards.
  app_.SyncEngineSettings();
  // Any answer other than 1 is a failure, with the new size left in the settings.
  if (GenerateAtLevel(app_, level) != 1)
    return false;
  ClearBoardOfChallenge();
  settings.game.mode = kGameModeDefi;
  app_.SyncEngineSettings();
  return true;
}

std::optional<std::string> CDialogDefi::GridText() {
  // The grids are saved as text to the temporary file and read back whole, bounded by
  // kMostDefiMessage, to become the message; any failure gives no text.
  const std::string file =
      MakeFilePath(kDefiTempFile, EnsureDirectory(app_.Settings().directory.myGrids), ".txt");
  if (!SaveTextGrids(app_, file))
    return std::nullopt;
  const RegularFileBytes bytes = ReadRegularFile(file, kMostDefiMessage);
  if (!bytes.Ok)
    return std::nullopt;
  return std::string(bytes.Bytes.begin(), bytes.Bytes.end());
}

void CDialogDefi::PlayersChanged() {
  RefillPlayers();
  game_.CheckDepartures();
}

void CDialogDefi::ForgetChallenge() {
  game_.Forget();
  ClearBoardOfChallenge();
}

void CDialogDefi::ClearBoardOfChallenge() {
  // Full level and no step: the board is drawn plainly again.
  fadeLevel_ = 1.0;
  fadeStep_ = 0;
  app_.State().EndChallenge();
}

void CDialogDefi::StopChallenge() {
  state_ = 0;
  ForgetChallenge();
  app_.RedrawViewNow();
}

void CDialogDefi::Later(std::function<void()> work) {
  // Work queued here runs later from the event loop, in arrival order, outside the socket handler
  // that received it.
  inbox_.push_back(std::move(work));
  // Only the first item schedules the drain: items queued meanwhile, even by a running one, find
  // the queue non-empty and the same drain runs them.
  if (inbox_.size() > 1)
    return; // already on its way
  QTimer::singleShot(0, this, [this] {
    while (!inbox_.empty()) {
      // A copy runs, so the work is independent of the queue while it grows.
      const std::function<void()> next = inbox_.front();
      next();
      // Popped only after running, so while an item runs the queue is never empty and Later
      // schedules no second drain.
      inbox_.pop_front();
    }
  });
}

void CDialogDefi::GridReceived(const std::string &from, const std::string &file) {
  // The redraw follows only when game_ took the grid.
  Later([this, from, file] {
    if (game_.TakeGrid(from, file, OwnName()))
      app_.RedrawViewNow();
  });
}

void CDialogDefi::MoveReceived(const std::string &from, const DefiMove &move) {
  Later([this, from, move] { game_.TakeMove(from, move); });
}

void CDialogDefi::StandingsReceived(const std::string &from, const DefiStandings &standings) {
  Later([this, from, standings] { game_.TakeStandings(from, standings); });
}

void CDialogDefi::StartReceived(const std::string &from) {
  Later([this, from] {
    // A start game_ does not accept changes nothing; an accepted one sets state_ 1 and hides the
    // dialog for play.
    if (!game_.TakeStart(from))
      return;
    state_ = 1;
    hide();
  });
}

void CDialogDefi::ReadyReceived(const std::string &from) {
  Later([this, from] {
    if (game_.TakeReady(from))
      state_ = 1;
  });
}

void CDialogDefi::MalformedReceived(const std::string &from, DefiMessageKind kind) {
  Later([this, from, kind] { game_.TakeMalformed(from, kind); });
}

// A launcher's grid: read whole before anything changes, then played at once on the blocks it
// names, whatever was on the board (the others play it already).
std::string CDialogDefi::OpenGrid(const std::string &file, std::optional<DefiBlocks> blocks) {
  // A failed check returns the checker's message; an empty string back means the grid is in play.
  const auto bytes = std::span(reinterpret_cast<const uint8_t *>(file.data()), file.size());
  if (const TextGridResult check = CheckTextGrid(bytes); !check.Ok)
    return check.Message;
  const int size = TextGridSize(bytes);
  // Without named blocks the size's usual shape is used.
  int shape = ShapeCodeOfSize(size);
  // Named blocks must fit the size: 3x2 blocks make a 6x6 grid, while 3x3 blocks with a 6x6 text
  // give the error below.
  if (blocks) {
    const auto named = std::find_if(kGridShapes.begin(), kGridShapes.end(), [&](const GridShape &s) {
      return s.Size == size && s.BlockRows == blocks->Rows && s.BlockCols == blocks->Cols;
    });
    if (named == kGridShapes.end())
      return "blocks of " + std::to_string(blocks->Rows) + "x" + std::to_string(blocks->Cols) +
             " do not make a grid of " + std::to_string(size) + "x" + std::to_string(size);
    shape = static_cast<int>(named - kGridShapes.begin());
  }
  const std::string path =
      MakeFilePath(kDefiTempFile, EnsureDirectory(app_.Settings().directory.myGrids), ".txt");
  // The checked text is written before the board is touched, so a failed write leaves the game in
  // play.
  if (const FileWriteResult written = WriteFileReplacing(path, file); !written.Ok())
    return "not written: " + written.Message;
  // Only a modified document is reported; it is replaced either way.
  if (const CQuorbelDoc *document = app_.GetCurrentDocument(); document && document->IsModified())
    Inform("Defi: a launcher's grid replaces the game in play");
  ClearBoardOfChallenge();
  // Cleared so opening the file asks nothing about the game it replaces.
  app_.ClearDocumentModified();
  if (!app_.OpenDocumentFile(path))
    return "it could not be opened";
  // A text grid is read on its size's usual blocks: the launcher's may be the others.
  EngineContext &ctx = app_.Engine();
  // Shape codes tell blocks apart as well as sizes, so a 6x6 read on one block shape when the
  // launcher used the other is reshaped and its candidates recomputed.
  if (ShapeCodeOfGeometry(ctx.Geo) != shape) {
    SetGridShape(ctx, shape, 0, 0);
    StoreGridCurrSize(ctx);
    UpdatePossibles(ctx, -1, -1, -1, 1);
  }
  app_.Settings().game.mode = kGameModeDefi;
  app_.SyncEngineSettings();
  return {};
}

// As at the end of any game, the grid played out is nothing to keep: the next launch or grid
// replaces it without a question.
void CDialogDefi::ChallengeOver() { app_.ClearDocumentModified(); }

void CDialogDefi::PutBack(int cell, int value) {
  Later([this, cell, value] {
    // puttingBack_ makes SendMove send nothing while this value goes in, so it is not echoed to
    // the peers.
    puttingBack_ = true;
    // A zero value clears the cell rather than placing it.
    PlaceMove(cell, value, value == 0 ? kActionClear : kActionPlace);
    puttingBack_ = false;
  });
}

void CDialogDefi::SendMove(int cell, int value, int action) {
  // Sent only during a challenge and never for a value being put back.
  if (ChallengeRunning() && !puttingBack_)
    game_.OwnMove(cell, value, action);
}

bool CDialogDefi::RefuseSettledCell(int cell) {
  if (!ChallengeRunning())
    return false;
  // A cell is refused only while game_ names who settled it and the challenge is in play; the
  // message names that player, or "You" or "Vous" for the own one.
  const std::optional<std::string> owner = game_.SettledBy(cell);
  if (!owner || !game_.InPlay())
    return false;
  const bool french = French(app_);
  app_.Messages().AddInfoMessageUnrepeated(
      FormatPanelText(french ? OwnText("%s a rempli cette case juste : elle reste.")
                             : OwnText("%s filled this cell right: it stays."),
                      {FormatArg(*owner == OwnName() ? std::string(french ? "Vous" : "You") : *owner)}));
  return true;
}

bool CDialogDefi::RefuseOutOfTurn() {
  if (!ChallengeRunning())
    return false;
  // No holder means the turn is the own player's and nothing is refused.
  const std::optional<std::string> holder = game_.TurnElsewhere();
  if (!holder)
    return false;
  const bool french = French(app_);
  // A start still awaited names the launcher; an empty holder gives the message without a name;
  // otherwise the holder is named.
  if (game_.AwaitingStart())
    app_.Messages().AddInfoMessageUnrepeated(
        FormatPanelText(french ? OwnText("Le défi n'a pas encore commencé : %s doit en donner le départ.")
                               : OwnText("The challenge has not started yet: %s has yet to start it."),
                        {FormatArg(game_.Launcher())}));
  else if (holder->empty())
    app_.Messages().AddInfoMessageUnrepeated(french ? OwnText("Ce n'est pas encore votre tour.")
                                                    : OwnText("It is not your turn yet."));
  else
    app_.Messages().AddInfoMessageUnrepeated(
        FormatPanelText(french ? OwnText("Ce n'est pas votre tour : %s joue.")
                               : OwnText("It is not your turn: %s is playing."),
                        {FormatArg(*holder)}));
  return true;
}

bool CDialogDefi::RefuseUnsharedChange() {
  // Refused only while game_ says the boards are shared.
  if (!ChallengeRunning() || !game_.BoardsShared())
    return false;
  app_.Messages().AddInfoMessageUnrepeated(
      French(app_) ? OwnText("Annuler, rétablir, couper et coller attendent la fin du défi.")
                   : OwnText("Undo, redo, cut and paste wait for the end of the challenge."));
  return true;
}

void CDialogDefi::TurnTick(int elapsedMs) {
  if (!ChallengeRunning())
    return;
  game_.Tick(elapsedMs);
}

ChallengeBoard CDialogDefi::Board() const {
  const DefiTurns &turns = game_.Turns();
  const DefiPlayerList &standings = game_.Standings();
  ChallengeBoard board;
  // The banner shows only while the turns run.
  board.BannerShown = turns.Running && turns.Banner.Shown;
  board.Banner = turns.Banner.Lines;
  board.TurnMs = turns.RemainingMs;
  // Each player in turn order gets a row with its score, whether it plays at this computer, and
  // whether it holds the turn, which no one does once the turns are over.
  for (size_t position = 0; position < turns.Order.size(); ++position) {
    const DefiPlayerRecord &player = standings.At(turns.Order[position]);
    board.Players.push_back({player.Name, player.Score, player.Remote == 0,
                             !turns.Over && static_cast<int>(position) == turns.Current});
  }
  return board;
}

void CDialogDefi::MarkForChat(int index, bool keepOthers) {
  if (index >= players_.Count()) { // the box after the last: everybody
    for (int i = 0; i < players_.Count(); ++i)
      players_.At(i).Chat = 1;
  } else if (index >= 0) {
    // The player's own mark toggles. Without keepOthers every mark is cleared first, so clicking
    // the only marked player leaves no one marked; with it the other marks stay.
    const int was = players_.At(index).Chat;
    if (!keepOthers)
      for (int i = 0; i < players_.Count(); ++i)
        players_.At(i).Chat = 0;
    players_.At(index).Chat = was == 1 ? 0 : 1;
  }
  app_.RedrawViewNow();
}

void CDialogDefi::SendBoardChat(const std::string &text) {
  if (text.empty())
    return;
  const std::string own = OwnName();
  for (int i = 0; i < players_.Count(); ++i) {
    const DefiPlayerRecord &player = players_.At(i);
    // The own player and the unmarked are skipped; each marked peer is sent the text on its own,
    // with a panel line of its own.
    if (player.Name == own || player.Chat != 1)
      continue;
    const int slot = sockets_.SendMessage(i, DefiChat(text));
    Inform("Sent on Sock" + std::to_string(slot) + " to " + player.Name + ": " + text);
  }
}

GridRecord &CDialogDefi::PlayedGrid() {
  GridSet &set = app_.Engine().Grids;
  // The played grid is the main grid at the current slot.
  return set.Main[static_cast<size_t>(CurrentGridSlot(set))];
}

int CDialogDefi::CellCount() { return app_.Engine().Geo.NCells; }

int CDialogDefi::GridWidth() { return app_.Engine().Geo.GridWidth; }

int CDialogDefi::SolutionValue(int cell) {
  const GridSet &set = app_.Engine().Grids;
  const GridRecord &reference = set.RefTab[static_cast<size_t>(CurrentGridSlot(set))];
  // A cell outside the reference grid reads as 0, as an empty one does.
  return cell >= 0 && cell < static_cast<int>(reference.Cells.size())
             ? reference.Cells[static_cast<size_t>(cell)].Value
             : 0;
}

int CDialogDefi::CellValue(int cell) {
  const GridRecord &grid = PlayedGrid();
  return cell >= 0 && cell < static_cast<int>(grid.Cells.size()) ? grid.Cells[static_cast<size_t>(cell)].Value
                                                                 : 0;
}

bool CDialogDefi::IsGiven(int cell) {
  const GridRecord &grid = PlayedGrid();
  if (cell < 0 || cell >= static_cast<int>(grid.Cells.size()))
    return false;
  const int status = grid.Cells[static_cast<size_t>(cell)].Status;
  // Given and fixed cells both count as given.
  return status == kStatusGiven || status == kStatusFixed;
}

bool CDialogDefi::InContradiction() { return PlayedGrid().State == kGridContradiction; }

bool CDialogDefi::Solved() {
  for (int cell = 0; cell < CellCount(); ++cell) {
    const int value = CellValue(cell);
    // An empty cell or one unlike the reference means unsolved; a grid of no cells counts as
    // solved.
    if (value == 0 || value != SolutionValue(cell))
      return false;
  }
  return true;
}

void CDialogDefi::PlaceMove(int cell, int value, int kind) {
  EngineContext &ctx = app_.Engine();
  SetCellValue(ctx, PlayedGrid(), cell, value, kind);
  // The candidates are brought up to date after the value, before the redraw and the solved check.
  UpdatePossibles(ctx, -1, -1, -1, 1);
  app_.RedrawViewNow();
  // A peer's value that fills the grid ends this board's game, as the player's own last one does.
  if (ctx.GridSetState == kGridConsistent)
    app_.GridSetSolved();
}

bool CDialogDefi::SendTo(const std::string &name, const std::string &message) {
  // A negative slot from SendToName means the message was not sent.
  return sockets_.SendToName(name, message) >= 0;
}

bool CDialogDefi::Present(const std::string &name) { return sockets_.Reachable(name); }

void CDialogDefi::HangUp(const std::string &name) {
  const int index = players_.Find(name);
  if (index < 0)
    return;
  DefiPlayerRecord &player = players_.At(index);
  // The slot is freed when there is one, and the record forgets it either way.
  if (player.Slot >= 0)
    sockets_.FreeSlot(player.Slot);
  player.Slot = -1;
  player.Connected = 0; // the next challenge does not deal him in either
  RefillPlayers();
}

void CDialogDefi::PlaySound(int slot) {
  // The sound service may be unset; nothing plays then.
  if (app_.Services().playSoundEffect)
    app_.Services().playSoundEffect(slot);
}

void CDialogDefi::Redraw() {
  // A banner cut short (its challenge left alone) must not leave the board faded out.
  if (game_.Turns().Banner.Countdown == -2) {
    fadeLevel_ = 1.0;
    fadeStep_ = 0;
  }
  // The board gives way to the banner's lines while they are shown.
  if (game_.Turns().Banner.Shown)
    app_.State().StartChallenge();
  else
    app_.State().EndChallenge();
  app_.RedrawViewNow();
}

bool CDialogDefi::Fade(bool out) {
  constexpr double kFadeStep = 0.07;
  // A fade starts only from a settled level: out from above 0.9, in from below 0.1, each by steps
  // of 0.07, about fifteen steps from 1 to 0.
  if (fadeStep_ == 0 && (out ? fadeLevel_ > 0.9 : fadeLevel_ < 0.1))
    fadeStep_ = out ? -kFadeStep : kFadeStep;
  // False while StepBoardFade answers 1; true once it stops.
  if (StepBoardFade(fadeLevel_, fadeStep_) == 1)
    return false;
  // A fade in ends at exactly 1.0, whatever the last step left.
  if (!out)
    fadeLevel_ = 1.0;
  return true;
}

void CDialogDefi::DefiConnectService(const std::string &command, bool asked) {
  // A disabled challenge sends nothing and reports nothing.
  if (Disabled())
    return;
  // Without a host the command is dropped; only a command the player asked for says why.
  if (app_.Settings().defi.serviceHost.empty()) {
    if (asked)
      app_.PostMessage(
          app_.CurrentLanguage() == Language::English
              ? PanelText(OwnText("The challenge connect service has no host: set DEFI/SERVICEHOST."))
              : PanelText(OwnText("Le service de connexion des défis n'a pas d'hôte : "
                                  "réglez DEFI/SERVICEHOST.")));
    return;
  }
  // Submit, told whether the sockets listen, hands a command back only when it may go now;
  // otherwise the reply or failure of the request in flight sends the next.
  if (const std::optional<std::string> now = service_.Submit(command, sockets_.Listening()))
    SendServiceRequest(*now);
}

// The last request's socket goes; its closing is no reply to the next request.
void CDialogDefi::DropServiceSocket() {
  if (!serviceSocket_)
    return;
  // Disconnected from the dialog before the abort, so the abort's own signals reach none of its
  // handlers; deleted later because a handler of this socket may be running.
  serviceSocket_->disconnect(this);
  serviceSocket_->abort();
  serviceSocket_->deleteLater();
  serviceSocket_ = nullptr;
}

void CDialogDefi::SendServiceRequest(const std::string &command) {
  DropServiceSocket();
  const ServiceHost service = ParseServiceHost(app_.Settings().defi.serviceHost);
  const QString host = QString::fromStdString(service.Name);
  const auto port = static_cast<quint16>(service.Port);
  const std::string at = service.Name + ":" + std::to_string(service.Port);
  // A fresh reader for each request, so nothing of the last reply is carried over.
  serviceReply_ = ServiceReplyReader{};
  serviceSocket_ = new QTcpSocket(this);
  QTcpSocket *socket = serviceSocket_;
  // A service that never answers whole frees the queue after a while.
  auto *timeout = new QTimer(socket);
  timeout->setSingleShot(true);
  connect(timeout, &QTimer::timeout, this, [this, socket, at] {
    // Each handler acts only for the current socket, and here only while service_'s state is 1, as
    // ServiceReplied also requires.
    if (socket != serviceSocket_ || service_.State() != 1)
      return;
    Inform("Error Connect SockM on " + at + " : " +
           SocketErrorText(SocketErrorCodeOf(QAbstractSocket::SocketTimeoutError)));
    ServiceFailed();
  });
  timeout->start(serviceTimeoutMs_);
  // The "CP" command goes out at once under a throw-away name.
  const std::string name = command.starts_with("W|") ? "VEK" + std::to_string(RandomBelow(500)) : OwnName();
  // The request carries the service's host line, the sender's name and the command.
  const QByteArray request = QByteArray::fromStdString(ConnectRequest(service.HostLine(), name, command));
  connect(socket, &QTcpSocket::connected, this, [this, socket, request] {
    // A short write counts as a failed request.
    if (socket->write(request) != request.size()) {
      Inform("Error write on Server Socket: " + SocketErrorText(kSocketConnectionReset));
      ServiceFailed();
    }
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    const QByteArray piece = socket->readAll();
    // Pieces gather until the reply is whole; one larger than kMostServiceReplyBytes fails the
    // request instead of growing.
    switch (serviceReply_.Append(std::string_view(piece.constData(), static_cast<size_t>(piece.size())))) {
    case ServiceReplyReader::State::Whole:
      ServiceReplied();
      break;
    case ServiceReplyReader::State::TooLarge:
      // Shifting by 20 gives the limit in whole megabytes.
      Inform("The connect service's reply is larger than " + std::to_string(kMostServiceReplyBytes >> 20) +
             " MB: it was dropped.");
      ServiceFailed();
      break;
    case ServiceReplyReader::State::Partial:
      break;
    }
  });
  // After a reply was handled, a late disconnect finds the state changed and ServiceReplied
  // returns at once.
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    if (socket == serviceSocket_)
      ServiceReplied(); // without a length the reply ends with the connection
  });
  connect(socket, &QTcpSocket::errorOccurred, this,
          [this, socket, host, at](QAbstractSocket::SocketError error) {
            // The remote closing is no error here: the disconnected signal takes it as the end of
            // the reply.
            if (socket != serviceSocket_ || service_.State() != 1 ||
                error == QAbstractSocket::RemoteHostClosedError)
              return;
            if (error == QAbstractSocket::HostNotFoundError)
              Inform("Internet Connection Error - Host not recognise: " + host.toStdString());
            else
              Inform("Error Connect SockM on " + at + " : " + SocketErrorText(SocketErrorCodeOf(error)));
            ServiceFailed();
          });
  socket->connectToHost(host, port);
}

// The request went wrong: its socket goes, and the commands waiting behind it go on.
void CDialogDefi::ServiceFailed() {
  DropServiceSocket();
  // Failed hands back the next waiting command, if any, so one failed request does not hold the
  // rest up.
  if (const std::optional<std::string> next = service_.Failed())
    SendServiceRequest(*next);
}

// A whole reply: the players, the challenges, a new name; then the next command waiting.
void CDialogDefi::ServiceReplied() {
  // A reply when no request is waiting is ignored.
  if (service_.State() != 1)
    return;
  ServiceReply reply = ParseServiceReply(serviceReply_.Text());
  serviceAvailable_ = reply.Available;
  if (reply.RefusedName)
    Inform("Defi: the name the connect service gave is refused: it " + DefiNameProblem(*reply.RefusedName));
  if (reply.NewName) {
    ownName_->setText(QString::fromStdString(*reply.NewName));
    // A name from the service goes through ReadControls, which checks and stores it as it would a
    // typed one.
    ReadControls();
  }
  if (reply.NewGroup)
    groupName_ = *reply.NewGroup;
  // Players come only from a "G" reply that says the service is available, challenges only from
  // such an "L" reply.
  if (reply.Kind == 'G' && reply.Available) {
    for (const std::string &problem : reply.LeftOut)
      Inform("Defi: the connect service's list left out: " + problem);
    if (reply.MoreLeftOut > 0)
      Inform("Defi: the connect service's list left out " + std::to_string(reply.MoreLeftOut) +
             " more records");
    // The own player is the one at this computer, whatever the list marks him.
    for (DefiPlayerRecord &player : reply.Players) {
      // The own player is made local and checked; every other listed player comes in unchecked.
      player.Connected = player.Name == OwnName() ? 1 : 0;
      if (player.Name == OwnName())
        player.Remote = 0;
    }
    MergeServicePlayers(players_, std::move(reply.Players));
    RefillPlayers();
  }
  if (reply.Kind == 'L' && reply.Available) {
    challengeList_ = std::move(reply.Challenges);
    RefillChallenges();
  }
  // The next waiting command goes out only after this reply was handled.
  if (const std::optional<std::string> next = service_.ReplyHandled())
    SendServiceRequest(*next);
}

void CDialogDefi::RefillChallenges() {
  challenges_->clear();
  const int filter = challengeFilter_->currentIndex();
  const std::string text = challengeFilterText_->text().toStdString();
  for (const DefiChallenge &challenge : challengeList_) {
    // Filter 1 wants the creator's exact name; 2 to 8 look for the text in parameter filter - 2
    // written in decimal: filter 4 with "5" keeps challenges whose grid size row is 5, the 9x9.
    const bool passes = filter <= 0 || (filter == 1 && challenge.Creator == text) ||
                        (filter >= 2 && filter <= 8 &&
                         std::to_string(challenge.Parameters[static_cast<size_t>(filter - 2)]).find(text) !=
                             std::string::npos);
    if (passes)
      challenges_->addItem(QString::fromStdString(challenge.Name));
  }
}

// A challenge of the list: its name and parameters come into the controls.
void CDialogDefi::TakeOverChallenge(int row) {
  const QListWidgetItem *item = challenges_->item(row);
  if (!item)
    return;
  // Matched by its shown name, so the first challenge of that name wins.
  for (const DefiChallenge &challenge : challengeList_) {
    if (challenge.Name != item->text().toStdString())
      continue;
    challengeName_ = challenge.Name;
    // 1 when the own player made it, else 0.
    madeByMe_ = challenge.Creator == OwnName() ? 1 : 0;
    challengeEdit_->setText(QString::fromStdString(challenge.Name));
    const auto &p = challenge.Parameters;
    // Each parameter is clamped to its combo, so an out-of-range value from the service selects
    // the first or last row.
    type_->setCurrentIndex(std::clamp(p[0], 0, type_->count() - 1));
    difficulty_->setCurrentIndex(std::clamp(p[1], 0, difficulty_->count() - 1));
    gridSize_->setCurrentIndex(std::clamp(p[2], 0, gridSize_->count() - 1));
    maxTime_->setCurrentIndex(std::clamp(p[3], 0, maxTime_->count() - 1));
    cellsPerTurn_->setCurrentIndex(std::clamp(p[4], 0, cellsPerTurn_->count() - 1));
    QCheckBox *const flags[] = {possible_, bonus_, joker_, surprise_, hidden_, refuse_};
    // Parameters 5 to 10 are the six flags in the order the create button sends them.
    for (size_t f = 0; f < std::size(flags); ++f)
      flags[f]->setChecked(p[5 + f] != 0);
    EnableControls();
    return;
  }
  // No match gives -1, which opens the parameters and closes Join as for a challenge of one's own.
  madeByMe_ = -1;
  EnableControls();
}

CDialogDefi *EnsureChallengeDialog(CQuorbelApp &app) {
  // Made with the main frame, which owns it.
  if (!app.Challenge() && app.MainFrame())
    app.SetChallenge(new CDialogDefi(app, app.MainFrame()));
  // Null when there is no main frame yet.
  return app.Challenge();
}

void InstallChallenge(CQuorbelApp &app) {
  OutsideServices &services = app.Services();
  // Listening on the port asked for; the dialog is made on first need.
  services.startChallengeListen = [&app](int port) {
    CDialogDefi *dialog = EnsureChallengeDialog(app);
    // The preferences' OK on the port already listened on: the players keep their links.
    if (dialog && dialog->Sockets().Listening() && dialog->Sockets().ListenPort() == port)
      return true;
    // Without a dialog the listen fails.
    return dialog && dialog->StartListen(port);
  };
  // Moves go out only when the dialog exists; otherwise they are dropped.
  services.defiSendMove = [&app](int cell, int value, int action) {
    if (CDialogDefi *challenge = app.Challenge())
      challenge->SendMove(cell, value, action);
  };
  app.Commands().SetHandler(
      Cmd::StopChallenge,
      [&app](CommandId) {
        if (CDialogDefi *challenge = app.Challenge())
          challenge->StopChallenge();
      },
      [&app] {
        const CDialogDefi *challenge = app.Challenge();
        // Enabled only while the dialog exists and a challenge runs.
        return challenge && challenge->Running() ? CommandState{} : CommandState::Disabled();
      });
}
