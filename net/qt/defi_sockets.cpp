/*
 * Keeps the challenge's TCP links in up to kDefiSlots slots, each holding its socket, framer,
 * timers and a serial that tells it from a later slot at the same index. Connections accepted by
 * the server start as callers that may only say a hello before kDefiHelloMs runs out; TakeHello
 * then binds them to a player record. ConnectPlayer calls out instead, queuing the hello until the
 * socket reports it is connected. Bytes go from OnReceive into the slot's framer, and TakeMessages
 * passes each whole message to Handle, which hands it to the host by kind. A handler may free the
 * slot it runs for, so every deferred step carries the serial and checks it with Alive; sockets
 * and timers go through deleteLater.
 */
#include "net/qt/defi_sockets.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTime>

#include "net/socket_errors.h"
#include "platform/printf_text.h"
#include "platform/regular_file.h"

namespace quorbel {

// Maps Qt's socket errors onto the codes SocketErrorText reads; any error without a case of its
// own falls to the default.
int SocketErrorCodeOf(QAbstractSocket::SocketError error) {
  switch (error) {
  case QAbstractSocket::ConnectionRefusedError:
    return kSocketRefused;
  case QAbstractSocket::RemoteHostClosedError:
    return kSocketConnectionReset;
  case QAbstractSocket::HostNotFoundError:
    return kSocketHostUnreachable;
  case QAbstractSocket::SocketAccessError:
    return kSocketAccess;
  case QAbstractSocket::SocketTimeoutError:
    return kSocketTimedOut;
  case QAbstractSocket::NetworkError:
    return kSocketNetworkDown;
  case QAbstractSocket::AddressInUseError:
    return kSocketAddressInUse;
  case QAbstractSocket::UnknownSocketError:
    return -1;
  default:
    return 10022; // an invalid argument, for the errors that have no code of their own
  }
}

namespace {

QByteArray Bytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The runs_ timer ticks twice per kCallerRunPauseMs; only OnAccept starts it, and SayPausedRuns
// stops it once the tally has nothing waiting.
DefiSockets::DefiSockets(DefiSocketHost &host, int quietMs, QObject *parent)
    : QObject(parent), host_(host), quietMs_(quietMs) {
  server_.setMaxPendingConnections(5);
  connect(&server_, &QTcpServer::newConnection, this, &DefiSockets::OnAccept);
  clock_.start();
  runs_.setInterval(static_cast<int>(kCallerRunPauseMs / 2));
  connect(&runs_, &QTimer::timeout, this, &DefiSockets::SayPausedRuns);
}

// Says every run of callers that the tally reports as paused by the clock's elapsed milliseconds,
// then stops the timer when no run is left waiting.
void DefiSockets::SayPausedRuns() {
  for (const std::string &line : callers_.Paused(clock_.elapsed()))
    host_.Inform("Defi: " + line);
  if (!callers_.Waiting())
    runs_.stop();
}

// Each slot is freed first, so a connected peer is sent the bye before its socket is closed.
DefiSockets::~DefiSockets() {
  for (int slot = 0; slot < kDefiSlots; ++slot)
    FreeSlot(slot);
  server_.close();
}

// A null socket gives the text for code -1.
std::string DefiSockets::ErrorText(const QTcpSocket *socket) const {
  return SocketErrorText(socket ? SocketErrorCodeOf(socket->error()) : -1);
}

// A slot whose outgoing call is still connecting is not open, so sends to it fail with -1 until
// OnConnected runs.
bool DefiSockets::Open(int slot) const {
  return slot >= 0 && slot < kDefiSlots && slots_[static_cast<size_t>(slot)] &&
         slots_[static_cast<size_t>(slot)]->Socket &&
         slots_[static_cast<size_t>(slot)]->Socket->state() == QAbstractSocket::ConnectedState;
}

// A disabled host returns false without informing. A port of 70000 or -1 becomes kDefaultDefiPort.
bool DefiSockets::StartListen(int port) {
  if (host_.Disabled())
    return false;
  StopListen();
  if (port < 0 || port > 65535)
    port = kDefaultDefiPort;
  // Every record's Slot is reset after the slots go, so no player points at a freed slot;
  // Connected is left as it was.
  for (int slot = 0; slot < kDefiSlots; ++slot)
    FreeSlot(slot);
  DefiPlayerList &players = host_.Players();
  for (int i = 0; i < players.Count(); ++i)
    players.At(i).Slot = -1;
  // Listens on IPv4 addresses only.
  if (!server_.listen(QHostAddress::AnyIPv4, static_cast<quint16>(port))) {
    const int code = server_.serverError() == QAbstractSocket::AddressInUseError
                         ? kSocketAddressInUse
                         : SocketErrorCodeOf(server_.serverError());
    host_.Inform(PrintfText("Error create SockR on Port %d : %s - Please Modify your port in Preference",
                            port, SocketErrorText(code).c_str()));
    return false;
  }
  return true;
}

void DefiSockets::StopListen() { server_.close(); }

// Takes the lowest empty slot, or returns -1 when all kDefiSlots are held. The serial grows with
// each reservation, so a callback that captured an older serial for this index does nothing.
int DefiSockets::ReserveSlot(bool tell) {
  for (int slot = 0; slot < kDefiSlots; ++slot)
    if (!slots_[static_cast<size_t>(slot)]) {
      auto entry = std::make_unique<Slot>();
      entry->Serial = ++serials_;
      const uint64_t serial = entry->Serial;
      entry->Quiet = new QTimer(this);
      entry->Quiet->setSingleShot(true);
      entry->Quiet->setInterval(quietMs_);
      // The Quiet timer reads with quiet set, and only while the slot still has the serial it was
      // made with.
      connect(entry->Quiet, &QTimer::timeout, this, [this, slot, serial] {
        if (Alive(slot, serial))
          TakeMessages(slot, true);
      });
      entry->Untold = !tell;
      slots_[static_cast<size_t>(slot)] = std::move(entry);
      if (tell)
        host_.Inform(PrintfText("Reserved Socket %d", slot));
      return slot;
    }
  return -1;
}

bool DefiSockets::Alive(int slot, uint64_t serial) const {
  return slot >= 0 && slot < kDefiSlots && slots_[static_cast<size_t>(slot)] &&
         slots_[static_cast<size_t>(slot)]->Serial == serial;
}

// Connects the socket's signals to the slot. A disconnection or error reaches Closed through
// Later, so the slot is never freed inside the socket's own signal.
void DefiSockets::Watch(int slot) {
  QTcpSocket *socket = slots_[static_cast<size_t>(slot)]->Socket;
  const uint64_t serial = slots_[static_cast<size_t>(slot)]->Serial;
  const auto closedLater = [this, slot, serial] { Later(slot, serial, &DefiSockets::Closed); };
  // Each message goes out at once, so that two are seldom read as one.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(socket, &QTcpSocket::readyRead, this, [this, slot] { OnReceive(slot); });
  connect(socket, &QTcpSocket::connected, this, [this, slot] { OnConnected(slot); });
  // RemoteHostClosedError is left to the disconnected signal, and a slot freed or given another
  // socket in the meantime is ignored.
  connect(socket, &QTcpSocket::errorOccurred, this,
          [this, slot, socket, closedLater](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError || !slots_[static_cast<size_t>(slot)] ||
                slots_[static_cast<size_t>(slot)]->Socket != socket)
              return; // the disconnection says it, or the slot is gone
            Slot &entry = *slots_[static_cast<size_t>(slot)];
            // A queued hello means OnConnected never ran, so the error belongs to the outgoing
            // call and names the player's address and port.
            if (!entry.Queue.empty()) { // the call never went through
              const DefiPlayerList &players = host_.Players();
              const int index = players.Find(entry.PeerName);
              const std::string address = index >= 0 ? players.At(index).Address : std::string();
              const int port = index >= 0 ? players.At(index).Port : 0;
              host_.Inform(PrintfText("Error connection Player %s: Not Connected on %s:%d-%s",
                                      entry.PeerName.c_str(), address.c_str(), port,
                                      ErrorText(socket).c_str()));
            } else {
              host_.Inform("Receive Socket Error");
            }
            closedLater();
          });
  connect(socket, &QTcpSocket::disconnected, this, closedLater);
}

// A socket the peer closed, or that failed: its slot is freed and its player holds none.
void DefiSockets::Closed(int slot) {
  // Does nothing if the slot is gone or its socket is connected again.
  if (!slots_[static_cast<size_t>(slot)] || Open(slot))
    return;
  // What came before the close is read first: the stream is over, so its last message is whole.
  Slot &entry = *slots_[static_cast<size_t>(slot)];
  const uint64_t serial = entry.Serial;
  // Reads at most up to kMostDefiLine + 1 pending bytes: with 10 already pending it reads
  // kMostDefiLine - 9 more, so a final oversized message is not taken.
  if (entry.Socket && entry.Socket->bytesAvailable() > 0 && entry.Framer.Pending() <= kMostDefiLine)
    entry.Framer.Append(
        entry.Socket->read(static_cast<qint64>(kMostDefiLine + 1 - entry.Framer.Pending())).toStdString());
  if (entry.Framer.Pending() > 0 && entry.Framer.Pending() <= kMostDefiLine)
    TakeMessages(slot, true);
  // Handle may already have freed the slot, in which case the serial no longer matches and there
  // is nothing to drop.
  if (Alive(slot, serial))
    Drop(slot);
}

// The slot goes, and the player it was bound to holds none.
void DefiSockets::Drop(int slot) {
  // Clears every record bound to this slot, frees the slot, then tells the host that the list
  // changed.
  DefiPlayerList &players = host_.Players();
  for (int i = 0; i < players.Count(); ++i)
    if (players.At(i).Slot == slot) {
      players.At(i).Slot = -1;
      players.At(i).Connected = 0; // gone: the next challenge does not deal him in
    }
  FreeSlot(slot);
  host_.PlayersChanged();
}

// Before a slot is reserved, the oldest silent caller from the same address goes once there are
// kMostDefiCallersPerAddress of them: with 4 already there, the first goes and the new one makes 4
// again.
void DefiSockets::OnAccept() {
  while (QTcpSocket *pending = server_.nextPendingConnection()) {
    FreeOldestCaller(pending->peerAddress(), kMostDefiCallersPerAddress);
    // A run of connections from one address is said once, with its count when it pauses.
    const bool tell = callers_.Arrived(pending->peerAddress().toString().toStdString(), clock_.elapsed());
    if (!runs_.isActive())
      runs_.start();
    int slot = ReserveSlot(tell);
    // With every slot held, the oldest silent caller from any address gives way, if there is one;
    // players already bound are never displaced here.
    if (slot < 0 && FreeOldestCaller(QHostAddress(), 1))
      slot = ReserveSlot(tell);
    if (slot < 0) {
      // No slot to hold it: the caller is told at once.
      pending->abort();
      pending->deleteLater();
      host_.Inform("Error - No more free socket for Player connection");
      continue;
    }
    // Reparented from the server to this object, like the sockets ConnectPlayer creates.
    pending->setParent(this);
    Slot &entry = *slots_[static_cast<size_t>(slot)];
    entry.Socket = pending;
    entry.Caller = true;
    // A caller that never says who it is gives its slot back.
    entry.HelloDue = new QTimer(this);
    entry.HelloDue->setSingleShot(true);
    // Fires after kDefiHelloMs; a slot that has since said its hello, or been reused, is left
    // alone.
    connect(entry.HelloDue, &QTimer::timeout, this, [this, slot, serial = entry.Serial] {
      if (!Alive(slot, serial) || !slots_[static_cast<size_t>(slot)]->Caller)
        return;
      if (!slots_[static_cast<size_t>(slot)]->Untold)
        host_.Inform(PrintfText("Sock%d freed: no hello", slot));
      FreeSlot(slot);
    });
    entry.HelloDue->start(kDefiHelloMs);
    Watch(slot);
    // Bytes that arrived before readyRead was connected are read now rather than waiting for more
    // data.
    if (pending->bytesAvailable() > 0)
      OnReceive(slot);
  }
}

// A literal address is used as it stands; otherwise the name is looked up synchronously and the
// first IPv4 address found is taken.
int DefiSockets::ConnectPlayer(int index) {
  DefiPlayerList &players = host_.Players();
  if (index < 0 || index >= players.Count())
    return -1;
  DefiPlayerRecord &player = players.At(index);
  QHostAddress address;
  if (!address.setAddress(QString::fromStdString(player.Address))) {
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(player.Address));
    for (const QHostAddress &found : info.addresses())
      if (found.protocol() == QAbstractSocket::IPv4Protocol) {
        address = found;
        break;
      }
  }
  if (address.isNull()) {
    host_.Inform(PrintfText("Error connection Player %s: Host %s not recognise", player.Name.c_str(),
                            player.Address.c_str()));
    return -1;
  }
  // A player holds one slot at a time, so any earlier link of his is freed before the new call.
  if (player.Slot >= 0) {
    FreeSlot(player.Slot);
    player.Slot = -1;
  }
  const int slot = ReserveSlot();
  if (slot < 0) {
    host_.Inform("Error - No more free socket for Player connection");
    return -1;
  }
  Slot &entry = *slots_[static_cast<size_t>(slot)];
  entry.Socket = new QTcpSocket(this);
  host_.Inform(PrintfText("Port Sock%d Created for Player %s", slot, player.Name.c_str()));
  // The hello waits in Queue with the player's index until OnConnected sends it; while it waits,
  // the error handler treats a failure as a call that never went through.
  entry.Queue.emplace_back(index, DefiHello(host_.OwnName(), player.Name));
  Watch(slot);
  entry.Socket->connectToHost(address, static_cast<quint16>(player.Port));
  host_.Inform(
      PrintfText("Player %s Connected on %s:%d", player.Name.c_str(), player.Address.c_str(), player.Port));
  // The slot is bound and named at once, before the connection completes; OnConnected needs
  // PeerName to find the slot.
  player.Slot = slot;
  entry.PeerName = player.Name;
  return slot;
}

