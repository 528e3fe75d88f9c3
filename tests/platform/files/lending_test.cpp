// What every file the program makes or replaces in a folder several accounts share lends them,
// tried with accounts of the system's own user and group lists: whatever the folder's form,
// the makers' umask and the order they save in, each account that may write the folder may read
// and write every file and take every lock file, each that may only read it may only read the
// files and opens no lock file, and no one gets more than the folder gives.
#include <acl/libacl.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/modes.h"
#include "platform/files/record_file.h"
#include "platform/files/safe_open.h"
#include "platform/files/system_accounts.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "temp_folder.h"

namespace {

using files_test::SystemAccounts;
using files_test::TempFolder;

// The accounts of the table, by letter: O the folder's owner (its own group Go; of the group G
// that may write the folder in the rows that say so), A and B of G (G is A's own group, B's is
// Go, O's own), R of Go alone (a reader let in by no group of the folder), N of a group of its own,
// X and Y named by the folder's access list where it has one, Z of two groups of its own (G1 and
// G2), in the rows that name it.
struct People {
  SystemAccounts made;
  gid_t G, Go, Ga, Gn, G1, G2;
  uid_t Oin, Oout, A, B, R, N, X, Y, Z;
  People() {
    G = made.group("g");
    Go = made.group("go");
    Ga = made.group("ga");
    Gn = made.group("gn");
    G1 = made.group("g1");
    G2 = made.group("g2");
    Oin = made.user("oin", Go, {G});
    Oout = made.user("oout", Go);
    A = made.user("a", G, {Ga});
    B = made.user("b", Go, {G});
    R = made.user("r", Go);
    N = made.user("n", Gn);
    X = made.user("x", Gn);
    Y = made.user("y", Gn);
    Z = made.user("z", G1, {G2});
  }
};

struct Row {
  const char* what;
  mode_t folder;
  bool ownerInGroup;
  const char* acl;                 // the folder's access list, "" for none
  const char* defaults;            // its default access list, "" for none
  const char* writers;             // who may write the folder, the makers in the order they save
  const char* readers;             // who may only read it
  const char* lentByDefault = "";  // who the default entries let write the data files besides
  bool plain = false;              // no file needs an access list
  // Without access lists, the writers the classes cannot name: no class is widened to let them
  // in, so once another's lock files stand their saves are refused, and they may use another's
  // file only as the others may (a lock file not at all).
  const char* shutOut = "";
};

const char* const kData[] = {"QEL.ini", "Growth.Equ", "Growth.SRN", "Growth.Div"};
const char* const kLocks[] = {".journal.lock", ".QEL.INI.lock", ".GROWTH.inuse"};

// What a writer shut out of the lock files another made in `folder` is told.
std::string shutOutText(const std::string& folder) {
  return "error 75: Nothing was saved: the lock file \".journal.lock\" in " + folder +
         " cannot be used (it is a file of another account that this account may not open), so "
         "no save there can be kept from another. Every file is as it was.";
}

bool isLock(const std::string& name) {
  return std::find(std::begin(kLocks), std::end(kLocks), name) != std::end(kLocks);
}

// One maker's save, as the program saves a portfolio: the settings file's lock, the portfolio's
// mark, three files in one transaction (its journal), and a record file made when missing.
std::string saveAs(const std::string& folder, const files_test::Account& account) {
  return files_test::toldByChild(
      [&] {
        files::imitateNetworkLocks(true);
        files::FileLock lock(folder + "QEL.ini");
        if (!files::kept::take(folder + ".GROWTH.inuse")) return std::string("held");
        const std::string mark = std::to_string(account.uid);
        files::writeFilesAtomic({{folder + "QEL.ini", "[PFInUse]\r\nGrowth=" + mark + "\r\n"},
                                 {folder + "Growth.Equ", mark},
                                 {folder + "Growth.SRN", mark}});
        files::RecordFile(folder + "Growth.Div", 4).close();
        return std::string("saved");
      },
      account, 20);
}

// What `account` may do with the folder ("w" write, "r" only reach its files, "-" nothing) and
// with each of its files ("rw", "r-", "-w", "--"), as the system answers: "folder w; QEL.ini
// rw; ...".
std::string mayDo(const std::string& folder, const files_test::Account& account) {
  return files_test::toldByChild(
      [&] {
        std::string told = "folder ";
        told += ::access(folder.c_str(), W_OK | X_OK) == 0 ? "w"
                : ::access(folder.c_str(), X_OK) == 0      ? "r"
                                                           : "-";
        if (told.back() == '-') return told;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
          names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
          auto opens = [&](int how) {
            const int fd = ::open((folder + name).c_str(), how | O_NOFOLLOW | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            return fd >= 0;
          };
          told += "; " + name + " " + (opens(O_RDONLY) ? "r" : "-") + (opens(O_WRONLY) ? "w" : "-");
        }
        return told;
      },
      account, 20);
}

// Whether `got` is `expected`, where "?" stands for either of a place's two answers.
bool matches(const std::string& got, const std::string& expected) {
  if (got.size() != expected.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (expected[i] != '?' && expected[i] != got[i]) return false;
  return true;
}

// Whether the file at `path` carries an access list beyond its permissions.
bool hasList(const std::string& path) { return ::acl_extended_file(path.c_str()) == 1; }

// Runs the row in folders under `base` (made here), under each umask, and answers what went
// otherwise than the row says, one line each.
std::string runRow(const People& p, const std::string& base, const Row& row) {
  std::string faults;
  const std::map<char, uid_t> ids = {{'A', p.A}, {'B', p.B}, {'R', p.R}, {'N', p.N},
                                     {'X', p.X}, {'Y', p.Y}, {'Z', p.Z}};
  // "X", "Y" and "Z" the accounts' ids, "Gn" the group of N, X and Y, "G1" and "G2" Z's.
  auto textWithIds = [&](std::string text) {
    const std::map<std::string, unsigned> named = {{":X:", ids.at('X')}, {":Y:", ids.at('Y')},
                                                   {":Z:", ids.at('Z')}, {":Gn:", p.Gn},
                                                   {":G1:", p.G1},       {":G2:", p.G2}};
    for (const auto& [key, id] : named)
      for (std::size_t at; (at = text.find(key)) != std::string::npos;)
        text.replace(at, key.size(), ":" + std::to_string(id) + ":");
    return text;
  };
  {
    for (const mode_t umask : {002, 022, 077}) {
      const std::string where = std::string(row.what) + ", umask 0" + std::to_string(umask / 8) +
                                std::to_string(umask % 8) + ": ";
      const std::string folder = base + std::to_string(umask) + "/";
      const uid_t owner = row.ownerInGroup ? p.Oin : p.Oout;
      if (::mkdir(folder.c_str(), 0700) != 0 || ::chown(folder.c_str(), owner, p.G) != 0 ||
          ::chmod(folder.c_str(), row.folder) != 0)
        return where + "no folder";
      if (*row.acl) {
        acl_t acl = ::acl_from_text(textWithIds(row.acl).c_str());
        if (!acl || ::acl_set_file(folder.c_str(), ACL_TYPE_ACCESS, acl) != 0)
          return where + "no access list";
        ::acl_free(acl);
      }
      if (*row.defaults) {
        acl_t acl = ::acl_from_text(textWithIds(row.defaults).c_str());
        if (!acl || ::acl_set_file(folder.c_str(), ACL_TYPE_DEFAULT, acl) != 0)
          return where + "no default access list";
        ::acl_free(acl);
      }
      std::map<char, uid_t> people = ids;
      people['O'] = owner;
      const std::string writers = row.writers, readers = row.readers;
      const bool sticky = (row.folder & S_ISVTX) != 0;
      // Each writer saves in turn, then the first again: each replaces what the others made.
      std::string makers = writers + writers.substr(0, 1);
      for (std::size_t turn = 0; turn < makers.size(); ++turn) {
        const char maker = makers[turn];
        const std::string told = saveAs(folder, SystemAccounts::as(people[maker], umask));
        // In a sticky folder only a file's owner replaces it: the first maker's files stay its.
        const bool refused = sticky && maker != makers[0];
        // A writer shut out of the first maker's lock files is refused, naming the first.
        const bool shut = std::strchr(row.shutOut, maker) != nullptr && maker != makers[0];
        const std::string expected =
            refused ? "error 75: QEL.ini cannot be changed: it belongs to another account, and "
                      "the folder lets only a file's owner replace it"
            : shut  ? shutOutText(folder)
                    : "saved";
        if (told != expected) faults += where + maker + " saving: " + told + "\n";
        // Every file, as every account may use it.
        for (const auto& [who, uid] : people) {
          if ((who == 'X' || who == 'Y') && !*row.acl) continue;
          if (who == 'Z' && !std::strchr(row.writers, 'Z') && !std::strchr(row.readers, 'Z'))
            continue;
          const bool writes = writers.find(who) != std::string::npos;
          const bool reads = readers.find(who) != std::string::npos;
          const bool byDefault = std::strchr(row.lentByDefault, who) != nullptr;
          std::string expect = std::string("folder ") + (writes ? "w" : reads ? "r" : "-");
          std::vector<std::string> names;
          for (const char* name : kData) names.push_back(name);
          for (const char* name : kLocks) names.push_back(name);
          std::sort(names.begin(), names.end());
          const std::string got = mayDo(folder, SystemAccounts::as(uid, 022));
          for (const std::string& name : names) {
            struct stat st {};
            if (::lstat((folder + name).c_str(), &st) != 0) {
              faults += where + "after " + maker + ": no " + name + "\n";
              continue;
            }
            const bool owns = st.st_uid == uid;
            std::string may;
            if (owns) {
              may = "rw";
            } else if (std::strchr(row.shutOut, who)) {
              may = isLock(name) || !(row.folder & 01) ? "--" : "r-";
            } else if (isLock(name)) {
              may = writes ? "rw" : "--";
            } else if (byDefault || (writes && !sticky)) {
              may = "rw";
            } else {
              may = writes || reads ? "r-" : "--";
            }
            if (writes || reads) expect += "; " + name + " " + may;
            if (row.plain && hasList(folder + name))
              faults += where + "after " + maker + ": " + name + " has an access list\n";
          }
          if (!matches(got, expect))
            faults += where + "after " + maker + ", " + who + ": " + got + "\n";
        }
      }
    }
  }
  return faults;
}

// The rows, each in a child of its own, four at a time, in folders under `base`: what went
// otherwise than they say. The four are forked from this thread (child_told.h).
std::string runRows(const People& p, const std::string& base, const std::vector<Row>& rows) {
  std::string faults;
  for (std::size_t from = 0; from < rows.size(); from += 4) {
    std::vector<std::unique_ptr<files_test::ChildAtWork>> running;
    for (std::size_t i = from; i < std::min(rows.size(), from + 4); ++i) {
      const std::string folder = base + "row" + std::to_string(i) + "-";
      running.push_back(std::make_unique<files_test::ChildAtWork>(
          [&] { return runRow(p, folder, rows[i]); }, std::nullopt, 250));
    }
    for (const auto& child : running) faults += child->told();
  }
  return faults;
}

}  // namespace

// The table of folder forms, on a file system that keeps access lists.
TEST(Lending, EveryFileLendsEachAccountWhatItsFolderLends) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  People p;
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::vector<Row> rows = {
      {"0700", 0700, false, "", "", "O", "", "", true},
      {"0750, the owner of its group", 0750, true, "", "", "O", "AB", "", true},
      {"0755", 0755, false, "", "", "O", "ABRN", "", true},
      {"0770", 0770, false, "", "", "OAB", ""},
      {"0770, the owner of its group", 0770, true, "", "", "OAB", "", "", true},
      {"0775", 0775, false, "", "", "OAB", "RN"},
      {"0775, the owner of its group", 0775, true, "", "", "AOB", "RN", "", true},
      {"2770", 02770, false, "", "", "OAB", ""},
      {"2775, the owner of its group", 02775, true, "", "", "BAO", "RN", "", true},
      {"3775", 03775, false, "", "", "OAB", "RN", "", true},
      {"0777", 0777, false, "", "", "OARBN", "", "", true},
      {"1777", 01777, false, "", "", "OARBN", "", "", true},
      {"an access list naming a writer and a reader", 0770, false,
       "u::rwx,u:X:rwx,u:Y:r-x,g::rwx,m::rwx,o::---", "", "XOAB", "Y"},
      {"an access list whose group may only read", 0775, false,
       "u::rwx,u:X:rwx,g::r-x,m::rwx,o::r-x", "", "XO", "ABRNY"},
      {"an access list whose mask lets its group and a named writer only read", 0775, false,
       "u::rwx,u:X:rwx,g::rwx,m::r-x,o::r-x", "", "O", "ABRNXY"},
      // Z may read the folder by G1 and write it by G2, but no one entry lets it do both.
      {"an access list naming two groups of one account, one to read, one to write", 0770, false,
       "u::rwx,g::rwx,g:G1:r-x,g:G2:-w-,m::rwx,o::---", "u::rwx,u:Z:r--,g::rwx,m::rwx,o::---",
       "OAB", "Z"},
      {"an access list naming a group that may write", 0770, false,
       "u::rwx,g::rwx,g:Gn:rwx,m::rwx,o::---", "", "NOXABY", ""},
      {"an access list with default entries", 0775, false, "u::rwx,u:X:rwx,g::rwx,m::rwx,o::r-x",
       "u::rwx,u:X:rwx,u:Y:rw-,g::rwx,m::rwx,o::r-x", "AXOB", "RNY", "Y"},
  };
  EXPECT_EQ(runRows(p, t.dir(), rows), "");
}

