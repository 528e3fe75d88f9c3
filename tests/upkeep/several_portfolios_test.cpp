// The commands of the upkeep tools that write into every portfolio, each run from its window
// with one portfolio failing (the first, the middle or the last of A, B and C: a folder where
// its file goes, or the portfolio held by another computer), then run again as the person
// would once the failure is gone. Each portfolio's part is written whole or not at all; the
// message names what was written and what was not; the retry leaves every file as one run
// without a failure leaves it, so nothing is written twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/host.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"
#include "upkeep/code_change_window.h"
#include "upkeep/confirm_div_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/gains_window.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace input = ui::input;
using files_test::readBytes;
using files_test::writeBytes;
using upkeep_test::dividendImage;
using upkeep_test::lotImage;

const std::vector<std::string> kPortfolios{"A", "B", "C"};

// Every box answered with its first button (OK, Yes); the "SAVED" notice let go by its timer.
struct FirstButton : scenario::Responder {
  ui::Application* app = nullptr;
  std::optional<int> msgBox(const std::string&, int style, const std::string&) override {
    return ui::msgBoxAnswers(style).front();
  }
  bool runModal(ui::Form& form) override {
    if (form.name() != "RecSav") return false;
    app->advance(600);
    return true;
  }
};

struct Desk : shell_test::Booted {
  FirstButton answers;
  Desk() {
    boot([](services::System& s) { upkeep::DefineUpkeepWindows(s); });
    answers.app = &app;
    host.setResponder(&answers);
    sys->state.SystemFolder = sys->state.PortfolioDataFolder;
    sys->state.ThisComputerName = "HERE";
  }
  std::string data(const std::string& name) const { return sys->state.PortfolioDataFolder + name; }
  // Every message shown since `before`, one " | " between them.
  std::string toldSince(std::size_t before) const {
    std::string told;
    for (std::size_t i = before; i < host.messages().size(); ++i)
      told += (told.empty() ? "" : " | ") + host.messages()[i].prompt;
    return told;
  }
};

struct Command {
  const char* name;
  std::vector<std::string> extensions;  // each portfolio's files compared
  const char* folderFor;                // the file a folder stands in for
  std::function<void(Desk&)> setUp;
  // The window's work, first or as the retry; answers what was told.
  std::function<std::string(Desk&, bool retry)> run;
};

// Each portfolio's files: their bytes, "(none)" or "(folder)".
using Files = std::map<std::string, std::string>;
Files filesOf(const Desk& d, const Command& c) {
  Files out;
  for (const std::string& p : kPortfolios)
    for (const std::string& e : c.extensions) {
      const std::string path = d.data(p + e);
      out[p + e] = fs::is_directory(path) ? "(folder)"
                   : fs::exists(path)     ? readBytes(path)
                                          : "(none)";
    }
  return out;
}

// ---- The commands ----

// A dividend of 0.25 a share on holdings of 1000, 500 and 200 ABC.
const Command kBlanket{"blanket dividends written",
                       {".Div"},
                       ".Div",
                       [](Desk& d) {
                         writeBytes(d.data("A.Equ"), lotImage({.units = 1000, .auc = 1}));
                         writeBytes(d.data("B.Equ"), lotImage({.units = 500, .auc = 1}));
                         writeBytes(d.data("C.Equ"), lotImage({.units = 200, .auc = 1}));
                       },
                       [](Desk& d, bool retry) {
                         const std::size_t before = d.host.messages().size();
                         if (!retry) d.sys->state.FindInvMode = "BlanketDividends";
                         auto& w = d.app.form<upkeep::FindInv>();
                         if (!retry) {
                           w.show();
                           input::type(w.Text1, "ABC");
                           input::click(w.Command1);
                           w.Text2[1].setText("15/9/08");
                           input::type(w.Text2[0], "0.25");
                         }
                         w.show();
                         input::click(w.Command3);
                         input::click(w.Command4);
                         d.app.advance(5000);
                         return d.toldSince(before);
                       }};

