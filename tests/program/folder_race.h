// The race of the program's windows against another account that exchanges the folder they
// work in with a link to the person's private folder, or renames it away and back: the person's
// desk, what a round did and was told, a row of the race table, the run of a table, and the
// rounds the exchange rows drive that rows of the rename drive too.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "lists/new_code.h"
#include "marketvalues/mv_dialogs.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "shell/booted.h"

namespace folder_race {

namespace fs = std::filesystem;
namespace input = ui::input;
using files_test::readBytes;
using files_test::writeBytes;

// Where the folder is renamed away and back: the folder moved, as the person names it. A
// message is then true of it when it names that folder (or one below it) as moved or not there.
extern std::string gMoved;

// Answers every message box with its first button (OK, Yes, Abort) and lets the "SAVED" notice
// close as its timer would; each prompt is in the host's record.
struct FirstButton : scenario::Responder {
  ui::Application* app = nullptr;
  bool savedShown = false;
  std::optional<int> msgBox(const std::string& prompt, int style, const std::string&) override {
    // A folder renamed away for a moment is no folder to make anew: the person cancels.
    if (!gMoved.empty() && prompt.rfind("Directory not found - creating ", 0) == 0)
      return ui::vbCancel;
    return ui::msgBoxAnswers(style).front();
  }
  bool runModal(ui::Form& form) override {
    // The market values save dialog: saved where it opens; cancelled where it refuses.
    if (form.name() == "SaveZerb") {
      auto& dialog = static_cast<marketvalues::SaveZerb&>(form);
      input::click(dialog.Command1);
      if (dialog.loaded()) input::click(dialog.Command2);
      return true;
    }
    // A code the list is not found to hold: not added.
    if (form.name() == "NewASX") {
      input::click(static_cast<lists::NewASX&>(form).Command2);
      return true;
    }
    if (form.name() != "RecSav") return false;
    savedShown = true;
    app->advance(600);
    return true;
  }
};

// The program on the test host, every box answered as above: the person's, in a child of their
// own.
struct Desk : shell_test::Booted {
  FirstButton answers;
  std::string folder;  // the one the work is asked to be done in
  std::string real;    // the same, as the descriptor taken before the exchange began reads it
  // A backup's or restore's source and destination, each read as above where it is the folder
  // asked for.
  std::string source, dest;
  // A save told unfinished is finished by the next one, which then writes what both made.
  bool unfinished = false;
  Desk() { host.setResponder(&answers); }
};

// How a round ended: reported done, and what the folder asked for must then hold (a file's
// name and, where given, its bytes); or refused with a message (its words); or neither.
struct Made {
  std::string name, bytes;
  bool grows = false;      // the file must be larger than at the last round reported done
  std::string holds = {};  // where given, words the file must hold
};

struct Outcome {
  std::optional<Made> made;
  std::string refusal;
  std::string told = {};   // every message of the round, where the row compares it with the folder
  std::string wrong = {};  // where the round found what it was told untrue of the folder
};

struct Row {
  std::string what;
  // The folder the work is asked to be done in, within the shared folder; its first part is
  // what the other account exchanges.
  const char* folder;
  shell_test::DefineWindows windows;
  std::function<void(Desk&, const std::string& folder)> setUp;
  std::function<Outcome(Desk&, int round)> round;
  std::vector<std::string> privateNames;  // files of the private folder named as the row's
  // The folder's own files before the work, and their bytes.
  std::vector<std::pair<std::string, std::string>> dataFiles = {};
  // Where given, what the folder holds after each round (read through the descriptor taken
  // before the race, `real`) set against what the person was told: "" or what is wrong.
  std::function<std::string(const std::string& real, const Outcome&)> holds = {};
  int rounds = 60;
  // The other account renames the folder away and back, with no link at all, instead of
  // exchanging it.
  bool renamed = false;
};

struct ListWindowAtWork {
  std::string file;  // the list's file in the folder
  // Opens the window (and does whatever reads the list again, a refresh); the window.
  std::function<ui::Form*(Desk&)> open;
  // The window shows the file's entries.
  std::function<bool(Desk&, ui::Form&)> whole;
  // Saves as a person does, edited as the round edits it: what the file then holds, or nullopt
  // where the window offers no save.
  std::function<std::optional<std::string>(Desk&, ui::Form&, int round, const std::string& was)>
      save;
};

// The words of the last message shown since `before` messages, "" when none came.
std::string shownSince(const scenario::TestHost& host, std::size_t before);
// Every message shown since `before` messages.
std::string everyMessageSince(const scenario::TestHost& host, std::size_t before);
// Every message shown since `before` but the questions the person answered.
std::string toldSince(const scenario::TestHost& host, std::size_t before,
                      const std::vector<std::string>& questions);
// Whether a refusal names the link (or the folder renamed away) that stopped it.
bool namesTheLink(const std::string& told);
// What is untrue of a round told `told`: done and told done, or nothing done and told so with
// the link named.
std::string doneOrNamedRefusal(bool toldDone, bool done, const std::string& told);
// Whether `told` says of a file the folder holds, with records, that it is missing or empty.
bool toldNoRecords(const std::string& told);
// The words `text` in any cell of the grid; `item` an item of the list.
bool gridHolds(const ui::Grid& g, const std::string& text);
bool listHolds(const ui::ListBox& list, const std::string& item);

// A list's window opened, shown and saved as `l` says, set against the file before and after.
Outcome listOpened(Desk& d, int round, const ListWindowAtWork& l);

// Each row's rounds, the other account exchanging or renaming its folder meanwhile. With
// ZERB_TEST_RACE_ROWS set, only the rows whose description holds its words are run.
void runRows(const std::vector<Row>& table);

// Whole, the list shows its figures and the name the miscellaneous codes list gives its code.
template <class Window>
ListWindowAtWork propertyKindList(const std::string& file, const std::string& shown,
                                  const std::string& named) {
  return {file,
          [](Desk& d) -> ui::Form* {
            d.app.form<Window>().show();
            return d.app.find<Window>();
          },
          [shown, named](Desk&, ui::Form& f) {
            return gridHolds(static_cast<Window&>(f).SS1, shown) &&
                   gridHolds(static_cast<Window&>(f).SS1, named);
          },
          [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
            auto& w = static_cast<Window&>(f);
            if (!w.editable()) return std::nullopt;
            input::choose(w.mSave);
            return was;
          }};
}

// The lists of the System folder each window reads when it opens: what the window shows, and the
// file as it was when the window closes untouched.
template <class Window>
ListWindowAtWork systemList(const std::string& file, std::function<bool(Window&)> whole) {
  return {file,
          [](Desk& d) -> ui::Form* {
            d.app.form<Window>().show();
            return d.app.find<Window>();
          },
          [whole](Desk&, ui::Form& f) { return whole(static_cast<Window&>(f)); },
          [](Desk&, ui::Form&, int, const std::string& was) -> std::optional<std::string> {
            return was;
          }};
}

// ---- Rounds of the exchange rows, driven under the rename too

std::string lotOf(const std::string& code, int units);
core::State& listWindowState(Desk& d, const std::string& folder);
// A market values update typed into its window and saved; one from the charting program's
// files, the chart folder or the data folder raced.
void pricesSetUp(Desk& d, const std::string& folder);
Outcome pricesUpdated(Desk& d, int round);
void chartPricesSetUp(Desk& d, const std::string& folder);
Outcome chartPricesUpdated(Desk& d, int round);
void chartCodesSetUp(Desk& d, const std::string& folder);
Outcome chartCodesUpdated(Desk& d, int round);
// An entry posted with Update Cash Book; the bank reconciliation listed and saved.
void cashBookSetUp(Desk& d, const std::string& folder);
Outcome posted(Desk& d, int round);
Outcome reconciled(Desk& d, int round);
// The single lists' windows, and the folders they are set up in.
void optionsSetUp(Desk& d, const std::string& folder);
void propertySetUp(Desk& d, const std::string& folder);
void banksSetUp(Desk& d, const std::string& folder);
void brokersSetUp(Desk& d, const std::string& folder);
void chartSetUp(Desk& d, const std::string& folder);
void staticSetUp(Desk& d, const std::string& folder);
std::string depositFile();
extern const ListWindowAtWork kOptionsList, kBankList, kBankStatement, kBrokersList,
    kChartOfAccounts, kStaticValues;

}  // namespace folder_race
