#pragma once
// One running instance per user and lock folder. The first instance holds a lock file and, once its main
// window exists, listens on a local socket; a later instance finds the lock taken and can ask the first one,
// through that socket, to bring its window to the front.
//
// The lock names the process that holds it, so a lock left behind by a process that died is taken over. The
// socket only accepts connections of the same user and carries one fixed request, so nothing another program
// sends can make the first instance do more than raise its window.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <memory>

class QWidget;

namespace platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `name` names the lock file ("<name>.lock" in `lockFolder`) and, with the folder, the local socket.
  SingleInstance(const QString& name, const std::filesystem::path& lockFolder);
  ~SingleInstance() override;

  // Takes the lock; false when another live instance holds it.
  bool TryLock();
  bool HoldsLock() const { return locked_; }
  // After TryLock failed: true when the lock file cannot be made at all (folder not writable), rather than
  // being held by another instance.
  bool LockUnusable() const;

  // Starts answering activation requests by showing `window` restored, then maximised, raised and active.
  // Only the instance that holds the lock serves; false when it does not or the socket cannot listen.
  bool Serve(QWidget* window);
  // Asks the instance that holds the lock to bring its window forward; false when no instance answers (it
  // is still starting, or ending).
  bool ActivateOther(int timeoutMs = 1000) const;
  // Whether another instance serves activation requests now (its window exists).
  bool OtherServes(int timeoutMs = 1000) const;

  QString ServerName() const { return serverName_; }

 signals:
  void activationRequested();

 private:
  void OnConnection();
  void Activate();

  QString serverName_;
  std::unique_ptr<QLockFile> lock_;
  bool locked_ = false;
  QLocalServer server_;
  QPointer<QWidget> window_;
};

}  // namespace platform