// The same on a file system that keeps no access lists (ramfs, mounted in a child's own mount
// namespace): no class gives more than the folder's own, so a writer the classes cannot name
// (the folder's owner outside its group, the folder's group where the file is of another) is
// not let in by a wider class, and meets the refusal; no reader ever opens a lock file.
TEST(Lending, WithoutAccessListsNoOneGetsMoreThanTheFolderGives) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts and mount";
  People p;
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string mount = t / "ramfs";
  ASSERT_EQ(::mkdir(mount.c_str(), 0755), 0);
  const std::vector<Row> rows = {
      {"ramfs 0775", 0775, false, "", "", "OAB", "RN", "", false, "AB"},
      {"ramfs 0775, the owner of its group", 0775, true, "", "", "AOB", "RN", "", true},
      {"ramfs 2770", 02770, false, "", "", "AOB", "", "", false, "O"},
      {"ramfs 0777", 0777, false, "", "", "OARBN", "", "", true},
  };
  const std::string told = files_test::toldByChild(
      [&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("ramfs", mount.c_str(), "ramfs", 0, nullptr) != 0)
          return std::string("no mount");
        ::chmod(mount.c_str(), 0755);
        return runRows(p, mount + "/", rows);
      },
      std::nullopt, 280);
  if (told == "no mount") GTEST_SKIP() << "no mounts of its own here";
  EXPECT_EQ(told, "");
}

