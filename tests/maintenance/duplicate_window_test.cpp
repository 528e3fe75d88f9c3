// The duplicate window driven as a person drives it, from its menu command: the suggested
// name, the names refused, the questions, the files and settings written, and a failing
// write that is reported and leaves the earlier portfolio of the name as it was.
#include "maintenance/duplicate_window.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/core_test_support.h"
#include "maintenance/windows.h"
#include "platform/files/child_told.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/locks.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/pfselection.h"

namespace maintenance {
namespace {

using files_test::onDisk;
using files_test::readBytes;
using files_test::writeBytes;
namespace fs = std::filesystem;
namespace input = ui::input;

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const std::string kSmithSection =
    "[Smith]\r\nDiv0=Taxable,1\r\nDiv1=Tax Free,0\r\nDiv2=Trust,1\r\nDiv3=Other,1\r\n";

struct Desk : shell_test::Booted {
  core::State* state = nullptr;
  PFCopy* w = nullptr;

  Desk() {
    state = &boot([](services::System& s) { DefineMaintenanceWindows(s); });
    fs::create_directories(state->PortfolioDataFolder);
    for (const char* ext : {".Equ", ".Div", ".Opt", ".CB", ".AL"})
      writeBytes(data(std::string("Smith") + ext), std::string("Smith") + ext + " bytes");
    writeBytes(data("Smith (COPY  1).Equ"), "");
    writeBytes(data("Smith (COPY  2).Div"), "");
    writeBytes(data("QEL.ini"), kSmithSection);
    EXPECT_EQ(shell::SelectPortfolio(*sys, "Smith"), shell::Selection::Made);
  }
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }
  PFCopy& open() {
    sys->runCommand("pmDupPF");
    w = static_cast<PFCopy*>(app.find("PFCopy"));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void name(const std::string& text) {
    w->Text1.setText("");
    input::type(w->Text1, text);
  }
  static std::string confirmation(const std::string& copy) {
    return "Smith\r\nMake duplicate copy in portfolio \r\n" + copy + "\r\n\r\nIs this correct ?";
  }
};

TEST(DuplicateWindow, CopiesUnderTheSuggestedName) {
  Desk d;
  PFCopy& w = d.open();
  EXPECT_EQ(w.caption(), "Create Duplicate Portfolio");
  EXPECT_EQ(w.Label3.caption(), "Smith");
  EXPECT_EQ(w.Label1.caption(),
            "   This procedure allows you to make a duplicate copy of the     CURRENTLY SELECTED "
            "PORTFOLIO.\r\n\r\n    1. Enter a unique name for the duplicate portfolio\r\n"
            "    2. Click DUPLICATE");
  EXPECT_EQ(w.Text1.text(), "Smith (COPY  3)");
  EXPECT_EQ(d.state->OpenFormName, "PFCopy");
  EXPECT_EQ(d.state->HelpContextId, "250");

  d.host.expectMessage(Desk::confirmation("Smith (COPY  3)"), ui::vbYes);
  d.host.expectMessage("Portfolio Duplicated");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Duplicate Portfolio");
  for (const char* ext : {".Equ", ".Div", ".Opt", ".CB", ".AL"})
    EXPECT_EQ(readBytes(d.data(std::string("Smith (COPY  3)") + ext)),
              std::string("Smith") + ext + " bytes")
        << ext;
  // The copy is not selected or locked; its section holds the headings held in memory.
  EXPECT_EQ(readBytes(d.data("QEL.ini")),
            kSmithSection + "[PFInUse]\r\nSmith=" + services::ThisComputer(*d.state) +
                "\r\n[Smith (COPY  3)]\r\nDiv0=Taxable,1\r\nDiv1=Tax Free,0\r\nDiv2=Trust,1\r\n"
                "Div3=Other,1\r\nDiv4=unnamed,1\r\nDiv5=unnamed,1\r\nDiv6=unnamed,1\r\n"
                "Div7=unnamed,1\r\nDiv8=unnamed,1\r\nDiv9=unnamed,1\r\n");
  EXPECT_EQ(d.app.find("PFCopy"), nullptr);
  EXPECT_EQ(d.state->CurrentPortfolio, "Smith");
  EXPECT_EQ(d.state->OpenFormName, "");
  EXPECT_EQ(d.state->HelpContextId, "99");
}

// Files of the portfolio that differ only in capitals, put there from outside: the copy is of
// the files spelt with the portfolio's name, and the closing message names those it left.
TEST(DuplicateWindow, CaseTwinsAreNamedInTheClosingMessage) {
  Desk d;
  writeBytes(d.data("smith.Equ"), "smith's 3 records");
  writeBytes(d.data("SMITH.OPT"), "SMITH's options");
  PFCopy& w = d.open();
  d.name("Copy1");
  d.host.expectMessage(Desk::confirmation("Copy1"), ui::vbYes);
  d.host.expectMessage(
      "Portfolio Duplicated\r\n\r\nFiles whose names differ only in capitals:\r\ncopied "
      "Smith.Equ, left smith.Equ\r\ncopied Smith.Opt, left SMITH.OPT");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Copy1.Equ")), "Smith.Equ bytes");
  EXPECT_EQ(readBytes(d.data("Copy1.Opt")), "Smith.Opt bytes");
  EXPECT_EQ(readBytes(d.data("smith.Equ")), "smith's 3 records");
}

TEST(DuplicateWindow, NamesRefusedBeforeAnyFileIsTouched) {
  Desk d;
  PFCopy& w = d.open();
  struct Case {
    std::string name, message, title;
  };
  const std::string same =
      "Duplicate portfolio name cannot be the same as the portfolio to be copied";
  const std::string characters =
      "Do not use \" ' * / : ; < > ? \\ = [ ] or control characters in portfolio name";
  const Case cases[] = {
      {"   ", "Cannot duplicate. Make sure a portfolio is selected", "Duplicate Portfolio"},
      {"SMITH", same, "Duplicate Portfolio"},
      {" smith ", same, "Duplicate Portfolio"},
      {"QEL", "Duplicate portfolio name cannot be used - the data file QEL.ini bears that name",
       "Duplicate Portfolio"},
      {"a*b", characters, "Portfolio name"},
      {"x=y", characters, "Portfolio name"},
      {"a/b", characters, "Portfolio name"},
      {"a.b", "Do not use commas or full stops in portfolio name", "Portfolio name"},
  };
  for (const Case& c : cases) {
    // Typed past the key filter: pasted text and the like.
    w.Text1.setText(c.name);
    d.host.expectMessage(c.message);
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, c.title) << c.name;
    EXPECT_NE(d.app.find("PFCopy"), nullptr) << c.name;
  }
  EXPECT_EQ(readBytes(d.data("QEL.ini")).find("[QEL]"), std::string::npos);
  EXPECT_FALSE(onDisk(d.data("a.b.Equ")));
}

TEST(DuplicateWindow, AnExistingNameIsReplacedOnlyAfterTheCopy) {
  Desk d;
  writeBytes(d.data("Twin.Equ"), "old trades");
  writeBytes(d.data("Twin.Pro"), "old property");
  PFCopy& w = d.open();
  d.name("Twin");
  // No to the overwrite: the window stays for another name.
  const std::string overwrite =
      "There are data files existing for the intended copy name  \r\n"
      "Do you want to overwrite this data ?";
  d.host.expectMessage(overwrite, ui::vbNo);
  input::click(w.Command1);
  EXPECT_NE(d.app.find("PFCopy"), nullptr);
  EXPECT_EQ(d.host.lastMessage().title, "Duplicate");

  // A write that fails: reported, not said to be done, the old files as they were.
  fs::permissions(d.data("Twin.Equ"), fs::perms::owner_read);
  d.host.expectMessage(overwrite, ui::vbYes);
  d.host.expectMessage(Desk::confirmation("Twin"), ui::vbYes);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_NE(d.host.lastMessage().prompt, "Portfolio Duplicated");
  EXPECT_EQ(readBytes(d.data("Twin.Equ")), "old trades");
  EXPECT_EQ(readBytes(d.data("Twin.Pro")), "old property");
  EXPECT_FALSE(onDisk(d.data("Twin.Div")));
  EXPECT_NE(d.app.find("PFCopy"), nullptr);

  fs::permissions(d.data("Twin.Equ"), fs::perms::owner_read | fs::perms::owner_write);
  d.host.expectMessage(overwrite, ui::vbYes);
  d.host.expectMessage(Desk::confirmation("Twin"), ui::vbYes);
  d.host.expectMessage("Portfolio Duplicated");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Twin.Equ")), "Smith.Equ bytes");
  EXPECT_FALSE(onDisk(d.data("Twin.Pro")));
  EXPECT_EQ(d.app.find("PFCopy"), nullptr);
}

TEST(DuplicateWindow, NoToTheConfirmationAndALockElsewhere) {
  Desk d;
  PFCopy& w = d.open();
  d.host.expectMessage(Desk::confirmation("Smith (COPY  3)"), ui::vbNo);
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.app.find("PFCopy"), nullptr);
  EXPECT_FALSE(onDisk(d.data("Smith (COPY  3).Equ")));

