#include "shell/system.h"

#include <string>

#include "core/settings.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "shell/supplied_files.h"

namespace shell {

void HostErrors::showMessage(const std::string& text, const std::string& title) {
  app_.MsgBox(text, ui::vbOKOnly, title);
}

void HostErrors::defaultPointer() { app_.setMousePointer(ui::vbDefault); }

System::System(ui::Application& a) : app(a), errors(a) {}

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

bool System::showModal(std::string_view name) {
  ui::Form* f = app.form(std::string(name));
  if (!f) return false;
  f->showModal();
  return true;
}

void System::runCommand(std::string_view item) {
  auto it = commands.find(item);
  if (it != commands.end() && it->second) it->second();
}

void System::End() {
  if (ended_) return;
  ended_ = true;
  if (onEnd) onEnd();
}

void installProgramFolder() {
  try {
    const std::string stored = rt::trim(core::ReadSharedIni("ZerbPaths", "System"));
    std::string folder;
    if (stored == "unknown") {
      // No layout stored yet: the default layout's program folder and its folders, as an
      // installer leaves them.
      folder = files::rootDir() + "/didered/";
      for (const char* sub : {"", "pfdata", "pfvals", "pfbak", "data", "download/out"})
        files::createFolder(folder + sub);
    } else {
      folder = files::toLocalPath(stored);
      if (!folder.empty() && folder.back() != '/') folder += '/';
      if (!files::folderExists(folder)) return;
    }
    for (const SuppliedFile& f : suppliedFiles())
      if (!files::fileExists(folder + f.name)) files::writeFileAtomic(folder + f.name, f.bytes);
  } catch (...) {
    // Whatever could not be put in place is asked for by the start-up (the install drive) or
    // missed by the window that reads it, as when the files were lost.
  }
}

}  // namespace shell