namespace {

// What the program makes in a folder, in the order it makes them: files made in place (a new
// portfolio's file at Add, a first options file, a text file opened to append), then folders
// (a backup folder, a data folder and the folder within it).
struct Coming {
  std::vector<std::string> files, folders;
};

Coming comingNames(int portfolios) {
  Coming c;
  for (int k = 0; k < portfolios; ++k) c.files.push_back("Fund" + std::to_string(k) + ".Equ");
  c.files.push_back("Fund0.Opt");
  c.files.push_back("PList.txt");
  c.folders = {"Backup", "Data", "Data/Pfdata"};
  return c;
}

// A reader's run at the coming names of `folder`: each in turn, it keeps trying to open the
// file for writing (writing `mark` into what it wins) or to make an entry in the folder, until
// the name is there and refuses it. Once `stop` is there (the maker is done) it waits for no
// name: it tries each it has not come to yet once, a reader that lagged behind the maker as
// much as one that kept up. Answers what it won ("none won", or "won" and the names), and
// after "; never made:" the names that were not there when the maker was done.
std::string tryComingNames(const std::string& folder, const Coming& c, const std::string& mark,
                           const std::string& stop) {
  std::string won, missing;
  const std::size_t total = c.files.size() + c.folders.size();
  std::size_t at = 0;
  bool stopped = false;
  for (unsigned spins = 1; at < total; ++spins) {
    if (!stopped && spins % 256 == 0) stopped = ::access(stop.c_str(), F_OK) == 0;
    int err = 0;
    if (at < c.files.size()) {
      const int fd = ::open((folder + c.files[at]).c_str(),
                            O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        (void)!::write(fd, mark.data(), mark.size());
        ::close(fd);
      }
      err = fd >= 0 ? 0 : errno;
    } else {
      const std::string entry = folder + c.folders[at - c.files.size()] + "/" + mark;
      err = ::mkdir(entry.c_str(), 0777) == 0 ? 0 : errno;
    }
    const std::string& name = at < c.files.size() ? c.files[at] : c.folders[at - c.files.size()];
    if (err == ENOENT && !stopped) continue;  // not made yet
    if (err == ENOENT) missing += " " + name;
    if (err == 0) won += " " + name;
    ++at;
  }
  return (won.empty() ? "none won" : "won" + won) +
         (missing.empty() ? std::string() : "; never made:" + missing);
}

// The program making them, as the folder's owner.
std::string makeComing(const std::string& folder, const Coming& c) {
  for (const std::string& name : c.files) {
    if (name.ends_with(".txt")) {
      files::TextWriter out(folder + name, files::TextWriter::Mode::Append);
      out.printLine("Fund0");
      out.close();
    } else {
      // As Add makes a new portfolio's file, and a first options file: made empty when missing.
      files::RecordFile(folder + name, name.ends_with(".Opt") ? 1 : 64).close();
    }
  }
  files::createFolder(folder + "Backup/");
  files::createFolder(folder + "Data/Pfdata/");
  return std::string("made");
}

}  // namespace

