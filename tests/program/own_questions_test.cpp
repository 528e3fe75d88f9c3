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
// The confirmations kept in the open window, nothing written: the question after the refusal
// answered No.
const std::string kKept =
    "message \"Close it and lose the confirmations not saved?\" No title "
    "\"Confirm Blanket Dividends\"\n"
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

// A save at the close's Yes that cannot be made: another program has put a folder where the
// window's file goes. The person's own close keeps the window and what was typed; the program
// ending goes on, its words saying that nothing was saved.
struct FailedSave {
  const char* window;
  std::string before;
  std::string openEdit;  // the window opened and one edit made
  std::string file;      // the file a folder takes the place of
  std::string close;     // the close, and its own save question answered Yes
  std::string refused;   // the save's own message
  std::string kept;      // the edit still on screen (and a modal window closed after it)
  std::string lost;      // what the program's end says was lost, and under which title
  // The person's own close after the save's message: the window's question whether to drop
  // the changes, answered No (a window that asks none stays at once).
  std::string keep{};
};

const std::string kAccessProblem =
    "message \"There is a file access problem. Check paths in Folder Locations\" OK title "
    "\"Error\"\n";
// A save that reads its file first names the file it found to be none.
std::string namedAccessProblem(const std::string& path) {
  return "message \"There is a file access problem. Check paths in Folder Locations\\r\\n" +
         path.substr(path.rfind('/') + 1) + " is not an ordinary file\" OK title \"Error\"\n";
}
std::string lostWords(const std::string& changes, const std::string& title) {
  return "message \"Nothing was saved: the changes to " + changes + " are lost.\" OK title \"" +
         title + "\"\n";
}
const std::string kCashBookOn =
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
    "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\ntoday 2008-07-15\nrestart";
// An entry of 10.00 from 101 to 601 in the cash book's pending list.
const std::string kPendingEntry =
    "menu mnuGenLed\ntype GLEntry.Text1(0) \"1/7/08\"\nleave GLEntry.Text1(0)\n"
    "type GLEntry.Text1(1) \"R1\"\nleave GLEntry.Text1(1)\ntype GLEntry.Text1(2) \"10\"\n"
    "leave GLEntry.Text1(2)\ntype GLEntry.Text1(3) \"601\"\nleave GLEntry.Text1(3)\n"
    "type GLEntry.Text1(4) \"101\"\nleave GLEntry.Text1(4)\nclick GLEntry.Command1(0)\n";
const std::string kListChosen = "press {F6}\nclick TLType.Option";
const std::string kTradingEdit =
    kListChosen +
    "1\nclick TLType.Command1\ncell DataList.SS1 4 8 click\npress {ENTER}\n"
    "type DataList.SS1 \"12.5\"\npress {ENTER}\n";

// The lists of the reload rows, in their order: the file each one's save writes, and what the
// program's end says of it.
struct ListFile {
  const char *file, *changes, *title;
};
const ListFile kListFiles[] = {
    {"root/didered/pfdata/Growth.SRN", "the S.R.N list", "S.R.N List"},
    {"root/didered/pfdata/StaticMV.dat", "the static values list", "Static Market Values"},
    {"root/didered/PropExp.lst", "the expense descriptions", "Property Expenses List"},
    {"root/didered/RepGroup.dat", "the report groups", "Report Groups"},
    {"root/didered/IndClass.dat", "the industry classes", "Industry Classes"},
    {"root/didered/pfdata/ASXCodes.lst", "the ASX codes list", "ASX Codes"},
    {"root/didered/brokers.dat", "the brokers list", "Brokers"},
    {"root/didered/pfdata/BankList.Dat", "the bank list", "Bank List"},
    {"root/didered/pfdata/Bank1.Dat", "the bank statement", "Bank Account"}};

