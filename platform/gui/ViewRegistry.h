#pragma once
// Open views by kind: a map from a view kind to the open view of that kind, through which any code finds a
// view to refresh it, read its state or close it. One view per kind is named; a later view of the same kind
// takes the entry over. A view registers when it is set up and unregisters when it goes (ViewRegistration
// does both).
#include <QPointer>
#include <QWidget>
#include <map>
#include <utility>
#include <vector>

namespace platform {

class ViewRegistry {
 public:
  void Register(int kind, QWidget* view);
  // Removes the entry only while it still names `view`: a view that goes after a later view of its kind took
  // the entry over leaves that later view registered.
  void Unregister(int kind, const QWidget* view);
  // The open view of the kind, or nullptr.
  QWidget* Find(int kind) const;
  template <class T>
  T* FindAs(int kind) const {
    return dynamic_cast<T*>(Find(kind));
  }
  // The registered views in kind order.
  std::vector<std::pair<int, QWidget*>> Entries() const;
  bool Empty() const { return Entries().empty(); }
  void Clear() { views_.clear(); }

 private:
  std::map<int, QPointer<QWidget>> views_;
};

// Member of a view: Register() puts the view in the registry; the destructor takes it out again.
class ViewRegistration {
 public:
  ViewRegistration() = default;
  ~ViewRegistration() { Unregister(); }
  ViewRegistration(const ViewRegistration&) = delete;
  ViewRegistration& operator=(const ViewRegistration&) = delete;

  void Register(ViewRegistry& registry, int kind, QWidget* view);
  void Unregister();

 private:
  ViewRegistry* registry_ = nullptr;
  int kind_ = 0;
  const QWidget* view_ = nullptr;
};

}  // namespace platform