// Sends the queued hello through SendMessage, which finds the slot by the PeerName that
// ConnectPlayer set before the event loop could deliver connected.
void DefiSockets::OnConnected(int slot) {
  if (!slots_[static_cast<size_t>(slot)])
    return;
  Slot &entry = *slots_[static_cast<size_t>(slot)];
  if (entry.Queue.empty())
    return;
  const auto [index, text] = entry.Queue.back();
  entry.Queue.pop_back();
  SendMessage(index, text);
}

// A write of fewer bytes than the text holds is reported with the socket's error and returns
// false.
bool DefiSockets::Write(int slot, std::string_view text) {
  QTcpSocket *socket = slots_[static_cast<size_t>(slot)]->Socket;
  const qint64 written = socket->write(Bytes(text));
  socket->flush();
  if (written != static_cast<qint64>(text.size())) {
    host_.Inform(PrintfText("Send Message Err: %s", ErrorText(socket).c_str()));
    return false;
  }
  return true;
}

// Serials only grow, so the smallest serial among the matching callers is the oldest. A caller
// without a socket is not counted.
bool DefiSockets::FreeOldestCaller(const QHostAddress &address, int most) {
  int callers = 0;
  int oldest = -1;
  for (int slot = 0; slot < kDefiSlots; ++slot) {
    const Slot *entry = slots_[static_cast<size_t>(slot)].get();
    if (!entry || !entry->Caller || !entry->Socket ||
        (!address.isNull() && !entry->Socket->peerAddress().isEqual(address)))
      continue;
    ++callers;
    if (oldest < 0 || entry->Serial < slots_[static_cast<size_t>(oldest)]->Serial)
      oldest = slot;
  }
  // Frees nothing while fewer than `most` callers match: with `most` 1 it frees the oldest
  // whenever any caller exists.
  if (callers < most || oldest < 0)
    return false;
  if (!slots_[static_cast<size_t>(oldest)]->Untold)
    host_.Inform(PrintfText("Sock%d freed: no hello", oldest));
  FreeSlot(oldest);
  return true;
}