std::vector<FailedSave> failedSaves() {
  std::vector<FailedSave> all;
  const std::vector<ChangedList> lists = changedLists();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const ChangedList& c = lists[i];
    const ListFile& f = kListFiles[i];
    // The file is there to be taken away, as the row's own lines leave it.
    all.push_back({c.window, "write " + std::string(f.file) + " \"\"\n" + c.before, c.openEdit,
                   f.file, c.close, namedAccessProblem(f.file), c.kept + c.afterNo,
                   lostWords(f.changes, f.title)});
  }
  const std::vector<FailedSave> others = {
      {"OptTrans",
       "copy fixtures/optlist/Growth.Opt root/didered/pfdata/\n"
       "copy fixtures/optlist/ASXCodes.lst root/didered/pfdata/",
       kListChosen + "4\nclick TLType.Command1\ncell OptTrans.SS1 6 26 edit \"2.5\"\n",
       "root/didered/pfdata/Growth.Opt",
       "close OptTrans\nmessage \"File has changed. SAVE Changes?\" Yes title \"Transaction "
       "List\"\n",
       kAccessProblem, "expectcell OptTrans.SS1 6 26 \"2.5\"\n",
       lostWords("the option transactions", "Transaction List")},
      {"Property",
       "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
       "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
       kListChosen + "3\nclick TLType.Command1\ncell Property.SS1 5 9 edit \"450\"\n",
       "root/didered/pfdata/Growth.Pro",
       "close Property\nmessage \"File has changed. SAVE Changes?\" Yes title \"Transaction "
       "List\"\n",
       kAccessProblem, "expectcell Property.SS1 5 9 \"450.00 \"\n",
       lostWords("the property transactions", "Transaction List")},
      {"Deposits",
       "copy fixtures/property/Growth.Dep root/didered/pfdata/\n"
       "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart",
       kListChosen + "2\nclick TLType.Command1\ncell Deposits.SS1 3 6 edit \"450\"\n",
       "root/didered/pfdata/Growth.Dep",
       "close Deposits\nmessage \"File has changed. SAVE Changes?\" Yes title \"Transaction "
       "List\"\n",
       kAccessProblem, "expectcell Deposits.SS1 3 6 \"450.00 \"\n",
       lostWords("the deposit transactions", "Transaction List")},
      {"DataList", "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/", kTradingEdit,
       "root/didered/pfdata/Growth.Equ",
       "close DataList\nmessage \"File has changed. SAVE Changes?\" Yes title \"Transaction "
       "List\"\n",
       kAccessProblem, "expectcell DataList.SS1 4 8 \"12.50\"\n",
       lostWords("the transaction lists", "Transaction List")},
      {"AdjList", "write root/didered/pfdata/Growth.Adj \"line one\\r\\nline two\\r\\n\"",
       "menu mnuAdj\nclick Adjust.Command4\nselect AdjList.List1 \"line one\"\n"
       "menu AdjList.mnuDelete\n",
       "root/didered/pfdata/Growth.Adj",
       "close AdjList\nmessage \"Adjustments List has changes. Save Changes?\" Yes title "
       "\"Adjustment List\"\n",
       kAccessProblem,
       "expect AdjList.List1 listcount 1\nexpect AdjList.List1 item 0 \"line two\"\n",
       lostWords("the adjustments list", "Adjustment List")},
      {"BankRecon",
       kCashBookOn + "\ncopy fixtures/bankrec/Y08.CB root/didered/pfdata/Growth.CB\n"
                     "copy fixtures/bankrec/Y08.AL root/didered/pfdata/Growth.AL",
       "menu mnuBnkRec\nclick CBBankList.Command1\nset BankRecon.Text1 \"\"\n"
       "type BankRecon.Text1 \"30/6/08\"\npress {ENTER}\ncell BankRecon.SS1 2 1 dblclick\n",
       "root/didered/pfdata/Growth.CB",
       "close BankRecon\nmessage \"Changes have been made. SAVE Changes?\" Yes title \"Bank "
       "Reconcilliation\"\n",
       "message \"The cash book is missing or empty: the reconciliation has not been saved\" OK "
       "title \"Bank Reconcilliation\"\n",
       "expectcell BankRecon.SS1 2 1 \"X\"\n",
       lostWords("the reconciliation", "Bank Reconcilliation")},
      {"MPrice",
       "mkdir root/didered/pfvals\nwrite root/didered/pfvals/05Mar01.mv \"BHP,12.50\\r\\n\"",
       "menu mnTMV\nselect OpenZerb.File1 05Mar01.mv\nclick OpenZerb.Command1\n"
       "cell MPrice.SS1 1 2 edit \"13\"\n",
       "root/didered/pfvals/05Mar01.mv", "close MPrice\n", kAccessProblem,
       "expectcell MPrice.SS1 1 2 \"13.00\"\n", lostWords("the market prices", "Market Prices"),
       "message \"Nothing was saved: the prices could not be written.\\r\\n\\r\\nClose the window "
       "and drop them?\" No title \"Market Prices\"\n"},
      {"COA", kCashBookOn, "menu mnuGenLed\ncell COA.SS2 4 3 edit \"Bank Charges\"\n",
       "root/didered/pfdata/Growth.Coa",
       "close COA\nmessage \"File has changed. SAVE Changes?\" Yes title \"Chart of Accounts\"\n",
       kAccessProblem, "expectcell COA.SS2 4 3 \"Bank Charges\"\n",
       lostWords("the chart of accounts", "Chart of Accounts")},
      {"GLEntry", kCashBookOn + "\nwrite root/didered/pfdata/Growth.CB \"\"", kPendingEntry,
       "root/didered/pfdata/Growth.CB",
       "close GLEntry\nmessage \"File has changed. SAVE Changes?\" Yes title \"Audit List\"\n",
       namedAccessProblem("Growth.CB"), "expectcell GLEntry.SS1 1 3 \"10.00\"\n",
       lostWords("the cash book entries", "Audit List")},
      {"GLEntry",
       kCashBookOn + "\ncopy fixtures/cash_book_views_saved.AL root/didered/pfdata/Growth.AL\n"
                     "copy fixtures/cash_book_views_rebuilt.CB root/didered/pfdata/Growth.CB",
       "menu mnuGenLed\nmenu glFullAL\nclick FinYear.Command1\n"
       "cell GLEntry.SS1 1 6 edit \"Changed\"\n",
       "root/didered/pfdata/Growth.AL",
       "close GLEntry\nmessage \"Full AUDIT LIST  has changed. Save and update changes?\" Yes "
       "title \"FullAudit List\"\n",
       kAccessProblem, "expectcell GLEntry.SS1 1 6 \"Changed\"\n",
       lostWords("the audit list", "FullAudit List")},
  };
  all.insert(all.end(), others.begin(), others.end());
  return all;
}

