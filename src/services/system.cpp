/*
 * Connects windows, commands and errors to the one application object. Windows are opened by name
 * through the application, and menu commands are looked up in a map that other code fills.
 */
#include "services/system.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/window_bounds.h"

namespace services {

void HostErrors::showMessage(const std::string& text, const std::string& title) {
  app_.MsgBox(text, ui::vbOKOnly, title);
}

void HostErrors::defaultPointer() { app_.setMousePointer(ui::vbDefault); }

// bounds_ is declared last, so the other members exist when it receives this System, and it is
// destroyed before them.
System::System(ui::Application& a)
    : app(a), errors(a), bounds_(std::make_unique<WindowBounds>(*this)) {}

System::~System() = default;

Frame& System::frame() const {
  if (!frame_) throw std::logic_error("the main window is not set");
  return frame_();
}

void System::ShowError(bool& ok) { core::ShowError(errors, ok); }

void System::ShowError() {
  bool ok = true;
  core::ShowError(errors, ok);
}

ui::Form* System::showForm(std::string_view name) {
  ui::Form* f = app.form(std::string(name));
  if (f) f->show();
  return f;
}

const WindowInfo* System::windowInfo(std::string_view name) const {
  for (const WindowInfo& w : windows_)
    if (rt::equalsNoCase(w.name, name)) return &w;
  return nullptr;
}

bool System::showModal(std::string_view name) {
  ui::Form* f = app.form(std::string(name));
  if (!f) return false;
  f->showModal();
  return true;
}

void System::runCommand(std::string_view item) {
  // An item stored with an empty function is passed over like a missing one.
  auto it = commands.find(item);
  if (it != commands.end() && it->second) it->second();
}

void System::End() {
  if (ended_) return;
  // Set before onEnd runs, so an End called from within it returns at once.
  ended_ = true;
  if (onEnd) onEnd();
}

}  // namespace services
