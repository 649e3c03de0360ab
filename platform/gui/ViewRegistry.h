#pragma once
// Open views by kind: every open view under its kind, through which any code finds a view (to refresh it, read
// its state or close it) and Close All reaches each one. Several views of one kind may be open; a look-up by kind
// finds the latest. A view registers when it is set up and unregisters when it goes (ViewRegistration does both).
#include <QPointer>
#include <QWidget>
#include <map>
#include <utility>
#include <vector>

namespace platform {

class ViewRegistry {
 public:
  void Register(int kind, QWidget* view);
  void Unregister(int kind, const QWidget* view);
  // The latest open view of the kind, or nullptr.
  QWidget* Find(int kind) const;
  template <class T>
  T* FindAs(int kind) const {
    return dynamic_cast<T*>(Find(kind));
  }
  // Every open view of the kind, earliest first.
  std::vector<QWidget*> All(int kind) const;
  // Every open view, in kind order and within a kind earliest first.
  std::vector<std::pair<int, QWidget*>> Entries() const;
  bool Empty() const { return Entries().empty(); }
  void Clear() { views_.clear(); }

 private:
  std::map<int, std::vector<QPointer<QWidget>>> views_;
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
