// The questions and refusals the program adds of its own where a close or a save would lose
// work or write over another's: each answer does what it says and keeps the person's work. A
// No that offers to keep the edits keeps the window and the edits; a refusal at a close keeps
// the window; nothing is written that the person did not choose; a save that writes nothing
// says so; only when the program itself is ending does a close go on, its words saying that
// nothing was saved. Each row is driven as a person would, on a fresh start with portfolio
// "Growth" selected (tests/program/system_rows_support.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/system_rows_support.h"

namespace {

struct Row {
  std::string window, gives, before, script;
};

// A list another program wrote while it was open here: the window's close asks to save, the
// save finds the file changed and asks to read it again.
struct ChangedList {
  const char* window;
  std::string before;    // the file as the window reads it
  std::string openEdit;  // the window opened and one edit made
  std::string other;     // another program writes the file
  std::string close;     // the close, and its own save question answered Yes
  const char* what;      // the list as the question names it
  const char* noun;      // "list" or "statement"
  const char* title;
  std::string kept;               // the edit still on screen
  std::string reloaded;           // the other program's list on screen
  std::string file;               // the file as the other program left it
  std::string afterNo, afterYes;  // a modal window closed after each answer's row
};

std::string reloadQuestion(const ChangedList& c, const char* answer) {
  return std::string("message \"") + c.what +
         " has been changed by another program since this window read it.\\r\\nNothing was "
         "saved. Reload the " +
         c.noun + " (your changes here are dropped)?\" " + answer + " title \"" + c.title + "\"\n";
}

// A codes list record: 104 characters.
std::string codeRecord(std::string text) {
  text.resize(104, ' ');
  return text;
}
const std::string kCodeNab = codeRecord("NAB   National                       5");
const std::string kCodeBhp = codeRecord("BHP   Billiton                       12");
// The bank accounts on, shared by every portfolio.
const std::string kSharedBanks =
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=10\\r\\n[QELBank]\\r\\nBankON=True\\r\\nLimitBanks=True"
    "\\r\\nBanks=10\\r\\n\"\nrestart\n";
const std::string kSrnOther = "BHP   B1" + std::string(40, ' ');

std::vector<ChangedList> changedLists() {
  return {
      {"SRNO",
       "",
       "menu mnuSRNLst\ncell SRNO.SS1 1 1 edit \"wes\"\ncell SRNO.SS1 1 2 edit \"w1\"\n",
       "write root/didered/pfdata/Growth.SRN \"" + kSrnOther + "\"\n",
       "close SRNO\nmessage \"File has changed. SAVE Changes?\" Yes title \"S.R.N List\"\n",
       "The S.R.N list",
       "list",
       "S.R.N List",
       "expectcell SRNO.SS1 1 1 \"WES\"\nexpectcell SRNO.SS1 1 2 \"W1\"\n",
       "expectcell SRNO.SS1 1 1 \"BHP\"\nexpectcell SRNO.SS1 1 2 \"B1\"\n",
       "expect file root/didered/pfdata/Growth.SRN text \"" + kSrnOther + "\"\n",
       {},
       {}},
      {"StaticMV",
       "write root/didered/pfdata/StaticMV.dat \"BHP,12.50\\r\\n\"",
       "menu mnSMV\ncell StaticMV.SS1 1 1 edit \"cba\"\n",
       "write root/didered/pfdata/StaticMV.dat \"BHP,12.50\\r\\nZZZ,2.50\\r\\n\"\n",
       "close StaticMV\nmessage \"List has changed. Save changes?\" Yes title \"Static Market "
       "Values\"\n",
       "The static values list",
       "list",
       "Static Market Values",
       "expectcell StaticMV.SS1 1 1 \"CBA\"\n",
       "expectcell StaticMV.SS1 1 1 \"BHP\"\nexpectcell StaticMV.SS1 2 1 \"ZZZ\"\n",
       "expect file root/didered/pfdata/StaticMV.dat text \"BHP,12.50\\r\\nZZZ,2.50\\r\\n\"\n",
       {},
       {}},
      {"PropExpList", "write root/didered/PropExp.lst \"Rates\\r\\n\"",
       "menu mnuPref\nclick Pref.Picture1(5)\ntype PropExpList.Text1 \"Water\"\npress {ENTER}\n",
       "write root/didered/PropExp.lst \"Rates\\r\\nTaxes\\r\\n\"\n",
       "close PropExpList\nmessage \"List has changed. Save changes?\" Yes title \"Property "
       "Expenses List\"\n",
       "The expense descriptions list", "list", "Property Expense Descriptions",
       "expect PropExpList.List1 listcount 2\nexpect PropExpList.List1 item 1 \"Water\"\n",
       "expect PropExpList.List1 listcount 2\nexpect PropExpList.List1 item 1 \"Taxes\"\n",
       "expect file root/didered/PropExp.lst text \"Rates\\r\\nTaxes\\r\\n\"\n",
       "close PropExpList\nmessage \"List has changed. Save changes?\" No\nclose Pref\n",
       "close PropExpList\nclose Pref\n"},
      {"ReportGPS",
       "write root/didered/IndClass.dat \"010,Mining\\r\\n\"\nwrite root/didered/RepGroup.dat "
       "\"Resources,010\\r\\n\"",
       "menu mnuIndCls\ncell ReportGPS.SS2 1 1 edit \"Mines\"\n",
       "write root/didered/RepGroup.dat \"Resources,010\\r\\nOther\\r\\n\"\n",
       "close ReportGPS\n",
       "The report groups list",
       "list",
       "Report Groups",
       "expectcell ReportGPS.SS2 1 1 \"Mines\"\n",
       "expectcell ReportGPS.SS2 1 1 \"Resources\"\nexpectcell ReportGPS.SS2 2 1 \"Other\"\n",
       "expect file root/didered/RepGroup.dat text \"Resources,010\\r\\nOther\\r\\n\"\n",
       {},
       {}},
      {"IndClassQEL",
       "write root/didered/IndClass.dat \"010,Mining\\r\\n\"\nwrite root/didered/RepGroup.dat "
       "\"Resources,010\\r\\n\"",
       "menu mnuIndCls\ncell IndClassQEL.SS1 1 2 edit \"Mines\"\n",
       "write root/didered/IndClass.dat \"010,Mining\\r\\n020,Oil\\r\\n\"\n",
       "close IndClassQEL\n",
       "The industry classes list",
       "list",
       "Industry Classes",
       "expectcell IndClassQEL.SS1 1 2 \"Mines\"\n",
       "expectcell IndClassQEL.SS1 1 2 \"Mining\"\nexpectcell IndClassQEL.SS1 2 2 \"Oil\"\n",
       "expect file root/didered/IndClass.dat text \"010,Mining\\r\\n020,Oil\\r\\n\"\n",
       {},
       {}},
      {"ASXList",
       "write root/didered/pfdata/ASXCodes.lst \"" + kCodeNab + "\"",
       "menu mnuASX\ncell ASXList.SS1 1 2 edit \"Nat Bank\"\n",
       "write root/didered/pfdata/ASXCodes.lst \"" + kCodeNab + kCodeBhp + "\"\n",
       "close ASXList\nmessage \"ASX Codes List has changed\\r\\nSave Changes ?\" Yes title \"ASX "
       "Codes\"\n",
       "The ASX codes list",
       "list",
       "ASX Codes",
       "expectcell ASXList.SS1 1 2 \"Nat Bank\"\n",
       "expectcell ASXList.SS1 1 2 \"National\"\nexpectcell ASXList.SS1 2 1 \"BHP\"\n",
       "expect file root/didered/pfdata/ASXCodes.lst text \"" + kCodeNab + kCodeBhp + "\"\n",
       {},
       {}},
      {"Broker3",
       "write root/didered/brokers.dat \"Ann,111,Co A,1 St,Town,A1\\r\\n\"",
       "menu mnuBrok\ncell Broker3.SS1 1 2 edit \"Edited\"\n",
       "write root/didered/brokers.dat \"Ann,111,Co A,1 St,Town,A1\\r\\nBob,222,Co B,2 "
       "St,City,B1\\r\\n\"\n",
       "close Broker3\nmessage \"Brokers List has changed\\r\\nSave Changes ?\" Yes title "
       "\"Brokers\"\n",
       "The brokers list",
       "list",
       "Brokers",
       "expectcell Broker3.SS1 1 2 \"Edited\"\n",
       "expectcell Broker3.SS1 1 2 \"Ann\"\nexpectcell Broker3.SS1 2 2 \"Bob\"\n",
       "expect file root/didered/brokers.dat text \"Ann,111,Co A,1 St,Town,A1\\r\\nBob,222,Co "
       "B,2 St,City,B1\\r\\n\"\n",
       {},
       {}},
      {"BankList",
       kSharedBanks + "copy fixtures/banks/three.Dat root/didered/pfdata/BankList.Dat",
       "press {F4}\ncell BankList.SS1 8 3 edit \"Edited\"\n",
       "copy fixtures/banks/ten_term.Dat root/didered/pfdata/BankList.Dat\n",
       "close BankList\nmessage \"Bank List has changed \\n Save changes? \" Yes title \"Bank "
       "List\"\n",
       "The bank list",
       "list",
       "Bank List",
       "expectcell BankList.SS1 8 3 \"Edited\"\n",
       "expectcell BankList.SS1 8 3 \"\"\nexpectcell BankList.SS1 6 3 \"Term\"\n",
       "expect file root/didered/pfdata/BankList.Dat same fixtures/banks/ten_term.Dat\n",
       {},
       {}},
      {"BankAC",
       kSharedBanks +
           "copy fixtures/banks/three.Dat root/didered/pfdata/BankList.Dat\ntoday 2008-07-15",
       "press {F4}\ncell BankList.SS1 1 3 click\nmenu blOpen\ncell BankAC.SS1 1 2 edit "
       "\"Deposit\"\n",
       "copy fixtures/banks/four_items.Dat root/didered/pfdata/Bank1.Dat\n",
       "close BankAC\nmessage \"Bank account has changed\\r\\nSave Changes ?\" Yes title \"Bank "
       "Account\"\n",
       "The statement file",
       "statement",
       "Bank Account",
       "expectcell BankAC.SS1 1 2 \"Deposit\"\n",
       "expectcell BankAC.SS1 2 2 \"Cheque 1\"\n",
       "expect file root/didered/pfdata/Bank1.Dat same fixtures/banks/four_items.Dat\n",
       {},
       {}},
  };
}

// Blanket dividends of portfolios A and C, each a line unconfirmed (rows 1 and 3).
const std::string kDividends =
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=10\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\nrestart\n"
    "copy fixtures/upkeep/confirm_A.Div root/didered/pfdata/A.Div\n"
    "copy fixtures/upkeep/confirm_C.Div root/didered/pfdata/C.Div";
// A's line confirmed with the bank typed as `bank`.
std::string confirmA(const std::string& bank) {
  return "menu mnuConfBDivs\ncell ConfirmDiv.SS1 1 7 click\npress " + bank +
         "~\ncell ConfirmDiv.SS1 1 5 dblclick\nexpectcell ConfirmDiv.SS1 1 5 \"Confirmed\"\n";
}
const std::string kSaveAtClose =
    "close ConfirmDiv\nmessage \"Changes have been made. SAVE Changes?\" Yes title \"Confirm "
    "Blanket Dividends\"\n";
const std::string kNeedsBank =
    "message \"A bank account is required for transaction on line  1\\r\\nDouble click the "
    "bank account cell to display the bank list\" OK title \"Confirm Dividends\"\n";
// The confirmations kept in the open window, nothing written.
const std::string kKept =
    "expect ConfirmDiv visible true\ntask ConfirmDiv\nexpectcell ConfirmDiv.SS1 1 5 "
    "\"Confirmed\"\nexpect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"
    "expect file root/didered/pfdata/C.Div same fixtures/upkeep/confirm_C.Div\n"
    "expect file root/didered/pfdata/A.CB missing\n";

const std::vector<Row> kRefusals = {
    {"ConfirmDiv", "a bank outside 101 to 199 refused at the close's Yes: window and lines kept",
     kDividends,
     confirmA("250") + kSaveAtClose + kNeedsBank + kKept +
         "expectcell ConfirmDiv.SS1 1 7 \"250\"\n"},
    {"ConfirmDiv", "a bank that is no number refused at the close's Yes: window and lines kept",
     kDividends,
     confirmA("abc") + kSaveAtClose + kNeedsBank + kKept +
         "expectcell ConfirmDiv.SS1 1 7 \"abc\"\n"},
    {"ConfirmDiv", "a bank emptied after the line was confirmed, refused at the close's Yes",
     kDividends,
     confirmA("101") + "cell ConfirmDiv.SS1 1 7 edit \"\"\n" + kSaveAtClose + kNeedsBank + kKept},
    {"ConfirmDiv", "a line's portfolio held elsewhere, refused at the close's Yes: window kept",
     kDividends + "\nwrite root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nA=PC-2\\r\\n\"",
     confirmA("101") + kSaveAtClose +
         "message \"Cannot start this process \\r\\nA is currently being used by PC-2\\r\\n "
         "Try again later.\" OK title \"Portfolio currently unavailable\"\n" +
         kKept},
    {"ConfirmDiv", "the close's No: the window closes and nothing is written", kDividends,
     confirmA("250") +
         "close ConfirmDiv\nmessage \"Changes have been made. SAVE Changes?\" No\n"
         "expect ConfirmDiv loaded false\ntask none\nmenus on\n"
         "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"},
    {"ConfirmDiv",
     "the program ending: a refused save at its Yes says nothing was saved and the close goes on",
     kDividends,
     confirmA("250") +
         "close Main\nmessage \"Changes have been made. SAVE Changes?\" Yes\n"
         "message \"A bank account is required for transaction on line  1\\r\\nNothing was "
         "saved.\" OK title \"Confirm Dividends\"\n"
         "expect ConfirmDiv loaded false\nexpect Main loaded false\n"
         "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"},
};

std::vector<Row> rows() {
  std::vector<Row> all;
  for (const ChangedList& c : changedLists()) {
    const std::string start = c.openEdit + c.other + c.close;
    const std::string stays = std::string("expect ") + c.window + " visible true\n";
    all.push_back({c.window, "the reload question at the close answered No: window and edits kept",
                   c.before,
                   start + reloadQuestion(c, "No") + stays + c.kept + c.file + c.afterNo});
    all.push_back({c.window,
                   "the reload question at the close answered Yes: the other program's list "
                   "shown in the window kept open",
                   c.before,
                   start + reloadQuestion(c, "Yes") + stays + c.reloaded + c.file + c.afterYes});
  }
  // The program itself ending with the edits unsaved: the close goes on after the question,
  // whose words say that nothing was saved, and writes nothing the person did not choose.
  for (const ChangedList& c : changedLists()) {
    if (std::string(c.window) != "SRNO" && std::string(c.window) != "ASXList" &&
        std::string(c.window) != "StaticMV")
      continue;
    std::string close = c.close;
    close.replace(0, close.find('\n'), "close Main");
    all.push_back({c.window,
                   "the program ending: the reload question answered No, then the close goes on",
                   c.before,
                   c.openEdit + c.other + close + reloadQuestion(c, "No") + "expect " + c.window +
                       " loaded false\nexpect Main loaded false\n" + c.file});
  }
  for (const Row& r : kRefusals) all.push_back(r);
  return all;
}

class OwnQuestions : public testing::TestWithParam<Row> {};

TEST_P(OwnQuestions, KeepThePersonsWork) {
  const Row& row = GetParam();
  const auto failure = program_test::RunOnSystem(row.before, row.script);
  EXPECT_FALSE(failure) << row.window << " (" << row.gives << "): line " << failure->line << ": "
                        << failure->message;
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, OwnQuestions, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                           return info.param.window + "_" + std::to_string(info.index);
                         });

}  // namespace