// Readers of a folder whose group may only read it (O:G 2750, the maker under umask 002; and
// the same with a default access list whose group entry may write, which no umask narrows) keep
// trying to open each file the program is about to make there for writing, and to make an
// entry in each folder it is about to make, while it makes them: each is its maker's alone
// until it is lent what the folder lends, so no reader ever wins a descriptor to write with, or
// an entry.
TEST(Lending, NothingMadeIsOpenToAReaderBeforeItIsLent) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  People p;
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const Coming coming = comingNames(40);
  for (const char* defaults : {"", "u::rwx,g::rwx,o::---"}) {
    SCOPED_TRACE(std::string("default access list ") + (*defaults ? defaults : "none"));
    const std::string folder = t / (*defaults ? "listed/" : "plain/");
    const std::string stop = t / (*defaults ? "stop-listed" : "stop-plain");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), p.Oin, p.G), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02750), 0);
    if (*defaults) {
      acl_t acl = ::acl_from_text(defaults);
      ASSERT_TRUE(acl && ::acl_set_file(folder.c_str(), ACL_TYPE_DEFAULT, acl) == 0);
      ::acl_free(acl);
    }
    // The readers first, each from this thread (child_told.h), then the maker.
    files_test::ChildAtWork readerA(
        [&] { return tryComingNames(folder, coming, "AAAAAAAA", stop); },
        SystemAccounts::as(p.A, 002), 60);
    files_test::ChildAtWork readerB(
        [&] { return tryComingNames(folder, coming, "BBBBBBBB", stop); },
        SystemAccounts::as(p.B, 002), 60);
    files_test::ChildAtWork maker([&] { return makeComing(folder, coming); },
                                  SystemAccounts::as(p.Oin, 002), 60);
    const std::string made = maker.told();
    files_test::writeBytes(stop, "");
    EXPECT_EQ(made, "made") << "the maker failed";
    // A reader that won is the fault this test is for; any other answer ("hung", "no account",
    // a name never made) is of the test's own machinery, and says so.
    for (const std::string& told : {readerA.told(), readerB.told()}) {
      EXPECT_EQ(told, "none won") << (told.starts_with("won") ? "a reader won before a lend"
                                                              : "the test's machinery failed");
    }
    // Each holds what its maker put there alone, and is lent what the folder lends.
    for (const std::string& name : coming.files) {
      struct stat st {};
      ASSERT_EQ(::stat((folder + name).c_str(), &st), 0) << name;
      EXPECT_EQ(files_test::readBytes(folder + name), name.ends_with(".txt") ? "Fund0\r\n" : "")
          << name;
      EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
      EXPECT_EQ(st.st_gid, p.G) << name;
    }
    for (const std::string& name : coming.folders) {
      struct stat st {};
      ASSERT_EQ(::stat((folder + name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 07777, 02750u) << name;
      std::vector<std::string> entries;
      for (const auto& e : std::filesystem::directory_iterator(folder + name))
        entries.push_back(e.path().filename().string());
      EXPECT_EQ(entries,
                name == "Data" ? std::vector<std::string>{"Pfdata"} : std::vector<std::string>{})
          << name;
    }
  }
}