// The later windows' own questions: the index numbers, the new code, the prices window's close
// without a date, the bank list's No and the chart of accounts' No. Each answer does what it
// says: No closes and writes nothing; a Yes whose save cannot be made keeps the window and the
// edit, or at the program's end says what is lost.
const std::string kIndexNos =
    "copy fixtures/upkeep/Indexnos.dat root/didered/Indexnos.dat\ntoday 2005-07-01\nrestart";
const std::string kIndexEdit = "menu mnuIndNos\ncell IndexNos.SS1 5 2 edit \"150\"\n";
const std::string kIndexClose =
    "close IndexNos\nmessage \"File has changed. SAVE Changes?\" Yes title \"Index Numbers "
    "List\"\n";
const std::string kAmpCode =
    "AMP   Amp Limited                    010                                                    "
    "            ";
const std::string kNewCodeOpen = "write root/didered/pfdata/ASXCodes.lst \"" + kAmpCode + "\"";
const std::string kNewCodeEdit =
    "press {F5}\ntype PFData.Text1 \"xyz\"\nleave PFData.Text1\nexpect NewASX.Text1 text "
    "\"XYZ\"\ntype NewASX.Text2 \"XYZ Limited\"\n";
const std::string kUndatedPrices =
    "copy fixtures/Growth.Equ root/didered/pfdata/\n"
    "mkdir root/didered/pfvals\nmkdir prices\nwrite prices/today.csv \"BHP,1234\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
    "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
    "[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\ntoday 2008-03-11\nrestart";
