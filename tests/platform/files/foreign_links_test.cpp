// A link that another account planted anywhere on a path, as a folder on the way (where the
// backup folder is, or deeper) or as the folder the program makes, is never followed: whatever
// the program opens or makes through it is refused, naming the link, and nothing is made, read
// or replaced where it points. A person's own links, and the superuser's, are followed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/files/record_file.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"

namespace {

using files_test::Account;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

constexpr uid_t kOwner = 40071, kPlanter = 40072;

// Every entry under `folder`, with its mode and, for a file, its bytes.
std::vector<std::string> contentsOf(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", st.st_mode & 07777u);
    std::string entry = std::filesystem::relative(e.path(), folder).string() + " " + mode;
    if (S_ISREG(st.st_mode)) entry += " \"" + readBytes(e.path().string()) + "\"";
    out.push_back(entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The link `at` to `target`, made by the account `owner`.
void plant(const std::string& at, const std::string& target, uid_t owner) {
  ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
  ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0) << at;
}

std::string asOwner(const std::function<void()>& work) {
  return files_test::toldByChild(
      [&] {
        work();
        return std::string("done");
      },
      Account{kOwner, {}, 022}, 20);
}

std::string refusal(const std::string& link) {
  return "error 75: " + link + " is a link another account made: it is not followed";
}

}  // namespace

// The owner's own folder (0700, a 0600 file in it) is where the links point; the shared folder
// (0777) is where another account planted them: "Backup" and "Deep" (to the folder above the
// owner's) are the other account's, "Mine" the owner's and "Root" the superuser's. "Through" is
// the owner's own link whose way runs through "Deep", "Here" the owner's own link to the shared
// folder itself: a way through the owner's link is walked the same way, its text too.
class Stand {
 public:
  Stand() {
    EXPECT_EQ(::chmod(t_.dir().c_str(), 0755), 0);
    EXPECT_EQ(::mkdir(own.c_str(), 0700), 0);
    EXPECT_EQ(::chown(own.c_str(), kOwner, kOwner), 0);
    writeBytes(own + "Growth.Equ", "the owner's own bytes");
    EXPECT_EQ(::chown((own + "Growth.Equ").c_str(), kOwner, kOwner), 0);
    EXPECT_EQ(::chmod((own + "Growth.Equ").c_str(), 0600), 0);
    EXPECT_EQ(::mkdir(shared.c_str(), 0777), 0);
    EXPECT_EQ(::chmod(shared.c_str(), 0777), 0);
    writeBytes(shared + "Source.Equ", "shared bytes");
    EXPECT_EQ(::chmod((shared + "Source.Equ").c_str(), 0644), 0);
    plant(shared + "Backup", own, kPlanter);
    plant(shared + "Deep", t_.dir(), kPlanter);
    plant(shared + "Mine", own, kOwner);
    plant(shared + "Root", own, 0);
    plant(shared + "Through", shared + "Deep/own", kOwner);
    plant(shared + "Here", "../shared", kOwner);
  }

 private:
  TempFolder t_;

 public:
  const std::string own = t_ / "own/", shared = t_ / "shared/";
};

TEST(ForeignLinks, NoLinkAnotherAccountMadeIsFollowedAtAnyStepOfAPath) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  Stand stand;
  const std::string &own = stand.own, &shared = stand.shared;
  const std::vector<std::string> before = contentsOf(own);

  const std::string backup = shared + "Backup/", deep = shared + "Deep/own/";
  const struct {
    const char* what;
    std::function<void()> work;
    std::string told;
  } refused[] = {
      {"the backup folder made, named with its final /", [&] { files::createFolder(backup); },
       refusal("Backup")},
      {"the backup folder made, named without it", [&] { files::createFolder(shared + "Backup"); },
       refusal("Backup")},
      {"a folder made within it", [&] { files::createFolder(backup + "Sub/"); }, refusal("Backup")},
      {"a file saved over one there",
       [&] { files::writeFileAtomic(backup + "Growth.Equ", "the backup's bytes"); },
       refusal("Backup")},
      {"two files saved there",
       [&] {
         files::writeFilesAtomic(
             {{backup + "Growth.Equ", "the backup's bytes"}, {backup + "QEL.ini", "[x]\r\n"}});
       },
       refusal("Backup")},
      {"a file copied there",
       [&] { files::copyFile(shared + "Source.Equ", backup + "Growth.Equ"); }, refusal("Backup")},
      {"a record file opened there",
       [&] {
         files::RecordFile f(backup + "Growth.Equ", 4);
         f.write(1, "buy!");
         f.close();
       },
       refusal("Backup")},
      {"a record file made there", [&] { files::RecordFile(backup + "New.Equ", 4).close(); },
       refusal("Backup")},
      {"a text file appended to there",
       [&] {
         files::TextWriter out(backup + "PList.txt", files::TextWriter::Mode::Append);
         out.printLine("Fund0");
         out.close();
       },
       refusal("Backup")},
      {"a file read there", [&] { (void)files::readFile(backup + "Growth.Equ"); },
       refusal("Backup")},
      {"a file saved through a link deeper on the way",
       [&] { files::writeFileAtomic(deep + "Growth.Equ", "the backup's bytes"); }, refusal("Deep")},
      {"a folder made through a link deeper on the way",
       [&] { files::createFolder(deep + "Sub/"); }, refusal("Deep")},
      {"a file read through the owner's link whose way runs through another's",
       [&] { (void)files::readFile(shared + "Through/Growth.Equ"); }, refusal("Deep")},
      {"a folder made through the owner's link whose way runs through another's",
       [&] { files::createFolder(shared + "Through/Sub/"); }, refusal("Deep")},
      {"a file saved beyond the owner's link, through another's",
       [&] { files::writeFileAtomic(shared + "Here/Backup/Growth.Equ", "the backup's bytes"); },
       refusal("Backup")},
      {"a folder made beyond the owner's link, through another's",
       [&] { files::createFolder(shared + "Here/Backup/Sub/"); }, refusal("Backup")},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(asOwner(row.work), row.told);
    EXPECT_EQ(contentsOf(own), before) << "made or changed through the link";
  }