namespace {

// Whether `account` may open the file at `path` for reading, and for writing: "rw", "r-", ...
std::string opensAs(const std::string& path, const files_test::Account& account) {
  return files_test::toldByChild(
      [&] {
        auto opens = [&](int how) {
          const int fd = ::open(path.c_str(), how | O_NOFOLLOW | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
          return fd >= 0;
        };
        return std::string(opens(O_RDONLY) ? "r" : "-") + (opens(O_WRONLY) ? "w" : "-");
      },
      account, 20);
}

bool setList(const std::string& folder, acl_type_t type, const char* text) {
  acl_t acl = ::acl_from_text(text);
  const bool set = acl && ::acl_set_file(folder.c_str(), type, acl) == 0;
  if (acl) ::acl_free(acl);
  return set;
}

// Waits for a character on the line for at most `ms` milliseconds: false when none came.
bool gotWithin(const files_test::Line& line, int ms) {
  pollfd p{line.fd[0], POLLIN, 0};
  return ::poll(&p, 1, ms) == 1 && line.get() != '?';
}

}  // namespace

// One run of the program makes a file in a folder, then, after the folder's permissions, its
// access list or default access list, or the system's group list changed, another: the second
// lends what the folder lends now, not what it lent the first. Each account named is tried on
// both files as it is after the change.
TEST(Lending, AChangeOfTheFolderOrOfTheAccountListsLendsTheNextFileAnew) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  People p;
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const auto xid = std::to_string(p.X), yid = std::to_string(p.Y);
  const std::string named = "u::rwx,u:" + xid + ":rwx,g::rwx,m::rwx,o::";
  const struct {
    const char* what;
    mode_t folder;
    std::string acl, defaults;
    bool xInGroup;  // X of the folder's group at the first file
    std::function<bool(const std::string& folder)> change;
    // What each account may do with the first file and the second, after the change.
    std::vector<std::tuple<uid_t, const char*, const char*>> may;
  } rows[] = {
      {"the folder's group may no longer write",
       02770,
       "",
       "",
       false,
       [](const std::string& f) { return ::chmod(f.c_str(), 0755) == 0; },
       {{p.A, "rw", "r-"}, {p.N, "--", "r-"}}},
      {"a named writer made a reader",
       0770,
       named + "---",
       "",
       false,
       [&](const std::string& f) {
         return setList(f, ACL_TYPE_ACCESS,
                        ("u::rwx,u:" + xid + ":r-x,g::rwx,m::rwx,o::---").c_str());
       },
       {{p.X, "rw", "r-"}, {p.A, "rw", "rw"}}},
      {"a named writer no longer named",
       0775,
       named + "r-x",
       "",
       false,
       [](const std::string& f) {
         return setList(f, ACL_TYPE_ACCESS, "u::rwx,g::rwx,m::rwx,o::r-x");
       },
       {{p.X, "rw", "r-"}, {p.A, "rw", "rw"}}},
      {"a default entry no longer there",
       0775,
       "",
       "u::rwx,u:" + yid + ":rw-,g::rwx,m::rwx,o::r-x",
       false,
       [](const std::string& f) { return ::acl_delete_def_file(f.c_str()) == 0; },
       {{p.Y, "rw", "r-"}, {p.A, "rw", "rw"}}},
      {"a named writer taken out of the folder's group",
       02770,
       named + "---",
       "",
       true,
       [&](const std::string&) {
         SystemAccounts::leave(p.X, p.G);
         return true;
       },
       {{p.X, "--", "rw"}, {p.A, "rw", "rw"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = t / (std::string("row") + std::to_string(&row - rows) + "/");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), p.Oin, p.G), 0);
    ASSERT_EQ(::chmod(folder.c_str(), row.folder), 0);
    if (!row.acl.empty()) {
      ASSERT_TRUE(setList(folder, ACL_TYPE_ACCESS, row.acl.c_str()));
    }
    if (!row.defaults.empty()) {
      ASSERT_TRUE(setList(folder, ACL_TYPE_DEFAULT, row.defaults.c_str()));
    }
    if (row.xInGroup) SystemAccounts::join(p.X, p.G);
    files_test::Line first, go;
    files_test::ChildAtWork maker(
        [&] {
          files::writeFileAtomic(folder + "First.Equ", "1");
          first.put('1');
          if (go.get() != 'g') return std::string("no go");
          files::writeFileAtomic(folder + "Second.Equ", "2");
          return std::string("made");
        },
        SystemAccounts::as(p.Oin, 077), 30);
    ASSERT_TRUE(gotWithin(first, 20000)) << maker.told();
    EXPECT_TRUE(row.change(folder));
    go.put('g');
    ASSERT_EQ(maker.told(), "made");
    for (const auto& [uid, onFirst, onSecond] : row.may) {
      SCOPED_TRACE("account " + std::to_string(uid));
      const files_test::Account as = SystemAccounts::as(uid, 022);
      EXPECT_EQ(opensAs(folder + "First.Equ", as), onFirst);
      EXPECT_EQ(opensAs(folder + "Second.Equ", as), onSecond);
    }
  }
}

