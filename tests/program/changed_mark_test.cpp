// Every window that asks to save its unsaved changes ("File has changed. SAVE Changes?" and the
// like): what marks it changed (typing, a pick, a deleted row, a sort, a Refresh), what clears
// it, and the question after Yes and No at its close, a Refresh and a Report Format. No edit
// still shown in a grid goes without a question. One row a case, as each window's own
// description gives it; each row drives the real program through the scenario engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/system_program.h"
#include "scenario/runner.h"

namespace {

struct Row {
  const char* name;    // window, what marks it, how it closes
  const char* gives;   // what the window's description gives
  const char* start;   // the opening lines (one of the openings below)
  const char* script;  // the change, the close and what the files then hold
};

// The S.R.N list from the main menu over a file of one row.
constexpr const char* kSrn = R"(
#home srn_list
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.SRN "WES   W1           \x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuSRNLst
expectcell SRNO.SS1 1 2 "W1"
)";
constexpr const char* kSrnBytes =
    "5745532020205731202020202020202020202000000000000000000000000000000000000000000000000000000000"
    "00";

// The ASX codes list from the main menu.
constexpr const char* kCodes = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "NAB   National                       005                                                                "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuASX
expectcell ASXList.SS1 1 1 "NAB"
)";

// The brokers list from the main menu.
constexpr const char* kBrokers = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/brokers.dat "Ann Smith,111,Co A,1 St,Town,b2\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuBrok
expect Broker3 visible true
)";

// The bank list (shared bank ledgers) from the main menu.
constexpr const char* kBanks = R"(
#home bank_pickers
write root/didered/pfdata/Growth.Equ ""
copy fixtures/banks/three.Dat root/didered/pfdata/BankList.Dat
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F4}
expect BankList visible true
)";

// The property list over all transactions (Transaction Lists, F6). Growth.Pro holds five
// records, the fourth marked for removal ("X"): the list leaves it out, so a save writes the
// other four whole, in their order (fixtures/property/edited.Pro, 512 bytes).
constexpr const char* kProperty = R"(
#home property_list
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Pro root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option3
click TLType.Command1
expectcell Property.SS1 5 9 "400.00 "
)";

// The deposits list over all transactions (Transaction Lists, F6).
constexpr const char* kDeposits = R"(
#home deposits_report
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Dep root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
today 2008-07-20
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option2
click TLType.Command1
expect Deposits visible true
)";

// The cash book's entry window over an empty pending list.
constexpr const char* kCashBook = R"(
#home cash_book_grid_enter
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
expect GLEntry visible true
)";

// The same with one entry added to the pending list: 10.00 from 101 to 601 on 1/7/08.
constexpr const char* kCashBookAdded = R"(
#home cash_book_grid_enter
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
type GLEntry.Text1(0) "1/7/08"
leave GLEntry.Text1(0)
type GLEntry.Text1(1) "R1"
leave GLEntry.Text1(1)
type GLEntry.Text1(2) "10"
leave GLEntry.Text1(2)
type GLEntry.Text1(3) "601"
leave GLEntry.Text1(3)
type GLEntry.Text1(4) "101"
leave GLEntry.Text1(4)
click GLEntry.Command1(0)
expect GLEntry.Text1(2) text ""
)";

// The property expenses list from the preferences.
constexpr const char* kExpenses = R"(
#home expense_list
write root/didered/pfdata/Growth.Equ ""
write root/didered/PropExp.lst "Rates\r\n"
advance 3000
click PFSelection.Command1(0)
menu mnuPref
click Pref.Picture1(5)
expect PropExpList.List1 listcount 1
)";

// The transaction list editor over all transactions (Transaction Lists, F6), trading list.
constexpr const char* kTransactions = R"(
#home txnlist_edit_one
copy fixtures/txnlist/Growth.Equ root/didered/pfdata/
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option1
click TLType.Command1
expectcell DataList.SS1 4 2 "XYZ"
)";

// The index numbers list from Capital Gains > Edit Index Numbers.
constexpr const char* kIndexNumbers = R"(
copy fixtures/upkeep/Indexnos.dat root/didered/Indexnos.dat
today 2005-07-01
restart
advance 3000
click PFSelection.Command1(4)
menu mnuIndNos
expectcell IndexNos.SS1 5 2 "122.0"
)";

// Bank 3's statement (shared bank ledgers), from the bank list's Show Account.
constexpr const char* kStatement = R"(
#home bank_pickers
write root/didered/pfdata/Growth.Equ ""
copy fixtures/banks/three.Dat root/didered/pfdata/BankList.Dat
copy fixtures/banks/bank3.Dat root/didered/pfdata/Bank3.Dat
today 2008-07-15
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F4}
cell BankList.SS1 3 3 click
menu blOpen
expect BankAC visible true
)";

// The chart of accounts beside the cash book's entry window.
constexpr const char* kChart = R"(
#home chart_type_alignment
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
expect COA visible true
)";
constexpr const char* kChartText =
    R"(100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n)";

// The options list over all transactions (Transaction Lists, F6).
constexpr const char* kOptions = R"(
#home optlist_chooser
copy fixtures/optlist/Growth.Opt root/didered/pfdata/
copy fixtures/optlist/ASXCodes.lst root/didered/pfdata/
write root/didered/pfdata/Growth.Equ ""
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option4
click TLType.Command1
expectcell OptTrans.SS1 7 2 "XYZKQ2"
)";

// The edit dialog over a purchase of 1000 in the transaction list editor.
constexpr const char* kTransEdit = R"(
#home transedit_purchase
copy fixtures/transedit/Growth.Equ root/didered/pfdata/
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option1
click TLType.Command1
cell DataList.SS1 2 2 click
menu dlEditTrans
focus TransEdit.Text1(5)
press ^a
type TransEdit.Text1(5) "800"
leave TransEdit.Text1(5)
click Recalc.Command2
)";

// The cash book's whole audit list (Edit Full Audit List, the period dialog's OK), an audit
// list without blank records.
constexpr const char* kFullAuditList = R"(
#home cash_book_views
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n230,I,Share Sales\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n"
copy fixtures/cash_book_views_saved.AL root/didered/pfdata/Growth.AL
copy fixtures/cash_book_views_rebuilt.CB root/didered/pfdata/Growth.CB
today 2008-07-15
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
menu glFullAL
click FinYear.Command1
expectcell GLEntry.SS1 1 1 "5/6/07"
)";

// The bank reconciliation of account 101 to 30/6/08.
constexpr const char* kReconciliation = R"(
#home bank_reconciliation
copy fixtures/bankrec/Y08.CB root/didered/pfdata/Y08.CB
copy fixtures/bankrec/Y08.AL root/didered/pfdata/Y08.AL
write root/didered/pfdata/Y08.Equ ""
write root/didered/pfdata/Y08.Coa "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n102,A,\"Savings\"\r\n199,A,Trust\r\n200,H,Income\r\n250,I,Interest\r\n150,A,Late\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Y08
click PFSelection.Command1(0)
menu mnuBnkRec
click CBBankList.Command1
set BankRecon.Text1 ""
type BankRecon.Text1 "30/6/08"
press {ENTER}
expectcell BankRecon.SS1 2 5 "Rates"
)";

// The open contracts in expiry mode (option entry's "Option Expired") over one bought call.
constexpr const char* kExpired = R"(
#home options_open_contracts
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "XYZKO1XYZKO1 CALL OPTION                                                                                "
copy fixtures/options_bought.Opt root/didered/pfdata/Growth.Opt
today 2004-06-01
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
click OptData.Option1(8)
expectcell OptBuys.SS6 1 2 "XYZKO1"
)";

// "Option Expired" with no options file: the list holds its notice row alone.
constexpr const char* kExpiredNothingOpen = R"(
#home options_open_contracts
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "XYZKO1XYZKO1 CALL OPTION                                                                                "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
click OptData.Option1(8)
expectcell OptBuys.SS6 1 2 "NO OPEN CONTRACTS"
)";

// The static market values list from the main menu, over one row.
constexpr const char* kStaticValues = R"(
#home static_values
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/StaticMV.dat "BHP,12.5\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnSMV
expectcell StaticMV.SS1 1 2 "12.50"
)";