// An empty name is rejected first because accepted callers have an empty PeerName until their
// hello, so SlotOfName("") could find one of them.
bool DefiSockets::Reachable(std::string_view name) const { return !name.empty() && Open(SlotOfName(name)); }

// The first slot whose PeerName matches, whatever its state, or -1.
int DefiSockets::SlotOfName(std::string_view name) const {
  for (int slot = 0; slot < kDefiSlots; ++slot)
    if (slots_[static_cast<size_t>(slot)] && slots_[static_cast<size_t>(slot)]->PeerName == name)
      return slot;
  return -1;
}

std::string DefiSockets::PeerName(int slot) const {
  return slot >= 0 && slot < kDefiSlots && slots_[static_cast<size_t>(slot)]
             ? slots_[static_cast<size_t>(slot)]->PeerName
             : std::string();
}

int DefiSockets::OpenSlots() const {
  int open = 0;
  for (int slot = 0; slot < kDefiSlots; ++slot)
    open += Open(slot);
  return open;
}

// The slot is found by the player's name, not by his record's Slot, and must be connected.
int DefiSockets::SendMessage(int index, std::string_view text) {
  DefiPlayerList &players = host_.Players();
  if (index < 0 || index >= players.Count())
    return -1;
  const int slot = SlotOfName(players.At(index).Name);
  if (!Open(slot))
    return -1;
  Write(slot, text);
  return slot;
}

