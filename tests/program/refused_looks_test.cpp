// A look at a list, a price file, an index or a settings file that is refused (another account's
// link on the way while it looked) is told, naming the file, and is never taken for a file that
// is not there: no empty list, no "There are no ...", no "... List empty", and no byte of the
// file changed afterwards, though the file is there again to be written once the look has failed.
//
// Each row refuses every look at one file (files::refuseLooksAt, no second account needed) after
// the portfolio "Growth" of root/didered/pfdata is selected, drives the program to its look, and
// then finds the file as it was. Every list of core::SharedList::Every has its rows here: a list
// added there without a row fails EveryListHasARow.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/shared_lists.h"
#include "core/state.h"
#include "program/system_rows_support.h"

namespace {

#define SYS "root/didered/"
#define DATA "root/didered/pfdata/"

// The file access message that names the file refused.
#define TOLD(name)                                                                       \
  "message \"There is a file access problem. Check paths in Folder Locations\\r\\n" name \
  " is a link another account made: it is not followed\""

// The master list update's problem, naming the file refused.
#define MASTER_TOLD(name)                                        \
  "message \"There is a problem with the Master list\\r\\n" name \
  " is a link another account made: it is not followed\" title \"Master List\"\n"

// The cash book on, with a chart of one bank account.
#define CASH_BOOK_ON                                                                  \
  "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n" \
  "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"       \
  "write " DATA                                                                       \
  "Growth.Coa \"100,H,Cash at Bank\\r\\n101,A,Cheque Account\\r\\n200,H,Income\\r\\n" \
  "250,I,Interest\\r\\n\"\n"                                                          \
  "today 2008-07-15\nrestart\n"

// A market values folder of its own, named in the settings.
#define VALUES "root/didered/pfvals/"
#define VALUES_ON                                                                          \
  "mkdir " VALUES                                                                          \
  "\n"                                                                                     \
  "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"      \
  "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n" \
  "[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"    \
  "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"                                                 \
  "today 2008-06-30\nrestart\n"

struct Row {
  const char* file;     // the file refused, from the home
  const char* content;  // its bytes as the row lays them ("@FIXTURE": a fixture copied there)
  const char* gives;
  const char* before;      // lines run before the portfolio is selected
  const char* script;      // from the refusal on
  const char* first = "";  // lines run before the refusal, the portfolio selected
  // Looks and reads of the file let through after the refusal starts: a later look refused,
  // where the same file was read just before.
  std::size_t passing = 0;
};

const Row kRows[] = {
    // The lists every copy of the program shares.
    {DATA "ASXCodes.lst", "@fixtures/ASXCodes.lst", "the ASX codes list told, not opened empty", "",
     "menu mnuASX\n" TOLD("ASXCodes.lst") "\n"},
    {DATA "MisCodes.DAT", "@fixtures/property/MisCodes.DAT", "the miscellaneous codes list told",
     "", "menu mnuMiscCodes\n" TOLD("MisCodes.DAT") "\n"},
    {SYS "brokers.dat", "Smith & Co,1 George St,Sydney,2000,02 9999 9999\\r\\n",
     "the brokers list told", "", "menu mnuBrok\n" TOLD("brokers.dat") "\n"},
    {DATA "Growth.SRN", "W1,1234\\r\\n", "the S.R.N list told", "",
     "menu mnuSRNLst\n" TOLD("Growth.SRN") "\n"},
    {SYS "IndClass.dat", "010,Banks\\r\\n", "the industry classes told", "",
     "menu mnuIndCls\n" TOLD("IndClass.dat") "\n"},
    {SYS "RepGroup.dat", "01,Group\\r\\n", "the report groups told", "",
     "menu mnuIndCls\n" TOLD("RepGroup.dat") "\n"},
    {SYS "PropExp.lst", "Rates\\r\\n", "the expense descriptions told", "",
     "show PropExpList modal\n" TOLD("PropExp.lst") "\nclose PropExpList\n"},
    {DATA "StaticMV.dat", "BHP,2.10\\r\\n", "the static values told", "",
     "menu mnSMV\n" TOLD("StaticMV.dat") "\n"},
    {DATA "Growth.BNK", "101,Cheque Account\\r\\n", "the bank list told", "",
     "menu mnuBanklist\n" TOLD("Growth.BNK") "\n"},
    // A code asked for in a Code box: the list told, never "ASX List empty".
    {DATA "ASXCodes.lst", "@fixtures/ASXCodes.lst", "a Code box's list told", "",
     "menu mnuUpdate\ntype PFData.Text1 \"BHP\"\nclick PFData.Picture1\n" TOLD(
         "ASXCodes.lst") "\n"},
    // The options list's first open.
    {DATA "Growth.Opt", "@fixtures/optlist/Growth.Opt", "the options list told, no file made", "",
     "show OptTrans\n" TOLD("Growth.Opt") "\n"},
    // The property and deposit lists' window, its deposits.
    {DATA "Growth.Dep", "@fixtures/property/Growth.Dep", "the deposits list told", "",
     "show Deposits\n" TOLD("Growth.Dep") "\n"},
    // The options status's price file.
    {VALUES "30Jun08.mv", "BHP,2.10\\r\\n", "the options status told, not priced at nothing",
     VALUES_ON "copy fixtures/optlist/Growth.Opt " DATA "Growth.Opt\n",
     "click MVSel.Command1\n" TOLD("30Jun08.mv") "\n",
     "menu mnuOpStat\nselect MVSel.List2 30JUN08\n"},
    // The same report built again after its format is chosen.
    {VALUES "30Jun08.mv", "BHP,2.10\\r\\n", "the options status built again told",
     VALUES_ON "copy fixtures/optlist/Growth.Opt " DATA "Growth.Opt\n",
     "menu COStatus.csFmtRep\nclose ReportForm\n" TOLD("30Jun08.mv") "\n",
     "menu mnuOpStat\nselect MVSel.List2 30JUN08\nclick MVSel.Command1\n"},
    // The master list's index, read before the master list itself, and the list: the problem
    // told names the file.
    {SYS "ZerbName.idx", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\\r\\n",
     "the master list update told a problem with the index, nothing updated",
     "copy fixtures/ASXCodes.lst " DATA "ASXCodes.lst\nwrite " SYS "ZerbName.Mas \"\"\n",
     "menu mnuASX\nmenu ASXList.axMaster\nclick MasterUp.Command1\n" MASTER_TOLD("ZerbName.idx")},
    {SYS "ZerbName.Mas", "", "the master list update told a problem with the list, not its absence",
     "copy fixtures/ASXCodes.lst " DATA "ASXCodes.lst\n",
     "menu mnuASX\nmenu ASXList.axMaster\nclick MasterUp.Command1\n" MASTER_TOLD("ZerbName.Mas")},
    // The capital gains update over every portfolio.
    {DATA "Growth.Equ", "@fixtures/Growth.Equ", "the gains update tells Growth not updated",
     "copy fixtures/upkeep/Indexnos.dat " SYS "Indexnos.dat\n",
     "menu mnuAddIndex\nclick IndexUp.Command1\nmessage \"Growth could not be updated: Growth.Equ "
     "is a link another account made: it "
     "is not followed\" title \"Index Update\"\n"},
    // The index numbers.
    {SYS "Indexnos.dat", "@fixtures/upkeep/Indexnos.dat", "the index numbers told", "",
     "menu mnuIndNos\n" TOLD("Indexnos.dat") "\n"},
    // The reconciliation's look at the cash book.
    {DATA "Growth.CB", "@fixtures/bankrec/Y08.CB", "the reconciliation told", CASH_BOOK_ON,
     "menu mnuBnkRec\nclick CBBankList.Command1\n" TOLD("Growth.CB") "\n"},
    // Sort Transactions.
    {DATA "Growth.Equ", "@fixtures/Growth.Equ", "Sort Transactions names the file left", "",
     "menu mnuTransSort\nmessage \"There is a file access problem. Check paths in Folder "
     "Locations\\r\\nGrowth.Equ is a link another account made: it is not followed\\r\\n\\r\\n"
     "Sorted: Growth.Div, Growth.CB.\\r\\nLeft as they were: Growth.Equ.\"\n"},
    // The same once the dividends are sorted: the look after the sort names the file, sorted.
    {.file = DATA "Growth.Div",
     .content = "",
     .gives = "Sort Transactions tells the look after the sort, the file sorted",
     .before = "",
     .script = "menu mnuTransSort\nmessage \"There is a file access problem. Check paths in "
               "Folder Locations\\r\\nGrowth.Div is a link another account made: it is not "
               "followed\\r\\n\\r\\nSorted: Growth.Equ, Growth.Div, Growth.CB.\\r\\nLeft as "
               "they were: none.\"\n",
     .passing = 2},
    // The H.I.N list of the portfolio: told, never "There are no H.I.N. entries".
    {DATA "Growth.hin", "123456789,SMI\\r\\n", "the H.I.N list told, its slots locked", "",
     "menu mnuHIN\n" TOLD("Growth.hin") "\n"},
    // The chart of accounts' window, opened beside the entry window: its grid locked, never an
    // empty chart to be saved over the accounts.
    {DATA "Growth.Coa",
     "100,H,Cash at Bank\\r\\n101,A,Cheque Account\\r\\n200,H,Income\\r\\n250,I,Interest\\r\\n",
     "the chart of accounts told, not an empty chart", CASH_BOOK_ON,
     "menu mnuGenLed\n" TOLD("Growth.Coa") "\n"},
    // The transaction list's first open, once the chooser's own looks have passed: the file it
    // would make where none is there is never made over the parcels.
    {.file = DATA "Growth.Equ",
     .content = "@fixtures/Growth.Equ",
     .gives = "the transaction list told, the parcels kept",
     .before = "",
     .script = "click TLType.Command1\n" TOLD("Growth.Equ") "\n",
     .first = "press {F6}\nclick TLType.Option1\n",
     .passing = 2},
    // A bank account's statement, opened from the bank list.
    {DATA "Growth.b2", "@fixtures/banks/opening.b2", "the bank statement told, not opened empty",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\nLimitBanks=False\\r\\n"
     "Banks=2\\r\\n\"\ncopy fixtures/banks/three.Dat " DATA
     "Growth.BNK\ntoday 2008-07-15\nrestart\n",
     "menu blOpen\n" TOLD("Growth.b2") "\n", "press {F4}\ncell BankList.SS1 2 3 click\n"},
    // The bank balances report's look at the bank list.
    {DATA "Growth.BNK", "@fixtures/banks/three.Dat", "the bank balances report told",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\n\"\nrestart\n",
     "menu mnuBnkAcBal\n" TOLD("Growth.BNK") "\n"},
    // The valuation's own look at its price file, once the picker's look has passed: never
    // "cannot be found".
    {.file = VALUES "30Jun08.mv",
     .content = "BHP,2.10\\r\\n",
     .gives = "the valuation told, not a file that cannot be found",
     .before = VALUES_ON "copy fixtures/Growth.Equ " DATA "Growth.Equ\n",
     .script = "click MVSel.Command1\nmessage \"Show totals only for equity holdings on report "
               "?\" No\n" TOLD("30Jun08.mv") "\n",
     .first = "menu mnuPFVal\nselect MVSel.List2 30JUN08\n",
     .passing = 1},
    // The S.R.N numbers put into the trading file: told, never taken for no trading file.
    {.file = DATA "Growth.Equ",
     .content = "@fixtures/Growth.Equ",
     .gives = "the S.R.N numbers' update told, nothing written",
     .before = "",
     .script = "menu SRNO.mnASRN\nmessage \"This will check and update the SRN numbers to all "
               "equity transactions in this portfolio.\" OK\n" TOLD("Growth.Equ") "\n",
     .first = "menu mnuSRNLst\ncell SRNO.SS1 1 1 edit \"BHP\"\ncell SRNO.SS1 1 2 edit \"W1\"\n"},
    // The unrealised gains' own look at its price file, once the picker's look has passed and
    // the index is chosen: every code would be priced at nothing.
    {.file = VALUES "30Jun08.mv",
     .content = "BHP,2.10\\r\\n",
     .gives = "the unrealised gains told, not a file that cannot be found",
     .before = VALUES_ON "copy fixtures/Growth.Equ " DATA
                         "Growth.Equ\ncopy fixtures/upkeep/Indexnos.dat " SYS "Indexnos.dat\n",
     .script = "click MVSel.Command1\nclick BkgInx.Command1\n" TOLD("30Jun08.mv") "\n",
     .first = "menu mnuVIS\nselect MVSel.List2 30JUN08\n",
     .passing = 1},
    // The index numbers as the capital gains update reads them: never an empty table.
    {SYS "Indexnos.dat", "@fixtures/upkeep/Indexnos.dat", "the gains update told, nothing updated",
     "copy fixtures/Growth.Equ " DATA "Growth.Equ\n",
     "click IndexUp.Command1\n" TOLD("Indexnos.dat") "\n", "menu mnuAddIndex\n"},
    // The portfolio locks listed to be removed: never "no locks".
    {DATA "QEL.ini", "[PFInUse]\\r\\nGrowth=${COMPUTER}\\r\\n", "the locks told, none listed", "",
     "menu mnRemPortLocks\n" TOLD("QEL.ini") "\n"},
    // The chart as the reconciliation's bank chooser lists its accounts: never "no bank accounts".
    {DATA "Growth.Coa",
     "100,H,Cash at Bank\\r\\n101,A,Cheque Account\\r\\n200,H,Income\\r\\n250,I,Interest\\r\\n",
     "the reconciliation's bank chooser told", CASH_BOOK_ON,
     "menu mnuBnkRec\n" TOLD("Growth.Coa") "\nclose CBBankList\n"},
    // The GST paid report's trading file: never a report of no GST paid.
    {DATA "Growth.Equ", "@fixtures/Growth.Equ", "the GST paid report told", "",
     "click FinYear.Command1\n" TOLD("Growth.Equ") "\n", "menu csGSTRep\n"},
    // The brokers list's save, its look before the backup refused once the save has read the
    // list: no list replaced without its backup.
    {.file = SYS "brokers.dat",
     .content = "Smith & Co,1 George St,Sydney,2000,02 9999 9999\\r\\n",
     .gives = "the brokers list's save told, nothing replaced",
     .before = "",
     .script = "menu Broker3.blSave\n" TOLD("brokers.dat") "\nclose Broker3\n",
     .first = "menu mnuBrok\n",
     .passing = 2},
};

std::string ScriptOf(const Row& row, std::string* before) {
  const std::string content = row.content;
  const bool fixture = !content.empty() && content[0] == '@';
  std::string file = row.file;
  *before = (fixture ? "copy " + content.substr(1) + " " + file
                     : "write " + file + " \"" + content + "\"") +
            "\n" + row.before;
  std::string check = fixture ? "same " + content.substr(1) : "text \"" + content + "\"";
  return std::string(row.first) + "refuse looks " + file +
         (row.passing ? " after " + std::to_string(row.passing) : "") + "\n" + row.script +
         "refuse looks none\nexpect file " + file + " " + check + "\n";
}

class RefusedLooks : public testing::TestWithParam<Row> {};

TEST_P(RefusedLooks, ToldNamingTheFileWhichStaysAsItWas) {
  const Row& row = GetParam();
  std::string before;
  const std::string script = ScriptOf(row, &before);
  program_test::ExpectRowHolds({row.file, row.gives, before.c_str(), script.c_str()});
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
  std::string name = std::string(info.param.file);
  name = name.substr(name.find_last_of('/') + 1);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedLooks, testing::ValuesIn(kRows), RowName);

// Every list the copies of the program share is read by some window: each has its row above.
TEST(RefusedLooksTable, EveryListHasARow) {
  core::State state;
  state.SystemFolder = SYS;
  state.PortfolioDataFolder = DATA;
  state.CurrentPortfolio = "Growth";
  std::set<std::string> rowed;
  for (const Row& row : kRows) rowed.insert(row.file);
  for (const core::SharedList& list : core::SharedList::Every(state))
    EXPECT_TRUE(rowed.count(list.path())) << list.path() << " has no row";
}

}  // namespace