// Edit Market Value File over a file of the standard folder.
constexpr const char* kMarketPrices = R"(
#home market_prices_edit
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfvals/05Mar01.mv "CBA,30.00\r\nBHP,12.50\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnTMV
select OpenZerb.File1 05Mar01.mv
click OpenZerb.Command1
expectcell MPrice.SS1 2 2 "12.50"
)";

// The same over a file of one price, shown as stored.
constexpr const char* kOneMarketPrice = R"(
#home market_prices_edit
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfvals/05Mar01.mv "BHP,12.5\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnTMV
select OpenZerb.File1 05Mar01.mv
click OpenZerb.Command1
expectcell MPrice.SS1 1 2 "12.5"
)";

// The market prices filled by Market Values Update from the charting data's latest prices
// (BHP at 12.50 on 7/3/08) and the static values (ZZZ).
constexpr const char* kUpdatedPrices = R"(
#home market_values_update
copy fixtures/Growth.Equ root/didered/pfdata/
copy fixtures/BHP.WDT root/didered/data/
write root/didered/ZChart.exe ""
write root/didered/pfdata/StaticMV.dat "ZZZ,1.23456\r\n"
mkdir root/didered/pfvals
write .config/zerb/zerb.ini "[ZerbPaths]\r\nSystem=${HOME}/root/didered/\r\nQELData=${HOME}/root/didered/pfdata/\r\nQELValues=${HOME}/root/didered/pfvals/\r\nChtData=${HOME}/root/didered/data/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=8\r\n"
today 2008-03-11
restart
advance 3000
click PFSelection.Command1(0)
menu mnuNewMV
click MVUpdat1.Command1
expect MPrice caption "Market Prices 07Mar08"
expectcell MPrice.SS1 1 2 "12.50"
)";

// Market Values Update over charting data that holds no file at all.
constexpr const char* kNoChartData = R"(
#home market_values_update
copy fixtures/Growth.Equ root/didered/pfdata/
mkdir root/didered/data
write root/didered/ZChart.exe ""
mkdir root/didered/pfvals
write .config/zerb/zerb.ini "[ZerbPaths]\r\nSystem=${HOME}/root/didered/\r\nQELData=${HOME}/root/didered/pfdata/\r\nQELValues=${HOME}/root/didered/pfvals/\r\nChtData=${HOME}/root/didered/data/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=8\r\n"
today 2008-03-11
restart
advance 3000
click PFSelection.Command1(0)
menu mnuNewMV
)";

// The extended dividend headings from Preferences, the first heading stored as "Franked".
constexpr const char* kDividendHeadings = R"(
#home data_entry
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/QEL.ini "[Growth]\r\nDiv0=Franked, 1\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuPref
click Pref.Picture1(0)
expect DivHeads.Text1(0) text "Franked"
)";

// The new code window from share entry's code box, left holding "xyz", which no list knows.
constexpr const char* kNewCode = R"(
#home data_entry
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "AMP   Amp Limited                    010                                                                "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
type PFData.Text1 "xyz"
leave PFData.Text1
expect NewASX.Text1 text "XYZ"
)";
constexpr const char* kAmpOnly =
    "AMP   Amp Limited                    010                                                      "
    "          ";

// Confirm Blanket Dividends (cash-book mode) over A's unconfirmed dividend (row 1, no bank yet)
// and C's (row 3).
constexpr const char* kConfirmations = R"(
#home upkeep_confirm_main
copy fixtures/upkeep/confirm_A.Div root/didered/pfdata/A.Div
write root/didered/pfdata/B.Equ ""
copy fixtures/upkeep/confirm_C.Div root/didered/pfdata/C.Div
write root/didered/pfdata/A.Coa "100,H,Cash at Bank\r\n101,A,A Cheque\r\n102,A,\"A Savings\"\r\n200,H,Income\r\n"
write root/didered/pfdata/C.Coa "100,H,Cash at Bank\r\n105,A,C Reserve\r\n"
advance 3000
select PFSelection.List1 A
click PFSelection.Command1(0)
menu mnuConfBDivs
expectcell ConfirmDiv.SS1 1 5 "UNCONFIRMED"
expectcell ConfirmDiv.SS1 1 7 ""
)";

// The miscellaneous codes list picking for the property list's code cell of item 1 (row 4).
constexpr const char* kPropertyCodes = R"(
#home property_list
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Pro root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option3
click TLType.Command1
cell Property.SS1 4 2 dblclick
expectcell ASXList.SS1 1 2 "Smith St"
)";

// The adjustments log of two lines, from the equity adjustments window.
constexpr const char* kAdjustments = R"(
#home equity_upkeep_menus
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Adj "line one\r\nline two\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuAdj
click Adjust.Command4
expect AdjList.List1 item 1 "line two"
)";

// The trading file once the list editor saved Buy Costs 12.5 typed into item 1's row (row 4).
constexpr const char* kEquityCosts125 =
    "204142432020202020530100313939393130303180969800000000000000C03F400D030000000000204E0000000000"
    "00"
    "2020202020202020000000000000000000000000000000000000000020202020202020200000000000000000000000"
    "00"
    "0000000000000000203DE80000000000E5D0C23F000000003230303130333031204E000000000000F0490200000000"
    "00"
    "983A00000000000078A82E010000000054E3FD3F00000000586B460000000000586B460000000000536F6C64206174"
    "20"
    "6C617374202020202020202020202020202020202020312020202020202020202020202020202020313031200C0000"
    "00"
    "3820202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020"
    "20"
    "2058595A2020202020420100323030353034303340420F00000000000000004048E801000000000000000000000000"
    "00"
    "2020202020202020000000000000000000000000000000000000000020202020202020200000000000000000000000"
    "00"
    "0000000000000000C86C20000000000000000840000000002020202020202020000000000000000000000000000000"
    "00"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000046697273742070"
    "61"
    "7263656C20202020202020202020202020202020202032202020202043313233202020202020202031303120050000"
    "00"
    "3820202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020"
    "20";

