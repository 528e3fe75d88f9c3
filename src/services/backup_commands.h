#pragma once
// What the main menu's backup and restore commands need of the backup window, which belongs to
// the portfolio-maintenance subsystem: the window implements this, so the commands set it up
// for one direction without knowing its controls.
#include <string>

#include "platform/ui/control.h"

namespace ui {
class FileListBox;
}

namespace services {

// The name the backup window is defined under.
inline constexpr const char* kBackupWindow = "PFBak";

class BackupWindow {
 public:
  virtual ~BackupWindow() = default;
  // The window set up for one direction: the captions of its copy-one and copy-all buttons,
  // its own caption and its colour.
  virtual void setDirection(const std::string& one, const std::string& all,
                            const std::string& caption, ui::Color back) = 0;
  // The list of the source folder's files.
  virtual ui::FileListBox& sourceFiles() = 0;
};

}  // namespace services
