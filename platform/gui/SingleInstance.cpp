#include "platform/gui/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QWidget>

namespace platform {
namespace {

constexpr char kActivateRequest[] = "activate\n";

// Socket names live in one folder for all users and programs: the name carries a hash of the lock file, so
// that instances with different lock folders (several users, test runs) never meet.
QString MakeServerName(const QString& name, const QString& lockPath) {
  QByteArray hash = QCryptographicHash::hash(lockPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  QString plain;
  for (QChar c : name)
    if (c.isLetterOrNumber()) plain += c;
  return plain + "-" + QString::fromLatin1(hash);
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, const std::filesystem::path& lockFolder) {
  std::error_code ec;
  std::filesystem::create_directories(lockFolder, ec);
  QString lockPath = QString::fromStdString((lockFolder / (name.toStdString() + ".lock")).string());
  lock_ = std::make_unique<QLockFile>(lockPath);
  lock_->setStaleLockTime(0);  // only a lock whose process is gone is stale, however old it is
  serverName_ = MakeServerName(name, lockPath);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (locked_) lock_->unlock();
}

bool SingleInstance::TryLock() {
  if (!locked_) locked_ = lock_->tryLock(0);
  return locked_;
}

bool SingleInstance::LockUnusable() const {
  return !locked_ && lock_->error() != QLockFile::NoError && lock_->error() != QLockFile::LockFailedError;
}

bool SingleInstance::Serve(QWidget* window) {
  if (!locked_) return false;
  window_ = window;
  if (server_.isListening()) return true;
  // A socket file left by a crashed holder would stop listen(); holding the lock, the name is ours.
  QLocalServer::removeServer(serverName_);
  return server_.listen(serverName_);
}

bool SingleInstance::OtherServes(int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  bool connected = socket.waitForConnected(timeoutMs);
  socket.abort();
  return connected;
}

bool SingleInstance::ActivateOther(int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kActivateRequest);
  bool written = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return written;
}

void SingleInstance::OnConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // Only the fixed request counts; anything else is read and dropped.
      while (socket->canReadLine())
        if (socket->readLine(64) == kActivateRequest) Activate();
      if (socket->bytesAvailable() > 64) socket->abort();
    });
  }
}

void SingleInstance::Activate() {
  if (window_) {
    window_->showNormal();
    window_->showMaximized();
    window_->raise();
    window_->activateWindow();
  }
  emit activationRequested();
}

}  // namespace platform