const Row kRows[] = {
    // The S.R.N list: typing, a deletion and a sort mark it; an added row does not; the close
    // (box or "&Close ") asks, Yes saves, No drops the edits; the close goes on either way.
    {"SrnTypedCloseBoxNo", "the question; No closes and the file keeps its bytes", kSrn, R"(
cell SRNO.SS1 1 2 edit "w2"
close SRNO
message "File has changed. SAVE Changes?" No title "S.R.N List"
expect SRNO loaded false
expect file root/didered/pfdata/Growth.SRN hex "@SRN@"
)"},
    {"SrnTypedCloseMenuYes", "the question; Yes saves the grid", kSrn, R"(
cell SRNO.SS1 1 2 edit "w2"
menu SRNO.mnExit
message "File has changed. SAVE Changes?" Yes title "S.R.N List"
advance 600
expect SRNO loaded false
expect file root/didered/pfdata/Growth.SRN hex "574553202020573220202020202020202020200000000000000000000000000000000000000000000000000000000000"
)"},
    {"SrnSortOneRow", "a sort marks the list even with nothing to sort", kSrn, R"(
menu SRNO.imSort
close SRNO
message "File has changed. SAVE Changes?" No title "S.R.N List"
expect SRNO loaded false
)"},
    {"SrnRowDeleted", "a deletion marks the list", kSrn, R"(
cell SRNO.SS1 1 1 click
menu SRNO.mnDel
message "Delete row" OK title "Delete Rows"
close SRNO
message "File has changed. SAVE Changes?" No title "S.R.N List"
expect file root/didered/pfdata/Growth.SRN hex "@SRN@"
)"},
    {"SrnRowAdded", "no question: an empty row is no change", kSrn, R"(
menu SRNO.mnAdd
close SRNO
expect SRNO loaded false
)"},
    {"SrnSaved", "no question once saved", kSrn, R"(
cell SRNO.SS1 1 2 edit "w2"
menu SRNO.mnSave
advance 600
close SRNO
expect SRNO loaded false
)"},

    // The codes list: every edit marks it; the close asks; the close goes on either way.
    {"CodesTypedCloseBoxNo", "the question; No closes, the file as it was", kCodes, R"(
cell ASXList.SS1 1 2 edit "Nab Ltd"
close ASXList
message "ASX Codes List has changed\r\nSave Changes ?" No title "ASX Codes"
expect ASXList loaded false
expect file root/didered/pfdata/ASXCodes.lst text "NAB   National                       005                                                                "
)"},
    {"CodesTypedCloseMenuYes", "the question; Yes saves", kCodes, R"(
cell ASXList.SS1 1 2 edit "Nab Ltd"
menu axClose
message "ASX Codes List has changed\r\nSave Changes ?" Yes title "ASX Codes"
expect ASXList loaded false
expect file root/didered/pfdata/ASXCodes.lst text "NAB   Nab Ltd                        005                                                                "
)"},

    // The brokers list: an edit marks it; the close asks; the close goes on either way.
    {"BrokersTypedCloseNo", "the question; No closes, the file as it was", kBrokers, R"(
cell Broker3.SS1 1 1 edit "Bob"
menu blClose
message "Brokers List has changed\r\nSave Changes ?" No title "Brokers"
expect Broker3 loaded false
expect file root/didered/brokers.dat text "Ann Smith,111,Co A,1 St,Town,b2\r\n"
)"},
    {"BrokersTypedCloseBoxYes", "the question; Yes saves", kBrokers, R"(
cell Broker3.SS1 1 1 edit "Bob"
close Broker3
message "Brokers List has changed\r\nSave Changes ?" Yes title "Brokers"
advance 600
expect Broker3 loaded false
expect file root/didered/brokers.dat text "Ann Smith,111,Co A,1 St,Town,BOB\r\n"
)"},

    // The bank list: an edit marks it; at the close Yes cancels the close and saves, No closes.
    {"BanksTypedCloseBoxYes", "Yes saves and keeps the list open; the next close asks nothing",
     kBanks, R"(
cell BankList.SS1 3 4 edit "Term"
close BankList
message "Bank List has changed \n Save changes? " Yes title "Bank List"
advance 600
expect BankList loaded true
close BankList
expect BankList loaded false
)"},
    {"BanksTypedCloseMenuNo", "No closes without saving", kBanks, R"(
cell BankList.SS1 3 4 edit "Term"
menu blClose
message "Bank List has changed \n Save changes? " No title "Bank List"
expect BankList loaded false
expect file root/didered/pfdata/BankList.Dat same fixtures/banks/three.Dat
)"},

    // The property list: an edit, a pick (into any row) and a deletion mark it; Refresh and
    // Report Format keep the mark; the close asks. Report Format asks only where its rebuild
    // would drop edits: before any Refresh, or after one for edits made since.
    {"PropertyTypedCloseNo", "the question; No closes, the file as it was", kProperty, R"(
cell Property.SS1 5 9 edit "450"
menu ptExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect Property loaded false
expect file root/didered/pfdata/Growth.Pro same fixtures/property/Growth.Pro
)"},
    {"PropertyTypedCloseBoxYes", "the question; Yes saves", kProperty, R"(
cell Property.SS1 5 9 edit "450"
close Property
message "File has changed. SAVE Changes?" Yes title "Transaction List"
expect Property loaded false
expect file root/didered/pfdata/Growth.Pro same fixtures/property/edited.Pro
)"},
    {"PropertyRefreshKeepsMark", "Refresh keeps the mark: the close asks", kProperty, R"(
cell Property.SS1 5 9 edit "450"
menu ptRef
menu ptExit
message "File has changed. SAVE Changes?" Yes title "Transaction List"
expect file root/didered/pfdata/Growth.Pro same fixtures/property/edited.Pro
)"},
    {"PropertyReportFormatAfterRefresh",
     "after a Refresh Report Format asks nothing: the rebuild reads the work file that holds the "
     "edits, which stand unsaved; the close asks",
     kProperty, R"(
cell Property.SS1 5 9 edit "450"
menu ptRef
menu pfRepFmt
close ReportForm
expectcell Property.SS1 5 9 "450.00 "
menu ptExit
message "File has changed. SAVE Changes?" Yes title "Transaction List"
expect file root/didered/pfdata/Growth.Pro same fixtures/property/edited.Pro
)"},
    {"PropertyReportFormatNoBeforeRefresh",
     "before any Refresh Report Format asks, as the rebuild would drop the edits: No rebuilds "
     "from the file and keeps the mark, so the close asks",
     kProperty, R"(
cell Property.SS1 5 9 edit "450"
menu pfRepFmt
message "File has changed. SAVE Changes?" No title "Transaction List"
close ReportForm
expectcell Property.SS1 5 9 "400.00 "
menu ptExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect file root/didered/pfdata/Growth.Pro same fixtures/property/Growth.Pro
)"},
    {"PropertyReportFormatEditAfterRefresh",
     "an edit made after a Refresh is not in its work file: Report Format asks again", kProperty,
     R"(
cell Property.SS1 5 9 edit "450"
menu ptRef
menu pfRepFmt
close ReportForm
cell Property.SS1 5 9 edit "460"
menu pfRepFmt
message "File has changed. SAVE Changes?" Cancel title "Transaction List"
expectcell Property.SS1 5 9 "460.00 "
menu ptExit
message "File has changed. SAVE Changes?" No title "Transaction List"
)"},
    {"PropertyReportFormatYes", "Yes at Report Format saves; the close then asks nothing",
     kProperty, R"(
cell Property.SS1 5 9 edit "450"
menu pfRepFmt
message "File has changed. SAVE Changes?" Yes title "Transaction List"
close ReportForm
expect file root/didered/pfdata/Growth.Pro same fixtures/property/edited.Pro
expectcell Property.SS1 5 9 "450.00 "
menu ptExit
expect Property loaded false
)"},
    {"PropertyReportFormatCancel", "Cancel at Report Format keeps the grid and the mark", kProperty,
     R"(
cell Property.SS1 5 9 edit "450"
menu pfRepFmt
message "File has changed. SAVE Changes?" Cancel title "Transaction List"
expectcell Property.SS1 5 9 "450.00 "
menu ptExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect file root/didered/pfdata/Growth.Pro same fixtures/property/Growth.Pro
)"},
    {"PropertyPickIntoTotalsRow", "a code picked into a totals row marks the list: the close asks",
     kProperty, R"(
cell Property.SS1 8 2 dblclick
cell ASXList.SS1 2 1 dblclick
expectcell Property.SS1 8 2 "TD1"
menu ptExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect Property loaded false
)"},
    {"PropertyRowDeleted", "a deletion marks the list: the close asks", kProperty, R"(
cell Property.SS1 5 2 click
menu ptDelete
message "Delete row 2 ?" OK title "Delete Rows"
menu ptExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect file root/didered/pfdata/Growth.Pro same fixtures/property/Growth.Pro
)"},
    {"PropertySaved", "no question once saved", kProperty, R"(
cell Property.SS1 5 9 edit "450"
menu ptSave
menu ptExit
expect Property loaded false
expect file root/didered/pfdata/Growth.Pro same fixtures/property/edited.Pro
)"},

    // The deposits list: the same frame.
    {"DepositsReportFormatAfterRefresh",
     "after a Refresh Report Format asks nothing: the edit stands in the rebuilt grid unsaved; "
     "the close asks",
     kDeposits, R"(
cell Deposits.SS1 3 6 edit "450"
expectcell Deposits.SS1 3 6 "450.00 "
menu dtRefresh
menu dpRepFmt
close ReportForm
expectcell Deposits.SS1 3 6 "450.00 "
menu dtExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect Deposits loaded false
expect file root/didered/pfdata/Growth.Dep same fixtures/property/Growth.Dep
)"},
    {"DepositsTypedCloseNo", "the question; No closes, the file as it was", kDeposits, R"(
cell Deposits.SS1 3 6 edit "450"
close Deposits
message "File has changed. SAVE Changes?" No title "Transaction List"
expect Deposits loaded false
expect file root/didered/pfdata/Growth.Dep same fixtures/property/Growth.Dep
)"},

    // The cash book's entry window: an edit of the pending list marks it (and leaves "Update
    // Cash Book" as it stood); CLOSE then asks; Yes keeps the window open.
    {"CashBookEditedCloseNo", "the question, not the posting reminder; No closes", kCashBook, R"(
cell GLEntry.SS1 1 2 edit "R1"
expect GLEntry.Command1(2) enabled false
click GLEntry.Command1(4)
message "File has changed. SAVE Changes?" No title "Audit List"
expect GLEntry loaded false
expect file root/didered/pfdata/Growth.AL missing
)"},
    {"CashBookUntouchedClose", "no question", kCashBook, R"(
click GLEntry.Command1(4)
expect GLEntry loaded false
)"},

    // The property expenses list: an addition or a removal marks it; the close box asks.
    {"ExpensesAddedCloseBoxNo", "the question; No closes, the file as it was", kExpenses, R"(
type PropExpList.Text1 "Water"
press {ENTER}
close PropExpList
message "List has changed. Save changes?" No title "Property Expenses List"
expect PropExpList loaded false
expect file root/didered/PropExp.lst text "Rates\r\n"
)"},
    {"ExpensesRemovedCloseBoxYes", "the question; Yes saves", kExpenses, R"(
type PropExpList.Text1 "Water"
press {ENTER}
dblselect PropExpList.List1 Rates
message "Remove   Rates" Yes title "Remove Item From List"
close PropExpList
message "List has changed. Save changes?" Yes title "Property Expenses List"
expect PropExpList loaded false
expect file root/didered/PropExp.lst text "Water\r\n"
)"},

    // The transaction list editor: an edit marks it; the close asks; a No at a switch of list
    // keeps the mark, the edit still standing in the grid.
    {"TransactionsTypedCloseNo", "the question; No closes, the file as it was", kTransactions, R"(
cell DataList.SS1 4 8 click
press {ENTER}
type DataList.SS1 "12.5"
press {ENTER}
menu dlExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect DataList loaded false
expect file root/didered/pfdata/Growth.Equ same fixtures/txnlist/Growth.Equ
)"},
    {"TransactionsSwitchNoKeepsMark",
     "No at a switch keeps the edit standing unsaved: the close asks again", kTransactions, R"(
cell DataList.SS1 4 8 click
press {ENTER}
type DataList.SS1 "12.5"
press {ENTER}
menu dlShowDivs
message "File has changed. SAVE Changes?" No title "Transaction List"
menu dlExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect DataList loaded false
expect file root/didered/pfdata/Growth.Equ same fixtures/txnlist/Growth.Equ
)"},
    {"TransactionsUntouchedClose", "no question", kTransactions, R"(
menu dlExit
expect DataList loaded false
)"},

    // The index numbers list: an edit, a deletion or a sort marks it; the close asks.
    {"IndexNumbersTypedCloseNo", "the question; No closes, the file as it was", kIndexNumbers, R"(
cell IndexNos.SS1 5 2 click
press 123.45~
close IndexNos
message "File has changed. SAVE Changes?" No title "Index Numbers List"
expect IndexNos loaded false
expect file root/didered/Indexnos.dat same fixtures/upkeep/Indexnos.dat
)"},
    {"IndexNumbersSorted", "a sort marks the list: the close asks", kIndexNumbers, R"(
menu IndexNos.imSort
close IndexNos
message "File has changed. SAVE Changes?" No title "Index Numbers List"
expect IndexNos loaded false
)"},
    {"IndexNumbersRowAdded", "no question: an added row is no change", kIndexNumbers, R"(
menu IndexNos.mnAdd
close IndexNos
expect IndexNos loaded false
)"},

    // A bank statement: an edit or a sort marks it, an added row does not; the close asks; No
    // drops the changes.
    {"StatementTypedCloseNo", "the question; No closes, the file as it was", kStatement, R"(
cell BankAC.SS1 1 2 edit "Changed"
menu bmExit
message "Bank account has changed\r\nSave Changes ?" No title "Bank Account"
expect BankAC loaded false
expect file root/didered/pfdata/Bank3.Dat same fixtures/banks/bank3.Dat
)"},
    {"StatementSorted", "a sort marks it: the close asks", kStatement, R"(
menu bmSort
menu bmExit
message "Bank account has changed\r\nSave Changes ?" No title "Bank Account"
expect BankAC loaded false
)"},
    {"StatementRowAdded", "no question: an added row is no change", kStatement, R"(
menu bmAR
menu bmExit
expect BankAC loaded false
)"},

    // The chart of accounts: the end of a cell edit and Add Row mark it, a sort does not; at
    // the close Yes saves and keeps the window open, No closes.
    {"ChartTypedCloseMenuYes", "Yes saves and keeps the chart open; the next close asks nothing",
     kChart, R"(
cell COA.SS2 4 3 edit "Bank Charges"
menu mnCls
message "File has changed. SAVE Changes?" Yes title "Chart of Accounts"
expect COA loaded true
expect file root/didered/pfdata/Growth.Coa text "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Charges\r\n"
menu mnCls
expect COA loaded false
)"},
    {"ChartTypedCloseBoxNo", "the question; No closes, the file as it was", kChart, R"(
cell COA.SS2 4 3 edit "Bank Charges"
close COA
message "File has changed. SAVE Changes?" No title "Chart of Accounts"
expect COA loaded false
expect file root/didered/pfdata/Growth.Coa text "@COA@"
)"},
    {"ChartRowAdded", "Add Row marks the chart: the close asks", kChart, R"(
menu mnAdd
menu mnCls
message "File has changed. SAVE Changes?" No title "Chart of Accounts"
expect COA loaded false
)"},
    {"ChartSorted", "no question: a sort alone is no change", kChart, R"(
menu mnSrt
menu mnCls
expect COA loaded false
expect file root/didered/pfdata/Growth.Coa text "@COA@"
)"},

    // The options list: an accepted cell edit and a deletion mark it; the close (Close or the
    // close box) asks, No closes and the file keeps its bytes.
    {"OptionsTypedCloseNo", "the question; No closes, the file as it was", kOptions, R"(
cell OptTrans.SS1 6 26 edit "2.5"
menu dlExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect OptTrans loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt
)"},
    {"OptionsRowDeletedCloseBox", "a deletion marks the list: the close asks", kOptions, R"(
cell OptTrans.SS1 7 2 click
menu dldelete
message "Delete row 4 ?" OK title "Delete Rows"
close OptTrans
message "File has changed. SAVE Changes?" No title "Transaction List"
expect OptTrans loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt
)"},
    {"OptionsUntouchedClose", "no question", kOptions, R"(
menu dlExit
expect OptTrans loaded false
)"},

    // The edit dialog: "Save and Update Changes" saves the list at once, so the list's close
    // asks nothing; "Close" writes nothing and leaves the list unmarked.
    {"TransEditSavedListCloseAsksNothing", "saved at once; no question at the list's close",
     kTransEdit, R"(
click TransEdit.Command1
expect TransEdit loaded false
expect file root/didered/pfdata/Growth.Equ same fixtures/transedit/Growth_800_units.Equ
menu dlExit
expect DataList loaded false
)"},
    {"TransEditClosedWritesNothing", "nothing written; no question at the list's close", kTransEdit,
     R"(
click TransEdit.Command2
expect TransEdit loaded false
expectcell DataList.SS1 2 6 "1000"
menu dlExit
expect DataList loaded false
expect file root/didered/pfdata/Growth.Equ same fixtures/transedit/Growth.Equ
)"},

    // The whole audit list: typing and a deletion mark it; Close Audit List asks, No writes
    // nothing; untouched it asks nothing.
    {"FullAuditListTypedCloseNo", "the question; No writes nothing", kFullAuditList, R"(
cell GLEntry.SS1 1 6 edit "Changed"
menu alCloseFullAL
message "Full AUDIT LIST  has changed. Save and update changes?" No title "FullAudit List"
expect GLEntry caption "Cash Book Data Entry"
expect file root/didered/pfdata/Growth.AL same fixtures/cash_book_views_saved.AL
)"},
    {"FullAuditListRowDeleted", "a deletion marks the list: the close asks", kFullAuditList, R"(
cell GLEntry.SS1 1 1 click
menu alDelRowFullAL
message "Delete row 1 ?" OK title "Delete Rows"
menu alCloseFullAL
message "Full AUDIT LIST  has changed. Save and update changes?" No title "FullAudit List"
expect file root/didered/pfdata/Growth.AL same fixtures/cash_book_views_saved.AL
)"},
    {"FullAuditListUntouchedClose", "no question", kFullAuditList, R"(
menu alCloseFullAL
expect GLEntry caption "Cash Book Data Entry"
)"},

    // The bank reconciliation: a toggled mark marks it; the close asks, Yes saves, No leaves
    // both files as they were.
    {"ReconciliationTickedCloseNo", "the question; No leaves both files", kReconciliation, R"(
cell BankRecon.SS1 2 1 dblclick
close BankRecon
message "Changes have been made. SAVE Changes?" No title "Bank Reconcilliation"
expect BankRecon loaded false
expect file root/didered/pfdata/Y08.CB same fixtures/bankrec/Y08.CB
expect file root/didered/pfdata/Y08.AL same fixtures/bankrec/Y08.AL
)"},
    {"ReconciliationTickedCloseYes", "the question; Yes saves the ticks", kReconciliation, R"(
cell BankRecon.SS1 2 1 dblclick
close BankRecon
message "Changes have been made. SAVE Changes?" Yes title "Bank Reconcilliation"
advance 600
expect BankRecon loaded false
expect file root/didered/pfdata/Y08.CB same fixtures/bankrec/Y08_saved.CB
expect file root/didered/pfdata/Y08.AL same fixtures/bankrec/Y08_saved.AL
)"},
    {"ReconciliationUntouchedClose", "no question", kReconciliation, R"(
close BankRecon
expect BankRecon loaded false
)"},

    // The expired marks: setting or removing one marks the list; the close (menu or box)
    // asks, No writes nothing; a mark set and removed again still asks, and Yes then says
    // nothing is marked.
    {"ExpiredMarkedCloseBoxNo", "the question; No writes nothing", kExpired, R"(
cell OptBuys.SS6 1 9 dblclick
expectcell OptBuys.SS6 1 9 "EXPIRED"
close OptBuys
message "SAVE changes to the records marked EXPIRED ?" No title "Expired Options"
expect OptBuys loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/options_bought.Opt
)"},
    {"ExpiredMarkRemovedCloseYes", "the question; Yes finds no mark and writes nothing", kExpired,
     R"(
cell OptBuys.SS6 1 9 dblclick
cell OptBuys.SS6 1 9 dblclick
menu OptBuys.ocClse
message "SAVE changes to the records marked EXPIRED ?" Yes title "Expired Options"
message "No transactions are marked.\r\nNo changes made." OK title "Save Changes"
expect OptBuys loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/options_bought.Opt
)"},
    {"ExpiredUntouchedClose", "no question", kExpired, R"(
menu OptBuys.ocClse
expect OptBuys loaded false
)"},

    // The static market values: the end of any cell edit (a refused one too) and a deletion
    // mark the list, an added row and a sort do not; the close asks, the window closes either
    // way.
    {"StaticValuesTypedCloseNo", "the question; No closes, the file as it was", kStaticValues,
     R"(
cell StaticMV.SS1 1 2 edit "13"
close StaticMV
message "List has changed. Save changes?" No title "Static Market Values"
expect StaticMV loaded false
expect file root/didered/pfdata/StaticMV.dat text "BHP,12.5\r\n"
)"},
    {"StaticValuesTypedCloseYes", "the question; Yes saves", kStaticValues, R"(
cell StaticMV.SS1 1 2 edit "13"
close StaticMV
message "List has changed. Save changes?" Yes title "Static Market Values"
expect StaticMV loaded false
expect file root/didered/pfdata/StaticMV.dat text "BHP,13.00\r\n"
)"},
    {"StaticValuesRefusedEdit", "a refused edit marks the list too: the close asks", kStaticValues,
     R"(
cell StaticMV.SS1 1 2 edit "abc"
message "Price must be numeric."
expectcell StaticMV.SS1 1 2 "12.50"
close StaticMV
message "List has changed. Save changes?" No title "Static Market Values"
expect StaticMV loaded false
)"},
    {"StaticValuesRowDeleted", "a deletion marks the list: the close asks", kStaticValues, R"(
cell StaticMV.SS1 1 1 click
menu smvDel
message "Delete row 1 ?" OK title "Delete Rows"
close StaticMV
message "List has changed. Save changes?" No title "Static Market Values"
expect file root/didered/pfdata/StaticMV.dat text "BHP,12.5\r\n"
)"},
    {"StaticValuesAddedAndSorted", "no question: an added row and a sort are no change",
     kStaticValues, R"(
menu smvAdd
menu smvSort
close StaticMV
expect StaticMV loaded false
)"},

    // The market prices: any change is saved at the close without a question; untouched,
    // nothing is written.
    {"MarketPricesTypedCloseSaves", "no question; the edit saved in place", kMarketPrices, R"(
cell MPrice.SS1 1 2 edit "5"
menu mvCMPrices
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "CBA,5.00\r\nBHP,12.50\r\n"
)"},
    {"MarketPricesRowDeletedCloseBoxSaves", "no question; the deletion saved in place",
     kMarketPrices, R"(
cell MPrice.SS1 1 1 click
menu mvDel
message "Delete row 1 ?" OK title "Delete Rows"
close MPrice
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "BHP,12.50\r\n"
)"},
    {"MarketPricesUntouchedClose", "nothing written", kMarketPrices, R"(
write root/didered/pfvals/05Mar01.mv "CBA,30\r\nBHP,12.5\r\n"
menu mvCMPrices
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "CBA,30\r\nBHP,12.5\r\n"
)"},

    // The adjustments log: a deletion marks it; its close, or the adjustments window closing
    // it, asks; Yes saves, No leaves the log as it was.
    {"AdjustmentsDeletedCloseBoxNo", "the question; No leaves the log", kAdjustments, R"(
select AdjList.List1 "line one"
menu AdjList.mnuDelete
close AdjList
message "Adjustments List has changes. Save Changes?" No title "Adjustment List"
expect AdjList loaded false
expect file root/didered/pfdata/Growth.Adj text "line one\r\nline two\r\n"
)"},
    {"AdjustmentsDeletedCloseMenuYes", "the question; Yes saves the lines left", kAdjustments,
     R"(
select AdjList.List1 "line one"
menu AdjList.mnuDelete
menu AdjList.mnuClose
message "Adjustments List has changes. Save Changes?" Yes title "Adjustment List"
expect AdjList loaded false
expect file root/didered/pfdata/Growth.Adj text "line two\r\n"
)"},
    {"AdjustmentsDeletedClosedByItsOpener", "the question at the adjustments window's Close",
     kAdjustments, R"(
select AdjList.List1 "line one"
menu AdjList.mnuDelete
click Adjust.Command2
message "Adjustments List has changes. Save Changes?" No title "Adjustment List"
expect AdjList loaded false
expect Adjust loaded false
expect file root/didered/pfdata/Growth.Adj text "line one\r\nline two\r\n"
)"},
    {"AdjustmentsUntouchedClose", "no question", kAdjustments, R"(
menu AdjList.mnuClose
expect AdjList loaded false
)"},

    // The chart beside the cash book's entry: an Add Entry, a Reset or a split entry opened
    // leaves the chart's edits in its grid, so its close still asks.
    {"ChartEditedThenAddEntry", "the question at the chart's close: its edits still shown", kChart,
     R"(
cell COA.SS2 4 3 edit "Bank Charges"
type GLEntry.Text1(0) "1/7/08"
leave GLEntry.Text1(0)
type GLEntry.Text1(2) "10"
leave GLEntry.Text1(2)
type GLEntry.Text1(3) "601"
leave GLEntry.Text1(3)
type GLEntry.Text1(4) "101"
leave GLEntry.Text1(4)
click GLEntry.Command1(0)
expect GLEntry.Text1(2) text ""
expectcell COA.SS2 4 3 "Bank Charges"
close COA
message "File has changed. SAVE Changes?" No title "Chart of Accounts"
expect COA loaded false
expect file root/didered/pfdata/Growth.Coa text "@COA@"
)"},
    {"ChartEditedThenReset", "the question at the chart's close: its edits still shown", kChart,
     R"(
cell COA.SS2 4 3 edit "Bank Charges"
click GLEntry.Command1(1)
menu mnCls
message "File has changed. SAVE Changes?" Yes title "Chart of Accounts"
expect file root/didered/pfdata/Growth.Coa text "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Charges\r\n"
)"},
    {"ChartEditedThenSplitEntry", "the question at the chart's close: its edits still shown",
     kChart, R"(
cell COA.SS2 4 3 edit "Bank Charges"
click GLEntry.Command2
expect GLSplit visible true
close COA
message "File has changed. SAVE Changes?" No title "Chart of Accounts"
expect COA loaded false
)"},

    // The options list: a code picked into a code cell, the codes list opened over a code cell
    // and closed on the cell's own code, and Recalculate Profit/Loss each mark it: the close
    // asks.
    {"OptionsCodePicked", "a picked code marks the list: the close asks", kOptions, R"(
cell OptTrans.SS1 7 2 dblclick
expect ASXList visible true
cell ASXList.SS1 1 1 dblclick
expect ASXList loaded false
expectcell OptTrans.SS1 7 2 "XYZ"
menu dlExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect OptTrans loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt
)"},
    {"OptionsCodeListClosedOnItsCode", "the codes list used marks the list though the code stays",
     kOptions, R"(
cell OptTrans.SS1 3 2 dblclick
expectrow ASXList.SS1 2
close ASXList
expectcell OptTrans.SS1 3 2 "XYZKO1"
close OptTrans
message "File has changed. SAVE Changes?" No title "Transaction List"
expect OptTrans loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt
)"},
    {"OptionsRecalculated", "Recalculate Profit/Loss marks the list: the close asks", kOptions,
     R"(
menu mnRecPL
close OptTrans
message "File has changed. SAVE Changes?" No title "Transaction List"
expect OptTrans loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt
)"},

    // The market prices: a sort marks them, also of one row, so the close saves the grid
    // without a question (the one row's save seen over what another program wrote meanwhile).
    {"MarketPricesSortedCloseBoxSaves", "no question; the sorted list saved", kMarketPrices, R"(
menu mvSort
expectcell MPrice.SS1 1 1 "BHP"
close MPrice
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "BHP,12.50\r\nCBA,30.00\r\n"
)"},
    {"MarketPricesOneRowSorted", "no question; a sort of one row marks the list too",
     kOneMarketPrice, R"(
menu mvSort
write root/didered/pfvals/05Mar01.mv "CBA,30\r\n"
menu mvCMPrices
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "BHP,12.5\r\n"
)"},

    // The chart: Enter on its last row marks it, wherever the Enter leads; Enter in column 1
    // of a row above does nothing.
    {"ChartEnterOnLastRow", "Enter on the last row marks the chart: the close asks", kChart, R"(
cell COA.SS2 4 2 click
press {ENTER}
menu mnCls
message "File has changed. SAVE Changes?" No title "Chart of Accounts"
expect COA loaded false
)"},
    {"ChartEnterAboveLastRow", "no question: Enter in column 1 above the last row does nothing",
     kChart, R"(
cell COA.SS2 2 1 click
press {ENTER}
menu mnCls
expect COA loaded false
)"},

    // The options list: a broker slot picked into a row's broker cell marks it too.
    {"OptionsBrokerPicked", "a picked broker slot marks the list: the close asks", kOptions, R"(
write root/didered/pfdata/Growth.hin "X111,b1\r\nX222,b2\r\n"
cell OptTrans.SS1 7 24 dblclick
focus BrokerH.Text1(1)
click BrokerH.Command1
expect BrokerH loaded false
expectcell OptTrans.SS1 7 24 "2"
close OptTrans
message "File has changed. SAVE Changes?" No title "Transaction List"
expect OptTrans loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt
)"},

    // The market prices: Add Row and a confirmed removal of the codes no portfolio holds mark
    // them, so the close saves; a removal answered No, or stopped for want of any holding,
    // leaves them unmarked (each save or its absence seen over what another program wrote).
    {"MarketPricesRowAddedSaves", "no question; an added row marks the list", kMarketPrices, R"(
menu mvadd
expectrow MPrice.SS1 3
write root/didered/pfvals/05Mar01.mv "X,1\r\n"
close MPrice
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "CBA,30.00\r\nBHP,12.50\r\n"
)"},
    {"MarketPricesCodesRemovedSaves", "no question; the codes no portfolio holds dropped and saved",
     kMarketPrices, R"(
copy fixtures/Income.Equ root/didered/pfdata/Growth.Equ
menu mvRemovecodes
message * Yes title "Remove Codes"
expectcell MPrice.SS1 1 1 "BHP"
expectcell MPrice.SS1 2 1 ""
menu mvCMPrices
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "BHP,12.50\r\n"
)"},
    {"MarketPricesCodesRemovalNo", "nothing written: No marks nothing", kMarketPrices, R"(
copy fixtures/Income.Equ root/didered/pfdata/Growth.Equ
menu mvRemovecodes
message * No title "Remove Codes"
write root/didered/pfvals/05Mar01.mv "X,1\r\n"
menu mvCMPrices
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "X,1\r\n"
)"},
    {"MarketPricesCodesRemovalNoHoldings", "nothing written: the removal stops unmarked",
     kMarketPrices, R"(
menu mvRemovecodes
message * Yes title "Remove Codes"
message "There are no stocks in your portfolios"
write root/didered/pfvals/05Mar01.mv "X,1\r\n"
menu mvCMPrices
expect MPrice loaded false
expect file root/didered/pfvals/05Mar01.mv text "X,1\r\n"
)"},

    // The extended dividend headings: a typed heading, or only the focus passing through a
    // tick box, marks them; Close then asks, Yes saves, No leaves the settings.
    {"DividendHeadingsTypedCloseNo", "the question; No leaves the settings", kDividendHeadings,
     R"(
focus DivHeads.Text1(1)
press ^a
type DivHeads.Text1(1) "Rebate"
click DivHeads.Command2
message "List has changed\r\nSave Changes ?" No title "Dividend Headings"
expect DivHeads loaded false
expectini root/didered/pfdata/QEL.ini Growth Div1 missing
)"},
    {"DividendHeadingsTypedCloseYes", "the question; Yes saves every heading", kDividendHeadings,
     R"(
focus DivHeads.Text1(1)
press ^a
type DivHeads.Text1(1) "Rebate"
click DivHeads.Command2
message "List has changed\r\nSave Changes ?" Yes title "Dividend Headings"
advance 600
expect DivHeads loaded false
expectini root/didered/pfdata/QEL.ini Growth Div1 text "Rebate, 1"
expectini root/didered/pfdata/QEL.ini Growth Div0 text "Franked, 1"
)"},
    {"DividendHeadingsTickBoxPassed", "a tick box left marks the headings: the close asks",
     kDividendHeadings, R"(
leave DivHeads.Check1(0)
click DivHeads.Command2
message "List has changed\r\nSave Changes ?" No title "Dividend Headings"
expect DivHeads loaded false
expectini root/didered/pfdata/QEL.ini Growth Div1 missing
)"},
    {"DividendHeadingsUntouchedClose", "no question", kDividendHeadings, R"(
click DivHeads.Command2
expect DivHeads loaded false
expectini root/didered/pfdata/QEL.ini Growth Div1 missing
)"},

    // The new code: the code the entry put in marks it, so the close box asks (Yes adds the
    // code, No nothing); Cancel asks nothing and adds nothing; SAVE adds it and asks nothing.
    {"NewCodeCloseBoxNo", "the question; No adds nothing", kNewCode, R"(
close NewASX
message "SAVE Changes?" No title "New Code"
expect NewASX loaded false
expect file root/didered/pfdata/ASXCodes.lst text "@AMP@"
)"},
    {"NewCodeCloseBoxYes", "the question; Yes adds the code", kNewCode, R"(
type NewASX.Text2 "XYZ Limited"
close NewASX
message "SAVE Changes?" Yes title "New Code"
expect NewASX loaded false
expect PFData.Label4 caption "XYZ Limited"
expect file root/didered/pfdata/ASXCodes.lst text "@AMP@XYZ   XYZ Limited                    000                                                                "
)"},
    {"NewCodeCancel", "no question; nothing added", kNewCode, R"(
type NewASX.Text2 "XYZ Limited"
click NewASX.Command2
expect NewASX loaded false
expect file root/didered/pfdata/ASXCodes.lst text "@AMP@"
)"},
    {"NewCodeSaved", "no question once added", kNewCode, R"(
type NewASX.Text2 "XYZ Limited"
click NewASX.Command1
expect NewASX loaded false
expect file root/didered/pfdata/ASXCodes.lst text "@AMP@XYZ   XYZ Limited                    000                                                                "
)"},

    // The blanket dividend confirmations: opening a row's bank picker marks them, picked or
    // not, and so does a confirmation; a confirmation refused for want of a bank does not.
    {"ConfirmationsBankPickerOpened", "the question, though no bank was picked; No writes nothing",
     kConfirmations, R"(
cell ConfirmDiv.SS1 1 7 dblclick
expect CBBankList visible true
close CBBankList
expectcell ConfirmDiv.SS1 1 7 ""
close ConfirmDiv
message "Changes have been made. SAVE Changes?" No title "Confirm Blanket Dividends"
expect ConfirmDiv loaded false
expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div
)"},
    {"ConfirmationsConfirmedCloseYes", "the question; Yes posts the confirmed dividend",
     kConfirmations, R"(
cell ConfirmDiv.SS1 1 7 dblclick
dblselect CBBankList.List1 "101      A Cheque"
cell ConfirmDiv.SS1 1 5 dblclick
expectcell ConfirmDiv.SS1 1 5 "Confirmed"
close ConfirmDiv
message "Changes have been made. SAVE Changes?" Yes title "Confirm Blanket Dividends"
advance 600
expect ConfirmDiv loaded false
expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A_after.Div
expect file root/didered/pfdata/C.Div same fixtures/upkeep/confirm_C.Div
)"},
    {"ConfirmationRefusedClose", "no question: a refused confirmation is no change", kConfirmations,
     R"(
cell ConfirmDiv.SS1 1 5 dblclick
message "A bank account is required for this transaction.\r\nDouble click the bank account cell to display the bank list" OK title "Confirm Dividends"
close ConfirmDiv
expect ConfirmDiv loaded false
)"},

    // The codes list picking for a list's cell: with unsaved edits, the pick that closes it
    // asks first; Yes saves the list, and either way the code picked goes to the cell.
    {"CodesEditedPickNo", "the question before the pick; No writes nothing", kPropertyCodes, R"(
cell ASXList.SS1 1 2 edit "Smith Street"
cell ASXList.SS1 2 1 dblclick
message "Miscellaneous Codes List has changed\r\nSave Changes ?" No title "ASX Codes"
expect ASXList loaded false
expectcell Property.SS1 4 2 "TD1"
expect file root/didered/pfdata/MisCodes.DAT same fixtures/property/MisCodes.DAT
)"},
    {"CodesEditedPickYes", "the question before the pick; Yes saves the list", kPropertyCodes,
     R"(
cell ASXList.SS1 1 2 edit "Smith Street"
cell ASXList.SS1 2 1 dblclick
message "Miscellaneous Codes List has changed\r\nSave Changes ?" Yes title "ASX Codes"
expect ASXList loaded false
expectcell Property.SS1 4 2 "TD1"
expect file root/didered/pfdata/MisCodes.DAT text "P1    Smith Street                                              TD1   Term deposit                                              "
)"},

    // The confirmations: a bank typed into a row's bank cell marks them too.
    {"ConfirmationsBankTyped", "a typed bank marks the list: the close asks", kConfirmations, R"(
cell ConfirmDiv.SS1 1 7 click
press 101~
expectcell ConfirmDiv.SS1 1 7 "101"
close ConfirmDiv
message "Changes have been made. SAVE Changes?" No title "Confirm Blanket Dividends"
expect ConfirmDiv loaded false
expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div
)"},

    // The market prices filled by an update start marked: the close saves them untouched; an
    // update that found no price closes them unsaved, marked or not.
    {"MarketPricesUpdatedUntouchedSaves", "no question; the update saved as the date's file",
     kUpdatedPrices, R"(
expect file root/didered/pfvals/07Mar08.mv missing
close MPrice
expect MPrice loaded false
expect file root/didered/pfvals/07Mar08.mv text "BHP,12.50\r\nZZZ,1.2346\r\n"
)"},
    {"MarketPricesUpdateFoundNothing", "nothing written: the window closed unsaved", kNoChartData,
     R"(
click MVUpdat1.Option7
type MVUpdat1.Text1 "5/3/08"
click MVUpdat1.Command1
message "No data found "
expect MPrice loaded false
expect file root/didered/pfvals/05Mar08.mv missing
)"},

    // The cash book's entry: an added entry marks the pending list. CLOSE then refuses with
    // the reminder; File > Close asks, and Yes saves the list and keeps the window; Update
    // Cash Book clears the mark, so CLOSE closes at once.
    {"CashBookAddedCloseReminds", "the posting reminder; the window stays", kCashBookAdded, R"(
click GLEntry.Command1(4)
message "There are cash book items to update" title "Data Entries"
expect GLEntry loaded true
expect GLEntry.Command1(2) focus
)"},
    {"CashBookAddedFileCloseYes", "the question; Yes saves and keeps the window", kCashBookAdded,
     R"(
menu glCL
message "File has changed. SAVE Changes?" Yes title "Audit List"
expect GLEntry loaded true
expect file root/didered/pfdata/Growth.AL exists
menu glCL
expect GLEntry loaded false
)"},
    {"CashBookPostedClose", "no question once posted", kCashBookAdded, R"(
click GLEntry.Command1(2)
expect file root/didered/pfdata/Growth.CB exists
click GLEntry.Command1(4)
expect GLEntry loaded false
)"},

    // The list editor: a deletion marks it; the close box asks.
    {"TransactionsRowDeletedCloseBoxNo", "a deletion marks the list: the close asks", kTransactions,
     R"(
cell DataList.SS1 4 2 click
menu dldelete
message "Delete row 2 ?" OK title "Delete Rows"
close DataList
message "File has changed. SAVE Changes?" No title "Transaction List"
expect DataList loaded false
expect file root/didered/pfdata/Growth.Equ same fixtures/txnlist/Growth.Equ
)"},

    // The cash book's entry once posted: a confirmed deletion in the pending list marks it
    // again, a cancelled one does not.
    {"CashBookPostedRowDeleted", "a deletion marks the list: File > Close asks", kCashBookAdded,
     R"(
click GLEntry.Command1(2)
cell GLEntry.SS1 1 1 click
menu alDelRw
message "Delete row 1 ?" OK title "Delete Rows"
menu glCL
message "File has changed. SAVE Changes?" No title "Audit List"
expect GLEntry loaded false
)"},
    {"CashBookPostedDeletionCancelled", "no question: a cancelled deletion is no change",
     kCashBookAdded, R"(
click GLEntry.Command1(2)
cell GLEntry.SS1 1 1 click
menu alDelRw
message "Delete row 1 ?" Cancel title "Delete Rows"
menu glCL
expect GLEntry loaded false
)"},

    // The transaction list editor: Yes at a switch saves and keeps the list shown, so the
    // next switch and the close ask nothing; a Refresh keeps the mark.
    {"TransactionsSwitchYesSaves", "Yes saves, the trading list stays; no question after",
     kTransactions, R"(
cell DataList.SS1 4 8 click
press {ENTER}
type DataList.SS1 "12.5"
press {ENTER}
menu dlShowDivs
message "File has changed. SAVE Changes?" Yes title "Transaction List"
advance 600
expect DataList.Label7 caption "TRADING TRANSACTIONS"
expect file root/didered/pfdata/Growth.Equ hex "@EQU125@"
menu dlShowDivs
expect DataList.Label7 caption "DIVIDEND TRANSACTIONS"
menu dlExit
expect DataList loaded false
)"},
    {"TransactionsRefreshKeepsMark", "Refresh keeps the mark: the close asks", kTransactions, R"(
cell DataList.SS1 4 8 click
press {ENTER}
type DataList.SS1 "12.5"
press {ENTER}
menu DataList.dlRefresh
menu dlExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect DataList loaded false
expect file root/didered/pfdata/Growth.Equ same fixtures/txnlist/Growth.Equ
)"},

    // The options list: a Refresh keeps the mark.
    {"OptionsRefreshKeepsMark", "Refresh keeps the mark: the close asks", kOptions, R"(
cell OptTrans.SS1 6 26 edit "2.5"
menu OptTrans.dlRefresh
menu dlExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect OptTrans loaded false
expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt
)"},

    // The brokers list: Add Row marks it though nothing is typed; Yes saves without the row.
    {"BrokersRowAddedCloseYes", "the question; Yes writes the file without the empty row", kBrokers,
     R"(
menu blAdd
menu blClose
message "Brokers List has changed\r\nSave Changes ?" Yes title "Brokers"
advance 600
expect Broker3 loaded false
expect file root/didered/brokers.dat text "Ann Smith,111,Co A,1 St,Town,B2\r\n"
)"},

    // The new code: SAVE with the code box emptied tells so and closes all the same, asking
    // first (the boxes changed); Yes tells it again; nothing is added either way.
    {"NewCodeBlankSaveYes", "the message, the question, the message again; nothing added", kNewCode,
     R"(
set NewASX.Text1 ""
click NewASX.Command1
message "Code must be entered" title "Codes List"
message "SAVE Changes?" Yes title "New Code"
message "Code must be entered" title "Codes List"
expect NewASX loaded false
expect file root/didered/pfdata/ASXCodes.lst text "@AMP@"
)"},
    {"NewCodeBlankSaveNo", "the message, the question; No closes, nothing added", kNewCode, R"(
set NewASX.Text1 ""
click NewASX.Command1
message "Code must be entered" title "Codes List"
message "SAVE Changes?" No title "New Code"
expect NewASX loaded false
expect file root/didered/pfdata/ASXCodes.lst text "@AMP@"
)"},

    // The deposits list: the codes list closed without a pick over the cell's own code marks
    // it all the same (the code handed back); over a cell whose code it lacks it hands back
    // nothing and marks nothing.
    {"DepositsCodesListClosedOnItsCode", "the codes list used marks the list: the close asks",
     kDeposits, R"(
cell Deposits.SS1 3 2 dblclick
expect ASXList visible true
close ASXList
expect ASXList loaded false
expectcell Deposits.SS1 3 2 "TD1"
menu dtExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect Deposits loaded false
expect file root/didered/pfdata/Growth.Dep same fixtures/property/Growth.Dep
)"},
    {"DepositsCodesListClosedOverNoCode",
     "nothing handed back, yet the list is marked changed: the exit asks, No writes nothing",
     kDeposits, R"(
expectcell Deposits.SS1 7 2 ""
cell Deposits.SS1 7 2 dblclick
expect ASXList visible true
close ASXList
expect ASXList loaded false
expectcell Deposits.SS1 7 2 ""
menu dtExit
message "File has changed. SAVE Changes?" No
expect Deposits loaded false
expect file root/didered/pfdata/Growth.Dep same fixtures/property/Growth.Dep
)"},

    // The bank reconciliation: Enter in the date box over unsaved ticks asks before it lists
    // the account again; Yes saves them, No gives them up and clears the mark.
    {"ReconciliationTickedEnterYes", "the question before the relisting; Yes saves the ticks",
     kReconciliation, R"(
cell BankRecon.SS1 2 1 dblclick
focus BankRecon.Text1
press {ENTER}
message "Changes have been made. SAVE Changes?" Yes title "Bank Reconcilliation"
advance 600
expect file root/didered/pfdata/Y08.CB same fixtures/bankrec/Y08_saved.CB
expect file root/didered/pfdata/Y08.AL same fixtures/bankrec/Y08_saved.AL
close BankRecon
expect BankRecon loaded false
)"},
    {"ReconciliationTickedEnterNo", "the question before the relisting; No leaves both files",
     kReconciliation, R"(
cell BankRecon.SS1 2 1 dblclick
focus BankRecon.Text1
press {ENTER}
message "Changes have been made. SAVE Changes?" No title "Bank Reconcilliation"
close BankRecon
expect BankRecon loaded false
expect file root/didered/pfdata/Y08.CB same fixtures/bankrec/Y08.CB
expect file root/didered/pfdata/Y08.AL same fixtures/bankrec/Y08.AL
)"},

    // The cash book's entry: Edit Full Audit List over unposted entries refuses with the
    // posting reminder and keeps them; once posted it lists the whole audit list.
    {"CashBookAddedFullAuditListRefused", "the posting reminder; the entries kept", kCashBookAdded,
     R"(
menu glFullAL
message "There are cash book items to update" title "Data Entries"
expect GLEntry caption "Cash Book Data Entry"
expectcell GLEntry.SS1 1 3 "10.00"
click GLEntry.Command1(2)
menu glFullAL
click FinYear.Command1
expectcell GLEntry.SS1 1 3 "10.00"
expectcell GLEntry.SS1 1 4 "601"
)"},

    // The expired marks over a list with nothing open: its notice row takes a mark as any row
    // does, so the close asks; Yes finds no mark, or a mark with no contract behind it, and
    // writes nothing.
    {"ExpiredNothingOpenMarkRemovedCloseYes", "the question; Yes finds no mark",
     kExpiredNothingOpen, R"(
cell OptBuys.SS6 1 9 dblclick
expectcell OptBuys.SS6 1 9 "EXPIRED"
menu OptBuys.ocExp
expectcell OptBuys.SS6 1 9 " "
close OptBuys
message "SAVE changes to the records marked EXPIRED ?" Yes title "Expired Options"
message "No transactions are marked.\r\nNo changes made." OK title "Save Changes"
expect OptBuys loaded false
expect file root/didered/pfdata/Growth.Opt missing
)"},
    {"ExpiredNothingOpenMarkedCloseYes", "the question; Yes writes nothing", kExpiredNothingOpen,
     R"(
cell OptBuys.SS6 1 9 dblclick
expectcell OptBuys.SS6 1 9 "EXPIRED"
menu OptBuys.ocClse
message "SAVE changes to the records marked EXPIRED ?" Yes title "Expired Options"
advance 600
expect OptBuys loaded false
expect file root/didered/pfdata/Growth.Opt missing
)"},
};

