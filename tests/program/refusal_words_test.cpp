// The refusals that guard the data folder name what they refuse, on a line of their own under the
// file access message, so that a person can find the hidden file or the link the message is
// about; a full disk met while a workbook is written says the disk is full, as a save does.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

#include "core/errors.h"
#include "core/state.h"
#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "shell/portfolio_list.h"

namespace {

using files_test::Account;
using files_test::TempFolder;
using files_test::writeBytes;

constexpr uid_t kPerson = 40081, kOther = 40082;

struct Recorded : core::ErrorHost {
  std::string shown;
  void showMessage(const std::string& text, const std::string&) override { shown = text; }
};

// What the person is shown for the failure of `work`, run in a child as `account` ("done" when
// nothing failed).
std::string shownFor(const std::function<void()>& work, const std::optional<Account>& account) {
  return files_test::toldByChild(
      [&] {
        try {
          work();
          return std::string("done");
        } catch (const std::exception& e) {
          Recorded host;
          bool ok = true;
          core::ShowError(host, core::failureOf(e), ok);
          return host.shown;
        }
      },
      account, 20);
}

struct Report : ui::Form {
  Report() : ui::Form("Report") {}
  ui::Grid SS1{*this, "SS1"};
};

// A workbook larger than the room of a small memory file system mounted (for this child alone)
// on `folder`.
void exportOntoAFullDisk(const std::string& folder) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
      ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0)
    throw std::runtime_error("no mount");
  Report f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(3000);
  g.setMaxCol(8);
  unsigned x = 12345;
  for (int r = 1; r <= 3000; ++r)
    for (int c = 1; c <= 8; ++c) {
      x = x * 1103515245u + 12345u;
      g.setTextRC(r, c, "Code" + std::to_string(x));
    }
  g.Write(folder + "Report.xlsx", 4);
}

}  // namespace

TEST(RefusalWords, EachRefusalOfTheDataFolderNamesWhatItRefuses) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  const std::string heading = "There is a file access problem. Check paths in Folder Locations";
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  // Each row's own data folder, open to every account, and what another account left there.
  auto folder = [&](const std::string& name) {
    const std::string f = t / (name + "/");
    EXPECT_EQ(::mkdir(f.c_str(), 0777), 0);
    EXPECT_EQ(::chmod(f.c_str(), 0777), 0);
    return f;
  };
  auto othersFile = [&](const std::string& path) {
    writeBytes(path, "");
    EXPECT_EQ(::chown(path.c_str(), kOther, kOther), 0);
    EXPECT_EQ(::chmod(path.c_str(), 0600), 0);
  };
  const std::string journalFolder = folder("journal-folder"), journalFile = folder("journal-file"),
                    inuseFolder = folder("inuse-folder"), inuseFile = folder("inuse-file"),
                    dataFile = folder("data-file"), shared = folder("shared"),
                    full = folder("full");
  ASSERT_EQ(::mkdir((journalFolder + ".journal.lock").c_str(), 0755), 0);
  othersFile(journalFile + ".journal.lock");
  ASSERT_EQ(::mkdir((inuseFolder + ".GROWTH.inuse").c_str(), 0755), 0);
  othersFile(inuseFile + ".GROWTH.inuse");
  othersFile(dataFile + "Growth.Equ");
  ASSERT_EQ(::symlink(dataFile.c_str(), (shared + "Data").c_str()), 0);
  ASSERT_EQ(::lchown((shared + "Data").c_str(), kOther, kOther), 0);

  const Account person{kPerson, {}, 022};
  auto saved = [](const std::string& f) {
    return [f] { files::writeFileAtomic(f + "QEL.ini", "[x]\r\n"); };
  };
  auto lockTaken = [](const std::string& f) {
    return [f] { (void)files::kept::take(f + ".GROWTH.inuse"); };
  };
  const struct {
    const char* what;
    std::function<void()> work;
    std::string shown;
  } rows[] = {
      {"the journal lock planted as a folder", saved(journalFolder),
       heading + "\r\nNothing was saved: the lock file \".journal.lock\" in " + journalFolder +
           " cannot be used (it is not an ordinary file), so no save there can be kept from "
           "another. Every file is as it was."},
      {"the journal lock another account's file this one may not open", saved(journalFile),
       heading + "\r\nNothing was saved: the lock file \".journal.lock\" in " + journalFile +
           " cannot be used (it is a file of another account that this account may not open), so "
           "no save there can be kept from another. Every file is as it was."},
      {"a portfolio's lock planted as a folder", lockTaken(inuseFolder),
       heading + "\r\n.GROWTH.inuse is not an ordinary file"},
      {"a portfolio's lock another account's file this one may not open", lockTaken(inuseFile),
       heading + "\r\nthe lock file \".GROWTH.inuse\" in " + inuseFile +
           " cannot be used (it is a file of another account that this account may not open)"},
      {"the data folder another account's link",
       [&] {
         core::State state;
         state.PortfolioDataFolder = shared + "Data/";
         (void)shell::portfolioFiles(state);
       },
       heading + "\r\nData is a link another account made: it is not followed"},
      {"a data file only another account may open",
       [&] { (void)files::readFile(dataFile + "Growth.Equ"); },
       heading + "\r\n\"" + dataFile +
           "Growth.Equ\" cannot be used by this account (permission denied)"},
      {"a workbook exported onto a full disk", [&] { exportOntoAFullDisk(full); },
       "There is an unexpected error - Disk full Error 61"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const bool asRoot = row.shown.find("Disk full") != std::string::npos;
    EXPECT_EQ(shownFor(row.work, asRoot ? std::nullopt : std::optional<Account>(person)),
              row.shown);
  }
}
