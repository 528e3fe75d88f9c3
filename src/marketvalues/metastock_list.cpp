/*
 * Walks the folder tree below the MetaStock folder and turns it into two text files in the system
 * folder. The folder paths are gathered first, because the securities are then read from each of
 * them through metastock::ReadFolder. CollectMetaStockLists and WriteMetaStockLists do this
 * without any window, while BuildMetaStockList runs the same steps one at a time between progress
 * messages and writes after each.
 */
#include "marketvalues/metastock_list.h"

#include <algorithm>

#include "core/state.h"
#include "marketvalues/metastock_reader.h"
#include "marketvalues/metastock_update.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/system.h"

namespace marketvalues {

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace

std::vector<std::string> MetaStockFolders(const std::string& top) {
  std::vector<std::string> folders;
  // Each path carries its closing slash, so a name can be appended directly: "/d/ms" becomes
  // "/d/ms/" and its child "/d/ms/a/".
  std::vector<std::string> level{top.empty() || top.back() == '/' ? top : top + "/"};
  for (int depth = 0; depth < kMetaStockLevels && !level.empty(); ++depth) {
    std::vector<std::string> next;
    for (const auto& folder : level)
      for (const auto& name : files::listFolders(folder)) next.push_back(folder + name + "/");
    // Copied before `next` is moved from; the folders just found are the ones listed in the
    // following round.
    folders.insert(folders.end(), next.begin(), next.end());
    level = std::move(next);
  }
  return folders;
}

std::vector<std::string> MetaStockSecurities(const std::vector<std::string>& folders) {
  std::vector<std::string> lines;
  for (const auto& folder : folders) {
    // The whole path is tested, so folders below an MSSMART folder are skipped too.
    if (rt::upper(folder).find("MSSMART") != std::string::npos) continue;
    const metastock::FolderIndex index = metastock::ReadFolder(folder);
    // The last character is cut unseen, so each entry must end in its slash, as MetaStockFolders
    // leaves them.
    const std::string where = rt::trim(folder.substr(0, folder.size() - 1)) + "/";
    for (const auto& s : index.securities) lines.push_back(rt::trim(s.symbol) + "," + where);
  }
  return lines;
}

MetaStockLists CollectMetaStockLists(const std::string& top) {
  MetaStockLists lists;
  lists.folders = MetaStockFolders(top);
  lists.lines = MetaStockSecurities(lists.folders);
  // Byte order puts capitals before small letters, and "AB,/x/" before "ABC,/x/" because a comma
  // sorts below letters.
  std::sort(lists.lines.begin(), lists.lines.end());
  return lists;
}

bool WriteMetaStockLists(const std::string& systemFolder, const MetaStockLists& lists) {
  files::writeFileAtomic(systemFolder + kMetaStockPathFile, joined(lists.folders));
  if (lists.folders.empty()) return false;
  files::writeFileAtomic(systemFolder + kMetaStockListFile, joined(lists.lines));
  return true;
}

void BuildMetaStockList(services::System& sys) {
  ui::Application& app = sys.app;
  const core::State& state = sys.state;
  if (rt::trim(state.MetastockFolder).empty()) {
    app.MsgBox("Folder for data files has not been set", ui::vbOKOnly);
    sys.showModal("SMPath");
    return;
  }
  services::ShowProgress(sys, "CHECKING FOLDERS", "Updating ZERB/Metastock file list  ms2000.txt");
  app.DoEvents();
  app.setMousePointer(ui::vbHourglass);
  try {
    // Each step under its own words: the folders walked, the securities listed, the list sorted.
    const std::vector<std::string> folders = MetaStockFolders(rt::trim(state.MetastockFolder));
    files::writeFileAtomic(state.SystemFolder + kMetaStockPathFile, joined(folders));
    services::SetProgress(sys, "CREATING LIST");
    if (folders.empty()) {
      app.MsgBox("No Metastock files/folders found at that path", ui::vbOKOnly,
                 "Metastock Folders");
    } else {
      std::vector<std::string> lines = MetaStockSecurities(folders);
      const std::string list = state.SystemFolder + kMetaStockListFile;
      // Written before sorting, so a failure in the sort still leaves the new list on disk.
      files::writeFileAtomic(list, joined(lines));
      services::SetProgress(sys, "SORTING LIST");
      if (lines.size() >= 2) {
        std::sort(lines.begin(), lines.end());
        files::writeFileAtomic(list, joined(lines));
      }
      services::SetProgress(sys, "FINISHED");
    }
  } catch (...) {
    // Control goes on below after a failure as well, so the progress box is closed and the pointer
    // restored either way.
    sys.ShowError();
  }
  services::CloseProgress(sys);
  app.setMousePointer(ui::vbDefault);
}

void AskCreateMetaStockList(services::System& sys) {
  sys.app.setMousePointer(ui::vbDefault);
  sys.showModal("SMPath");
  if (sys.state.DialogCode == 12) return;
  if (sys.app.MsgBox("Create ZERB / Metastock File List ?", ui::vbOKCancel, "ZERB") == ui::vbOK)
    BuildMetaStockList(sys);
  else sys.state.DialogCode = 12;
}

}  // namespace marketvalues