// A, B and C each with one unconfirmed dividend and its bank: every line confirmed and saved;
// the retry saves again what the window still holds confirmed.
const Command kConfirmation{
    "blanket dividends confirmed",
    {".Div", ".AL", ".CB"},
    ".CB",
    [](Desk& d) {
      writeBytes(d.data("A.Div"), dividendImage({.code = "BHP", .franked = 100, .bank = "101"}));
      writeBytes(d.data("B.Div"), dividendImage({.code = "NAB", .unfranked = 50, .bank = "102"}));
      writeBytes(d.data("C.Div"), dividendImage({.code = "CBA", .franked = 70, .bank = "101"}));
    },
    [](Desk& d, bool retry) {
      const std::size_t before = d.host.messages().size();
      auto& w = d.app.form<upkeep::ConfirmDiv>();
      if (!retry) {
        w.show();
        input::focus(w.SS1);
        for (int r = 1; r <= w.SS1.maxRow(); ++r)
          if (w.SS1.textRC(r, 5) == "UNCONFIRMED") w.SS1.doubleClickCell(r, 5);
      }
      input::choose(w.cdSaveCng);
      d.app.advance(5000);
      return d.toldSince(before);
    }};

// 15/3/95's lots given the index number of 31/3/95, over all portfolios (a dividend file
// beside each, so that a folder in place of the trading file leaves a portfolio there).
const Command kGains{"index numbers and gains updated over all portfolios",
                     {".Equ"},
                     ".Equ",
                     [](Desk& d) {
                       // 31/3/95 114.7 as a record: "d/m/yy" padded to 8, float32.
                       writeBytes(d.data("Indexnos.dat"), "31/3/95 \x66\x66\xE5\x42");
                       for (const std::string& p : kPortfolios) {
                         writeBytes(d.data(p + ".Equ"),
                                    lotImage({.buyDate = "19950315", .units = 100, .total = 100}));
                         writeBytes(d.data(p + ".Div"), "");
                       }
                     },
                     [](Desk& d, bool) {
                       const std::size_t before = d.host.messages().size();
                       auto& w = d.app.form<upkeep::IndexUp>();
                       w.show();
                       input::click(w.Option2);
                       input::click(w.Command1);
                       // The first step may have closed the window (and so freed it).
                       if (auto* open = d.app.find<upkeep::IndexUp>()) input::click(open->Command2);
                       return d.toldSince(before);
                     }};

// BHP changed to XYZ: each portfolio's lot and dividend of BHP.
const Command kCodeChange{
    "a code changed in every portfolio",
    {".Equ", ".Div"},
    ".Div",
    [](Desk& d) {
      for (const std::string& p : kPortfolios) {
        writeBytes(d.data(p + ".Equ"), lotImage({.code = "BHP", .units = 100, .total = 100}));
        writeBytes(d.data(p + ".Div"),
                   dividendImage({.code = "BHP", .franked = 10, .unconfirmed = " "}));
      }
    },
    [](Desk& d, bool) {
      const std::size_t before = d.host.messages().size();
      auto& w = d.app.form<upkeep::CodeChg>();
      w.show();
      input::type(w.Text1, "BHP");
      input::leave(w.Text1);
      input::type(w.Text2, "XYZ");
      input::leave(w.Text2);
      input::click(w.Command1);
      if (auto* open = d.app.find<upkeep::CodeChg>()) input::click(open->Command2);
      return d.toldSince(before);
    }};

// ABC listed as class 012: every lot of A, B and C is given it, each portfolio's file
// rewritten whole (a dividend file beside each keeps a portfolio listed when a folder stands in
// place of its trading file). The check is marked as run only when nothing was left.
const Command kCheck{"every portfolio checked for industry classes",
                     {".Equ"},
                     ".Equ",
                     [](Desk& d) {
                       core::ASXCodeRecord abc;
                       abc.Code = "ABC";
                       abc.IndClass = "012";
                       writeBytes(d.data("ASXCodes.lst"), abc.write());
                       for (const std::string& p : kPortfolios) {
                         writeBytes(d.data(p + ".Equ"), lotImage({.units = 100, .total = 100}));
                         writeBytes(d.data(p + ".Div"), "");
                       }
                     },
                     [](Desk& d, bool) {
                       const std::size_t before = d.host.messages().size();
                       core::DeleteSetting(d.sys->state, "Ver8");
                       input::choose(d.app.form<shell::Main>().mnuCPF);
                       std::string told = d.toldSince(before);
                       // The question's answer is no part of what the check tells.
                       told = told.substr(told.find(" | ") == std::string::npos
                                              ? told.size()
                                              : told.find(" | ") + 3);
                       if (core::GetSetting(d.sys->state, "Ver8") == "True")
                         told += (told.empty() ? "" : " | ") + std::string("(marked as run)");
                       return told;
                     }};

enum class Failure { Folder, Held, LockFile };

// The code change run again once the failure is gone: the new code is in use by then, and the
// person changes all the same; the portfolio left is changed.
const char* const kCodeRetry =
    "Change BHP to XYZ | XYZ is already in use. The records of BHP will be joined to those of "
    "XYZ.\r\nChange all the same? | FILES CHECKED AND CHANGES MADE";