  writeBytes(d.data("QEL.ini"), readBytes(d.data("QEL.ini")) + "Other=TWIN\r\n");
  PFCopy& again = d.open();
  d.name("Other");
  d.host.expectMessage(" This portfolio is currently being used by TWIN\r\n Try again later.");
  input::click(again.Command1);
  d.host.verifyDone();
  EXPECT_FALSE(onDisk(d.data("Other.Equ")));
  // The close box gives the menus back as Close does.
  again.closeBox();
  EXPECT_EQ(d.app.find("PFCopy"), nullptr);
  EXPECT_EQ(d.state->OpenFormName, "");
}

// Copy B waits at its last question, past its name check and holding the name's lock.
class AtTheQuestion : public scenario::Responder {
 public:
  AtTheQuestion(const files_test::Line& reached, const files_test::Line& go)
      : reached_(reached), go_(go) {}
  std::optional<int> msgBox(const std::string& prompt, int, const std::string&) override {
    if (prompt.find("Is this correct ?") == std::string::npos) return ui::vbOK;
    reached_.put('x');
    (void)go_.get();
    return ui::vbYes;
  }

 private:
  const files_test::Line& reached_;
  const files_test::Line& go_;
};

// Two copies of the program on one data folder: copy B duplicates Smith to "Growth" and waits
// at "Is this correct ?"; copy A (this one) adds "growth", renames Smith and duplicates it to
// "GROWTH": each is refused, as the name is B's in any letter case. Then B goes on and makes
// Growth alone.
TEST(DuplicateWindow, ANameAnotherCopyIsMakingIsRefusedInAnyLetterCase) {
  Desk d;
  files_test::Line reached, go;
  const pid_t copyB = ::fork();
  ASSERT_GE(copyB, 0);
  // Each side keeps only the ends it uses, so that a side that ends early is seen as gone.
  auto drop = [](int& fd) {
    ::close(fd);
    fd = -1;
  };
  if (copyB == 0) {
    drop(go.fd[1]);
    AtTheQuestion person(reached, go);
    d.host.setResponder(&person);
    PFCopy& w = d.open();
    d.name("Growth");
    input::click(w.Command1);
    ::_exit(onDisk(d.data("Growth.Equ")) ? 0 : 1);
  }
  drop(reached.fd[1]);
  ASSERT_EQ(reached.get(), 'x');
  const std::string busy =
      " This portfolio is currently being used by another copy of ZERB Portfolio Manager on "
      "this computer\r\n Try again later.";
  auto& selection = d.app.form<shell::PFSelection>();
  selection.show();
  input::click(selection.Command1[1]);
  input::type(selection.Text1, "growth");
  d.host.expectMessage(busy);
  input::click(selection.Command2[0]);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Portfolio currently unavailable");
  input::click(selection.Command2[1]);
  for (int i = 0; i < selection.List1.listCount(); ++i)
    if (selection.List1.List(i) == "Smith") input::clickItem(selection.List1, i);
  input::click(selection.Command1[2]);
  selection.Text1.setText("");
  input::type(selection.Text1, "GROWTH");
  d.host.expectMessage(busy);
  input::click(selection.Command2[0]);
  d.host.verifyDone();
  EXPECT_TRUE(onDisk(d.data("Smith.Equ")));
  PFCopy& w = d.open();
  d.name("GROWTH");
  d.host.expectMessage(busy);
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_FALSE(onDisk(d.data("growth.Equ")));
  go.put('g');
  int status = 0;
  ::waitpid(copyB, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> growth;
  for (const auto& e : fs::directory_iterator(d.state->PortfolioDataFolder)) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.' && lowered(name).rfind("growth.", 0) == 0) growth.push_back(name);
  }
  std::sort(growth.begin(), growth.end());
  EXPECT_EQ(growth, (std::vector<std::string>{"Growth.AL", "Growth.CB", "Growth.Div", "Growth.Equ",
                                              "Growth.Opt"}));
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace maintenance