// An undated prices window with one price typed into it.
const std::string kUndatedOpen =
    "menu mnuNewMV\nclick MVUpdat1.Option1\nset MVText.Dir1 \"${HOME}/prices\"\n"
    "select MVText.File1 today.csv\nclick MVText.Command1\nset MVText.Text1(0) \"1\"\n"
    "set MVText.Text1(1) \"2\"\ntype MVText.Text1(2) \"7-3-08\"\nleave MVText.Text1(2)\n"
    "set MVText.Text1(3) \"100\"\nremove prices/today.csv\nclick MVText.Command4\n"
    "message * OK title \"M/V Data\"\nexpect MPrice visible true\n"
    "cell MPrice.SS1 1 1 edit \"BHP\"\ncell MPrice.SS1 1 2 edit \"12.5\"\n";
const std::string kUndatedClose =
    "menu MPrice.mvCMPrices\nmessage \"These prices have no date. Choose the day they are prices "
    "of, to save them as that day's market value file.\" OK\nexpect SelectDate visible true\n"
    "click SelectDate.Command1(1)\n";
const std::string kDropQuestion =
    "message \"Nothing was saved: these prices have no date.\\r\\n\\r\\nClose the window and drop "
    "them?\" ";

std::vector<Row> laterWindowsRows() {
  std::vector<Row> all = {
      {"IndexNos", "the close's No: the window closes and the list is as it was", kIndexNos,
       kIndexEdit +
           "close IndexNos\nmessage \"File has changed. SAVE Changes?\" No title \"Index Numbers "
           "List\"\nexpect IndexNos loaded false\n"
           "expect file root/didered/Indexnos.dat same fixtures/upkeep/Indexnos.dat\n"},
      {"NewASX", "the close's No: the window closes and no code is added", kNewCodeOpen,
       kNewCodeEdit +
           "close NewASX\nmessage \"SAVE Changes?\" No title \"New Code\"\n"
           "expect NewASX loaded false\n"
           "expect file root/didered/pfdata/ASXCodes.lst text \"" +
           kAmpCode + "\"\n"},
      {"NewASX", "a save that cannot be made at the close's Yes: window and edit kept",
       kNewCodeOpen,
       kNewCodeEdit +
           "remove root/didered/pfdata/ASXCodes.lst\nmkdir root/didered/pfdata/ASXCodes.lst\n"
           "close NewASX\nmessage \"SAVE Changes?\" Yes title \"New Code\"\n" +
           namedAccessProblem("ASXCodes.lst") +
           "expect NewASX visible true\nexpect NewASX.Text2 text \"XYZ Limited\"\n"
           "click NewASX.Command2\nexpect NewASX loaded false\n"},
      {"MPrice", "the undated close, no day chosen: the drop question's No keeps the prices",
       kUndatedPrices,
       kUndatedOpen + kUndatedClose + kDropQuestion +
           "No\nexpect MPrice visible true\nexpectcell MPrice.SS1 1 2 \"12.50\"\n"},
      {"MPrice", "the undated close, no day chosen: the drop question's Yes closes, writing none",
       kUndatedPrices,
       kUndatedOpen + kUndatedClose + kDropQuestion +
           "Yes\nexpect MPrice loaded false\nexpect file root/didered/pfvals/11Mar08.mv missing\n"},
      {"BankList", "the close's No: the window closes and the list is as it was",
       kSharedBanks + "copy fixtures/banks/three.Dat root/didered/pfdata/BankList.Dat",
       "press {F4}\ncell BankList.SS1 8 3 edit \"Edited\"\nclose BankList\n"
       "message \"Bank List has changed \\n Save changes? \" No title \"Bank List\"\n"
       "expect BankList loaded false\n"
       "expect file root/didered/pfdata/BankList.Dat same fixtures/banks/three.Dat\n"},
      {"COA", "the close's No: the window closes and the chart is as it was", kCashBookOn,
       "menu mnuGenLed\ncell COA.SS2 4 3 edit \"Bank Charges\"\nclose COA\n"
       "message \"File has changed. SAVE Changes?\" No title \"Chart of Accounts\"\n"
       "expect COA loaded false\n"
       "expect file root/didered/pfdata/Growth.Coa text \"100,H,Bank Accounts\\r\\n101,A,Cheque "
       "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\n"},
  };
  // The index numbers' save that cannot be made, at the person's close and at the program's end.
  const std::string start = kIndexEdit +
                            "remove root/didered/Indexnos.dat\n"
                            "mkdir root/didered/Indexnos.dat\n";
  all.push_back({"IndexNos", "a save that cannot be made at the close's Yes: window and edit kept",
                 kIndexNos,
                 start + kIndexClose + kAccessProblem +
                     "expect IndexNos visible true\nexpectcell IndexNos.SS1 5 2 \"150.0\"\n"});
  std::string ending = kIndexClose;
  ending.replace(0, ending.find('\n'), "close Main");
  all.push_back({"IndexNos",
                 "the program ending: a save that cannot be made says nothing was saved and the "
                 "close goes on",
                 kIndexNos,
                 start + ending + kAccessProblem +
                     lostWords("the index numbers", "Index Numbers List") +
                     "expect IndexNos loaded false\nexpect Main loaded false\n"});
  return all;
}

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
  // whose words say that nothing was saved, then says what is lost, and writes nothing the
  // person did not choose.
  const std::vector<ChangedList> lists = changedLists();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const ChangedList& c = lists[i];
    std::string close = c.close;
    close.replace(0, close.find('\n'), "close Main");
    all.push_back({c.window,
                   "the program ending: the reload question answered No, then the close goes on",
                   c.before,
                   c.openEdit + c.other + close + reloadQuestion(c, "No") +
                       lostWords(kListFiles[i].changes, kListFiles[i].title) + "expect " +
                       c.window + " loaded false\nexpect Main loaded false\n" + c.file});
  }
  for (const Row& r : kRefusals) all.push_back(r);
  for (const FailedSave& f : failedSaves()) {
    const std::string start = f.openEdit + "remove " + f.file + "\nmkdir " + f.file + "\n";
    all.push_back(
        {f.window, "a save that cannot be made at the close's Yes: window and edit kept", f.before,
         start + f.close + f.refused + f.keep + "expect " + f.window + " visible true\n" + f.kept});
    std::string close = f.close;
    close.replace(0, close.find('\n'), "close Main");
    all.push_back({f.window,
                   "the program ending: a save that cannot be made says nothing was saved and "
                   "the close goes on",
                   f.before,
                   start + close + f.refused + f.lost + "expect " + f.window +
                       " loaded false\nexpect Main loaded false\n"});
  }
  for (const Row& r : laterWindowsRows()) all.push_back(r);
  // The switch to the other list asks the same question: its Yes with a save that cannot be
  // made stays on the list shown, its edit kept and still unsaved.
  all.push_back({"DataList",
                 "a save that cannot be made at the switch's Yes: the list and its edit kept",
                 "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/",
                 kTradingEdit +
                     "remove root/didered/pfdata/Growth.Equ\nmkdir root/didered/pfdata/Growth.Equ\n"
                     "menu dlShowDivs\nmessage \"File has changed. SAVE Changes?\" Yes title "
                     "\"Transaction List\"\n" +
                     kAccessProblem +
                     "expect DataList.SS1 visible true\nexpect DataList.SS2 visible false\n"
                     "expectcell DataList.SS1 4 8 \"12.50\"\nclose DataList\n"
                     "message \"File has changed. SAVE Changes?\" No\nexpect DataList loaded "
                     "false\n"});
  // The program ending with a journal open: the cash book's refusal to close holds, so the
  // program, the journal and its lines stay; closed, the journal lets the program end.
  all.push_back({"GLSplit",
                 "the program ending with a journal open: refused, the program and the lines kept",
                 kCashBookOn,
                 "menu mnuGenLed\nclick GLEntry.Command2\ntype GLSplit.jeText1(0) \"1/7/08\"\n"
                 "leave GLSplit.jeText1(0)\ncell GLSplit.SS6 1 1 edit \"601\"\n"
                 "cell GLSplit.SS6 1 3 edit \"10\"\nclose Main\n"
                 "message \"The Split or Journal entry form must be closed\" OK title \"Split or "
                 "Journal Entry\"\nexpect Main loaded true\nexpect GLEntry loaded true\n"
                 "expect GLSplit loaded true\nexpectcell GLSplit.SS6 1 1 \"601\"\n"
                 "expectcell GLSplit.SS6 1 3 \"10.00\"\nclose GLSplit\nclose Main\n"
                 "expect GLEntry loaded false\nexpect Main loaded false\n"});
  // Only a journal holding lines refuses: one with no cell of its lines typed (its date and
  // reference alone, or nothing) closes with the program.
  const std::string journalOpen =
      "menu mnuGenLed\nclick GLEntry.Command2\nexpect GLSplit visible true\n";
  const std::string programEnded =
      "close Main\nexpect GLSplit loaded false\nexpect GLEntry loaded false\nexpect Main loaded "
      "false\n";
  all.push_back({"GLSplit", "the program ending with an empty journal open: the program ends",
                 kCashBookOn, journalOpen + programEnded});
  all.push_back({"GLSplit",
                 "the program ending with a journal of a date and a reference and no line: it ends",
                 kCashBookOn,
                 journalOpen +
                     "type GLSplit.jeText1(0) \"1/7/08\"\nleave GLSplit.jeText1(0)\n"
                     "type GLSplit.jeText1(1) \"J1\"\nleave GLSplit.jeText1(1)\n" +
                     programEnded});
  all.push_back(
      {"GLSplit", "the program ending with a journal whose one line holds a narration: refused",
       kCashBookOn,
       journalOpen + "type GLSplit.jeText1(0) \"1/7/08\"\nleave GLSplit.jeText1(0)\n"
                     "cell GLSplit.SS6 2 5 edit \"Note\"\nclose Main\n"
                     "message \"The Split or Journal entry form must be closed\" OK title \"Split "
                     "or Journal Entry\"\nexpect Main loaded true\nexpect GLSplit loaded true\n"
                     "expectcell GLSplit.SS6 2 5 \"Note\"\n"});
  // The refusal comes before any window is closed: a window opened after the journal stays open
  // with its edits, even one whose save would fail, and the menus stay on.
  const std::string withBrokers =
      "write root/didered/brokers.dat \"Ann,111,Co A,1 St,Town,A1\\r\\n\"\n" + kCashBookOn;
  const std::string journalThenBrokers =
      "menu mnuGenLed\nclick GLEntry.Command2\ntype GLSplit.jeText1(0) \"1/7/08\"\n"
      "leave GLSplit.jeText1(0)\ncell GLSplit.SS6 1 1 edit \"601\"\nmenu mnuBrok\n";
  const std::string refused =
      "close Main\nmessage \"The Split or Journal entry form must be closed\" OK title \"Split or "
      "Journal Entry\"\nexpect Main loaded true\nexpect GLSplit loaded true\n";
  all.push_back({"GLSplit", "a window opened after the journal: kept open, the menus on",
                 withBrokers,
                 journalThenBrokers + refused +
                     "expect Broker3 loaded true\nexpect menu mnuFile enabled true\n"});
  all.push_back(
      {"GLSplit", "a window whose save would fail: kept with its edits, nothing said", withBrokers,
       journalThenBrokers +
           "cell Broker3.SS1 1 2 edit \"Edited\"\nremove root/didered/brokers.dat\n"
           "mkdir root/didered/brokers.dat\n" +
           refused + "expect Broker3 loaded true\nexpectcell Broker3.SS1 1 2 \"Edited\"\n"});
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