struct Row {
  const Command* command;
  int place;  // 0 the first portfolio, 1 the middle, 2 the last
  Failure failure;
  std::string told;     // by the first run
  std::string written;  // the portfolios the first run leaves as one run without a failure does
  std::string retryTold;
};

std::string describe(const Row& r) {
  static const char* const places[] = {"first", "middle", "last"};
  return std::string(r.command->name) + ", the " + places[r.place] + " " +
         (r.failure == Failure::Folder ? "with a folder where its file goes"
          : r.failure == Failure::Held ? "held by another computer"
                                       : "with a folder where its lock file goes");
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {&kBlanket, 0, Failure::Folder,
       "Written: B, C\r\nCould not be written:\r\nA: A.Div is not an ordinary file", "BC", ""},
      {&kBlanket, 1, Failure::Folder,
       "Written: A, C\r\nCould not be written:\r\nB: B.Div is not an ordinary file", "AC", ""},
      {&kBlanket, 2, Failure::Folder,
       "Written: A, B\r\nCould not be written:\r\nC: C.Div is not an ordinary file", "AB", ""},
      {&kBlanket, 0, Failure::Held,
       "Written: B, C\r\nNot written, in use on another computer: A (PC-2)", "BC", ""},
      {&kBlanket, 1, Failure::Held,
       "Written: A, C\r\nNot written, in use on another computer: B (PC-2)", "AC", ""},
      {&kBlanket, 2, Failure::Held,
       "Written: A, B\r\nNot written, in use on another computer: C (PC-2)", "AB", ""},

      {&kConfirmation, 0, Failure::Folder,
       "Written: B, C\r\nCould not be written:\r\nA: Path/File access error\r\n"
       "These lines are still confirmed here and are not saved.",
       "BC", ""},
      {&kConfirmation, 1, Failure::Folder,
       "Written: A, C\r\nCould not be written:\r\nB: Path/File access error\r\n"
       "These lines are still confirmed here and are not saved.",
       "AC", ""},
      {&kConfirmation, 2, Failure::Folder,
       "Written: A, B\r\nCould not be written:\r\nC: Path/File access error\r\n"
       "These lines are still confirmed here and are not saved.",
       "AB", ""},
      // Every lock is taken before anything is written: one held, none is written.
      {&kConfirmation, 0, Failure::Held,
       "Cannot start this process \r\nA is currently being used by PC-2\r\n Try again later.", "",
       ""},
      {&kConfirmation, 1, Failure::Held,
       "Cannot start this process \r\nB is currently being used by PC-2\r\n Try again later.", "",
       ""},
      {&kConfirmation, 2, Failure::Held,
       "Cannot start this process \r\nC is currently being used by PC-2\r\n Try again later.", "",
       ""},

      {&kGains, 0, Failure::Folder,
       "Updated: B, C\r\nA could not be updated: A.Equ is not an ordinary file", "BC",
       "All Files Updated"},
      {&kGains, 1, Failure::Folder,
       "Updated: A, C\r\nB could not be updated: B.Equ is not an ordinary file", "AC",
       "All Files Updated"},
      {&kGains, 2, Failure::Folder,
       "Updated: A, B\r\nC could not be updated: C.Equ is not an ordinary file", "AB",
       "All Files Updated"},
      {&kGains, 0, Failure::Held,
       "Updated: B, C\r\nA is currently being used by PC-2: not updated.\r\nTry again later.", "BC",
       "All Files Updated"},
      {&kGains, 1, Failure::Held,
       "Updated: A, C\r\nB is currently being used by PC-2: not updated.\r\nTry again later.", "AC",
       "All Files Updated"},
      {&kGains, 2, Failure::Held,
       "Updated: A, B\r\nC is currently being used by PC-2: not updated.\r\nTry again later.", "AB",
       "All Files Updated"},

      {&kCodeChange, 0, Failure::Folder,
       "Change BHP to XYZ | Could not be changed:\r\nA: A.Div is not an ordinary "
       "file\r\nEverything else was changed.",
       "BC", kCodeRetry},
      {&kCodeChange, 1, Failure::Folder,
       "Change BHP to XYZ | Could not be changed:\r\nB: B.Div is not an ordinary "
       "file\r\nEverything else was changed.",
       "AC", kCodeRetry},
      {&kCodeChange, 2, Failure::Folder,
       "Change BHP to XYZ | Could not be changed:\r\nC: C.Div is not an ordinary "
       "file\r\nEverything else was changed.",
       "AB", kCodeRetry},
      {&kCodeChange, 0, Failure::Held,
       "Change BHP to XYZ | Not changed, in use on another computer:\r\nA (PC-2)\r\n"
       "Everything else was changed.",
       "BC", kCodeRetry},
      {&kCodeChange, 1, Failure::Held,
       "Change BHP to XYZ | Not changed, in use on another computer:\r\nB (PC-2)\r\n"
       "Everything else was changed.",
       "AC", kCodeRetry},
      {&kCodeChange, 2, Failure::Held,
       "Change BHP to XYZ | Not changed, in use on another computer:\r\nC (PC-2)\r\n"
       "Everything else was changed.",
       "AB", kCodeRetry},

      {&kCheck, 0, Failure::Folder,
       "Checked: B, C\r\nA could not be checked: A.Equ is not an ordinary file", "BC",
       "(marked as run)"},
      {&kCheck, 1, Failure::Folder,
       "Checked: A, C\r\nB could not be checked: B.Equ is not an ordinary file", "AC",
       "(marked as run)"},
      {&kCheck, 2, Failure::Folder,
       "Checked: A, B\r\nC could not be checked: C.Equ is not an ordinary file", "AB",
       "(marked as run)"},
      {&kCheck, 0, Failure::Held,
       "Checked: B, C\r\nThese portfolios are in use on another computer and were not "
       "checked:\r\nA (PC-2)",
       "BC", "(marked as run)"},
      {&kCheck, 1, Failure::Held,
       "Checked: A, C\r\nThese portfolios are in use on another computer and were not "
       "checked:\r\nB (PC-2)",
       "AC", "(marked as run)"},
      {&kCheck, 2, Failure::Held,
       "Checked: A, B\r\nThese portfolios are in use on another computer and were not "
       "checked:\r\nC (PC-2)",
       "AB", "(marked as run)"},
      {&kCheck, 0, Failure::LockFile,
       "Checked: B, C\r\nA could not be checked: .A.inuse is not an ordinary file", "BC",
       "(marked as run)"},
      {&kCheck, 1, Failure::LockFile,
       "Checked: A, C\r\nB could not be checked: .B.inuse is not an ordinary file", "AC",
       "(marked as run)"},
      {&kCheck, 2, Failure::LockFile,
       "Checked: A, B\r\nC could not be checked: .C.inuse is not an ordinary file", "AB",
       "(marked as run)"},
  };
  return table;
}

