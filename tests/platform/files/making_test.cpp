// What the file layer makes in a folder several accounts share (a new portfolio's file, a backup
// folder) is seen under its name only once it is lent what the folder lends: a maker killed at
// any step of it, or a lend that fails, leaves nothing narrow under a name, so that no other
// writer is shut out of it for good.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/files/system_accounts.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "temp_folder.h"

namespace {

// While set, the system's change of a file's permissions kills the process (as a kill at that
// moment would), or fails with the error given.
std::atomic<bool> killAtChmod{false};
std::atomic<int> chmodFails{0};

}  // namespace

extern "C" int fchmod(int fd, mode_t mode) {
  static const auto real = reinterpret_cast<int (*)(int, mode_t)>(::dlsym(RTLD_NEXT, "fchmod"));
  if (killAtChmod) ::raise(SIGKILL);
  if (const int err = chmodFails) {
    errno = err;
    return -1;
  }
  return real(fd, mode);
}

namespace {

using files_test::SystemAccounts;
using files_test::TempFolder;

// Every entry of the folder, and of the folders in it, with its mode: "Backup/ 2770",
// "Growth.Equ 660", ".Growth.Equ.~pc~12~aBcDeF 600".
std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", st.st_mode & 07777u);
    out.push_back(std::filesystem::relative(e.path(), folder).string() +
                  (S_ISDIR(st.st_mode) ? "/ " : " ") + mode);
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Making {
  const char* what;
  void (*make)(const std::string& folder);
};

const Making kMakings[] = {
    {"a backup folder", [](const std::string& f) { files::createFolder(f + "Backup/"); }},
    // As Add makes a new portfolio's file: empty, when missing.
    {"a new portfolio",
     [](const std::string& f) { files::RecordFile(f + "Growth.Equ", 64).close(); }},
};

// Where the maker is killed: a step of the making (0 made under its private name, 1 lent, 2
// under its name), or -1 within the lending, at the change of its permissions.
constexpr int kAtChmod = -1;

}  // namespace

// The folder's owner makes a backup folder, or a new portfolio's file, in a data folder its group
// writes (2770), and is killed at each step of it. The next start (the folder settled, as the
// program's start does) leaves nothing narrow under a name and nothing under a private one, and
// another writer of the group then backs up into the folder and saves the portfolio: everything
// it makes there is the group's.
TEST(Making, AKillAtAnyStepLeavesNothingNarrowUnderAName) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  SystemAccounts made;
  const gid_t G = made.group("g"), Go = made.group("go");
  const uid_t O = made.user("o", Go, {G}), A = made.user("a", G);
  for (const Making& making : kMakings) {
    for (const int step : {0, kAtChmod, 1, 2}) {
      SCOPED_TRACE(std::string(making.what) + ", killed at " +
                   (step == kAtChmod ? std::string("its chmod") : "step " + std::to_string(step)));
      TempFolder t;
      ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
      const std::string data = t / "data/";
      ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
      ASSERT_EQ(::chown(data.c_str(), O, G), 0);
      ASSERT_EQ(::chmod(data.c_str(), 02770), 0);
      const std::string told = files_test::toldByChild(
          [&] {
            if (step == kAtChmod) killAtChmod = true;
            else
              files::setMakeHook([&](std::size_t at) {
                if (int(at) == step) ::raise(SIGKILL);
              });
            making.make(data);
            return std::string("made");
          },
          SystemAccounts::as(O, 022));
      EXPECT_EQ(told, "killed");
      // The next start, by the other writer.
      EXPECT_EQ(files_test::toldByChild(
                    [&] {
                      files::recoverTransactions(data);
                      return std::string("started");
                    },
                    SystemAccounts::as(A, 022)),
                "started");
      const std::vector<std::string> afterStart = entriesOf(data);
      for (const std::string& entry : afterStart) {
        EXPECT_EQ(entry.find('~'), std::string::npos) << "left under a private name: " << entry;
        if (entry.starts_with("Backup")) {
          EXPECT_EQ(entry, "Backup/ 2770");
        }
        if (entry.starts_with("Growth")) {
          EXPECT_EQ(entry, "Growth.Equ 660");
        }
      }
      const std::string saved = files_test::toldByChild(
          [&] {
            files::createFolder(data + "Backup/");
            files::writeFilesAtomic(
                {{data + "Backup/Growth.Equ", "backed up"}, {data + "Backup/QEL.ini", "[x]\r\n"}});
            files::RecordFile portfolio(data + "Growth.Equ", 4);
            portfolio.write(1, "buy!");
            portfolio.close();
            files::writeFileAtomic(data + "QEL.ini", "[y]\r\n");
            return std::string("saved");
          },
          SystemAccounts::as(A, 022));
      EXPECT_EQ(saved, "saved");
      EXPECT_EQ(entriesOf(data),
                (std::vector<std::string>{".journal.lock 660", "Backup/ 2770",
                                          "Backup/.journal.lock 660", "Backup/Growth.Equ 660",
                                          "Backup/QEL.ini 660", "Growth.Equ 660", "QEL.ini 660"}));
    }
  }
}

