// Two copies of the program on one data folder: this process and a child forked from it once
// the program has started, each with its own windows, memory and answers from then on. Each
// edits the same shared list; neither's save may pass over the other's without a word.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/shared_lists.h"
#include "core/shared_save.h"
#include "framework/windows.h"
#include "lists/brokers_window.h"
#include "lists/codes_test_support.h"
#include "lists/codes_window.h"
#include "lists/industry_classes.h"
#include "lists/lists_test_support.h"
#include "lists/report_groups.h"
#include "lists/srn_window.h"
#include "platform/files/child_told.h"
#include "platform/files/lock.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"

namespace lists {
namespace {

using lists_test::asx;
using lists_test::readBytes;
using lists_test::writeBytes;
namespace input = ui::input;

using files_test::Line;

struct Desk : lists_test::Desk {
  Desk() { reports::DefineFrameworkWindows(*sys); }
  // The "SAVED" notice of the brokers list comes up modally and closes itself.
  void expectSaved() {
    host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  }
};

// What a test needs of one list window.
struct ListUse {
  const char* name;
  std::string file;                            // in the data or program folder
  std::string start;                           // the file's bytes before either copy opens it
  std::function<ui::Form&(Desk&)> open;        // as a person opens it
  std::function<void(ui::Form&)> editFirst;    // copy A's edit of the first row
  std::function<void(ui::Form&)> addB;         // copy B's added row
  std::function<void(Desk&, ui::Form&)> save;  // File > Save
  std::string changedMessage, title;
  std::string onlyB, onlyA, both;  // the file after B's save alone, A's alone, A's then B's
};

std::vector<ListUse> uses() {
  std::vector<ListUse> all;
  all.push_back(
      {"ASX codes list", "ASXCodes.lst", asx("NAB", "National", "005") + asx("XYZ", "Xyz", "001"),
       [](Desk& d) -> ui::Form& {
         input::choose(d.app.form<shell::Main>().mnuASX);
         return d.app.form<ASXList>();
       },
       [](ui::Form& f) { EXPECT_TRUE(static_cast<ASXList&>(f).SS1.editCell(1, 2, "Edited")); },
       [](ui::Form& f) {
         auto& w = static_cast<ASXList&>(f);
         input::choose(w.axAdd);
         EXPECT_TRUE(w.SS1.editCell(w.SS1.maxRow(), 1, "BBB"));
         EXPECT_TRUE(w.SS1.editCell(w.SS1.maxRow(), 2, "Bee"));
       },
       [](Desk&, ui::Form& f) { input::choose(static_cast<ASXList&>(f).axSave); },
       core::ChangedOnDiskMessage("The ASX codes list"), "ASX Codes",
       asx("BBB", "Bee", "000") + asx("NAB", "National", "005") + asx("XYZ", "Xyz", "001"),
       asx("NAB", "Edited", "005") + asx("XYZ", "Xyz", "001"),
       asx("BBB", "Bee", "000") + asx("NAB", "Edited", "005") + asx("XYZ", "Xyz", "001")});
  all.push_back(
      {"brokers list", "brokers.dat", "Ann,111,Co A,1 St,Town,A1\r\nBob,222,Co B,2 St,City,B1\r\n",
       [](Desk& d) -> ui::Form& {
         auto& w = d.app.form<Broker3>();
         w.show();
         return w;
       },
       [](ui::Form& f) { EXPECT_TRUE(static_cast<Broker3&>(f).SS1.editCell(1, 2, "Edited")); },
       [](ui::Form& f) {
         auto& w = static_cast<Broker3&>(f);
         input::choose(w.blAdd);
         EXPECT_TRUE(w.SS1.editCell(w.SS1.maxRow(), 1, "BBB"));
         EXPECT_TRUE(w.SS1.editCell(w.SS1.maxRow(), 2, "Bee"));
       },
       [](Desk& d, ui::Form& f) {
         d.expectSaved();
         input::choose(static_cast<Broker3&>(f).blSave);
       },
       core::ChangedOnDiskMessage("The brokers list"), "Brokers",
       "Ann,111,Co A,1 St,Town,A1\r\nBob,222,Co B,2 St,City,B1\r\nBee,,,,,BBB\r\n",
       "Edited,111,Co A,1 St,Town,A1\r\nBob,222,Co B,2 St,City,B1\r\n",
       "Edited,111,Co A,1 St,Town,A1\r\nBob,222,Co B,2 St,City,B1\r\nBee,,,,,BBB\r\n"});
  return all;
}

std::string pathOf(const Desk& d, const ListUse& use) {
  return use.file == "brokers.dat" ? d.program(use.file) : d.data(use.file);
}

int ended(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Copy A opens the list and edits its first row, then waits; copy B opens it, adds a row and
// saves; A saves last. A is told its list was changed by another program and saves nothing;
// B's row stays in the file. A answers No: its rows stay on screen, still unsaved.
TEST(SharedListsTest, ASaveAfterAnotherCopysSaveSaysSoAndWritesNothing) {
  for (const ListUse& use : uses()) {
    SCOPED_TRACE(use.name);
    Desk d;
    writeBytes(pathOf(d, use), use.start);
    Line toA, fromA;
    const pid_t a = ::fork();
    ASSERT_GE(a, 0);
    if (a == 0) {
      d.state.CurrentPortfolio = "Other";
      ui::Form& w = use.open(d);
      use.editFirst(w);
      fromA.put('R');
      toA.get();
      d.host.expectMessage(use.changedMessage, ui::vbNo);
      use.save(d, w);
      const bool told = d.host.messages().size() == 1 && d.host.messages()[0].title == use.title;
      const bool kept = readBytes(pathOf(d, use)) == use.onlyB;
      ::_exit(told && kept && d.host.failures().empty() ? 0 : 1);
    }
    ASSERT_EQ(fromA.get(), 'R');
    ui::Form& w = use.open(d);
    use.addB(w);
    use.save(d, w);
    EXPECT_EQ(readBytes(pathOf(d, use)), use.onlyB);
    toA.put('S');
    EXPECT_EQ(ended(a), 0) << "copy A was not told, or wrote over B's save";
    EXPECT_EQ(readBytes(pathOf(d, use)), use.onlyB);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Copy A's save is paused inside its write, holding the list: B, which read the list before
// A's save, saves meanwhile. B waits for A's save to finish, finds the list changed, says so
// and, answered Yes, shows the list as A left it; B's row typed again is then saved with A's
// edit.
TEST(SharedListsTest, ASaveMadeWhileAnotherCopyIsInItsSaveWaitsAndIsRefused) {
  for (const ListUse& use : uses()) {
    SCOPED_TRACE(use.name);
    Desk d;
    writeBytes(pathOf(d, use), use.start);
    Line toA, fromA;
    const pid_t a = ::fork();
    ASSERT_GE(a, 0);
    if (a == 0) {
      d.state.CurrentPortfolio = "Other";
      ui::Form& w = use.open(d);
      use.editFirst(w);
      fromA.put('R');
      toA.get();
      core::SetSharedSaveHook([&](std::string_view) {
        fromA.put('P');
        toA.get();
      });
      use.save(d, w);
      const bool saved = readBytes(pathOf(d, use)) == use.onlyA;
      ::_exit(saved && d.host.failures().empty() ? 0 : 1);
    }
    ASSERT_EQ(fromA.get(), 'R');
    ui::Form& w = use.open(d);
    use.addB(w);
    toA.put('S');
    ASSERT_EQ(fromA.get(), 'P');  // A holds the list, its check made, its write not yet
    std::thread resume([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      toA.put('G');
    });
    d.host.expectMessage(use.changedMessage, ui::vbYes);
    use.save(d, w);
    resume.join();
    EXPECT_EQ(ended(a), 0) << "copy A's save did not finish";
    EXPECT_EQ(readBytes(pathOf(d, use)), use.onlyA);
    EXPECT_EQ(d.host.lastMessage().title, use.title);
    // Reloaded: A's edit is on screen, B's row is not; typed again, both are saved.
    use.addB(w);
    use.save(d, w);
    EXPECT_EQ(readBytes(pathOf(d, use)), use.both);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Another copy holds the list and does not let it go (stopped in its save): this copy's save
// waits a moment only, then says that another program is saving the list, naming it, and
// writes nothing; its rows stay on screen and are saved once the other has finished.
TEST(SharedListsTest, ASaveWhileAnotherCopyHoldsTheListNamesItsFolder) {
  for (const ListUse& use : uses()) {
    SCOPED_TRACE(use.name);
    Desk d;
    writeBytes(pathOf(d, use), use.start);
    Line toA, fromA;
    const pid_t a = ::fork();
    ASSERT_GE(a, 0);
    if (a == 0) {
      // A parent that fails before letting it go must not leave it waiting for ever.
      ::alarm(60);
      files::FileLock held(pathOf(d, use));
      fromA.put('H');
      toA.get();
      ::_exit(0);
    }
    ASSERT_EQ(fromA.get(), 'H');
    ui::Form& w = use.open(d);
    use.addB(w);
    // Holding the list's lock holds its folder too: what is held is the folder, and the words
    // name it, whatever the other copy is saving there.
    const std::string path = pathOf(d, use);
    d.host.expectMessage(core::BusyMessage("The folder " + path.substr(0, path.rfind('/') + 1)));
    // Save pressed: no "SAVED" notice comes.
    if (use.file == "brokers.dat") input::choose(static_cast<Broker3&>(w).blSave);
    else input::choose(static_cast<ASXList&>(w).axSave);
    d.host.verifyDone();
    EXPECT_EQ(d.host.messages().back().title, "Error");
    EXPECT_EQ(readBytes(pathOf(d, use)), use.start);
    toA.put('G');
    EXPECT_EQ(ended(a), 0);
    use.save(d, w);
    EXPECT_EQ(readBytes(pathOf(d, use)), use.onlyB);
    for (const std::string& f : d.host.failures()) ADD_FAILURE() << f;
  }
}

// The other shared lists, each edited in its window while another program saves the file: the
// window's save says so, writes nothing, and answered Yes shows the list as the other left it.
TEST(SharedListsTest, EveryOtherSharedListRefusesToSaveOverAnotherProgramsSave) {
  struct Case {
    const char* name;
    std::string file, start, other;
    std::function<void(Desk&)> openAndEdit, save;
    std::string message, title;
    std::function<std::string(Desk&)> shown;  // a cell the reload refills from the other's file
  };
  const Case cases[] = {
      {"industry classes", "IndClass.dat", "010,Mining\r\n", "010,Mining\r\n020,Oil\r\n",
       [](Desk& d) {
         d.app.form<ReportGPS>().show();
         auto& w = d.app.form<IndClassQEL>();
         w.show();
         EXPECT_TRUE(w.SS1.editCell(1, 2, "Mines"));
       },
       [](Desk& d) { input::choose(d.app.form<IndClassQEL>().icSave); },
       core::ChangedOnDiskMessage("The industry classes list"), "Industry Classes",
       [](Desk& d) { return d.app.form<IndClassQEL>().SS1.textRC(2, 2); }},
      {"report groups", "RepGroup.dat", "Resources,020\r\n", "Resources,020\r\nOther\r\n",
       [](Desk& d) {
         auto& g = d.app.form<ReportGPS>();
         g.show();
         d.app.form<IndClassQEL>().show();
         EXPECT_TRUE(g.SS2.editCell(1, 1, "Mines"));
       },
       [](Desk& d) { input::choose(d.app.form<ReportGPS>().rgClose); },
       core::ChangedOnDiskMessage("The report groups list"), "Report Groups",
       [](Desk& d) { return d.app.form<ReportGPS>().SS2.textRC(2, 1); }},
      {"S.R.N list", "Growth.SRN", std::string("WES   W1") + std::string(40, ' '),
       std::string("WES   W1") + std::string(40, ' ') + "BHP   B1" + std::string(40, ' '),
       [](Desk& d) {
         auto& w = d.app.form<SRNO>();
         w.show();
         EXPECT_TRUE(w.SS1.editCell(1, 2, "W2"));
       },
       [](Desk& d) { input::choose(d.app.form<SRNO>().mnSave); },
       core::ChangedOnDiskMessage("The S.R.N list"), "S.R.N List",
       [](Desk& d) { return d.app.form<SRNO>().SS1.textRC(2, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d;
    d.state.ChildFormWidth = 9000;
    d.state.Font1Name = "Arial";
    d.state.Font1Size = "9";
    const std::string path = c.file == "Growth.SRN" ? d.data(c.file) : d.program(c.file);
    writeBytes(path, c.start);
    c.openAndEdit(d);
    writeBytes(path, c.other);
    d.host.expectMessage(c.message, ui::vbYes);
    c.save(d);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, c.title);
    EXPECT_EQ(readBytes(path), c.other);
    EXPECT_NE(c.shown(d), "");
  }
}

}  // namespace
}  // namespace lists
