#pragma once
// PFBak: the backup and restore window. The File menu's two commands set the direction
// (CallSource, TargetFolder), give it its captions and list the source folder into File1; the
// window copies every listed file or the selected one (maintenance/backup.h). A restore holds
// the lock of every portfolio while it runs, gives back only the locks it took, and selects
// the portfolio that was selected before.
#include <string>
#include <vector>

#include "maintenance/backup.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"
#include "services/backup_commands.h"
#include "services/locks.h"

namespace services {
class System;
}

namespace maintenance {

class PFBak : public ui::Form, public services::BackupWindow {
 public:
  explicit PFBak(services::System& sys);

  ui::Label Label4{*this, "Label4"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label2{*this, "Label2"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::FileListBox File1{*this, "File1"};

  // -1 copies every listed file, any other value the list entry of that index.
  void PFBackupRestore(int BRType);

  void setDirection(const std::string& one, const std::string& all, const std::string& caption,
                    ui::Color back) override;
  ui::FileListBox& sourceFiles() override { return File1; }

 private:
  bool backupMode() const;
  bool restoreMode() const;
  void listed();
  void copyClicked(bool all);
  // Why a restore cannot run now (told to the user): true when it is refused. Otherwise the
  // restore's locks are taken.
  bool restoreRefused();
  // The folder check: false when the user declined to create a missing folder.
  bool checkFolder(const std::string& text, bool drive);
  AfterFailure afterFailure(const core::Failure& failure, std::size_t index);
  AfterFailure restoreFailed(const core::Failure& failure, std::size_t index);
  std::string notCopied() const;
  std::string backupStopped(const std::string& cause) const;
  std::string unusableFolder() const;
  void selectAgain(const std::string& portfolio);

  services::System& sys_;
  bool CloseOnActivate = false;
  // Within a run: the source and destination as the run named them, the file whose path
  // error was retried once already.
  std::string sourceText_, destText_;
  bool sourceDrive_ = false, destDrive_ = false;
  std::size_t pathRetried_ = static_cast<std::size_t>(-1);
  // The files of the run, by the index a failure names.
  std::vector<std::string> restoreNames_;
  // Which of them are in place in the destination by now.
  std::vector<bool> copied_;
  // Why each file passed over after its failure could not be copied; the run went on.
  std::vector<std::string> passedCauses_;
  // The run was refused before it began (nothing copied, the locks left alone).
  bool refused_ = false;
  // The locks a restore holds while it runs.
  std::vector<services::PortfolioLock> restoreLocks_;
  std::int64_t lastRepaint_ = 0;
};

}  // namespace maintenance
