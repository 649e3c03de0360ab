#pragma once
// What a new window is opened with: nothing, or the one value its kind takes (the page it shows, the search it
// runs, the topics it compares). The caller that opens the window hands it over, and the window's factory gives
// it to the view it makes, so that no field holds a request for whichever view opens next.
#include <any>
#include <stdexcept>
#include <utility>

namespace platform {

class ViewRequest {
 public:
  ViewRequest() = default;
  template <class T>
  ViewRequest(T value) : m_value(std::move(value)) {}  // NOLINT: a request is made from the value it carries

  // The value when it is a T, else nullptr.
  template <class T>
  const T* Get() const {
    return std::any_cast<T>(&m_value);
  }
  // The value when it is a T, else a T made by default (a kind opened without a request). A request of another
  // type is the opener's mistake (the view would open on its defaults without a word): it throws, in every build.
  template <class T>
  T Or() const {
    const T* value = Get<T>();
    if (!value && !Empty()) throw std::logic_error("a view opened with a request of another type");
    return value ? *value : T{};
  }
  bool Empty() const { return !m_value.has_value(); }

 private:
  std::any m_value;
};

}  // namespace platform
