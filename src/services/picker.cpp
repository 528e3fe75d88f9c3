#include "services/picker.h"

#include <algorithm>

#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

namespace services {

PickTarget PickTarget::box(ui::TextBox& box) {
  PickTarget t;
  t.owner_ = &box.form();
  t.app_ = &t.owner_->app();
  t.box_ = &box;
  return t;
}

PickTarget PickTarget::cell(ui::Grid& grid, int row, int col) {
  PickTarget t;
  t.owner_ = &grid.form();
  t.app_ = &t.owner_->app();
  t.grid_ = &grid;
  t.row_ = row;
  t.col_ = col;
  return t;
}

namespace {

// Only a window still loaded is touched: the pointer is compared, never followed, until the
// application vouches for it.
bool stillOpen(const ui::Application* app, const ui::Form* owner) {
  if (!app || !owner) return false;
  const auto& open = app->forms();
  return std::find(open.begin(), open.end(), owner) != open.end();
}

}  // namespace

std::optional<std::string> PickTarget::text() const {
  if (!stillOpen(app_, owner_)) return std::nullopt;
  if (box_) return box_->text();
  return grid_->textRC(row_, col_);
}

bool PickTarget::put(const std::string& value) const {
  if (!stillOpen(app_, owner_)) return false;
  if (box_) box_->setText(value);
  if (grid_) grid_->setTextRC(row_, col_, value);
  return true;
}

Pickers::Session* Pickers::find(std::string_view picker) {
  for (Session& s : sessions_)
    if (rt::equalsNoCase(s.picker, picker)) return &s;
  return nullptr;
}

const Pickers::Session* Pickers::find(std::string_view picker) const {
  for (const Session& s : sessions_)
    if (rt::equalsNoCase(s.picker, picker)) return &s;
  return nullptr;
}

std::optional<std::string> Pickers::current(std::string_view picker) const {
  const Session* s = find(picker);
  return s ? s->target.text() : std::nullopt;
}

void Pickers::ask(std::string_view picker, PickTarget target) {
  if (Session* s = find(picker)) {
    s->target = target;
    s->choice.reset();
    return;
  }
  sessions_.push_back({std::string(picker), target, std::nullopt});
}

bool Pickers::asked(std::string_view picker) const { return find(picker) != nullptr; }

void Pickers::choose(std::string_view picker, std::string value) {
  if (Session* s = find(picker)) s->choice = std::move(value);
}

bool Pickers::close(std::string_view picker) {
  auto it = std::find_if(sessions_.begin(), sessions_.end(),
                         [&](const Session& s) { return rt::equalsNoCase(s.picker, picker); });
  if (it == sessions_.end()) return false;
  const Session session = std::move(*it);
  sessions_.erase(it);
  return session.choice && session.target.put(*session.choice);
}

}  // namespace services