  // The owner's own link and the superuser's are followed as ever.
  EXPECT_EQ(asOwner([&] {
              files::writeFileAtomic(shared + "Mine/Growth.Equ", "saved through its own link");
              files::createFolder(shared + "Root/Sub/");
              files::writeFileAtomic(shared + "Root/Sub/QEL.ini", "[y]\r\n");
            }),
            "done");
  EXPECT_EQ(contentsOf(own),
            (std::vector<std::string>{
                ".journal.lock 600 \"\"", "Growth.Equ 600 \"saved through its own link\"",
                "Sub 700", "Sub/.journal.lock 600 \"\"", "Sub/QEL.ini 600 \"[y]\r\n\""}));
}

// Another account that may write the shared folder puts a folder the owner has just made aside
// and plants a link of its own under its name, to the owner's private folder, before the level
// below it is made: the way is not followed through it, nothing is made where it points, and the
// make is refused naming it rather than reported done.
TEST(ForeignLinks, ALevelSwappedForALinkWhileAFolderIsMadeIsNotEntered) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  Stand stand;
  const std::vector<std::string> before = contentsOf(stand.own);
  files_test::Line made, planted;
  files_test::ChildAtWork maker(
      [&] {
        bool once = false;
        files::setMakeHook([&](std::size_t step) {
          if (step != 2 || once) return;
          once = true;
          made.put('m');
          if (planted.get() != 'p') ::_exit(3);
        });
        files::createFolder(stand.shared + "New/Sub/");
        return std::string("done");
      },
      Account{kOwner, {}, 022}, 20);
  ASSERT_EQ(made.get(), 'm');
  ASSERT_EQ(::rename((stand.shared + "New").c_str(), (stand.shared + "Aside").c_str()), 0);
  plant(stand.shared + "New", stand.own, kPlanter);
  planted.put('p');
  EXPECT_EQ(maker.told(), refusal("New"));
  EXPECT_EQ(contentsOf(stand.own), before) << "made through the link";
}

// The owner works in a folder of the shared folder, then another account puts it aside and
// plants a link of its own under its name, to the owner's private folder; later another folder
// takes the name. The folder the owner worked in is kept, never trusted by its name alone: what
// the owner does next through the name is refused naming the link, and after that it is done in
// the folder the name leads to then, never in the one put aside.
TEST(ForeignLinks, AFolderWorkedInAndThenExchangedForALinkIsNotEnteredAgain) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  Stand stand;
  const std::vector<std::string> before = contentsOf(stand.own);
  const std::string bak = stand.shared + "Bak/", aside = stand.shared + "Aside/";
  files_test::Line worked, planted;
  files_test::ChildAtWork owner(
      [&] {
        std::string told;
        auto attempt = [&](const std::function<void()>& work) {
          try {
            work();
            told += "done; ";
          } catch (const rt::Error& e) {
            told += "error " + std::to_string(e.number()) + ": " + e.description() + "; ";
          }
        };
        files::createFolder(bak);
        files::writeFileAtomic(bak + "Growth.Equ", "first");
        (void)files::readFile(bak + "Growth.Equ");
        worked.put('w');
        if (planted.get() != 'p') ::_exit(3);
        attempt([&] { files::writeFileAtomic(bak + "Growth.Equ", "through the link"); });
        attempt([&] { (void)files::readFile(bak + "Growth.Equ"); });
        attempt([&] { files::createFolder(bak + "Sub/"); });
        worked.put('w');
        if (planted.get() != 'p') ::_exit(3);
        attempt([&] { files::writeFileAtomic(bak + "Growth.Equ", "in the new folder"); });
        return told;
      },
      Account{kOwner, {}, 022}, 20);
  ASSERT_EQ(worked.get(), 'w');
  ASSERT_EQ(::rename(bak.substr(0, bak.size() - 1).c_str(), aside.c_str()), 0);
  plant(stand.shared + "Bak", stand.own, kPlanter);
  planted.put('p');
  ASSERT_EQ(worked.get(), 'w');
  ASSERT_EQ(::unlink((stand.shared + "Bak").c_str()), 0);
  ASSERT_EQ(::mkdir(bak.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(bak.c_str(), 0777), 0);
  planted.put('p');
  const std::string refused = "error 75: Bak is a link another account made: it is not followed";
  EXPECT_EQ(owner.told(), refused + "; " + refused + "; " + refused + "; done; ");
  EXPECT_EQ(contentsOf(stand.own), before) << "made or changed through the link";
  EXPECT_EQ(readBytes(aside + "Growth.Equ"), "first");
  EXPECT_EQ(readBytes(bak + "Growth.Equ"), "in the new folder");
}

