#pragma once
// A control array: members of one name told apart by an index, with gaps allowed.
//   ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2, 5}};
//   Text1[5].setText("x");
//   Text1.on(&ui::TextBox::Change, [this](int index) { Text1_Change(index); });
// An array handler receives the member's index first, then the event's own arguments, as the
// original's Text1_Change(Index). Members may be added and removed at run time (Load/Unload);
// handlers attached with `on` apply to later members too.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/ui/event.h"

namespace ui {

class Form;

template <class T>
class ControlArray {
 public:
  ControlArray(Form& form, std::string name, std::initializer_list<int> indexes)
      : form_(&form), name_(std::move(name)) {
    for (int i : indexes) Load(i);
  }

  // The member of that index; error 340 when there is none, as the original raises it.
  T& operator[](int index) const {
    auto it = members_.find(index);
    if (it == members_.end())
      throw rt::Error(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    return *it->second;
  }
  bool exists(int index) const { return members_.count(index) != 0; }
  int count() const { return static_cast<int>(members_.size()); }
  int lBound() const { return members_.empty() ? 0 : members_.begin()->first; }
  int uBound() const { return members_.empty() ? -1 : members_.rbegin()->first; }
  std::vector<int> indexes() const {
    std::vector<int> v;
    for (auto& m : members_) v.push_back(m.first);
    return v;
  }
  const std::string& name() const { return name_; }

  // Adds member `index` (the original's Load Text1(index)); the array's handlers apply to it.
  T& Load(int index) {
    if (exists(index)) throw std::invalid_argument("Control array element already exists");
    auto& m = members_[index] = std::make_unique<T>(*form_, name_, index);
    for (auto& apply : handlers_) apply(*m, index);
    return *m;
  }
  void Unload(int index) { members_.erase(index); }

  // Attaches one handler to an event of every member; the handler gets the index first.
  template <class C, class... Args, class H>
  void on(Event<Args...> C::*event, H handler) {
    auto apply = [event, handler](T& member, int index) {
      (member.*event) = [handler, index](Args... args) {
        handler(index, std::forward<Args>(args)...);
      };
    };
    for (auto& m : members_) apply(*m.second, m.first);
    handlers_.push_back(apply);
  }

  // Iterates members in index order.
  template <class F>
  void forEach(F f) const {
    for (auto& m : members_) f(*m.second);
  }

 private:
  Form* form_;
  std::string name_;
  std::map<int, std::unique_ptr<T>> members_;
  std::vector<std::function<void(T&, int)>> handlers_;
};

}  // namespace ui