// A lend that fails (the change of permissions refused by the disk) refuses what was being made,
// with its cause, and leaves nothing under the name or a private one: the next open does not
// find a narrow file and use it as if made whole, but makes it again, and refuses again while
// the lend fails.
TEST(Making, ALendThatFailsRefusesWhatItMadeAndLeavesNothing) {
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0770), 0);
  const struct {
    const char* what;
    void (*make)(const std::string& folder);
    const char* name;
    const char* lent;
  } makers[] = {
      {"a record file",
       [](const std::string& f) { files::RecordFile(f + "Growth.Equ", 4).close(); }, "Growth.Equ",
       "Growth.Equ 660"},
      {"a text file appended to",
       [](const std::string& f) {
         files::TextWriter out(f + "PList.txt", files::TextWriter::Mode::Append);
         out.printLine("Growth");
         out.close();
       },
       "PList.txt", "PList.txt 660"},
      {"a folder", [](const std::string& f) { files::createFolder(f + "Backup/Pfdata/"); },
       "Backup", "Backup/ 770"},
  };
  for (const auto& m : makers) {
    SCOPED_TRACE(m.what);
    chmodFails = EIO;
    for (int open = 1; open <= 2; ++open) {
      try {
        m.make(t.dir());
        ADD_FAILURE() << "open " << open << " made it";
      } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 57) << "open " << open << ": " << e.what();
      }
      EXPECT_EQ(entriesOf(t.dir()), std::vector<std::string>{}) << "open " << open;
    }
    chmodFails = 0;
    m.make(t.dir());
    const std::vector<std::string> now = entriesOf(t.dir());
    EXPECT_NE(std::find(now.begin(), now.end(), m.lent), now.end())
        << ::testing::PrintToString(now);
    std::filesystem::remove_all(t / m.name);
  }
}

// A maker whose umask takes its own read of what it makes (0477) cannot open the folder it made
// to lend it: the folder is refused with that cause, and goes, rather than left under its name
// so narrow that its maker's own next backup fails into it.
TEST(Making, AFolderItsMakerMayNotReadIsRefusedAndGoes) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another account";
  constexpr uid_t kMaker = 40031;
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string data = t / "data/";
  ASSERT_EQ(::mkdir(data.c_str(), 0770), 0);
  ASSERT_EQ(::chown(data.c_str(), kMaker, kMaker), 0);
  const std::string told = files_test::toldByChild(
      [&] {
        files::createFolder(data + "Backup/");
        return std::string("made");
      },
      files_test::Account{kMaker, {}, 0477});
  EXPECT_EQ(told, "error 75: \"" + data +
                      "Backup\" cannot be used by this account (permission "
                      "denied)");
  EXPECT_EQ(entriesOf(data), std::vector<std::string>{});
}

// In a folder nothing settles (the place a person chose for a new backup folder, a folder in
// which a new data folder's file is made), the owner is killed five times while it makes a
// folder or a file there, each kill leaving an entry under a private name, while another of its
// makings waits there, alive. Another writer then makes the same there: every private entry of
// a gone maker goes, the live one stays, and the live maker finishes.
TEST(Making, AKillWhereNothingSettlesLeavesNothingOnceAnotherWriterMakesThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr gid_t kGroup = 40040;
  constexpr uid_t kOwner = 40041, kOther = 40042;
  const files_test::Account owner{kOwner, {kGroup}, 022}, other{kOther, {kGroup}, 022};
  const struct {
    const char* what;
    void (*make)(const std::string& folder);
    const char* made;
  } makings[] = {
      {"a backup folder", [](const std::string& f) { files::createFolder(f + "Backup/"); },
       "Backup/ 2770"},
      {"a new file", [](const std::string& f) { files::RecordFile(f + "Growth.Equ", 64).close(); },
       "Growth.Equ 660"},
  };
  auto privateOnes = [](const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const std::string& e : entries)
      if (e.find('~') != std::string::npos) out.push_back(e);
    return out;
  };
  for (const auto& making : makings) {
    SCOPED_TRACE(making.what);
    TempFolder t;
    ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
    const std::string chosen = t / "chosen/";
    ASSERT_EQ(::mkdir(chosen.c_str(), 0700), 0);
    ASSERT_EQ(::chown(chosen.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(chosen.c_str(), 02770), 0);
    for (const std::size_t step : {0u, 1u, 0u, 1u, 0u}) {
      const std::string told = files_test::toldByChild(
          [&] {
            files::setMakeHook([&](std::size_t at) {
              if (at == step) ::raise(SIGKILL);
            });
            making.make(chosen);
            return std::string("made");
          },
          owner);
      ASSERT_EQ(told, "killed");
    }
    ASSERT_FALSE(privateOnes(entriesOf(chosen)).empty()) << "the kills left nothing to clear";
    files_test::Line reached, go;
    files_test::ChildAtWork live(
        [&] {
          files::setMakeHook([&](std::size_t at) {
            if (at != 0) return;
            reached.put('x');
            (void)go.get();
          });
          files::createFolder(chosen + "Live/");
          return std::string("made");
        },
        owner, 20);
    ASSERT_EQ(reached.get(), 'x');
    EXPECT_EQ(files_test::toldByChild(
                  [&] {
                    making.make(chosen);
                    return std::string("made");
                  },
                  other),
              "made");
    const std::vector<std::string> left = privateOnes(entriesOf(chosen));
    ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);
    EXPECT_TRUE(left[0].starts_with(".Live.")) << left[0];
    go.put('g');
    EXPECT_EQ(live.told(), "made");
    const std::vector<std::string> now = entriesOf(chosen);
    EXPECT_EQ(privateOnes(now), std::vector<std::string>{});
    EXPECT_NE(std::find(now.begin(), now.end(), making.made), now.end())
        << ::testing::PrintToString(now);
    EXPECT_NE(std::find(now.begin(), now.end(), "Live/ 2770"), now.end())
        << ::testing::PrintToString(now);
  }
}
