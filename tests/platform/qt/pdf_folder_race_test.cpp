// Printing to a PDF file in a shared folder that another account (a writer of the folder's
// parent) renames away and back, or exchanges with a link of its own to the person's private
// folder, while the person prints: a print the person chose the file of, and one that asks
// nothing and goes beside it under the name of what it prints, by turns. Each print is written
// to the folder asked for, under the name it says it went to, or fails naming the folder moved or
// the link; nothing is left in the folder by a print that failed, the name of a print that asked
// nothing is never chosen from a look at another folder, and nothing of the person's private
// folder is made, changed or read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/system_accounts.h"
#include "platform/files/temp_folder.h"
#include "platform/qt/printer_device.h"
#include "platform/runtime/error.h"
#include "platform/ui/printer.h"
#include "qt_support.h"

namespace {

namespace fs = std::filesystem;
using files_test::readBytes;
using files_test::writeBytes;

const char* const kPrivate = "the person's private bytes";

// Every entry under `folder` (links not followed), with its mode and, for a file, its bytes.
std::vector<std::string> contentsOf(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string entry = fs::relative(e.path(), folder).string() + " " +
                        std::to_string(st.st_mode & 07777u);
    if (S_ISREG(st.st_mode)) entry += " \"" + readBytes(e.path().string()) + "\"";
    out.push_back(entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The names in `folder`.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

bool isPdf(const std::string& path) {
  const std::string bytes = readBytes(path);
  return bytes.rfind("%PDF-", 0) == 0 && bytes.size() > 500;
}

// The other account at work: `a` (a folder) renamed away and back, or exchanged with `b` (its
// link), over and over in bursts with a moment between them, until the file `stop` is there.
std::string raceInBursts(bool renamed, const std::string& a, const std::string& b,
                         const std::string& stop) {
  const std::string away = a + ".away";
  long moves = 0;
  for (struct stat st{}; ::stat(stop.c_str(), &st) != 0;) {
    for (int i = 0; i < 200; ++i) {
      if (!renamed) {
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) ++moves;
        continue;
      }
      if (::rename(a.c_str(), away.c_str()) != 0) continue;
      ++moves;
      while (::rename(away.c_str(), a.c_str()) != 0 && ::stat(stop.c_str(), &st) != 0)
        ::usleep(100);
    }
    if (!renamed && moves % 2 != 0 &&
        ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
      ++moves;
    ::usleep(2000);
  }
  return moves > 0 ? "moved" : "never moved";
}

// Whether a failure names the folder moved (`moved`, as the person names it) or the link.
bool namesTheFolder(const std::string& told, const std::string& moved, bool renamed) {
  if (renamed)
    return told.find(moved) != std::string::npos &&
           (told.find(" was moved or replaced") != std::string::npos ||
            told.find(" is not there") != std::string::npos ||
            told.find(" is not in the folder ") != std::string::npos);
  return told.find(" is a link") != std::string::npos ||
         told.find("moved or replaced") != std::string::npos;
}

struct Race {
  const char* what;
  const char* folder;  // within the shared folder; its first part is what is raced
  bool renamed;
};

constexpr int kRounds = 60;

void runRace(const Race& race) {
  SCOPED_TRACE(race.what);
  qttest::qtApp();
  files_test::SystemAccounts accounts;
  const gid_t group = accounts.group("g"), racers = accounts.group("x");
  const uid_t person = accounts.user("p", group), racer = accounts.user("x", racers, {group});
  files_test::TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string rel = race.folder, first = rel.substr(0, rel.find('/'));
  const std::string own = t / "own/", shared = t / "root/didered/", folder = shared + rel,
                    raced = shared + first, swap = shared + "swap", stop = t / "stop";
  const std::string below = rel.substr(first.size());
  const std::string ownFolder = below.empty() ? own : own + below.substr(1) + "/";
  ASSERT_EQ(::mkdir((t / "root").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(shared.c_str(), 0770), 0);
  ASSERT_EQ(::chown(shared.c_str(), person, group), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
  fs::create_directories(folder);
  fs::create_directories(ownFolder);
  for (std::string f = folder; f.size() > shared.size(); f = fs::path(f).parent_path()) {
    ASSERT_EQ(::chown(f.c_str(), person, group), 0);
    ASSERT_EQ(::chmod(f.c_str(), 02770), 0);
  }
  // The private folder holds names a print could take: a look at it would choose another.
  writeBytes(ownFolder + "Marker", kPrivate);
  writeBytes(ownFolder + "Holdings.pdf", kPrivate);
  for (const auto& e : fs::recursive_directory_iterator(own))
    ASSERT_EQ(::chown(e.path().c_str(), person, group), 0);
  ASSERT_EQ(::chown(own.c_str(), person, group), 0);
  ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(own.c_str(), swap.c_str()), 0);
  ASSERT_EQ(::lchown(swap.c_str(), racer, racer), 0);
  // The folder asked for, wherever the race puts it.
  const int asked = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(asked, 0);
  const std::string real = "/proc/self/fd/" + std::to_string(asked) + "/";
  const std::vector<std::string> before = contentsOf(own);

  files_test::ChildAtWork racerAtWork([&] { return raceInBursts(race.renamed, raced, swap, stop); },
                                      files_test::SystemAccounts::as(racer, 022), 120);
  const std::string told = files_test::toldByChild(
      [&]() -> std::string {
        qtview::QtPrinterDevice device;
        QString went;
        device.printedToFile = [&went](const QString& file) { went = file; };
        int done = 0, refused = 0;
        std::string last;
        // The file chosen for a print that failed: the choice stands for the next print.
        std::string pending;
        for (int round = 0; round < kRounds || (done == 0 && round < 3 * kRounds); ++round) {
          // A file chosen by the person, then a print that asks nothing, by turns.
          const bool chosen = round % 2 == 0;
          const std::string chosenName = "Chosen" + std::to_string(round) + ".pdf";
          if (chosen) device.setPdfFile(QString::fromStdString(folder + "/" + chosenName));
          const std::set<std::string> was = namesIn(real);
          went.clear();
          std::string failure;
          try {
            device.beginDoc(1, "Holdings");
            device.beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
            device.drawText(720, 720, "Holdings", ui::Font{"Arial", 10}, 0);
            device.endDoc();
          } catch (const rt::Error& e) {
            failure = e.description();
            device.abortDoc();
          }
          const std::set<std::string> now = namesIn(real);
          std::vector<std::string> added;
          for (const std::string& n : now)
            if (!was.count(n)) added.push_back(n);
          const std::string at = "round " + std::to_string(round) + ": ";
          if (!failure.empty()) {
            if (!namesTheFolder(failure, raced, race.renamed))
              return at + "told \"" + failure + "\", naming no folder moved or link";
            if (!added.empty())
              return at + "told \"" + failure + "\", and " + added.front() + " was made";
            ++refused;
            last = failure;
            if (chosen) pending = chosenName;
            continue;
          }
          if (went.isEmpty()) return at + "printed, and told of no file";
          const QFileInfo info(went);
          const std::string name = info.fileName().toStdString();
          if (info.absolutePath().toStdString() != folder)
            return at + "printed to " + went.toStdString() + ", outside the folder asked for";
          if (added != std::vector<std::string>{name})
            return at + "printed to " + name + ", and the folder asked for gained " +
                   std::to_string(added.size()) + " entries" +
                   (added.empty() ? "" : ", the first " + added.front());
          if (!isPdf(real + name)) return at + "printed to " + name + ", which holds no PDF";
          // A print that asks nothing takes its own name, or the next free one in the folder
          // asked for: never one a look at another folder chose.
          const bool named = chosen || !pending.empty();
          std::string expected = chosen ? chosenName : named ? pending : "Holdings.pdf";
          for (int n = 2; !named && was.count(expected); ++n)
            expected = "Holdings (" + std::to_string(n) + ").pdf";
          pending.clear();
          if (name != expected)
            return at + "printed to " + name + ", where the folder asked for had " + expected +
                   " free";
          ++done;
        }
        std::fprintf(stderr, "%s: %d printed, %d refused; the last refusal: %s\n", race.what, done,
                     refused, last.c_str());
        return std::string(done > 0 ? "some printed" : "none printed");
      },
      files_test::SystemAccounts::as(person, 077), 110);
  writeBytes(stop, "");
  EXPECT_EQ(racerAtWork.told(), "moved");
  ::close(asked);
  EXPECT_EQ(told, "some printed");
  EXPECT_EQ(contentsOf(own), before) << "made or changed in the private folder";
}

}  // namespace

TEST(PdfFolderRace, APrintIsWrittenToTheFolderAskedForOrFailsNamingItsMoveOrTheLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  for (const Race& race : {Race{"the PDF's folder exchanged", "prints", false},
                           Race{"a folder on the way exchanged", "zerb/prints", false},
                           Race{"the PDF's folder renamed away and back", "prints", true},
                           Race{"a folder on the way renamed away and back", "zerb/prints", true}})
    runRace(race);
}
