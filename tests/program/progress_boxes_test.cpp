// Every progress box, progress bar and "WAIT" text a person sees: when it comes, its title and
// text, the bar's range, when it goes, and none where the window's description names none. One
// row a window or command, each driven from the main menu on a fresh start with portfolio
// "Growth" selected and the printer fonts chosen.
//
// `saw` lists what came since the row's start or the last `saw`: `box TITLE|TEXT` as the
// progress box was painted, `box gone`, `bar MIN..MAX` when the main window's bar showed,
// `bar gone`, `panel TEXT` for the main window's status panel, `FORM bar MIN..MAX` and `FORM bar
// gone` for a window's own bar (tests/program/system_rows_support.h).
#include <gtest/gtest.h>

#include <string>

#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// A setup script for rows that print but need no data files. A real `\n` ends each script line,
// while the `\\r\\n` in the setups below reaches the script as the four characters `\r\n`, to be
// read there as part of a file's text. Where a setup has a printer line or writes zerb.ini, that
// line stands before `restart`; portfolio and list files may also be copied after it, as in the
// ASXList print row. Adjacent literals can't be joined to a pointer constant, so rows that need a
// printer and files spell both lines out again. `printer failing start` and `printer failing end`
// take this place in the refusal rows.
constexpr const char* kPrinter = "printer recording\nrestart\n";

// The cash book on, with a chart, a cash book and an audit list for "Growth", and a printer.
constexpr const char* kCashBookMode =
    "copy fixtures/bankrec/Y08.CB root/didered/pfdata/Growth.CB\n"
    "copy fixtures/bankrec/Y08.AL root/didered/pfdata/Growth.AL\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Cash at Bank\\r\\n101,A,Cheque "
    "Account\\r\\n200,H,Income\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "today 2008-07-15\nprinter recording\nrestart\n";

// A price file of two codes in the folder "prices", a data service's folders and the values
// folder made, on 11/3/08.
constexpr const char* kTextPrices =
    "copy fixtures/Growth.Equ root/didered/pfdata/\n"
    "write root/didered/pfdata/StaticMV.dat \"ZZZ,2.50\\r\\n\"\n"
    "mkdir root/didered/pfvals\nmkdir prices\nmkdir svc\nmkdir svc/in\nmkdir svc/out\n"
    "write prices/today.csv \"BHP,1234\\r\\nZZZ,3050\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
    "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
    "ChtData=${HOME}/root/didered/data/\\r\\n[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\n"
    "PFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n[Download]\\r\\n"
    "DataService=1\\r\\nSystem=${HOME}/svc/\\r\\nIn=${HOME}/svc/in/\\r\\nOut=${HOME}/svc/out/"
    "\\r\\n\"\n"
    "today 2008-03-11\nrestart\n";

// The same with the charting data of one code (BHP) and its program.
constexpr const char* kChartPrices =
    "copy fixtures/BHP.WDT root/didered/data/\nwrite root/didered/ZChart.exe \"\"\n"
    "copy fixtures/Growth.Equ root/didered/pfdata/\n"
    "write root/didered/pfdata/StaticMV.dat \"ZZZ,2.50\\r\\n\"\n"
    "mkdir root/didered/pfvals\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
    "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
    "ChtData=${HOME}/root/didered/data/\\r\\n[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\n"
    "PFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
    "today 2008-03-11\nrestart\n";

// The portfolio-status reports' portfolio, on 15/7/05.
constexpr const char* kStatusHome =
    "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
    "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\ntoday 2005-07-15\nrestart";

// The same with market value files of 1/7/04 and 30/6/05.
constexpr const char* kStatusValuesHome =
    "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
    "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\nmkdir root/didered/pfvals\n"
    "write root/didered/pfvals/01Jul04.mv \"ABC,2.80\\r\\n\"\n"
    "write root/didered/pfvals/30Jun05.mv \"ABC,3.10\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
    "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
    "today 2005-07-15\nrestart";

// A portfolio with dividends, on 20/7/08.
constexpr const char* kDividendsHome =
    "copy fixtures/combine/Smith.Equ root/didered/pfdata/Growth.Equ\n"
    "copy fixtures/combine/Smith.Div root/didered/pfdata/Growth.Div\ntoday 2008-07-20\nrestart";

