// An account that may write a shared folder (not sticky) exchanges, over and over, the person's
// backup folder there with a link of its own to the person's private folder, while the person
// makes folders, saves files into the backup folder and reads and copies them out of it: each
// make, save and read is done in the backup folder, wherever the exchange has put it, or
// refused; nothing lands in the private folder, nothing is read out of it, and nothing is
// reported done that was not made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/modes.h"
#include "platform/files/record_file.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"

namespace {

using files_test::Account;
using files_test::TempFolder;
using files_test::writeBytes;

constexpr uid_t kPerson = 40091, kExchanger = 40092;
const char* const kOwnBytes = "the person's own bytes";

// Every entry under `folder`, with its mode and, for a file, its bytes.
std::vector<std::string> contentsOf(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string entry = std::filesystem::relative(e.path(), folder).string() + " " +
                        std::to_string(st.st_mode & 07777u);
    if (S_ISREG(st.st_mode)) entry += " \"" + files_test::readBytes(e.path().string()) + "\"";
    out.push_back(entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(ExchangedFolder, NoMakeOrSaveLandsInTheFolderALinkExchangedInLeadsTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string own = t / "own/", shared = t / "shared/";
  ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
  writeBytes(own + "Growth.Equ", kOwnBytes);
  ASSERT_EQ(::chown((own + "Growth.Equ").c_str(), kPerson, kPerson), 0);
  ASSERT_EQ(::chmod((own + "Growth.Equ").c_str(), 0600), 0);
  ASSERT_EQ(::chown(own.c_str(), kPerson, kPerson), 0);
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const std::string backup = shared + "pfbak", swap = shared + "swap", stop = t / "stop";
  ASSERT_EQ(::mkdir(backup.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(backup.c_str(), 0777), 0);
  ASSERT_EQ(::chown(backup.c_str(), kPerson, kPerson), 0);
  ASSERT_EQ(::symlink(own.c_str(), swap.c_str()), 0);
  ASSERT_EQ(::lchown(swap.c_str(), kExchanger, kExchanger), 0);
  const std::vector<std::string> before = contentsOf(own);

  files_test::ChildAtWork exchanger([&] { return files_test::exchangeUntil(backup, swap, stop); },
                                    Account{kExchanger, {}, 022}, 120);
  const std::string told = files_test::toldByChild(
      [&] {
        int done = 0, refused = 0;
        std::string last, leaked;
        for (int i = 0; i < 900; ++i) {
          try {
            const std::string bytes = "save " + std::to_string(i);
            if (i % 3 == 0) {
              files::writeFileAtomic(backup + "/Growth.Equ", bytes);
              last = bytes;
            } else if (i % 3 == 1) {
              files::createFolder(backup + "/Sub" + std::to_string(i) + "/");
            } else {
              // Read, and copied out of it: never the private folder's file.
              if (files::readFile(backup + "/Growth.Equ") == kOwnBytes) leaked = "read";
              files::copyFile(backup + "/Growth.Equ", shared + "Copy.Equ");
              if (files_test::readBytes(shared + "Copy.Equ") == kOwnBytes) leaked = "copied";
            }
            ++done;
          } catch (const rt::Error&) {
            ++refused;
          }
        }
        if (!leaked.empty()) return "the private file " + leaked;
        return std::string(done > 0 ? "some done" : "none done") + "; last " + last;
      },
      Account{kPerson, {}, 022}, 110);
  writeBytes(stop, "");
  EXPECT_EQ(exchanger.told(), "exchanged");
  EXPECT_EQ(told.substr(0, told.find(';')), "some done");
  EXPECT_EQ(contentsOf(own), before) << "made or saved in the private folder";

  // The backup folder, wherever the exchange left it, holds the last save reported done, lent
  // as its folder lends.
  std::string real = backup;
  struct stat st {};
  if (::lstat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) real = swap;
  const std::string last = told.substr(told.find("; last ") + 7);
  if (!last.empty()) {
    EXPECT_EQ(files_test::readBytes(real + "/Growth.Equ"), last);
    ASSERT_EQ(::stat((real + "/Growth.Equ").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
  }
}

namespace {

// The person's backup folder in a shared folder, exchanged over and over by another account with
// a link of its own to the person's private folder, and a data folder of the person's beside it
// that nothing exchanges: a save of several files writes into both, as a portfolio's files and
// the codes file are saved together.
class ExchangedBackup {
 public:
  ExchangedBackup() {
    ::chmod(t_.dir().c_str(), 0755);
    ::mkdir(own.c_str(), 0700);
    for (const char* name : {"Growth.Equ", "Growth.Div", "Growth.Opt", "ASXCodes.lst"}) {
      writeBytes(own + name, kOwnBytes);
      ::chown((own + name).c_str(), kPerson, kPerson);
      ::chmod((own + name).c_str(), 0600);
    }
    ::chown(own.c_str(), kPerson, kPerson);
    for (const std::string& dir : {shared, data}) {
      ::mkdir(dir.c_str(), 0777);
      ::chmod(dir.c_str(), 0777);
    }
    ::chown(data.c_str(), kPerson, kPerson);
    ::mkdir(backup.c_str(), 0777);
    ::chmod(backup.c_str(), 0777);
    ::chown(backup.c_str(), kPerson, kPerson);
    ::symlink(own.c_str(), swap.c_str());
    ::lchown(swap.c_str(), kExchanger, kExchanger);
    before = contentsOf(own);
  }

  // The exchanging account at work until stop(): the link put in for a moment, then the folder
  // back for up to two milliseconds, so that a save goes through whole now and then and any
  // of its steps may meet the link.
  std::unique_ptr<files_test::ChildAtWork> exchange() const {
    return std::make_unique<files_test::ChildAtWork>(
        [this] {
          long exchanges = 0;
          std::uint32_t next = 2463534242u;
          // The backup's name made to hold the link (true) or the folder.
          auto put = [&](bool link) {
            for (struct stat st{};
                 ::lstat(backup.c_str(), &st) == 0 && S_ISLNK(st.st_mode) != link;)
              if (::renameat2(AT_FDCWD, backup.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) ==
                  0)
                ++exchanges;
          };
          for (struct stat st{}; ::stat(stop_.c_str(), &st) != 0;) {
            put(true);
            // A few tens of microseconds, spun: the person's save goes on meanwhile.
            for (const auto until =
                     std::chrono::steady_clock::now() + std::chrono::microseconds(40);
                 std::chrono::steady_clock::now() < until;) {
            }
            put(false);
            next ^= next << 13, next ^= next >> 17, next ^= next << 5;
            ::usleep(next % 2000);
          }
          return std::string(exchanges > 0 ? "exchanged" : "never exchanged");
        },
        Account{kExchanger, {}, 022}, 300);
  }
  void stop() const { writeBytes(stop_, ""); }

  // What the backup and data folders hold once the exchange has stopped and every save is
  // settled, asked of the person's account.
  std::string settledAfter(files_test::ChildAtWork& exchanger, int lastDone) const;

  TempFolder t_;
  const std::string own = t_ / "own/", shared = t_ / "shared/", data = t_ / "data/";
  const std::string backup = shared + "pfbak", swap = shared + "swap", stop_ = t_ / "stop";
  std::vector<std::string> before;
};

// Save `n` of the backup's files and the codes file: even saves write "Growth.Opt", odd ones
// delete it.
void saveOfSeveral(const ExchangedBackup& b, int n, files::AtomicWrites& w) {
  const std::string bytes = "save " + std::to_string(n);
  w.add(b.backup + "/Growth.Equ", bytes);
  w.add(b.backup + "/Growth.Div", bytes);
  w.add(b.data + "ASXCodes.lst", bytes);
  if (n % 2 == 0) w.add(b.backup + "/Growth.Opt", bytes);
  else w.remove(b.backup + "/Growth.Opt");
}

// What the backup and data folders hold once every save is settled: the files of one save, the
// last reported done or a later one, lent as their folders lend.
std::string whatTheFoldersHold(const ExchangedBackup& b, int lastDone) {
  const std::string real = b.backup + "/";
  files::recoverTransactions(real);
  files::recoverTransactions(b.data);
  const std::string equ = files_test::readBytes(real + "Growth.Equ");
  if (equ.rfind("save ", 0) != 0) return "Growth.Equ holds \"" + equ + "\"";
  const int n = std::stoi(equ.substr(5));
  if (n < lastDone) return "Growth.Equ holds save " + std::to_string(n) + ", not the last done";
  for (const std::string& path : {real + "Growth.Div", b.data + "ASXCodes.lst"})
    if (files_test::readBytes(path) != equ) return path + " is not of the save of Growth.Equ";
  struct stat st {};
  const bool opt = ::stat((real + "Growth.Opt").c_str(), &st) == 0;
  if (opt != (n % 2 == 0)) return "Growth.Opt is not as save " + std::to_string(n) + " left it";
  for (const std::string& path :
       {real + "Growth.Equ", real + "Growth.Div", b.data + "ASXCodes.lst"})
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 0777) != 0666u)
      return path + " is not lent as its folder lends";
  return "whole";
}

std::string ExchangedBackup::settledAfter(files_test::ChildAtWork& exchanger, int lastDone) const {
  stop();
  if (const std::string told = exchanger.told(); told != "exchanged") return told;
  return files_test::toldByChild([&] { return whatTheFoldersHold(*this, lastDone); },
                                 Account{kPerson, {}, 022}, 60);
}

}  // namespace

// A save of several files in two folders (a journal in each), its files, journals and deletion
// beside the exchange: each lands in the folder asked for or the save is refused, and what is
// reported saved is there.
TEST(ExchangedFolder, NoFileOrJournalOfASaveOfSeveralLandsInTheFolderALinkExchangedInLeadsTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  const ExchangedBackup b;
  auto exchanger = b.exchange();
  const std::string told = files_test::toldByChild(
      [&] {
        int done = 0, lastDone = -1;
        std::string blamed;  // a refusal that blames the lock file for what the link did
        for (int i = 0; i < 300; ++i) {
          try {
            files::AtomicWrites w;
            saveOfSeveral(b, i, w);
            w.commit();
            ++done;
            lastDone = i;
          } catch (const rt::Error& e) {
            if (blamed.empty() && e.description().find(".journal.lock") != std::string::npos)
              blamed = e.description();
          }
        }
        return std::to_string(done) + " " + std::to_string(lastDone) + " " + blamed;
      },
      Account{kPerson, {}, 022}, 280);
  int done = 0, lastDone = -1, read = 0;
  ASSERT_EQ(std::sscanf(told.c_str(), "%d %d %n", &done, &lastDone, &read), 2) << told;
  EXPECT_EQ(told.substr(static_cast<std::size_t>(read)), "") << "the lock file blamed";
  EXPECT_GT(done, 0) << "none saved";
  EXPECT_EQ(b.settledAfter(*exchanger, lastDone), "whole");
  EXPECT_EQ(contentsOf(b.own), b.before) << "saved, deleted or journalled in the private folder";
}

// A save of several files killed at each of its steps leaves its journals; the next writer
// settles them beside the exchange: what it finishes or undoes is done in the folders of the
// save, never in the folder the link leads to.
TEST(ExchangedFolder, ASettlingFinishesAKilledSaveOnlyInItsOwnFolders) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  const ExchangedBackup b;
  auto exchanger = b.exchange();
  const std::string told = files_test::toldByChild(
      [&] {
        for (int i = 0; i < 300; ++i) {
          // Killed after its journals (1), after a rename (2..4), or after its deletion (5).
          const std::size_t killedAt = 1 + static_cast<std::size_t>(i) % 5;
          const pid_t pid = ::fork();
          if (pid == 0) {
            files::setCommitHook([&](std::size_t step) {
              if (step == killedAt) ::raise(SIGKILL);
            });
            try {
              files::AtomicWrites w;
              saveOfSeveral(b, i, w);
              w.commit();
            } catch (...) {
            }
            ::_exit(0);
          }
          int status = 0;
          ::waitpid(pid, &status, 0);
          // The next writer: a recovery, or a save of one file there.
          try {
            if (i % 2 == 0) files::recoverTransactions(b.backup + "/");
            else files::writeFileAtomic(b.backup + "/Other.Equ", "other");
          } catch (const rt::Error&) {
          }
        }
        return std::string("settled");
      },
      Account{kPerson, {}, 022}, 280);
  EXPECT_EQ(told, "settled");
  EXPECT_EQ(b.settledAfter(*exchanger, -1), "whole");
  EXPECT_EQ(contentsOf(b.own), b.before) << "settled in the private folder";
}

namespace {

// One kind of change made in the backup folder `in` (an operating-system path, no final "/"),
// round `round`: the name it leaves there when done (empty: it leaves none, or only takes one
// away), "leaked" where what it found came out of the private folder, or it throws when refused.
struct Maker {
  const char* what;
  std::string (*make)(const std::string& in, int round);
};

const Maker kMakers[] = {
    {"a record file made new",
     [](const std::string& in, int round) {
       const std::string name = "Rec" + std::to_string(round) + ".Dat";
       files::RecordFile f(in + "/" + name, 4);
       f.append("abcd");
       f.close();
       return name;
     }},
    {"a text appended to",
     [](const std::string& in, int round) {
       files::TextWriter w(in + "/Log.Txt", files::TextWriter::Mode::Append);
       w.printLine("line " + std::to_string(round));
       w.close();
       return std::string("Log.Txt");
     }},
    {"a file removed",
     [](const std::string& in, int) {
       files::removeFile(in + "/Growth.Equ");
       return std::string();
     }},
    {"a file renamed, there and back",
     [](const std::string& in, int round) {
       const std::string a = in + "/Growth.Equ", b = in + "/Moved.Equ";
       if (round % 2 == 0) files::renameFile(a, b);
       else files::renameFile(b, a);
       return std::string();
     }},
    {"a document written by name",
     [](const std::string& in, int round) {
       const std::string name = "Doc" + std::to_string(round) + ".pdf";
       files::WrittenByName pdf(in + "/" + name);
       writeBytes(pdf.name(), "%PDF-");
       if (!pdf.putInPlace(in + "/" + name, true)) return std::string();
       return name;
     }},
    {"a folder listed",
     [](const std::string& in, int) {
       const auto names = files::listFiles(in + "/*.Equ");
       const bool leaked = std::find(names.begin(), names.end(), "Private.Equ") != names.end();
       return std::string(leaked ? "leaked" : "");
     }},
    {"a file read through the person's own link into the folder",
     [](const std::string& in, int round) {
       // The person's link beside the folder, naming the file in it by its whole path.
       const std::string link = in.substr(0, in.rfind('/') + 1) + "Mine.Equ";
       if (round == 0 && ::symlink((in + "/Growth.Equ").c_str(), link.c_str()) != 0)
         return std::string("leaked: no link made");
       return std::string(files::readFile(link) == kOwnBytes ? "leaked" : "");
     }},
};

}  // namespace

namespace {

// The shared folder (open to every account) beside the person's private folder `own`: the
// person's backup folder "pfbak" in it, open to all and holding the person's Growth.Equ, and the
// exchanging account's link "swap" to `own`.
void layBackupBeside(const std::string& shared, const std::string& own) {
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const std::string backup = shared + "pfbak", swap = shared + "swap";
  ASSERT_EQ(::mkdir(backup.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(backup.c_str(), 0777), 0);
  ASSERT_EQ(::chown(backup.c_str(), kPerson, kPerson), 0);
  writeBytes(backup + "/Growth.Equ", "the backup's bytes");
  ASSERT_EQ(::chown((backup + "/Growth.Equ").c_str(), kPerson, kPerson), 0);
  ASSERT_EQ(::symlink(own.c_str(), swap.c_str()), 0);
  ASSERT_EQ(::lchown(swap.c_str(), kExchanger, kExchanger), 0);
}

}  // namespace

// The same exchange beside each other kind of change the file layer makes in a folder: each is
// made in the backup folder, wherever the exchange has put it, or refused; none lands in the
// private folder or takes anything out of it, and each reported done is there.
TEST(ExchangedFolder, NoRecordTextRemovalRenameDocumentOrListingReachesTheLinksTarget) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  for (const Maker& maker : kMakers) {
    SCOPED_TRACE(maker.what);
    TempFolder t;
    ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
    const std::string own = t / "own/", shared = t / "shared/";
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    for (const char* name : {"Growth.Equ", "Private.Equ"}) {
      writeBytes(own + name, kOwnBytes);
      ASSERT_EQ(::chown((own + name).c_str(), kPerson, kPerson), 0);
      ASSERT_EQ(::chmod((own + name).c_str(), 0600), 0);
    }
    ASSERT_EQ(::chown(own.c_str(), kPerson, kPerson), 0);
    const std::string backup = shared + "pfbak", swap = shared + "swap", stop = t / "stop",
                      going = shared + "going";
    ASSERT_NO_FATAL_FAILURE(layBackupBeside(shared, own));
    const std::vector<std::string> before = contentsOf(own);

    files_test::ChildAtWork exchanger(
        [&] { return files_test::exchangeUntil(backup, swap, stop, going); },
        Account{kExchanger, {}, 022}, 120);
    const std::string told = files_test::toldByChild(
        [&] {
          // Begun once the exchange is under way.
          for (struct stat st{}; ::stat(going.c_str(), &st) != 0;) ::usleep(1000);
          std::string done;
          int rounds = 0;
          // A loaded machine can let the exchange win every one of the first tries: the row
          // goes on until one got through, for a while, as the aim is that none lands astray.
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
          for (int i = 0; i < 400 || (rounds == 0 && std::chrono::steady_clock::now() < until);
               ++i) {
            try {
              const std::string name = maker.make(backup, i);
              if (name.starts_with("leaked"))
                return std::string("the private folder listed or read (") + name + ")";
              ++rounds;
              if (!name.empty() && done.find("|" + name + "|") == std::string::npos)
                done += "|" + name + "|";
            } catch (const rt::Error&) {
            }
          }
          return (rounds > 0 ? "done" : "none done") + done;
        },
        Account{kPerson, {}, 022}, 110);
    writeBytes(stop, "");
    EXPECT_EQ(exchanger.told(), "exchanged");
    ASSERT_EQ(told.substr(0, 4), "done") << told;
    EXPECT_EQ(contentsOf(own), before) << "made, changed or removed in the private folder";

    // Each name reported made is in the backup folder, wherever the exchange left it.
    std::string real = backup;
    struct stat st {};
    if (::lstat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) real = swap;
    for (std::size_t at = told.find('|'); at != std::string::npos;) {
      const std::size_t end = told.find('|', at + 1);
      const std::string name = told.substr(at + 1, end - at - 1);
      EXPECT_EQ(::lstat((real + "/" + name).c_str(), &st), 0) << name << " reported made";
      at = told.find('|', end + 1);
    }
  }
}

namespace {

// One look the file layer takes at the backup folder `in` (an operating-system path, no final
// "/"), whose "Growth.Equ" is the file numbered `inode`, this account's and writable, while the
// private folder the link leads to is shut to writing and holds a read-only "Growth.Equ": what
// the look answered wrong (empty where it answered right); it throws where it is refused.
struct Look {
  const char* what;
  int rounds;  // a look that costs little is taken more often, beside as many exchanges
  std::string (*look)(const std::string& in, std::uint64_t inode, int round);
};

const Look kLooks[] = {
    {"a file's stamp for the caches", 40000,
     [](const std::string& in, std::uint64_t inode, int) {
       const files::FileStamp s = files::fileStamp(in + "/Growth.Equ");
       if (!s.exists) return std::string("stamped as missing");
       return std::string(s.inode == inode ? "" : "stamped the private folder's file");
     }},
    {"the rights a save is judged by", 3000,
     [](const std::string& in, std::uint64_t, int round) {
       try {
         files::writeFileAtomic(in + "/Growth.Equ", "save " + std::to_string(round));
       } catch (const rt::Error& e) {
         if (std::string(e.what()).find("cannot be changed") != std::string::npos)
           return std::string("refused by the private folder's rights: ") + e.what();
         throw;
       }
       return std::string();
     }},
    {"a folder's rights looked at", 40000,
     [](const std::string& in, std::uint64_t, int) {
       const files::FileRights may = files::rightsOf(in + "/", "Growth.Equ");
       return std::string(may.replace && !may.folderShut ? "" : "judged the private folder shut");
     }},
};

}  // namespace

// The same exchange beside each look the file layer takes before it reads or writes (a stamp
// that tells a cache whether its file changed, the rights a save is judged by): each answers for
// the backup folder, wherever the exchange has put it, or is refused; none answers for the
// folder the link leads to.
TEST(ExchangedFolder, NoStampOrRightsLookAnswersForTheLinksTarget) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.what);
    TempFolder t;
    ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
    const std::string own = t / "own/", shared = t / "shared/";
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    writeBytes(own + "Growth.Equ", kOwnBytes);
    ASSERT_EQ(::chown((own + "Growth.Equ").c_str(), kPerson, kPerson), 0);
    ASSERT_EQ(::chmod((own + "Growth.Equ").c_str(), 0400), 0);
    ASSERT_EQ(::chown(own.c_str(), kPerson, kPerson), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0500), 0);
    const std::string backup = shared + "pfbak", swap = shared + "swap", stop = t / "stop",
                      going = shared + "going";
    ASSERT_NO_FATAL_FAILURE(layBackupBeside(shared, own));
    ASSERT_EQ(::chmod((backup + "/Growth.Equ").c_str(), 0666), 0);
    struct stat st {};
    ASSERT_EQ(::stat((backup + "/Growth.Equ").c_str(), &st), 0);
    const std::uint64_t inode = st.st_ino;
    const std::vector<std::string> before = contentsOf(own);

    files_test::ChildAtWork exchanger(
        [&] { return files_test::exchangeUntil(backup, swap, stop, going); },
        Account{kExchanger, {}, 022}, 120);
    const std::string told = files_test::toldByChild(
        [&] {
          for (struct stat seen{}; ::stat(going.c_str(), &seen) != 0;) ::usleep(1000);
          int answered = 0;
          for (int i = 0; i < look.rounds; ++i) {
            try {
              const std::string wrong = look.look(backup, inode, i);
              if (!wrong.empty()) return wrong;
              ++answered;
            } catch (const rt::Error&) {
            }
          }
          return std::string(answered > 0 ? "answered" : "none answered");
        },
        Account{kPerson, {}, 022}, 110);
    writeBytes(stop, "");
    EXPECT_EQ(exchanger.told(), "exchanged");
    EXPECT_EQ(told, "answered");
    EXPECT_EQ(contentsOf(own), before) << "changed in the private folder";
  }
}