int DefiSockets::SendToName(std::string_view name, std::string_view text) {
  const int slot = SlotOfName(name);
  if (name.empty() || !Open(slot))
    return -1;
  Write(slot, text);
  return slot;
}

int DefiSockets::SendToAll(std::string_view text) {
  DefiPlayerList &players = host_.Players();
  const std::string own = host_.OwnName();
  // Skips the player under this program's own name; players without an open socket are passed over
  // by SendMessage.
  for (int i = 0; i < players.Count(); ++i)
    if (players.At(i).Name != own)
      SendMessage(i, text);
  return 1;
}

bool DefiSockets::SendGridFile(int index, const std::string &path) {
  // The read is capped at kMostDefiMessage; a file that cannot be read, or that DefiGridMessage
  // rejects, gives false before anything is sent.
  const RegularFileText file = ReadRegularFileText(path, kMostDefiMessage);
  if (!file.Ok)
    return false;
  const std::optional<std::string> message = DefiGridMessage(file.Text);
  return message && SendMessage(index, *message) >= 0;
}

// Does not touch player records; callers that unbind a player clear its Slot themselves.
void DefiSockets::FreeSlot(int slot) {
  if (slot < 0 || slot >= kDefiSlots || !slots_[static_cast<size_t>(slot)])
    return;
  // Moved out at once, so the slot reads as empty and Alive fails for every pending callback; the
  // entry itself is destroyed when this function returns.
  std::unique_ptr<Slot> entry = std::move(slots_[static_cast<size_t>(slot)]);
  // Timers and socket may be the ones whose signal runs now: they go once it has returned.
  for (QTimer *timer : {entry->Quiet, entry->HelloDue})
    if (timer) {
      timer->disconnect(this);
      timer->stop();
      timer->deleteLater();
    }
  if (QTcpSocket *socket = entry->Socket) {
    socket->disconnect(this);
    // A connected peer gets the bye and a graceful close; a socket still connecting or already
    // failed is aborted.
    if (socket->state() == QAbstractSocket::ConnectedState) {
      socket->write(Bytes(kDefiBye));
      socket->flush();
      socket->disconnectFromHost();
    } else {
      socket->abort();
    }
    socket->deleteLater();
  }
}

