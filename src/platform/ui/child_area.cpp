#include "platform/ui/child_area.h"

#include <map>

namespace ui {

namespace {

std::map<const Form*, ChildArea>& areas() {
  static std::map<const Form*, ChildArea> a;
  return a;
}

}  // namespace

bool setChildArea(const Form& frame, ChildArea area) {
  auto [it, added] = areas().try_emplace(&frame, area);
  if (added) return true;
  if (it->second.width == area.width && it->second.height == area.height) return false;
  it->second = area;
  return true;
}

std::optional<ChildArea> childArea(const Form& frame) {
  auto it = areas().find(&frame);
  if (it == areas().end()) return std::nullopt;
  return it->second;
}

void forgetChildArea(const Form& frame) { areas().erase(&frame); }

}  // namespace ui