class ChangedMark : public testing::TestWithParam<Row> {};

TEST_P(ChangedMark, AsTheWindowGives) {
  const Row& row = GetParam();
  std::string start = row.start;
  std::string home = "changed_mark";
  const std::string mark = "#home ";
  if (const auto at = start.find(mark); at != std::string::npos) {
    const auto end = start.find('\n', at);
    home = start.substr(at + mark.size(), end - at - mark.size());
  }
  std::string script = start + row.script;
  for (std::string::size_type at; (at = script.find("@SRN@")) != std::string::npos;)
    script.replace(at, 5, kSrnBytes);
  for (std::string::size_type at; (at = script.find("@COA@")) != std::string::npos;)
    script.replace(at, 5, kChartText);
  for (std::string::size_type at; (at = script.find("@AMP@")) != std::string::npos;)
    script.replace(at, 5, kAmpOnly);
  for (std::string::size_type at; (at = script.find("@EQU125@")) != std::string::npos;)
    script.replace(at, 8, kEquityCosts125);
  const std::filesystem::path path = std::filesystem::path(ZERB_SOURCE_DIR) / "tests" /
                                     "scenarios" / (home + ".scn");
  const auto failure = scenario::runScriptText(SystemProgram(), script, path);
  EXPECT_FALSE(failure) << row.name << " should give " << row.gives << "; line " << failure->line
                        << ": " << failure->message;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ChangedMark, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