// Each row holds a window, what it shows, its setup and its steps, in that order; an empty setup
// adds nothing to the fresh start. `forget` drops what came before it: in the Report Format row
// the first build's boxes are dropped, so `saw ""` covers only the reopened quarter choice. A
// relabelled box adds an entry without `box gone`. The performance row has `box gone` in the
// middle because its second recalculation loads a new box, which bears the designed title "Task
// Box". Ranges follow the fixtures: Growth.Equ and Income.Equ are two portfolios, so FindInv's bar
// goes from 1..100 to 1..2. Spaces in texts count.
const Row kRows[] = {
    {"PFData", "data entry opens behind \"Loading Files - Wait\" titled \"Data Entry\"", "",
     R"(menu mnuUpdate
expect PFData visible true
saw "box Data Entry|Loading Files - Wait; box gone"
click PFData.Command2
saw "")"},
    {"OptData", "options entry opens behind \"Loading Files - Wait\" titled \"Options Data Entry\"",
     "",
     R"(menu mnPCOp
expect OptData visible true
saw "box Options Data Entry|Loading Files - Wait; box gone")"},
    {"Broker3", "the brokers list prints under \"PRINTING  -  WAIT\" titled \"Brokers List\"",
     kPrinter,
     R"(menu mnuBrok
menu blPrint
click PrintZerb.Command1
saw "box Brokers List|PRINTING  -  WAIT; box gone")"},
    {"Broker3", "a cancelled print of the brokers list shows no box", kPrinter,
     R"(menu mnuBrok
menu blPrint
click PrintZerb.Command2
saw "")"},
    {"Property",
     "the quarterly report's box comes after the quarter is chosen, untitled; the "
     "recalculation to the quarter's end shows its steps in it and closes it",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart\n",
     R"(menu mnuProQ
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
saw ""
expect TaskBox loaded false
select ReportQtr.List1 #0
click ReportQtr.Command1(0)
expect Property visible true
saw "box |Loading -  WAIT; box |Recalculating portfolio; box |Recalculating property; box gone")"},
    {"Property", "a quarter cancelled shows no box at all",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart\n",
     R"(menu mnuProQ
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
click ReportQtr.Command1(1)
saw "")"},
    {"Property",
     "the annual summary shows \"Loading -  WAIT\" untitled while it builds, relabelled by the "
     "recalculation to the year's end, which closes it",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart\n",
     R"(menu mnProA
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
expect Property visible true
saw "box |Loading -  WAIT; box |Recalculating portfolio; box |Recalculating property; box gone")"},
    {"Property",
     "Report Format's rebuilds of both property reports show the box as their first builds did",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart\n",
     R"(menu mnuProQ
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
select ReportQtr.List1 #0
click ReportQtr.Command1(0)
expect Property visible true
forget
menu pfRepFmt
close ReportForm
saw ""
select ReportQtr.List1 #1
click ReportQtr.Command1(0)
saw "box |Loading -  WAIT; box |Recalculating portfolio; box |Recalculating property; box gone"
menu ptExit
menu mnProA
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
expect Property visible true
forget
menu pfRepFmt
close ReportForm
saw "box |Loading -  WAIT; box |Recalculating portfolio; box |Recalculating property; box gone")"},
    {"Main",
     "Sort Transactions: one box relabelled by each sort (before it looks at its file), "
     "titled by its file, then gone before \"SORTING COMPLETED \"",
     "copy fixtures/Growth.Equ root/didered/pfdata/\n"
     "write root/didered/pfdata/Growth.Div \"\"",
     R"(menu mnuTransSort
message "SORTING COMPLETED " OK title "SORT"
saw "box Trading|Sorting Transactions  -  WAIT; box Dividends|Sorting Dividends  -  WAIT; box Options|Sorting Options  -  WAIT; box Deposits|Sorting DEPOSITS  -  WAIT; box Property|Sorting Property  -  WAIT; box gone")"},
    {"Main",
     "Check Portfolios: \"Checking Portfolios\" titled \"Portfolios\", each portfolio by "
     "name, then \"COMPLETED\"",
     "copy fixtures/Growth.Equ root/didered/pfdata/",
     R"(menu mnuCPF
message * Yes
saw "box Portfolios|Checking Portfolios; box Portfolios|Checking : Growth; box Portfolios|COMPLETED; box gone")"},
    {"Status", "portfolio holdings lay out under \"Loading -  WAIT\" titled \"Portfolio Holdings\"",
     "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\ntoday 2005-07-15\nrestart",
     R"(menu mnHld
expect Status visible true
saw "box Portfolio Holdings|Loading -  WAIT; box gone")"},
    {"Deposits", "the deposits report shows \"Loading -  WAIT\" untitled while it builds",
     "copy fixtures/valuation/Smith.Dep root/didered/pfdata/Growth.Dep",
     R"(menu mnuIBDep
expect FinYear visible true
click FinYear.Command1
expect Deposits visible true
saw "box |Loading -  WAIT; box gone")"},
    {"BankRecon", "the reconciliation report prints at once, with no box", kCashBookMode,
     R"(menu mnuBnkRec
click CBBankList.Command1
set BankRecon.Text1 ""
type BankRecon.Text1 "30/6/08"
press {ENTER}
cell BankRecon.SS1 2 1 dblclick
click BankRecon.Command1
advance 600
expect BankRecon.Command2 visible true
forget
click BankRecon.Command2
saw ""
expect TaskBox loaded false)"},
    {"DataList",
     "the trading list's first load moves the main window's bar over its records, "
     "then hides it (one dividend: no bar)",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
saw "bar 1..3; bar gone")"},
    {"DataLstX",
     "the history list's loads move the bar over each work file's records (the "
     "trading events, the dividends), then hide it",
     "copy fixtures/selective/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/selective/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransHist
expect DataLstX visible true
saw "bar 1..4; bar 1..6; bar gone")"},
    {"ASXList",
     "the print dialog's \"PRINTING  -  WAIT\" in the status panel, back before the "
     "codes list prints under \"PRINTING  -  WAIT\" titled \"ASX Codes List\"",
     "printer recording\nrestart\n"
     "write root/didered/pfdata/ASXCodes.lst \"NAB   National                       5       "
     "                                                           \"",
     R"(menu mnuASX
menu axPrint
click PrintZerb.Command1
saw "panel PRINTING  -  WAIT; panel Growth; box ASX Codes List|PRINTING  -  WAIT; box gone")"},
    {"IndexNos",
     "the index numbers list prints under \"PRINTING  -  WAIT\" titled \"Index Numbers "
     "List\"",
     "printer recording\nrestart\ncopy fixtures/upkeep/Indexnos.dat root/didered/",
     R"(menu mnuIndNos
menu IndexNos.mnPrint
saw "box Index Numbers List|PRINTING  -  WAIT; box gone")"},
    {"PFData", "a purchase saved: the sorts show no box while data entry is open, \"SAVED\" comes",
     "write root/didered/pfdata/ASXCodes.lst \"BHP   BHP BILLITON                            "
     "                                                          \"",
     R"(menu mnuUpdate
forget
type PFData.Text1 "bhp"
press {ENTER}
set PFData.Text2 ""
type PFData.Text2 "1/7/2003"
press {ENTER}
type PFData.Text4 "250"
press {ENTER}
type PFData.Text5 "2"
leave PFData.Text5
click PFData.Command1
expect RecSav visible true
advance 600
saw ""
expect file root/didered/pfdata/Growth.Equ exists)"},
    {"COStatus",
     "bank account balances: \"Loading - WAIT\" in the status panel while the "
     "report is set up, the panel's text back after, and no box",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\n\"\nrestart",
     R"(menu mnuBnkAcBal
expect COStatus visible true
saw "panel Loading - WAIT; panel Growth")"},
    {"Property",
     "the property transaction list loads under \"Loading -  WAIT\" untitled; its "
     "save shows \"SAVING -  WAIT\" titled \"Property Transactions\"",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option3
click TLType.Command1
expect Property visible true
saw "box |Loading -  WAIT; box gone"
menu ptSave
saw "box Property Transactions|SAVING -  WAIT; box gone")"},
    {"DataList",
     "saving the transaction lists moves the bar over both grids' rows, then hides "
     "it; \"SAVED\" follows",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
forget
menu dlSave
advance 600
saw "bar 1..13; bar gone")"},
    {"SRNO", "the S.R.N list prints at once under \"PRINTING  -  WAIT\" titled \"S.R.N List\"",
     "printer recording\nrestart\n"
     "write root/didered/pfdata/Growth.SRN \"WES   W1           \\x00\\x00\\x00\\x00\\x00\\x00\\x00"
     "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x"
     "00"
     "\\x00\\x00\\x00\"",
     R"(menu mnuSRNLst
expect SRNO visible true
forget
menu SRNO.mnPrint
saw "box S.R.N List|PRINTING  -  WAIT; box gone"
menus on)"},
    {"SRNO",
     "adding the S.R.N numbers to the trading records shows \"Checking : \" in the box as "
     "designed, gone when done",
     "copy fixtures/Growth.Equ root/didered/pfdata/\n"
     "write root/didered/pfdata/Growth.SRN \"WES   W1           \\x00\\x00\\x00\\x00\\x00\\x00\\x00"
     "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x"
     "00"
     "\\x00\\x00\\x00BHP   B7           "
     "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
     "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\"",
     R"(menu mnuSRNLst
expect SRNO visible true
forget
menu SRNO.mnASRN
message "This will check and update the SRN numbers to all equity transactions in this portfolio." OK
saw "box Task Box|Checking : ; box gone")"},
    {"COStatus",
     "the GST paid report: \"Loading - WAIT\" in the status panel while it is built, the "
     "panel's text back after, and no box",
     "", R"(menu csGSTRep
expect FinYear visible true
saw ""
click FinYear.Command1
expect COStatus visible true
saw "panel Loading - WAIT; panel Growth"
expect TaskBox loaded false)"},
    {"DataList",
     "refreshing the trading list shows \"Refreshing Trading Transactions\" titled \"Data "
     "Lists\" and no bar; switching to the dividends refreshes them under \"Refreshing "
     "Dividend Transactions\"",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
forget
menu DataList.dlRefresh
saw "box Data Lists|Refreshing Trading Transactions; box gone"
menu dlShowDivs
saw "box Data Lists|Refreshing Dividend Transactions; box gone")"},
    {"OptTrans",
     "refreshing the options list shows \"Refreshing Option Transactions\" in the status "
     "panel and puts its text back, with no box or bar; saving moves the bar over the grid's "
     "rows, then hides it",
     "copy fixtures/optlist/Growth.Opt root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option4
click TLType.Command1
expect OptTrans visible true
forget
menu OptTrans.dlRefresh
saw "panel Refreshing Option Transactions; panel Growth"
menu OptTrans.dlSave
advance 600
saw "bar 1..10; bar gone")"},
    {"ASXList",
     "adding the portfolios' codes shows \"Checking Portfolios - Wait\" in the status panel, "
     "then the portfolio's name again, with no box",
     "copy fixtures/Growth.Equ root/didered/pfdata/\n"
     "write root/didered/pfdata/ASXCodes.lst \"NAB   National                       5       "
     "                                                           \"",
     R"(menu mnuASX
expect ASXList visible true
forget
menu axAddMissing
message * Yes title "Add Codes"
saw "panel Checking Portfolios - Wait; panel Growth")"},
    {"combine",
     "a combine run into the open portfolio: \"Combining Portfolios - Wait\" then \"Sorting "
     "Transactions\" in the status panel, the destination's name after, and no box from its "
     "sorts",
     "copy fixtures/combine/Alpha.Equ root/didered/pfdata/Alpha.Equ\n"
     "copy fixtures/combine/Alpha.Div root/didered/pfdata/Alpha.Div\n"
     "copy fixtures/combine/Beta.EQU root/didered/pfdata/Beta.EQU\n"
     "copy fixtures/combine/Beta.Opt root/didered/pfdata/Beta.Opt",
     R"(menu mnuCombine
message * Yes title "Combine Portfolios"
expect combine visible true
forget
select combine.List1 Beta
select combine.List1 Alpha
click combine.Command3
select combine.List1 Growth
click combine.Command1
message * OK title "Combine Portfolios"
message "Files have been combined" OK title "Combine Files"
saw "panel Combining Portfolios - Wait; panel Sorting Transactions; panel Growth"
expect TaskBox loaded false)"},
    {"Clearance",
     "a clearance run: each step's pack shows its sort's box while the file is rewritten",
     "copy fixtures/clearance/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "copy fixtures/clearance/Smith.Div root/didered/pfdata/Growth.Div\n"
     "copy fixtures/clearance/Smith.Opt root/didered/pfdata/Growth.Opt",
     R"(menu mnuEOY
expect Clearance visible true
click Clearance.Command1
type StatDt.Text1(0) "1/7/03"
type StatDt.Text1(1) "30/6/04"
click StatDt.Command1
click Clearance.Check1(0)
click Clearance.Check1(1)
click Clearance.Check1(2)
forget
click Clearance.Command2(0)
message * Yes title "EQUITIES"
message * Yes title "Dividends"
message * Yes title "OPTIONS"
saw "box Trading|Sorting Transactions  -  WAIT; box gone; box Dividends|Sorting Dividends  -  WAIT; box gone; box Options|Sorting Options  -  WAIT; box gone")"},
    {"MVText",
     "a price update from a text file: \"Loading Codes - wait\", \"Updating prices - wait\" "
     "and \"UPDATING MARKET VALUES - WAIT\" in the status panel, the bar shown as it stood, "
     "then over the price grid's rows, hidden at the end, the panel's text back, and no box",
     kTextPrices,
     R"(menu mnuNewMV
click MVUpdat1.Option1
set MVText.Dir1 "${HOME}/prices"
select MVText.File1 today.csv
click MVText.Command1
set MVText.Text1(0) "1"
set MVText.Text1(1) "2"
type MVText.Text1(2) "7-3-08"
leave MVText.Text1(2)
set MVText.Text1(3) "100"
forget
click MVText.Command4
expect MPrice visible true
saw "panel Loading Codes - wait; panel Updating prices - wait; bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT; bar gone; panel Growth"
expect TaskBox loaded false)"},
    {"MVSel",
     "the automatic daily market value file is made under \"Updating market values for "
     "7/3/08\" in the box as designed, gone before the picker shows",
     "copy fixtures/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/BHP.WDT root/didered/data/\n"
     "write root/didered/ZChart.exe \"\"\nmkdir root/didered/pfvals\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
     "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "ChtData=${HOME}/root/didered/data/\\r\\n[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\n"
     "PFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\n"
     "AutoMV=True\\r\\n\"\n"
     "write .config/zerb/registry.ini \"[ZERB Investor Software\\\\ZERB Portfolio "
     "Manager]\\r\\nMarket Values=\\\"3\\\"\\r\\n\"\n"
     "today 2008-03-08\nrestart\n",
     R"(menu mnaddSMV
expect MVSel visible true
expect file root/didered/pfvals/07Mar08.mv exists
saw "box Task Box|Updating market values for 7/3/08; box gone")"},
    {"MVUpdat1",
     "a price update from the charting data: the same status texts and bar as from a text "
     "file",
     kChartPrices,
     R"(menu mnuNewMV
click MVUpdat1.Command1
expect MPrice caption "Market Prices 07Mar08"
saw "panel Loading Codes - wait; panel Updating prices - wait; bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT; bar gone; panel Growth"
expect TaskBox loaded false)"},
    {"MVText",
     "a price file gone before the update: the update's texts and bar, then after its "
     "message the status panel's text back and the bar hidden, so nothing still says it runs",
     kTextPrices,
     R"(menu mnuNewMV
click MVUpdat1.Option1
set MVText.Dir1 "${HOME}/prices"
select MVText.File1 today.csv
click MVText.Command1
set MVText.Text1(0) "1"
set MVText.Text1(1) "2"
type MVText.Text1(2) "7-3-08"
leave MVText.Text1(2)
set MVText.Text1(3) "100"
remove prices/today.csv
forget
click MVText.Command4
message "${HOME}/prices/today.csv not found" OK title "M/V Data"
saw "panel Loading Codes - wait; panel Updating prices - wait; bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT; panel Growth; bar gone")"},
    {"MVUpdat1",
     "a MetaStock price update: \"UPDATING MARKET VALUES - WAIT\" in the status panel and the "
     "bar over the price grid's rows once the date is chosen, both gone at the end",
     kTextPrices,
     R"(write root/didered/ms2000.txt ""
menu mnuNewMV
click MVUpdat1.Option8
click MVUpdat1.Command1
expect SelectDate visible true
forget
click SelectDate.Command1(0)
saw "bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT; panel Growth; bar gone"
expect TaskBox loaded false)"},
    {"MVUpdat1",
     "a MetaStock price update without a security list, the folder window cancelled: the "
     "file-access message under \"UPDATING MARKET VALUES - WAIT\" and the bar, then the status "
     "panel's text back and the bar hidden, with no box and the menus on",
     kTextPrices,
     R"(menu mnuNewMV
click MVUpdat1.Option8
click MVUpdat1.Command1
expect SelectDate visible true
forget
click SelectDate.Command1(0)
expect SMPath visible true
click SMPath.Command2
expect Main.SSPanel1 caption "UPDATING MARKET VALUES - WAIT"
expect Main.ProgressBar1 visible true
message * OK title "Error"
saw "bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT; panel Growth; bar gone"
expect TaskBox loaded false
expect MPrice visible true
menus on)"},
    {"SMPath",
     "the MetaStock list built over a folder with no folders below it: the box titled "
     "\"Updating ZERB/Metastock file list  ms2000.txt\" checks, then creates, stays while the "
     "person is told, and goes after",
     "mkdir ms\n",
     R"(menu mnSMML
message * OK title "Metastock Data"
set SMPath.Text2 "${HOME}/ms/"
forget
click SMPath.Command1
expect TaskBox visible true
message "No Metastock files/folders found at that path" OK title "Metastock Folders"
saw "box Updating ZERB/Metastock file list  ms2000.txt|CHECKING FOLDERS; box Updating ZERB/Metastock file list  ms2000.txt|CREATING LIST; box gone")"},
    {"MVNelro",
     "a data-service price update: the update's status texts and the bar over the price "
     "grid's rows before its window shows, hidden after the file is read, the panel's text "
     "back, and no box",
     kTextPrices,
     R"(write svc/out/15JAN08.ASX "BHP,20080115,1,2,3,1234,100\r\nZZZ,20080115,1,2,3,1.5,100\r\n"
menu mnuNewMV
click MVUpdat1.Option4
click MVUpdat1.Command1
expect MVNelro visible true
saw "panel Loading Codes - wait; panel Updating prices - wait; bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT"
click MVNelro.Command1
expect MPrice caption "Market Prices 15Jan08"
saw "bar gone; panel Growth")"},
    {"MVText",
     "a JUST DATA price update: the update's status texts, the bar over the price grid's "
     "rows, hidden at the end, the panel's text back, and no box",
     kTextPrices,
     R"(write prices/day.jd "ad20080307x\r\ncBHPsxa1234\r\n"
menu mnuNewMV
click MVUpdat1.Option1
set MVText.Dir1 "${HOME}/prices"
select MVText.File1 day.jd
click MVText.Command1
expect MVText.Label4 caption "JUST DATA Download File"
forget
click MVText.Command4
expect MPrice caption "Market Prices 07Mar08"
saw "panel Loading Codes - wait; panel Updating prices - wait; bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT; bar gone; panel Growth")"},
    {"OptTrans",
     "the options list's load moves the bar over its four records, then hides it, with no box",
     "copy fixtures/optlist/Growth.Opt root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option4
click TLType.Command1
expect OptTrans visible true
saw "bar 1..4; bar gone")"},
    {"OptTrans",
     "the options listing: the print dialog's \"PRINTING  -  WAIT\" in the status panel "
     "after it closes (cancelled too), back before the listing prints under the same text, "
     "the panel's text back after, with no box",
     "printer recording\nrestart\ncopy fixtures/optlist/Growth.Opt root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option4
click TLType.Command1
expect OptTrans visible true
forget
menu OptTrans.dlPrint
click PrintZerb.Command2
saw "panel PRINTING  -  WAIT; panel Growth"
menu OptTrans.dlPrint
click PrintZerb.Command1
saw "panel PRINTING  -  WAIT; panel Growth; panel PRINTING  -  WAIT; panel Growth"
expect TaskBox loaded false)"},
    {"SRNO",
     "a print of the S.R.N list the printer refuses: the box is gone before the error is told",
     "printer failing start\nrestart\n",
     R"(menu mnuSRNLst
expect SRNO visible true
forget
menu SRNO.mnPrint
expect TaskBox loaded false
message "There is an unexpected error - Printer error Error 482" OK title "Error"
saw "box S.R.N List|PRINTING  -  WAIT; box gone")"},
    {"MVUpdat1",
     "a price update from charting data whose folder is gone: after the error, \"Market Values "
     "Update incomplete\" titled \"Market Values\" waits for its OK; then the status panel's text "
     "is back and the bar hidden, with the prices window left open and the menus on",
     "write root/didered/ZChart.exe \"\"\n"
     "copy fixtures/Growth.Equ root/didered/pfdata/\n"
     "write root/didered/pfdata/StaticMV.dat \"ZZZ,2.50\\r\\n\"\n"
     "mkdir root/didered/pfvals\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
     "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "ChtData=${HOME}/gone/\\r\\n[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\n"
     "PFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "today 2008-03-11\nrestart\n",
     R"(menu mnuNewMV
forget
click MVUpdat1.Command1
message "Unexpected Error No. 76\r\nPath not found: the folder ${HOME}/gone is not there" OK title "M/V Update"
expect TaskBox visible true
expect TaskBox.Command1 visible true
saw "panel Loading Codes - wait; panel Updating prices - wait; bar 0..100; bar 0..2; panel UPDATING MARKET VALUES - WAIT; box Market Values|Market Values Update incomplete"
click TaskBox.Command1
saw "box gone; panel Growth; bar gone"
expect MPrice visible true
menus on)"},
    {"MasterUp",
     "names from the master list: the update window's own bar over the codes list's rows, "
     "gone with the window after the closing notice",
     "copy fixtures/ASXCodes.lst root/didered/pfdata/",
     R"(menu mnuASX
expect ASXList visible true
forget
menu axMaster
expect MasterUp visible true
click MasterUp.Command1
expect MasterUp.ProgressBar1 visible true
message * OK title "ZERB Web Site"
saw "MasterUp bar 1..2; MasterUp bar gone"
expect MasterUp loaded false)"},
    {"MasterUp",
     "names from the master list with no master list and a list of one code: the bar over "
     "1 to 100, gone with the window after the message",
     "write root/didered/pfdata/ASXCodes.lst \"NAB   National                       5       "
     "                                                           \"",
     R"(remove root/didered/ZerbName.Mas
menu mnuASX
expect ASXList visible true
forget
menu axMaster
click MasterUp.Command1
expect MasterUp.ProgressBar1 visible true
message * OK title "ZERB Master List"
saw "MasterUp bar 1..100; MasterUp bar gone"
expect MasterUp loaded false)"},
    {"MasterUp",
     "names from a master list whose index holds more than 26 numbers: the window and its bar "
     "gone before \"There is a problem with the Master list\" is told",
     "copy fixtures/ASXCodes.lst root/didered/pfdata/",
     R"(write root/didered/ZerbName.idx "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27\r\n"
menu mnuASX
expect ASXList visible true
forget
menu axMaster
click MasterUp.Command1
expect MasterUp loaded false
message "There is a problem with the Master list" OK title "Master List"
saw "MasterUp bar 1..2; MasterUp bar gone"
expect TaskBox loaded false)"},
    {"FindInv",
     "a search of all portfolios: the window's own bar over 1 to 100, then over the "
     "portfolios, hidden when the list is filled",
     "copy fixtures/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/Income.Equ root/didered/pfdata/",
     R"(menu mnFindInv
expect FindInv visible true
forget
type FindInv.Text1 "bhp"
click FindInv.Command1
saw "FindInv bar 1..100; FindInv bar 1..2; FindInv bar gone"
expect TaskBox loaded false)"},
    {"DataList",
     "the adjustments log printed in two copies: the print dialog's \"PRINTING  -  WAIT\" in "
     "the status panel, back, then the same text while each copy prints, back after each, with "
     "no box",
     "printer recording\nrestart\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "write root/didered/pfdata/Growth.Adj \"BONUS ISSUE  BHP  1 for 2\\r\\n\"",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
forget
menu mnuPntAdj
set PrintZerb.Text1 ""
type PrintZerb.Text1 "2"
click PrintZerb.Command1
saw "panel PRINTING  -  WAIT; panel Growth; panel PRINTING  -  WAIT; panel Growth; panel PRINTING  -  WAIT; panel Growth"
expect TaskBox loaded false)"},
    {"DataList",
     "the adjustments log's print dialog cancelled: its \"PRINTING  -  WAIT\" and the panel's "
     "text back, and no box",
     "printer recording\nrestart\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
forget
menu mnuPntAdj
click PrintZerb.Command2
expect TaskBox loaded false
saw "panel PRINTING  -  WAIT; panel Growth")"},
    {"DataList",
     "the adjustments log refused by the printer: \"PRINTING  -  WAIT\" stands while the error "
     "is told, and the panel's text is back after",
     "printer failing end\nrestart\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
forget
menu mnuPntAdj
click PrintZerb.Command1
expect Main.SSPanel1 caption "PRINTING  -  WAIT"
message "There is an unexpected error - Printer error Error 482" OK title "Error"
saw "panel PRINTING  -  WAIT; panel Growth; panel PRINTING  -  WAIT; panel Growth")"},
    {"IndexNos",
     "the index numbers list refused by the printer: its box is gone before the error is "
     "told, and the menus are on",
     "printer failing start\nrestart\ncopy fixtures/upkeep/Indexnos.dat root/didered/",
     R"(menu mnuIndNos
expect IndexNos visible true
menu IndexNos.mnPrint
expect TaskBox loaded false
message "There is an unexpected error - Printer error Error 482" OK title "Error"
saw "box Index Numbers List|PRINTING  -  WAIT; box gone"
menus on)"},
    {"Broker3",
     "the brokers list refused by the printer at its end: its box is gone before the error is "
     "told",
     "printer failing end\nrestart\n",
     R"(menu mnuBrok
menu blPrint
click PrintZerb.Command1
expect TaskBox loaded false
message "There is an unexpected error - Printer error Error 482" OK title "Error"
saw "box Brokers List|PRINTING  -  WAIT; box gone")"},
    {"Broker3",
     "the brokers list printed with no font 1 and the font dialog cancelled: \"PRINTING  -  "
     "WAIT\" titled \"Brokers List\" under \"Font1 has to be set ...\", gone after it",
     "write .config/zerb/zerb.ini \"\"\nprinter recording\nrestart\n",
     R"(menu mnuBrok
menu blPrint
click PrintZerb.Command1
dialog cancel
expect TaskBox visible true
message "Font1 has to be set before the report can be printed.\r\nSelect Fonts for both Font1 and Font2 then retry." OK title "Font1"
saw "box Brokers List|PRINTING  -  WAIT; box gone"
expect TaskBox loaded false)"},
    {"MPrice",
     "a market value file printed: the print dialog's \"PRINTING  -  WAIT\" in the status "
     "panel, back, then the list printed under \"PRINTING  -  WAIT\" titled \"Market Values\"",
     "printer recording\nrestart\n"
     "mkdir root/didered/pfvals\nwrite root/didered/pfvals/05Mar01.mv \"BHP,12.50\\r\\n\"",
     R"(menu mnTMV
set OpenZerb.Text1 "05Mar01.mv"
click OpenZerb.Command1
expect MPrice visible true
forget
menu mvPrint
click PrintZerb.Command1
saw "panel PRINTING  -  WAIT; panel Growth; box Market Values|PRINTING  -  WAIT; box gone")"},
    {"MPrice",
     "a market value file refused by the printer: the box is gone before the error is told",
     "printer failing start\nrestart\n"
     "mkdir root/didered/pfvals\nwrite root/didered/pfvals/05Mar01.mv \"BHP,12.50\\r\\n\"",
     R"(menu mnTMV
set OpenZerb.Text1 "05Mar01.mv"
click OpenZerb.Command1
expect MPrice visible true
forget
menu mvPrint
click PrintZerb.Command1
expect TaskBox loaded false
message "There is an unexpected error - Printer error Error 482" OK title "Error"
saw "panel PRINTING  -  WAIT; panel Growth; box Market Values|PRINTING  -  WAIT; box gone"
expect MPrice visible true)"},
    {"COStatus",
     "portfolio valuation: \"Loading - WAIT\" in the status panel while the report is set up, "
     "and \"Loading - wait\" titled \"Portfolio Value\" while it is built, both gone after",
     "copy fixtures/valuation/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "today 2008-06-30\nrestart",
     R"(menu mnuPFVal
select MVSel.List2 30JUN08
forget
click MVSel.Command1
message "Show totals only for equity holdings on report ?" No
expect COStatus visible true
saw "panel Loading - WAIT; box Portfolio Value|Loading - wait; box gone; panel Growth")"},
    {"Status",
     "portfolio income: its period chosen, the report lays out under \"Loading -  WAIT\" titled "
     "\"Portfolio Income\"",
     kDividendsHome,
     R"(menu mnuPortInc
expect FinYear visible true
click FinYear.Command1
expect Status visible true
saw "box Portfolio Income|Loading -  WAIT; box gone")"},
    {"Status",
     "dividends received: its period chosen, the report lays out under \"Loading -  WAIT\" titled "
     "\"Total Dividends Received \"",
     kDividendsHome,
     R"(menu psDivsRcd
expect FinYear visible true
click FinYear.Command1
expect Status visible true
saw "box Total Dividends Received |Loading -  WAIT; box gone")"},
    {"Status",
     "realised capital gains: its period chosen, the report lays out under \"Loading -  WAIT\" "
     "titled \"Realised Capital Gains / Loss Report\"",
     kStatusHome,
     R"(menu mnuRealCG
expect FinYear visible true
click FinYear.Command1
expect Status visible true
saw "box Realised Capital Gains / Loss Report|Loading -  WAIT; box gone")"},
    {"Status",
     "receipts and payments: its year chosen, the statement lays out under \"Loading -  WAIT\" "
     "titled \"Summary of Receipts & Payments \"",
     program_test::kYearlyHome,
     R"(menu psRecPay
select ReportYear.List1 #0
click ReportYear.Command1(0)
expect Status visible true
saw "box Summary of Receipts & Payments |Loading -  WAIT; box gone")"},
    {"Status",
     "movements of investments: its year chosen, the statement lays out under \"Loading -  WAIT\" "
     "titled \"Movements of investments\"",
     program_test::kYearlyHome,
     R"(menu psMovements
select ReportYear.List1 #0
click ReportYear.Command1(0)
expect Status visible true
saw "box Movements of investments|Loading -  WAIT; box gone")"},
    {"Status",
     "funds invested: its year chosen, the statement lays out under \"Loading -  WAIT\" titled "
     "\"Funds Invested & Return on Funds \"",
     program_test::kYearlyHome,
     R"(menu psSumFunds
select ReportYear.List1 #0
click ReportYear.Command1(0)
expect Status visible true
saw "box Funds Invested & Return on Funds |Loading -  WAIT; box gone")"},
    {"Status",
     "revaluation: its two market value files chosen, the report lays out under "
     "\"Loading -  WAIT\" titled \"Portfolio Revaluation\"; the recalculation to the end date "
     "shows its steps in that box and closes it",
     kStatusValuesHome,
     R"(menu mnuReval
select MVSel.List2 01JUL04
click MVSel.Command1
select MVSel.List2 30JUN05
forget
click MVSel.Command1
expect Status visible true
saw "box Portfolio Revaluation|Loading -  WAIT; box Portfolio Revaluation|Recalculating portfolio; box Portfolio Revaluation|Recalculating equities; box Portfolio Revaluation|Recalculating options; box gone")"},
    {"Status",
     "performance: its two market value files chosen, the report lays out under "
     "\"Loading -  WAIT\" titled \"Portfolio Performance\"; each of its two recalculations "
     "shows its steps and closes the box, the second in a box loaded afresh",
     kStatusValuesHome,
     R"(menu mnuPFPeform
select MVSel.List2 01JUL04
click MVSel.Command1
select MVSel.List2 30JUN05
forget
click MVSel.Command1
expect Status visible true
saw "box Portfolio Performance|Loading -  WAIT; box Portfolio Performance|Recalculating portfolio; box Portfolio Performance|Recalculating equities; box gone; box Task Box|Recalculating portfolio; box Task Box|Recalculating equities; box gone")"},
    {"COStatus",
     "portfolio valuation at a past date, recalculated: the recalculation's own box, "
     "\"Recalculating portfolio\" and each step, gone before the report is set up",
     "copy fixtures/valuation/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "today 2008-07-15\nrestart",
     R"(menu mnuPFVal
select MVSel.List2 30JUN08
forget
click MVSel.Command1
click OldPort.Option1(1)
click OldPort.Command1
message "Show totals only for equity holdings on report ?" No
expect COStatus visible true
saw "box Task Box|Recalculating portfolio; box Task Box|Recalculating equities; box Task Box|Recalculating deposits; box gone; panel Loading - WAIT; box Portfolio Value|Loading - wait; box gone; panel Growth")"},
    {"Status",
     "funds invested without a chart of accounts: the program's own message comes with the "
     "box gone",
     program_test::kYearlyHome,
     R"(remove root/didered/pfdata/Growth.Coa
menu psSumFunds
select ReportYear.List1 #0
forget
click ReportYear.Command1(0)
expect TaskBox loaded false
message "There is no chart of accounts in file ${HOME}/root/didered/pfdata/Growth.Coa" OK title "Chart of Accounts"
saw "box Funds Invested & Return on Funds |Loading -  WAIT; box gone")"},
    {"COStatus",
     "bank balances after the locks were removed: \"Loading - WAIT\" while the report is set "
     "up, then the panel's own words back, \"No Portfolios Selected\" in its red, not the name "
     "of a portfolio no longer held",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\nLimitBanks=True"
     "\\r\\nBanks=3\\r\\n\"\nrestart",
     R"(menu mnRemPortLocks
click RemLocks.Command1(0)
advance 2000
click RemLocks.Command1(1)
expect Main.SSPanel1 caption "No Portfolios Selected"
forget
menu mnuBnkAcBal
expect COStatus visible true
saw "panel Loading - WAIT; panel No Portfolios Selected"
expect Main.SSPanel1 forecolor 192)"},
};

// The fixture has no members or set-up of its own. GoogleTest makes a new object for every row, so
// nothing passes from one row to the next through it; whatever a row depends on must be in its own
// setup or steps. Status rows, for example, each bring their own copy of Growth.Equ or a shared
// setup constant, even where the row before used the same files.
class ProgressBoxes : public testing::TestWithParam<Row> {};

// The body makes no check itself: the row's setup, steps and expected `saw` lists all go to the
// shared row runner, so a change to what the script words mean belongs there and reaches every
// suite that uses it. Since each row is a test of its own, a row that fails doesn't keep the later
// ones from running, and one row can be picked out with a test filter.
TEST_P(ProgressBoxes, AsTheWindowGivesThem) { program_test::ExpectRowHolds(GetParam()); }

// The table is the whole list of tests: a row added to kRows runs with no other edit, and a row
// taken out is no longer checked. GoogleTest needs the names made by the last argument to be
// unique within the suite and to hold only letters, digits and underscores. The window alone can't
// serve as the name, because Status, COStatus, Property and others head several rows, some with
// the same setup as well, so a new row for a window already listed needs something else to tell it
// apart.
INSTANTIATE_TEST_SUITE_P(EveryBox, ProgressBoxes, testing::ValuesIn(kRows), program_test::RowName);

}  // namespace