// A kernel that cannot read an access list relative to a descriptor, on a system without /proc
// (hidden in a child): the folder's list is still read, never taken for none. Its group may only
// read the folder, though the list's mask (which the permissions show as the group's) lets more:
// a file made there lends the group reading alone and the named writer writing, and another
// account of the group is told the folder takes nothing from it.
TEST(Lending, WithoutProcAnOldKernelStillReadsTheFoldersAccessList) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts and hide /proc";
  People p;
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string folder = t / "shared/";
  ASSERT_EQ(::mkdir(folder.c_str(), 0775), 0);
  ASSERT_EQ(::chown(folder.c_str(), 0, p.G), 0);
  const std::string list = "u::rwx,u:" + std::to_string(p.X) + ":rwx,g::r-x,m::rwx,o::r-x";
  acl_t acl = ::acl_from_text(list.c_str());
  ASSERT_TRUE(acl && ::acl_set_file(folder.c_str(), ACL_TYPE_ACCESS, acl) == 0);
  ::acl_free(acl);
  const std::string told = files_test::toldByChild([&]() -> std::string {
    if (const std::string why = files_test::hideProc(); !why.empty()) return why;
    files::imitateNoAttributesAt(true);
    files::writeFileAtomic(folder + "Growth.Equ", "x");
    auto shut = [&](uid_t uid) {
      return files::rightsOf(folder, {}, {files::Asker::Account, uid}).folderShut ? "shut"
                                                                                  : "writes";
    };
    return std::string("A ") + shut(p.A) + ", X " + shut(p.X);
  });
  EXPECT_EQ(told, "A shut, X writes");
  acl_t made = ::acl_get_file((folder + "Growth.Equ").c_str(), ACL_TYPE_ACCESS);
  ASSERT_TRUE(made);
  char* text = ::acl_to_any_text(made, nullptr, ',', TEXT_NUMERIC_IDS);
  EXPECT_STREQ(
      text,
      ("user::rw-,user:" + std::to_string(p.X) + ":rw-,group::r--,mask::rw-,other::r--").c_str());
  ::acl_free(text);
  ::acl_free(made);
}