TEST(SeveralPortfolios, EachPortfolioWholeTheMessageTrueAndTheRetryWritesNothingTwice) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(describe(row));
    const Command& c = *row.command;
    const std::string failing = kPortfolios[static_cast<std::size_t>(row.place)];

    // One run without a failure: what every portfolio's files must end as.
    Files clean;
    {
      Desk d;
      c.setUp(d);
      c.run(d, false);
      clean = filesOf(d, c);
      EXPECT_TRUE(d.host.failures().empty());
    }

    Desk d;
    c.setUp(d);
    const std::string folderPath = row.failure == Failure::LockFile
                                       ? d.data("." + failing + ".inuse")
                                       : d.data(failing + c.folderFor);
    std::optional<std::string> moved;
    if (row.failure != Failure::Held) {
      if (fs::exists(folderPath)) moved = readBytes(folderPath);
      fs::remove(folderPath);
      fs::create_directory(folderPath);
    } else {
      writeBytes(d.data("QEL.ini"), "[PFInUse]\r\n" + failing + "=PC-2\r\n");
    }
    const Files before = filesOf(d, c);
    ASSERT_NE(before, clean);

    EXPECT_EQ(c.run(d, false), row.told);
    const Files after = filesOf(d, c);
    for (const std::string& p : kPortfolios)
      for (const std::string& e : c.extensions) {
        const bool written = row.written.find(p) != std::string::npos;
        EXPECT_EQ(after.at(p + e), (written ? clean : before).at(p + e))
            << p + e << (written ? " as one whole run leaves it" : " as it was");
      }

    // The failure gone, the window's own retry.
    if (row.failure != Failure::Held) {
      fs::remove(folderPath);
      if (moved) writeBytes(folderPath, *moved);
    } else {
      writeBytes(d.data("QEL.ini"), "[PFInUse]\r\n");
    }
    EXPECT_EQ(c.run(d, true), row.retryTold);
    EXPECT_EQ(filesOf(d, c), clean) << "after the retry";
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
