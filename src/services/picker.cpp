/*
 * Carries a value picked in one window back to the window that asked for it. The asker builds a
 * PickTarget and registers it with ask, which opens a session; the picker records its choice with
 * choose, and close ends the session and delivers that choice. A target remembers its asking
 * window and that window's application, and text, put and closed check that the window is still
 * loaded before using anything of it. There is at most one session per picker name, compared
 * without letter case.
 */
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

PickTarget PickTarget::handBack(ui::Form& owner, std::string current,
                                std::function<void(const PickFields&)> put,
                                std::function<void()> closed) {
  PickTarget t;
  t.owner_ = &owner;
  t.app_ = &owner.app();
  t.current_ = std::move(current);
  t.handBack_ = std::move(put);
  t.closed_ = std::move(closed);
  return t;
}

PickTarget PickTarget::handBack(ui::TextBox& current, std::function<void(const PickFields&)> put) {
  // The empty string is never read: text looks at currentBox_ before current_.
  PickTarget t = handBack(current.form(), std::string(), std::move(put));
  t.currentBox_ = &current;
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
  if (currentBox_) return currentBox_->text();
  if (grid_) return grid_->textRC(row_, col_);
  return current_;
}

bool PickTarget::put(const std::string& value) const { return put(PickFields{value}); }

bool PickTarget::put(const PickFields& fields) const {
  if (!stillOpen(app_, owner_)) return false;
  // With no fields a box or cell is emptied, while a hand-back receives the empty list itself.
  const std::string first = fields.empty() ? std::string() : fields.front();
  if (box_) box_->setText(first);
  if (grid_) grid_->setTextRC(row_, col_, first);
  if (handBack_) handBack_(fields);
  return true;
}

void PickTarget::closed() const {
  if (closed_ && stillOpen(app_, owner_)) closed_();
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
    // The earlier choice is dropped, else close would deliver it to the new asker. The replaced
    // asker's closed callback does not run.
    s->target = target;
    s->choice.reset();
    return;
  }
  sessions_.push_back({std::string(picker), target, std::nullopt});
}

bool Pickers::asked(std::string_view picker) const { return find(picker) != nullptr; }

void Pickers::choose(std::string_view picker, std::string value) {
  choose(picker, PickFields{std::move(value)});
}

void Pickers::choose(std::string_view picker, PickFields fields) {
  // Without a session the choice is discarded.
  if (Session* s = find(picker)) s->choice = std::move(fields);
}

bool Pickers::handBack(std::string_view picker, std::string value) {
  return handBack(picker, PickFields{std::move(value)});
}

bool Pickers::handBack(std::string_view picker, PickFields fields) {
  Session* s = find(picker);
  if (!s) return false;
  // Dropped before the write, so an earlier choice cannot overwrite this value when the picker
  // closes.
  s->choice.reset();
  return s->target.put(fields);
}

std::optional<PickFields> Pickers::chosen(std::string_view picker) const {
  const Session* s = find(picker);
  return s ? s->choice : std::nullopt;
}

void Pickers::cancel(std::string_view picker) {
  std::erase_if(sessions_, [&](const Session& s) { return rt::equalsNoCase(s.picker, picker); });
}

bool Pickers::cancel(std::string_view picker, const ui::Form& asker) {
  return std::erase_if(sessions_, [&](const Session& s) {
           return rt::equalsNoCase(s.picker, picker) && s.target.askedBy(asker);
         }) > 0;
}

bool Pickers::close(std::string_view picker) {
  auto it = std::find_if(sessions_.begin(), sessions_.end(),
                         [&](const Session& s) { return rt::equalsNoCase(s.picker, picker); });
  if (it == sessions_.end()) return false;
  // The session leaves the list before the asker's code runs: its callbacks may call ask or
  // cancel, which change sessions_, and an ask for the same picker then opens a new session that
  // this close does not erase.
  const Session session = std::move(*it);
  sessions_.erase(it);
  const bool put = session.choice && session.target.put(*session.choice);
  // Runs even when nothing was chosen, and checks the asker again, since put may have closed it.
  session.target.closed();
  return put;
}

}  // namespace services