// True only when the slot's peer name finds a player whose Slot is this very slot, which rules out
// callers and links that have been replaced.
bool DefiSockets::BoundPlayer(int slot) const {
  const DefiPlayerList &players = host_.Players();
  const int index = players.Find(PeerName(slot));
  return index >= 0 && players.At(index).Slot == slot;
}

// Reads no more than fills the framer to its cap: with a cap of M and P bytes pending, at most M -
// P bytes. A caller's cap is kMostDefiHello, a bound peer's kMostDefiLine + 1.
void DefiSockets::OnReceive(int slot) {
  if (!slots_[static_cast<size_t>(slot)])
    return;
  Slot &entry = *slots_[static_cast<size_t>(slot)];
  const uint64_t serial = entry.Serial;
  // Never more than one message may hold, so a stream without an end costs little.
  const size_t most = entry.Caller ? kMostDefiHello : kMostDefiLine + 1;
  const size_t room = most > entry.Framer.Pending() ? most - entry.Framer.Pending() : 0;
  const QByteArray bytes = entry.Socket->read(static_cast<qint64>(room));
  entry.Framer.Append(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  TakeMessages(slot, false);
  if (!Alive(slot, serial))
    return;
  // Still holding the cap after whole messages were taken means no end was found within the limit,
  // so the link is dropped.
  if (entry.Framer.Pending() >= most) {
    if (!entry.Caller)
      host_.Inform(PrintfText("Sock%d freed: message from %s too long", slot, entry.PeerName.c_str()));
    else if (!entry.Untold)
      host_.Inform(PrintfText("Sock%d freed: no hello", slot));
    Drop(slot);
    return;
  }
  // What is left on the socket is read in a later event, so one busy peer does not hold up the
  // others.
  if (entry.Socket->bytesAvailable() > 0)
    Later(slot, serial, &DefiSockets::OnReceive);
}

// Queued so the step runs after the current signal has returned, and only if the slot still has
// the serial captured now.
void DefiSockets::Later(int slot, uint64_t serial, void (DefiSockets::*step)(int)) {
  QMetaObject::invokeMethod(
      this,
      [this, slot, serial, step] {
        if (Alive(slot, serial))
          (this->*step)(slot);
      },
      Qt::QueuedConnection);
}

// Every whole message waiting, each read only once the one before it is done with.
void DefiSockets::TakeMessages(int slot, bool quiet) {
  // Loops only while the slot is the same one, since Handle may free it with a bye or a refused
  // hello.
  const uint64_t serial = slots_[static_cast<size_t>(slot)]->Serial;
  const std::string own = host_.OwnName();
  while (Alive(slot, serial)) {
    Slot &entry = *slots_[static_cast<size_t>(slot)];
    const std::optional<std::string> message = entry.Framer.Next(own, quiet);
    if (!message)
      break;
    Handle(slot, *message);
  }
  if (!Alive(slot, serial))
    return;
  Slot &entry = *slots_[static_cast<size_t>(slot)];
  // Leftover bytes start the Quiet timer, whose timeout calls this again with quiet set; with
  // nothing left over the timer stops.
  if (entry.Framer.Pending() > 0)
    entry.Quiet->start();
  else
    entry.Quiet->stop();
}

// Refuses a hello in this program's own name. A name that is not a player's name, or not in the
// list, is freed without a word.
void DefiSockets::TakeHello(int slot, const std::string &caller) {
  DefiPlayerList &players = host_.Players();
  Slot &entry = *slots_[static_cast<size_t>(slot)];
  // Nobody else may speak for the player at this computer.
  if (caller == host_.OwnName()) {
    host_.Inform(PrintfText("Defi: Sock%d refused: a hello in your own name, %s", slot, caller.c_str()));
    FreeSlot(slot);
    return;
  }
  const int index = IsDefiPlayerName(caller) ? players.Find(caller) : -1;
  if (index < 0) {
    FreeSlot(slot); // nobody of that name plays with us
    return;
  }
  DefiPlayerRecord &player = players.At(index);
  // Nor, in a challenge in play, for one of its players whose link is still open: he would take
  // that player's place.
  if (host_.Seated(caller) && player.Slot >= 0 && player.Slot != slot && Open(player.Slot)) {
    host_.Inform(PrintfText("Defi: Sock%d refused: a second hello as %s, whose link is open "
                            "while the challenge is played",
                            slot, caller.c_str()));
    FreeSlot(slot);
    return;
  }
  entry.PeerName = caller;
  entry.Caller = false;
  if (entry.HelloDue)
    entry.HelloDue->stop();
  // The player's earlier link gives way to the one that has just said its hello; his record then
  // points at this slot.
  if (player.Slot >= 0 && player.Slot != slot)
    FreeSlot(player.Slot);
  player.Slot = slot;
  player.Connected = 1;
  host_.PlayersChanged();
}

// Parses the chunk and passes it to the host by kind. While the slot is still a caller, only a
// hello is read.
void DefiSockets::Handle(int slot, std::string_view chunk) {
  DefiPlayerList &players = host_.Players();
  const DefiMessage message = ParseDefiMessage(chunk);
  Slot &entry = *slots_[static_cast<size_t>(slot)];
  if (entry.Caller && message.Kind != DefiMessageKind::Hello)
    return; // a caller is nobody until its hello
  switch (message.Kind) {
  case DefiMessageKind::Hello:
    TakeHello(slot, message.Caller);
    return;
  case DefiMessageKind::Bye: {
    const int index = players.Find(entry.PeerName);
    // Only the player's own socket may end its link.
    if (index >= 0 && players.At(index).Slot == slot) {
      players.At(index).Slot = -1;
      players.At(index).Connected = 0;
      FreeSlot(slot);
      host_.PlayersChanged();
    }
    return;
  }
  case DefiMessageKind::Chat: {
    // The fields are not zero-padded, so 9:05:03 shows as (9:5:3).
    const QTime now = QTime::currentTime();
    host_.ChatReceived(PrintfText("(%d:%d:%d) Receive on Sock%d from %s: ", now.hour(), now.minute(),
                                  now.second(), slot, entry.PeerName.c_str()) +
                       message.Body);
    return;
  }
  case DefiMessageKind::Grid:
    // Grids, moves and standings also need a running challenge; start and ready need only a bound
    // player.
    if (BoundPlayer(slot) && host_.ChallengeRunning())
      host_.GridReceived(entry.PeerName, message.Body);
    return;
  case DefiMessageKind::Start:
    if (BoundPlayer(slot))
      host_.StartReceived(entry.PeerName);
    return;
  case DefiMessageKind::Move:
    if (!BoundPlayer(slot) || !host_.ChallengeRunning())
      return;
    // A move whose fields did not parse goes to MalformedReceived instead.
    if (message.Move)
      host_.MoveReceived(entry.PeerName, *message.Move);
    else
      host_.MalformedReceived(entry.PeerName, message.Kind);
    return;
  case DefiMessageKind::Standings:
    if (!BoundPlayer(slot) || !host_.ChallengeRunning())
      return;
    if (message.Standings)
      host_.StandingsReceived(entry.PeerName, *message.Standings);
    else
      host_.MalformedReceived(entry.PeerName, message.Kind);
    return;
  case DefiMessageKind::Ready:
    if (BoundPlayer(slot))
      host_.ReadyReceived(entry.PeerName);
    return;
  case DefiMessageKind::Other:
    return;
  }
}

} // namespace quorbel