// The owner looks a folder up by its name with its final "/", then another account puts the
// folder aside and plants a link of its own under the name to the very folder put aside. The
// look through the name with its final "/" takes the link for what it is, never for the folder
// it leads to: the way is refused naming the link, though the folder it points at is the one the
// owner worked in.
TEST(ForeignLinks, ANameWithItsFinalSlashIsNotLookedAtThroughALinkAnotherAccountMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  Stand stand;
  const std::string bak = stand.shared + "Bak/", aside = stand.shared + "Aside";
  ASSERT_EQ(::mkdir(bak.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(bak.c_str(), 0777), 0);
  files_test::Line looked, planted;
  files_test::ChildAtWork owner(
      [&] {
        std::string told;
        for (int round = 0; round < 2; ++round) {
          try {
            (void)files::resolvePath(bak);
            told += "found; ";
          } catch (const rt::Error& e) {
            told += "error " + std::to_string(e.number()) + ": " + e.description() + "; ";
          }
          looked.put('l');
          if (round == 0 && planted.get() != 'p') ::_exit(3);
        }
        return told;
      },
      Account{kOwner, {}, 022}, 20);
  ASSERT_EQ(looked.get(), 'l');
  ASSERT_EQ(::rename(bak.substr(0, bak.size() - 1).c_str(), aside.c_str()), 0);
  plant(stand.shared + "Bak", aside, kPlanter);
  planted.put('p');
  ASSERT_EQ(looked.get(), 'l');
  EXPECT_EQ(owner.told(),
            "found; error 75: Bak is a link another account made: it is not followed; ");
}

// The owner saves in a folder, then another account puts the folder aside and plants a link of
// its own under the name to the very folder put aside. The folder kept from the first save is
// not taken for what the name holds now because the link leads to it: the next save, read and
// listing by that name are refused naming the link, and nothing changes in the folder put aside.
TEST(ForeignLinks, AFolderKeptIsNotUsedAgainThroughALinkAnotherAccountMadeToIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  Stand stand;
  const std::string bak = stand.shared + "Bak/", aside = stand.shared + "Aside";
  ASSERT_EQ(::mkdir(bak.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(bak.c_str(), 0777), 0);
  files_test::Line worked, planted;
  files_test::ChildAtWork owner(
      [&] {
        std::string told;
        auto attempt = [&](const std::function<void()>& work) {
          try {
            work();
            told += "done; ";
          } catch (const rt::Error& e) {
            told += "error " + std::to_string(e.number()) + ": " + e.description() + "; ";
          }
        };
        files::writeFileAtomic(bak + "Growth.Equ", "first");
        worked.put('w');
        if (planted.get() != 'p') ::_exit(3);
        attempt([&] { files::writeFileAtomic(bak + "Growth.Equ", "through the link"); });
        attempt([&] { (void)files::readFile(bak + "Growth.Equ"); });
        attempt([&] { (void)files::fileIsThere(bak + "Growth.Equ"); });
        return told;
      },
      Account{kOwner, {}, 022}, 20);
  ASSERT_EQ(worked.get(), 'w');
  ASSERT_EQ(::rename(bak.substr(0, bak.size() - 1).c_str(), aside.c_str()), 0);
  plant(stand.shared + "Bak", aside, kPlanter);
  planted.put('p');
  const std::string refused = "error 75: Bak is a link another account made: it is not followed";
  EXPECT_EQ(owner.told(), refused + "; " + refused + "; " + refused + "; ");
  EXPECT_EQ(readBytes(aside + "/Growth.Equ"), "first");
}
