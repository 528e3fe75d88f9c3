// The main window's menus around every window that switches them off or leaves them on: the
// state while the window is open and after each way out (OK, Cancel, Close, the close box, a
// refusal, a message's answer), with the caller still open and after it closes, and the open
// task's name it records and clears. One row a window or a way through it, each as the
// system's own description of that window gives it; a person drives each row from the main
// menu on a fresh start with portfolio "Growth" selected and the printer fonts chosen.
//
// `menus on|off` reads the seven top menus and the Bank Accounts List command, `task` the open
// task's name (tests/program/system_rows_support.h).
#include <gtest/gtest.h>

#include <string>

#include "program/system_rows_support.h"

namespace {

// The cash book on, with a chart, a cash book and an audit list for "Growth".
constexpr const char* kCashBookMode =
    "copy fixtures/bankrec/Y08.CB root/didered/pfdata/Growth.CB\n"
    "copy fixtures/bankrec/Y08.AL root/didered/pfdata/Growth.AL\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Cash at Bank\\r\\n101,A,Cheque "
    "Account\\r\\n200,H,Income\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "today 2008-07-15\nrestart\n";

// A first run: no printer fonts stored.
constexpr const char* kNoFonts = "write .config/zerb/zerb.ini \"\"\nrestart\n";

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

// The same, with the values folder outside the standard one, where a save asks for the name.
constexpr const char* kTextPricesElsewhere =
    "copy fixtures/Growth.Equ root/didered/pfdata/\n"
    "write root/didered/pfdata/StaticMV.dat \"ZZZ,2.50\\r\\n\"\n"
    "mkdir vals\nmkdir prices\nmkdir svc\nmkdir svc/in\nmkdir svc/out\n"
    "write prices/today.csv \"BHP,1234\\r\\nZZZ,3050\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
    "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/vals/\\r\\n"
    "ChtData=${HOME}/root/didered/data/\\r\\n[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\n"
    "PFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n[Download]\\r\\n"
    "DataService=1\\r\\nSystem=${HOME}/svc/\\r\\nIn=${HOME}/svc/in/\\r\\nOut=${HOME}/svc/out/"
    "\\r\\n\"\n"
    "today 2008-03-11\nrestart\n";

using Row = program_test::SystemRow;

// A row holds the window, what is checked, the set-up commands (empty for the plain fresh start)
// and the steps, run in order. A set-up that writes zerb.ini replaces it whole, so it must repeat
// the [QELFonts] entries unless the row wants the font message, and then needs `restart`. The name
// after `task` is the one recorded, not always the window's: OptData records OPTData, GLEntry
// records GL. The steps are raw strings: \n in a message stays a backslash and an n, and a closing
// bracket directly before a double quote would end the literal. `menus off` before a way out shows
// that the later `menus on` is a change.
const Row kRows[] = {
    // The shell.
    {"PFPath", "folder locations: off while open, CLOSE gives them back", "",
     R"(menu mnuDPaths
expect PFPath visible true
menus off
task PFPath
click PFPath.Command2
expect PFPath loaded false
menus on
task none)"},
    {"PFPath", "folder locations: the close box gives them back too", "",
     R"(menu mnuDPaths
menus off
close PFPath
expect PFPath loaded false
menus on
task none)"},
    {"Pref", "preferences: off while open, on at its close", "",
     R"(menu mnuPref
expect Pref visible true
menus off
click Pref.Command1
expect Pref loaded false
menus on)"},
    {"PFSelection", "portfolio selection: a selection gives the menus back", "",
     R"(menu mnuSelPort
expect PFSelection visible true
select PFSelection.List1 Growth
click PFSelection.Command1(0)
expect PFSelection loaded false
menus on)"},
    {"RemLocks", "network admin leaves the menus on", "",
     R"(menu mnRemPortLocks
expect RemLocks visible true
menus on
click RemLocks.Command1(1)
menus on)"},
    {"AbtZerb", "About leaves the menus on", "",
     R"(menu mnuAZerb
expect AbtZerb visible true
menus on
close AbtZerb
menus on)"},
    {"QELPage", "page set-up leaves the menus on", "",
     R"(menu mnuPage
expect QELPage visible true
menus on
close QELPage
menus on)"},
    {"RFormat", "report formats leave the menus on", "",
     R"(menu mnuRFmts
expect RFormat visible true
menus on
close RFormat
menus on)"},
    // The printer fonts window: it takes the menus only where it finds them on, and as it closes
    // the task's name goes back to the window still open that held it before, if any.
    {"PFonts",
     "printer fonts from the preferences: off while open and after its CLOSE, under the "
     "preferences that give them back as they close",
     "",
     R"(menu mnuPref
click Pref.Picture1(3)
expect PFonts visible true
menus off
task PFonts
click PFonts.Command4
expect PFonts loaded false
expect Pref visible true
menus off
task none
click Pref.Command1
expect Pref loaded false
menus on
task none)"},
    {"PFonts", "printer fonts from the preferences: its SAVE leaves them off too", "",
     R"(menu mnuPref
click Pref.Picture1(3)
menus off
click PFonts.Command3
expect PFonts loaded false
expect Pref visible true
menus off
task none
close Pref
menus on)"},
    {"PFonts",
     "printer fonts from a task's font check: off while open, CLOSE gives them back and "
     "clears the name",
     kNoFonts,
     R"(menu mnuSRNLst
message "Fonts have not been selected" OK title "Font 2"
expect PFonts visible true
expect SRNO loaded false
menus off
task PFonts
click PFonts.Command4
expect PFonts loaded false
menus on
task none)"},
    {"PFonts",
     "printer fonts from a task's font check: SAVE of both fonts gives them back, and the task "
     "then opens",
     kNoFonts,
     R"(menu mnuSRNLst
message "Fonts have not been selected" OK title "Font 2"
menus off
click PFonts.Command1
dialog ok Arial 9
click PFonts.Command2
dialog ok Arial 8
click PFonts.Command3
expect PFonts loaded false
menus on
task none
menu mnuSRNLst
expect SRNO visible true)"},
    {"PFonts",
     "printer fonts from a report's font check: the report closes itself, the period dialog "
     "leaves the menus off; the fonts window's CLOSE gives them back and names no task, and "
     "the task commands work",
     kNoFonts,
     R"(menu mnuSRNLst
message "Fonts have not been selected" OK title "Font 2"
click PFonts.Command2
dialog ok Arial 8
click PFonts.Command4
menus on
menu mnuTR
click FinYear.Command1
message "Fonts have not been selected" OK title "Fonts"
expect PFonts visible true
expect COStatus loaded false
menus off
task PFonts
click PFonts.Command4
expect PFonts loaded false
menus on
task none
menu mnuSelPort
expect PFSelection visible true)"},
    {"PFonts",
     "printer fonts left open by a report's font check: the report closes itself and gives the "
     "menus back; a confirmed printer set-up closes the fonts window, the menus on and no task "
     "named",
     "printer recording\nwrite .config/zerb/zerb.ini \"[QELBank]\\r\\nBankON=True\\r\\n\"\n"
     "restart\n",
     R"(menu mnuSRNLst
message "Fonts have not been selected" OK title "Font 2"
click PFonts.Command2
dialog ok Arial 8
click PFonts.Command4
menu mnuBnkAcBal
message "Fonts have not been selected" OK title "Fonts"
expect PFonts visible true
expect COStatus loaded false
menus on
task PFonts
menu mnuPrinter
dialog ok
expect PFonts loaded false
menus on
task none)"},
    {"PFonts",
     "printer fonts from the transaction list: the list holds the menus off while they are "
     "open and after; their CLOSE gives the name back to the list still open",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
menus off
task DataList
menu dlFonts
expect PFonts visible true
menus off
task PFonts
click PFonts.Command4
expect PFonts loaded false
expect DataList visible true
menus off
task DataList
menu dlExit
expect DataList loaded false
menus on)"},
    // Reference lists.
    {"ASXList", "the codes list leaves the menus on while open and after",
     "write root/didered/pfdata/ASXCodes.lst \"NAB   National                       5       "
     "                                                           \"",
     R"(menu mnuASX
expect ASXList visible true
menus on
task none
close ASXList
menus on)"},
    {"Broker3", "broker details leave the menus on", "",
     R"(menu mnuBrok
expect Broker3 visible true
menus on
close Broker3
menus on)"},
    {"IndClassQEL", "industry classifications leave the menus on, the open task while open", "",
     R"(menu mnuIndCls
expect IndClassQEL visible true
menus on
task IndClassQEL
close IndClassQEL
menus on
task none)"},
    {"SRNO", "the S.R.N list from the File menu leaves the menus on", "",
     R"(menu mnuSRNLst
expect SRNO visible true
menus on
close SRNO
menus on)"},
    {"SRNO",
     "the S.R.N list from the File menu: a print the printer refuses is told, and the menus are "
     "on with the list still open",
     "printer failing start\nrestart\n",
     R"(menu mnuSRNLst
expect SRNO visible true
menu SRNO.mnPrint
message "There is an unexpected error - Printer error Error 482" OK title "Error"
expect SRNO visible true
menus on
task none)"},
    // Data entry.
    {"PFData", "data entry: off while open, CLOSE gives them back", "",
     R"(menu mnuUpdate
expect PFData visible true
menus off
task PFData
click PFData.Command2
expect PFData loaded false
menus on
task none)"},
    {"OptData", "options entry: off while open, CLOSE gives them back", "",
     R"(menu mnPCOp
expect OptData visible true
menus off
task OPTData
click OptData.Command2
expect OptData loaded false
menus on
task none)"},
    // Transaction lists.
    {"TLType", "the transaction-lists chooser leaves them on; its Cancel too", "",
     R"(menu mnuTransList
expect TLType visible true
menus on
click TLType.Command2
expect TLType loaded false
menus on)"},
    // Equity upkeep.
    {"Adjust", "adjustments: off while in use, on when another window takes over, not off again",
     "",
     R"(menu mnuAdj
expect Adjust visible true
menus off
task Adjust
click Adjust.Command6
expect Instruct visible true
menus on
focus Adjust.Text5
expect active Adjust
menus on
click Adjust.Command2
expect Adjust loaded false
menus on
task none)"},
    {"Adjust", "adjustments: the close box gives them back", "",
     R"(menu mnuAdj
menus off
close Adjust
expect Adjust loaded false
menus on
task none)"},
    {"FindInv", "the search leaves the menus on", "",
     R"(menu mnFindInv
expect FindInv visible true
menus on
close FindInv
menus on)"},
    {"CodeChg", "code change: off while open, Close gives them back", "",
     R"(menu mnuASXChgd
expect CodeChg visible true
menus off
task CodeChg
click CodeChg.Command2
expect CodeChg loaded false
menus on
task none)"},
    {"IndexNos", "the index numbers list leaves the menus on", "",
     R"(menu mnuIndNos
expect IndexNos visible true
menus on
close IndexNos
menus on)"},
    {"IndexUp", "gains recalculation: off while open, Close gives them back", "",
     R"(menu mnuAddIndex
expect IndexUp visible true
menus off
task IndexUp
click IndexUp.Command2
expect IndexUp loaded false
menus on
task none)"},
    // Portfolio maintenance.
    {"PFFiles", "the file names display leaves the menus on", "",
     R"(menu mnuFiles
expect PFFiles visible true
menus on
click PFFiles.Command1
menus on)"},
    {"Mortgage", "the mortgage calculator leaves the menus on", "",
     R"(menu mnMortC
expect Mortgage visible true
menus on
click Mortgage.Command1(1)
expect Mortgage loaded false
menus on)"},
    {"PFCopy", "duplicate: off while open, Close gives them back", "",
     R"(menu pmDupPF
expect PFCopy visible true
menus off
task PFCopy
click PFCopy.Command2
expect PFCopy loaded false
menus on
task none)"},
    {"PFCopy", "duplicate: the close box gives them back too", "",
     R"(menu pmDupPF
menus off
close PFCopy
expect PFCopy loaded false
menus on)"},
    {"Combine", "combine, Yes: off from the command on, Cancel gives them back", "",
     R"(menu mnuCombine
message * Yes title "Combine Portfolios"
expect Combine visible true
menus off
task Combine
click Combine.Command2
expect Combine loaded false
menus on
task none)"},
    {"Combine", "combine, No: the menus stay off until the portfolio selection closes", "",
     R"(menu mnuCombine
message * No title "Combine Portfolios"
message "Create a portfolio and select it." OK title "Portfolio"
expect Combine loaded false
expect PFSelection visible true
menus off
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menus on)"},
    {"PFBak", "backup: off while open, Close gives them back", "",
     R"(menu mnuBU
expect PFBak visible true
menus off
task PFBak
click PFBak.Command1
expect PFBak loaded false
menus on
task none)"},
    {"Clearance",
     "data clearance: on while open; the date dialog's Cancel leaves them on, its OK "
     "takes them off, the close gives them back",
     "copy fixtures/clearance/Smith.Equ root/didered/pfdata/Growth.Equ",
     R"(menu mnuEOY
expect Clearance visible true
menus on
click Clearance.Check1(0)
click Clearance.Command2(0)
message * OK title "Invalid Dates"
expect StatDt visible true
click StatDt.Command2
menus on
click Clearance.Command1
expect StatDt visible true
type StatDt.Text1(0) "1/7/03"
type StatDt.Text1(1) "30/6/04"
click StatDt.Command1
expect StatDt loaded false
menus off
click Clearance.Command2(1)
expect Clearance loaded false
menus on)"},
    // Reports.
    {"COStatus", "current status: the market value picker closed leaves no report and the menus on",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuCurrStat
expect MVSel visible true
click MVSel.Command2
expect COStatus loaded false
menus on
task none)"},
    {"COStatus", "portfolio valuation: off from the command; the picker closed gives them back",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuPFVal
expect MVSel visible true
menus off
click MVSel.Command2
expect COStatus loaded false
menus on)"},
    {"FinYear", "portfolio income: off with the period dialog up; its Cancel gives them back", "",
     R"(menu mnuPortInc
expect FinYear visible true
menus off
click FinYear.Command2
expect FinYear loaded false
menus on)"},
    {"FinYear", "realised capital gains: the same", "",
     R"(menu mnuRealCG
expect FinYear visible true
menus off
click FinYear.Command2
menus on)"},
    {"ReportYear", "property report for a quarter: off with the year dialog up; Cancel on",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/",
     R"(menu mnuProQ
expect ReportYear visible true
menus off
click ReportYear.Command1(1)
expect ReportYear loaded false
menus on)"},
    {"Property", "property report for a quarter: off while the report is open, on at its close",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart",
     R"(menu mnuProQ
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
menus off
click ReportQtr.Command1(0)
expect Property visible true
menus off
task Property
menu ptExit
expect Property loaded false
menus on
task none)"},
    {"Property", "a property report command with no property records: its message, menus on", "",
     R"(menu mnuProQ
message "There are no PROPERTY transactions for this portfolio" OK title "Property"
expect ReportYear loaded false
menus on)"},
    {"Deposits", "interest bearing deposits with no records: the message, menus on", "",
     R"(menu mnuIBDep
message "There are no I.B.DEPOSIT transactions for this portfolio" OK title "Deposits"
expect FinYear loaded false
menus on)"},
    // Market values.
    {"MVUpdat1",
     "a new market value file: the update window leaves them as they are, its Close "
     "gives them back",
     "",
     R"(menu mnuNewMV
expect MVUpdat1 visible true
menus on
click MVUpdat1.Command2
expect MVUpdat1 loaded false
menus on)"},
    {"StaticMV", "the static market values list leaves the menus on", "",
     R"(menu mnSMV
expect StaticMV visible true
menus on
close StaticMV
menus on)"},
    // Selective lists.
    {"THType", "the history period dialog never takes the menus; its Cancel leaves them on",
     "copy fixtures/valuation/Smith.Equ root/didered/pfdata/Growth.Equ",
     R"(menu mnuTransDate
message "There are no DIVIDEND transactions for this portfolio"
expect THType visible true
menus on
task none
click THType.Command2
expect THType loaded false
menus on)"},
    {"TranCode", "the code chooser leaves the menus on; its CLOSE too",
     "copy fixtures/valuation/Smith.Equ root/didered/pfdata/Growth.Equ",
     R"(menu mnuTransCode
message "There are no DIVIDEND transactions for this portfolio"
expect TranCode visible true
menus on
click TranCode.Command2
expect TranCode loaded false
menus on)"},
    // Banks.
    {"BankList",
     "the bank accounts list: off while open (no task name of its own), Close gives "
     "them back",
     "",
     R"(menu mnuBanklist
expect BankList visible true
menus off
task none
menu blClose
expect BankList loaded false
menus on)"},
    {"BankAC",
     "a bank's statement shown from the bank accounts list: the list gives the menus back as "
     "the statement opens as the open task; its Exit gives them back",
     "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK",
     R"(menu mnuBanklist
expect BankList visible true
menus off
cell BankList.SS1 1 3 click
menu blOpen
expect BankList loaded false
expect BankAC visible true
menus on
task BankAC
menu bmExit
expect BankAC loaded false
menus on
task none)"},
    {"BrokerH", "the H.I.N list leaves the menus on, and on at its close", "",
     R"(menu mnuHIN
message "There are no H.I.N. entries for this portfolio"
expect BrokerH visible true
menus on
click BrokerH.Command1
expect BrokerH loaded false
menus on)"},
    {"DataList", "the transaction lists: off once the list is shown, on at its close",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
menus off
menu dlExit
expect DataList loaded false
menus on
task none)"},
    {"DataList",
     "the adjustments log's print dialog cancelled gives the menus back with the list still "
     "open",
     "printer recording\nrestart\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
menus off
menu mnuPntAdj
click PrintZerb.Command2
expect DataList visible true
menus on)"},
    {"DataLstX", "the read-only history list never takes the menus; on at its close",
     "copy fixtures/selective/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/selective/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransHist
expect DataLstX visible true
menus on
close DataLstX
expect DataLstX loaded false
menus on)"},
    {"Status", "portfolio holdings: off from the command while the report is open; Close on",
     "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\ntoday 2005-07-15\nrestart",
     R"(menu mnHld
expect Status visible true
menus off
task Status
menu psExit
expect Status loaded false
menus on
task none)"},
    {"BankRecon", "bank reconciliation: off while open, on at its close", kCashBookMode,
     R"(menu mnuBnkRec
click CBBankList.Command1
expect BankRecon visible true
menus off
close BankRecon
expect BankRecon loaded false
menus on)"},
    {"GLEntry", "the cash book leaves the menus on, and gives them at its close", kCashBookMode,
     R"(menu mnuGenLed
expect GLEntry visible true
menus on
close GLEntry
expect GLEntry loaded false
menus on)"},
    {"COStatus",
     "bank account balances: off from the command while the report is open, on at "
     "its Close",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\n\"\nrestart",
     R"(menu mnuBnkAcBal
expect COStatus visible true
menus off
task COStatus
menu csExit
expect COStatus loaded false
menus on
task none)"},
    {"FinYear",
     "the transaction report: on while the period dialog is up; OK opens the report "
     "with them off; its Close gives them back",
     "",
     R"(menu mnuTR
expect FinYear visible true
menus on
click FinYear.Command1
expect COStatus visible true
menus off
menu csExit
expect COStatus loaded false
menus on)"},
    {"Status",
     "realised capital gains: the period dialog's OK opens the report with the menus "
     "off; its Close gives them back",
     "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\ntoday 2005-07-15\nrestart",
     R"(menu mnuRealCG
click FinYear.Command1
expect Status visible true
menus off
menu psExit
expect Status loaded false
menus on)"},
    {"MPrice",
     "editing a market value file: the open dialog takes the menus off; its Cancel "
     "closes the prices window and gives them back",
     "mkdir root/didered/pfvals",
     R"(menu mnTMV
expect OpenZerb visible true
menus off
click OpenZerb.Command2
expect MPrice loaded false
menus on)"},
    {"MPrice", "editing a market value file: off while the prices are open, Close gives them back",
     "mkdir root/didered/pfvals\nwrite root/didered/pfvals/05Mar01.mv \"BHP,12.50\\r\\n\"",
     R"(menu mnTMV
set OpenZerb.Text1 "05Mar01.mv"
click OpenZerb.Command1
expect MPrice visible true
menus off
task MPrice
menu mvCMPrices
expect MPrice loaded false
menus on
task none)"},
    {"MVDelete", "deleting market value files leaves the menus on while open and after its Close",
     "mkdir root/didered/pfvals",
     R"(menu mnRMV
expect MVDelete visible true
menus on
task none
click MVDelete.Command1(1)
expect MVDelete loaded false
menus on)"},
    {"DataLstX", "the history period dialog's OK opens the date-order list with the menus on",
     "copy fixtures/selective/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/selective/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransDate
click THType.Command1
expect THType loaded false
expect DataLstX visible true
menus on
close DataLstX
menus on)"},
    {"OptTrans",
     "the brief options list: the period dialog shows it and gives the menus on as it "
     "closes; the list's Close leaves them on",
     "copy fixtures/optlist/Growth.Opt root/didered/pfdata/",
     R"(menu dlOCO
click THType.Command1
expect OptTrans visible true
menus on
menu dlExit
expect OptTrans loaded false
menus on)"},
    {"OptTrans",
     "the options list from the transaction lists: the chooser shows it and takes the "
     "menus off; its Close gives them back",
     "copy fixtures/optlist/Growth.Opt root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option4
click TLType.Command1
expect OptTrans visible true
menus off
task OptTrans
menu dlExit
expect OptTrans loaded false
menus on
task none)"},
    {"Property", "the property transaction list: off while open, on at its close",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option3
click TLType.Command1
expect Property visible true
menus off
task Property
menu ptExit
expect Property loaded false
menus on
task none)"},
    {"ConfirmDiv", "confirming blanket dividends leaves the menus on, and on at its close",
     kCashBookMode,
     R"(menu mnuConfBDivs
expect ConfirmDiv visible true
menus on
close ConfirmDiv
expect ConfirmDiv loaded false
menus on)"},
    {"SRNO", "the S.R.N list as the data entry's picker runs over it and leaves the menus off", "",
     R"(menu mnuUpdate
menus off
click PFData.Picture4
expect SRNO visible true
close SRNO
expect SRNO loaded false
expect PFData visible true
menus off
task PFData)"},
    {"SRNO",
     "the S.R.N list as the data entry's picker: a print the printer refuses at its end is "
     "told, and the menus stay off under the entry window",
     "printer failing end\nrestart\n",
     R"(menu mnuUpdate
click PFData.Picture4
expect SRNO visible true
menu SRNO.mnPrint
message "There is an unexpected error - Printer error Error 482" OK title "Error"
expect SRNO visible true
menus off
task PFData
close SRNO
expect PFData visible true
menus off
task PFData)"},
    {"BankList",
     "the bank accounts list as the data entry's picker leaves the menus off at its "
     "close",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\n\"\nrestart",
     R"(menu mnuUpdate
click PFData.Picture3
expect BankList visible true
menus off
menu blClose
expect BankList loaded false
expect PFData visible true
menus off
task PFData)"},
    {"BankList",
     "the bank accounts list as the data entry's picker, its close box over an unsaved edit "
     "answered No: no bank is handed back and the menus stay off under the still open entry "
     "window",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\n\"\nrestart",
     R"(menu mnuUpdate
set PFData.Text20 ""
click PFData.Picture3
expect BankList visible true
cell BankList.SS1 2 3 edit "Savings"
close BankList
message "Bank List has changed \n Save changes? " No title "Bank List"
expect BankList loaded false
expect PFData visible true
expect PFData.Text20 text ""
menus off
task PFData)"},
    {"Status", "revaluation: the market value picker closed gives the menus back and no report",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuReval
expect MVSel visible true
menus off
click MVSel.Command2
expect Status loaded false
menus on)"},
    {"TranCode",
     "the code chooser's list takes the menus off; the chooser's CLOSE gives them all "
     "back with that list still open, and the list's close leaves them on",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransCode
select TranCode.List1 #1
click TranCode.Command1
message "No Dividend data in file for CBA" title "Transactions"
expect DataList visible true
menus off
click TranCode.Command2
expect TranCode loaded false
expect DataList visible true
menus on
menu dlExit
expect DataList loaded false
menus on)"},
    {"FinYear",
     "the GST paid report: on while the period dialog is up; OK opens the report with "
     "them off; its Close gives them back",
     "",
     R"(menu csGSTRep
expect FinYear visible true
menus on
click FinYear.Command1
expect COStatus visible true
menus off
task COStatus
menu csExit
expect COStatus loaded false
menus on
task none)"},
    {"MVText", "the text price import: off while it is open; its Cancel gives them back",
     kTextPrices,
     R"(menu mnuNewMV
click MVUpdat1.Option1
expect MVText visible true
menus off
click MVText.Command2
expect MVText loaded false
menus on)"},
    {"MVText",
     "a price update from a text file ends with the menus on under the prices it made; the "
     "prices window's Close leaves them on",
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
click MVText.Command4
expect MPrice visible true
menus on
menu MPrice.mvCMPrices
expect MPrice loaded false
menus on)"},
    {"MVNelro",
     "the data-service update: off while its window is open; cancelled, \"No data found \" "
     "closes the prices window and the menus are on",
     kTextPrices,
     R"(menu mnuNewMV
click MVUpdat1.Option4
click MVUpdat1.Command1
expect MVNelro visible true
menus off
click MVNelro.Command2
message "No data found "
expect MPrice loaded false
menus on)"},
    {"MVText",
     "a price file gone before the update: its message, then the menus on with the prices "
     "window open; that window's Close, its prices dropped undated, leaves them on",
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
click MVText.Command4
message "${HOME}/prices/today.csv not found" OK title "M/V Data"
expect MPrice visible true
menus on
menu MPrice.mvCMPrices
message "These prices have no date. Choose the day they are prices of, to save them as that day's market value file." OK
expect SelectDate visible true
click SelectDate.Command1(1)
message "Nothing was saved: these prices have no date.\r\n\r\nClose the window and drop them?" Yes
expect MPrice loaded false
menus on)"},
    {"VekPath",
     "the data service's folders opened from its update window: their Cancel gives the "
     "menus back under the still-open update window",
     kTextPrices,
     R"(menu mnuNewMV
click MVUpdat1.Option4
click MVUpdat1.Command1
menus off
click MVNelro.Picture3
message * No title "No Paths selected"
expect VekPath visible true
menus off
click VekPath.Command2
expect VekPath loaded false
expect MVNelro visible true
menus on
click MVNelro.Command2
message "No data found "
menus on)"},
    {"PFBak", "restore: No at the overwrite warning gives the menus back and closes the window",
     "mkdir root/didered/pfbak\nwrite root/didered/pfbak/Growth.Equ \"\"",
     R"(menu mnuRd
expect PFBak visible true
menus off
task PFBak
click PFBak.Command3
message * No title "Restore from Backup"
expect PFBak loaded false
menus on
task none)"},
    {"PFBak",
     "restore from an empty backup folder: the message, the window gone, the menus taken by "
     "Folder Locations, whose CLOSE gives them back",
     "mkdir root/didered/pfbak",
     R"(menu mnuRd
message * OK title "Restore Files"
expect PFBak loaded false
expect PFPath visible true
menus off
task PFPath
click PFPath.Command2
menus on
task none)"},
    {"PFBak",
     "restore from a backup folder that is not there: its message, no window, the menus on", "",
     R"(mkdir nowhere
menu mnuDPaths
set PFPath.Text1(3) "${HOME}/nowhere/"
click PFPath.Command1
expect PFPath loaded false
remove nowhere
menu mnuRd
message " Directory ${HOME}/nowhere not found" OK title "Backup directory "
expect PFBak loaded false
menus on
task none)"},
    // The preferences window's own windows: each records its name over the preferences, which
    // keep the menus off until they close.
    {"DivHeads",
     "the extended dividend headings from the preferences: their name while open, cleared at "
     "their Close, the menus off under the preferences until those close",
     "",
     R"(menu mnuPref
click Pref.Picture1(0)
expect DivHeads visible true
menus off
task DivHeads
click DivHeads.Command2
expect DivHeads loaded false
expect Pref visible true
menus off
task none
click Pref.Command1
menus on
task none)"},
    {"SpLoss",
     "the stop-loss window from the preferences: its name while open, cleared at its CLOSE, the "
     "menus off under the preferences",
     "",
     R"(menu mnuPref
click Pref.Picture1(2)
expect SpLoss visible true
menus off
task SpLoss
click SpLoss.Command2
expect SpLoss loaded false
expect Pref visible true
menus off
task none
close Pref
menus on)"},
    {"Password",
     "a new password from the preferences: its name while open, cleared as the typed password "
     "closes it, the menus off under the preferences",
     "",
     R"(menu mnuPref
click Pref.Picture1(1)
message * Yes title "Change Password"
expect Password visible true
menus off
task Password
type Password.Text1 "abc"
leave Password.Text1
expect Password loaded false
expect Pref visible true
menus off
task none
click Pref.Command1
menus on)"},
    // The report-year and quarter dialogs.
    {"ReportYear",
     "the property report's year dialog closed by its close box: as its Cancel, the menus on",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/",
     R"(menu mnuProQ
expect ReportYear visible true
menus off
close ReportYear
expect ReportYear loaded false
menus on
task none
menu mnuProQ
expect ReportYear visible true)"},
    {"ReportQtr",
     "the property report's quarter dialog: off while it is up; its Cancel gives them back and "
     "leaves no report",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart",
     R"(menu mnuProQ
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
expect ReportQtr visible true
menus off
click ReportQtr.Command1(1)
expect ReportQtr loaded false
expect Property loaded false
menus on
task none)"},
    // The cash book's own period dialog.
    {"GLEntry",
     "the cash book's transaction list: the period dialog's OK takes the menus off, and they "
     "stay off under the cash book until it closes",
     kCashBookMode,
     R"(menu mnuGenLed
menus on
task GL
menu GLEntry.glTransactions
expect FinYear visible true
click FinYear.Command1
expect FinYear loaded false
expect GLEntry visible true
menus off
task GL
close GLEntry
expect GLEntry loaded false
menus on
task none)"},
    {"GLEntry", "the cash book's transaction list: the period dialog's Cancel gives them back",
     kCashBookMode,
     R"(menu mnuGenLed
menu GLEntry.glTransactions
expect FinYear visible true
click FinYear.Command2
expect FinYear loaded false
expect GLEntry visible true
menus on
task GL)"},
    {"GLEntry",
     "the cash book's full audit list: the period dialog's OK takes the menus off until the "
     "cash book closes",
     kCashBookMode,
     R"(menu mnuGenLed
menu GLEntry.glFullAL
expect FinYear visible true
click FinYear.Command1
expect GLEntry visible true
menus off
close GLEntry
menus on
task none)"},
    {"GLEntry",
     "the cash book's trial balance by date: its date-range dialog leaves the menus on, at its "
     "OK and its Cancel alike",
     kCashBookMode,
     R"(menu mnuGenLed
menu GLEntry.mnTBDRange
expect DateRange visible true
menus on
click DateRange.Command1
expect DateRange loaded false
menus on
menu GLEntry.mnTBDRange
click DateRange.Command2
expect DateRange loaded false
expect GLEntry visible true
menus on
task GL)"},
    // The deposits window.
    {"Deposits",
     "the deposits list from the transaction lists: off while open, its name, Close gives them "
     "back",
     "copy fixtures/property/Growth.Dep root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option2
click TLType.Command1
expect Deposits visible true
menus off
task Deposits
menu dtExit
expect Deposits loaded false
menus on
task none)"},
    {"Deposits",
     "the deposits report: the period dialog's OK opens it with the menus off; its close box "
     "gives them back",
     "copy fixtures/property/Growth.Dep root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
     R"(menu mnuIBDep
expect FinYear visible true
menus off
click FinYear.Command1
expect Deposits visible true
menus off
task Deposits
close Deposits
expect Deposits loaded false
menus on
task none)"},
    {"Property", "the property transaction list: its close box gives the menus back",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option3
click TLType.Command1
expect Property visible true
menus off
close Property
expect Property loaded false
menus on
task none)"},
    // The data service's folders.
    {"VekPath", "the data service's folders saved: the menus on under the still-open update window",
     kTextPrices,
     R"(menu mnuNewMV
click MVUpdat1.Option4
click MVUpdat1.Command1
click MVNelro.Picture3
message * No title "No Paths selected"
expect VekPath visible true
menus off
set VekPath.Text1 "${HOME}/svc/"
set VekPath.Text2 "${HOME}/svc/in/"
set VekPath.Text3 "${HOME}/svc/out/"
click VekPath.Command1
expect VekPath loaded false
expect MVNelro visible true
menus on
click MVNelro.Command2
message "No data found "
menus on)"},
    {"SaveZerb",
     "the save dialog over prices made by a text update takes the menus off; its Cancel leaves "
     "them off under the prices window, whose Close (the dialog again, cancelled) gives them "
     "back",
     kTextPricesElsewhere,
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
click MVText.Command4
expect MPrice visible true
menus on
menu MPrice.mvSave
expect SaveZerb visible true
menus off
click SaveZerb.Command2
expect SaveZerb loaded false
expect MPrice visible true
menus off
menu MPrice.mvCMPrices
expect SaveZerb visible true
click SaveZerb.Command2
expect MPrice loaded false
menus on)"},
    // Reports.
    {"Status", "performance: off from the command; the picker closed gives them back, no report",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuPFPeform
expect MVSel visible true
menus off
click MVSel.Command2
expect Status loaded false
menus on
task none)"},
    {"Status",
     "revaluation: a beginning chosen, the picker closed at the end: no report and the menus on",
     "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\nmkdir root/didered/pfvals\n"
     "write root/didered/pfvals/01Jul04.mv \"ABC,2.80\\r\\n\"\n"
     "write root/didered/pfvals/30Jun05.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "today 2005-07-15\nrestart",
     R"(menu mnuReval
select MVSel.List2 01JUL04
click MVSel.Command1
expect MVSel visible true
menus off
click MVSel.Command2
expect Status loaded false
menus on
task none)"},
    {"COStatus",
     "current status: the menus on while the market value picker is up; the report set up "
     "takes them off and names itself; its Close gives them back",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuCurrStat
expect MVSel visible true
menus on
select MVSel.List2 30JUN08
click MVSel.Command1
click OldPort.Command1
expect COStatus visible true
menus off
task COStatus
menu csExit
expect COStatus loaded false
menus on
task none)"},
    {"COStatus",
     "options status: the menus on while the picker is up; the picker closed leaves them on and "
     "no report",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuOpStat
expect MVSel visible true
menus on
click MVSel.Command2
expect COStatus loaded false
menus on
task none)"},
    {"COStatus",
     "unrealised capital gains: the menus on while the picker is up; the picker closed leaves "
     "them on and no report",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuVIS
expect MVSel visible true
menus on
click MVSel.Command2
expect COStatus loaded false
menus on
task none)"},
    {"COStatus",
     "value summary by industry: off from the command; the picker closed gives them back",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "restart",
     R"(menu mnuPFValInd
expect MVSel visible true
menus off
click MVSel.Command2
expect COStatus loaded false
menus on
task none)"},
    {"FinYear", "dividends received: off with the period dialog up; its Cancel gives them back", "",
     R"(menu psDivsRcd
expect FinYear visible true
menus off
click FinYear.Command2
expect FinYear loaded false
expect Status loaded false
menus on)"},
    {"ReportYear",
     "the annual property summary: off with the year dialog up; its Cancel gives them back",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/",
     R"(menu mnProA
expect ReportYear visible true
menus off
click ReportYear.Command1(1)
expect ReportYear loaded false
expect Property loaded false
menus on)"},
    {"ReportYear",
     "the annual property summary: the year's OK opens the summary with the menus off and its "
     "name; its Close gives them back",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart",
     R"(menu mnProA
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
expect ReportYear loaded false
expect Property visible true
menus off
task Property
menu ptExit
expect Property loaded false
menus on
task none)"},
    {"ReportYear", "receipts and payments: off with the year dialog up; its Cancel gives them back",
     kCashBookMode,
     R"(menu psRecPay
expect ReportYear visible true
menus off
click ReportYear.Command1(1)
expect ReportYear loaded false
menus on)"},
    {"ReportYear", "movements of investments: the same", kCashBookMode,
     R"(menu psMovements
expect ReportYear visible true
menus off
click ReportYear.Command1(1)
menus on)"},
    {"ReportYear",
     "return on funds: off with the year dialog up; its OK opens the statement with them off; "
     "its Close gives them back",
     program_test::kYearlyHome,
     R"(menu psSumFunds
expect ReportYear visible true
menus off
select ReportYear.List1 #0
click ReportYear.Command1(0)
expect ReportYear loaded false
expect Status visible true
menus off
task Status
menu psExit
expect Status loaded false
menus on
task none)"},
    // Task windows closed by their close box, and the names they record.
    {"OptData", "options entry: the close box gives them back and clears the name", "",
     R"(menu mnPCOp
menus off
close OptData
expect OptData loaded false
menus on
task none)"},
    {"CodeChg", "code change: the close box gives them back and clears the name", "",
     R"(menu mnuASXChgd
menus off
close CodeChg
expect CodeChg loaded false
menus on
task none)"},
    {"Broker3", "broker details: their name while open, cleared at their close", "",
     R"(menu mnuBrok
task Broker3
menu mnuUpdate
expect PFData loaded false
close Broker3
task none
menu mnuUpdate
expect PFData visible true)"},
    {"FindInv",
     "the search: its name while open, so data entry does not open; its Close leaves the "
     "menus on and clears the name",
     "",
     R"(menu mnFindInv
task FindInv
menu mnuUpdate
expect PFData loaded false
menu FindInv.mnuClose
expect FindInv loaded false
menus on
task none
menu mnuUpdate
expect PFData visible true)"},
    {"IndexNos",
     "the index numbers list: its name while open; a changed list saved at its close with the "
     "update asked for opens the update with the menus off and the update's name kept",
     "copy fixtures/upkeep/Indexnos.dat root/didered/Indexnos.dat\ntoday 2005-07-01\nrestart",
     R"(menu mnuIndNos
task IndexNos
menus on
cell IndexNos.SS1 5 2 click
press 123.45~
close IndexNos
message "File has changed. SAVE Changes?" Yes title "Index Numbers List"
message "Add index numbers to transactions and update Capital Gains?" Yes title "Index Numbers"
expect IndexNos loaded false
expect IndexUp visible true
menus off
task IndexUp
click IndexUp.Command2
expect IndexUp loaded false
menus on
task none)"},
    {"IndexNos", "the index numbers list: the close question's No leaves the menus on",
     "copy fixtures/upkeep/Indexnos.dat root/didered/Indexnos.dat\ntoday 2005-07-01\nrestart",
     R"(menu mnuIndNos
cell IndexNos.SS1 5 2 click
press 123.45~
close IndexNos
message "File has changed. SAVE Changes?" No title "Index Numbers List"
expect IndexNos loaded false
expect IndexUp loaded false
menus on
task none)"},
    {"StaticMV", "the static market values list: its name while open, cleared at its close", "",
     R"(menu mnSMV
task StaticMV
close StaticMV
task none)"},
    {"ConfirmDiv", "blanket dividend confirmation: its name while open, cleared at its close",
     kCashBookMode,
     R"(menu mnuConfBDivs
task ConfirmDiv
close ConfirmDiv
task none)"},
    {"BankRecon", "bank reconciliation: its name while open, cleared at its close", kCashBookMode,
     R"(menu mnuBnkRec
click CBBankList.Command1
task BankRecon
close BankRecon
task none)"},
    {"PFFiles", "the file names display: its name while open, cleared at its close", "",
     R"(menu mnuFiles
task PFFiles
click PFFiles.Command1
expect PFFiles loaded false
task none)"},
    {"PFSelection", "portfolio selection: off while open; its Close gives them back", "",
     R"(menu mnuSelPort
expect PFSelection visible true
menus off
click PFSelection.Command1(4)
expect PFSelection loaded false
menus on
task none)"},
    {"OptTrans",
     "the options list's print dialog cancelled gives the menus back with the list still open",
     "printer recording\nrestart\ncopy fixtures/optlist/Growth.Opt root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option4
click TLType.Command1
expect OptTrans visible true
menus off
menu OptTrans.dlPrint
click PrintZerb.Command2
expect OptTrans visible true
menus on
task OptTrans)"},
    {"DataList",
     "the transaction lists after the printer fonts closed: the name is the list's, and SHOW "
     "DIVIDENDS records it again, the menus still off",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
menu dlFonts
click PFonts.Command4
task DataList
menu DataList.dlShowDivs
expect DataList visible true
menus off
task DataList
menu dlExit
expect DataList loaded false
menus on
task none)"},
    {"Main",
     "cash-book mode: the Bank Accounts List command stands as designed at start-up, taken off "
     "with the rest by the portfolio selection, and hidden from the first time the menus come "
     "back",
     kCashBookMode,
     R"(expect menu mnuBanklist visible false
menus on
restart
advance 3000
expect PFSelection visible true
expect menu mnuBanklist visible true
menus off
select PFSelection.List1 Growth
click PFSelection.Command1(0)
expect menu mnuBanklist visible false
menus on)"},
    {"PFData",
     "data entry's CLOSE with the codes list open as its picker closes the list too and gives "
     "the menus back",
     "write root/didered/pfdata/ASXCodes.lst \"NAB   National Australia Bank        004       "
     "                                                         \"",
     R"(menu mnuUpdate
type PFData.Text1 "nab"
click PFData.Picture1
expect ASXList visible true
menus off
task PFData
click PFData.Command2
expect ASXList loaded false
expect PFData loaded false
menus on
task none)"},
    {"IndexUp",
     "gains recalculation over all portfolios: the run ends by closing the window, the menus "
     "on and the name cleared",
     "copy fixtures/upkeep/Indexnos.dat root/didered/Indexnos.dat",
     R"(menu mnuAddIndex
menus off
click IndexUp.Command1
message * OK title "Index Update"
expect IndexUp loaded false
menus on
task none)"},
    {"IndexUp",
     "gains recalculation of a single portfolio: the window stays after the run, the menus off",
     "copy fixtures/upkeep/Indexnos.dat root/didered/Indexnos.dat",
     R"(menu mnuAddIndex
click IndexUp.Option1
click IndexUp.Command1
message * OK title "Index Update"
expect IndexUp visible true
menus off
task IndexUp
click IndexUp.Command2
menus on)"},
    {"Combine", "combine's Reset opens it afresh: the menus stay off, its name recorded", "",
     R"(menu mnuCombine
message * Yes title "Combine Portfolios"
expect Combine visible true
click Combine.Command4
expect Combine visible true
menus off
task Combine
click Combine.Command2
expect Combine loaded false
menus on
task none)"},
    {"BrokerH",
     "the H.I.N list as option entry's picker: its Save/Close leaves the menus off under the "
     "entry window",
     "write root/didered/pfdata/Growth.hin \"X111,b1\\r\\nX222,b2\\r\\n\"",
     R"(menu mnPCOp
set OptData.Text5 ""
click OptData.Picture2
expect BrokerH visible true
menus off
focus BrokerH.Text1(1)
click BrokerH.Command1
expect BrokerH loaded false
expect OptData visible true
expect OptData.Text5 text "2"
menus off
task OPTData)"},
    {"ASXList", "the codes list as the property list's picker leaves the menus off at its close",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option3
click TLType.Command1
cell Property.SS1 4 2 dblclick
expect ASXList visible true
menus off
close ASXList
expect ASXList loaded false
expect Property visible true
menus off
task Property)"},
    {"Broker3",
     "the brokers list as the picker of data entry's H.I.N list: the entry window keeps its "
     "name while the list is open and after, the menus off",
     "write root/didered/pfdata/Growth.hin \"X111,\\r\\nX222,B9\\r\\n\"\n"
     "write root/didered/brokers.dat \"Ann Smith,111,Co A,1 St,Town,b2\\r\\n\"",
     R"(menu mnuUpdate
click PFData.Picture2
expect BrokerH visible true
dblclick BrokerH.Text2(0)
expect Broker3 visible true
menus off
task PFData
cell Broker3.SS1 1 2 dblclick
expect Broker3 loaded false
expect BrokerH.Text2(0) text "b2"
menus off
task PFData)"},
    // Windows that leave the menus on: a save as a spreadsheet takes them off until the window
    // closes.
    {"DataLstX",
     "the history list saved as a spreadsheet: the save dialog takes the menus off, and they "
     "stay off after its Cancel until the list closes",
     "copy fixtures/selective/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/selective/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransHist
expect DataLstX visible true
menus on
menu DataLstX.dlExcel
expect SaveExl visible true
menus off
click SaveExl.Command2
expect SaveExl loaded false
expect DataLstX visible true
menus off
close DataLstX
expect DataLstX loaded false
menus on)"},
    {"BankAC",
     "a bank's statement saved as a spreadsheet: the save dialog takes the menus off until the "
     "statement closes",
     "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK",
     R"(menu mnuBanklist
cell BankList.SS1 1 3 click
menu blOpen
expect BankAC visible true
menus on
menu BankAC.bmExcel
expect SaveExl visible true
menus off
click SaveExl.Command2
expect BankAC visible true
menus off
menu bmExit
expect BankAC loaded false
menus on)"},
    // Data clearance's steps.
    {"Clearance",
     "data clearance: the deposit question answered Cancel gives back the menus the range "
     "took, the window still open; its close leaves them on",
     "copy fixtures/clearance/Smith.Dep root/didered/pfdata/Growth.Dep",
     R"(menu mnuEOY
click Clearance.Check1(3)
click Clearance.Command1
type StatDt.Text1(0) "1/7/04"
type StatDt.Text1(1) "30/6/05"
click StatDt.Command1
menus off
click Clearance.Command2(0)
message * Cancel title "DEPOSITS"
expect Clearance visible true
menus on
click Clearance.Command2(1)
expect Clearance loaded false
menus on)"},
    {"Clearance",
     "data clearance: the equity step takes the menus off as it starts, its No leaves them "
     "off, the close box gives them back",
     "copy fixtures/clearance/Smith.Equ root/didered/pfdata/Growth.Equ",
     R"(menu mnuEOY
click Clearance.Check1(0)
click Clearance.Command1
type StatDt.Text1(0) "1/7/03"
type StatDt.Text1(1) "30/6/04"
click StatDt.Command1
menus off
click Clearance.Command1
click StatDt.Command2
expect Clearance.Label4(0) caption "1/7/03"
menus on
click Clearance.Command2(0)
message * No title "EQUITIES"
expect Clearance visible true
menus off
close Clearance
expect Clearance loaded false
menus on)"},
    {"DataLstX", "the read-only history list: its name while open, cleared at its close",
     "copy fixtures/selective/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/selective/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransHist
task DatalstX
close DataLstX
task none)"},
    {"COStatus",
     "current equity status: a dividend file that cannot be read ends the build with the "
     "error told and the menus back on, the rows so far still open to read",
     "copy fixtures/Growth.Equ root/didered/pfdata/\n"
     "mkdir root/didered/pfdata/Growth.Div\n"
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"BHP,3.10\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "today 2008-06-30\nrestart",
     R"(menu mnuCurrStat
select MVSel.List2 30JUN08
click MVSel.Command1
message * OK title "Error"
expect COStatus visible true
expectcell COStatus.SS1 1 2 "HOLDINGS :"
menus on
menu csExit
expect COStatus loaded false
menus on)"},
    {"COStatus",
     "options status: an options file that cannot be read ends the build with the error told "
     "and the menus back on",
     "mkdir root/didered/pfdata/Growth.Opt\n"
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/30Jun08.mv \"XYZKO1,0.30\\r\\n\"\n"
     "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
     "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
     "today 2008-06-30\nrestart",
     R"(menu mnuOpStat
select MVSel.List2 30JUN08
click MVSel.Command1
message * OK title "Error"
expect COStatus visible true
menus on
close COStatus
expect COStatus loaded false
menus on)"},
};

// Carries one row of the table as its parameter and has no members of its own. GoogleTest builds a
// new fixture object for each row, so nothing can pass from one row to the next through it;
// whatever a row needs on file has to stand in that row's set-up.
class MainMenus : public testing::TestWithParam<Row> {};

// The whole check is handed to the shared row runner, with GetParam() giving the row this run is
// for. As each row is a test of its own, a row that fails is reported by itself and the rows after
// it still run. A new window, or another way out of one, therefore needs only a new row in the
// table and no change here.
TEST_P(MainMenus, AsTheWindowGivesThem) { program_test::ExpectRowHolds(GetParam()); }

// ValuesIn takes the array from end to end, so a row added to kRows becomes a test without being
// listed anywhere else. The tests are called EveryWindow/MainMenus.AsTheWindowGivesThem/ followed
// by what RowName returns for the row; without that last argument GoogleTest would number them
// from 0, and a row put in the middle would shift the names after it. GoogleTest wants these
// endings unique and made of letters, digits and underscores, and the window's name alone would
// not do: PFonts, COStatus and BankList, for example, each head several rows.
INSTANTIATE_TEST_SUITE_P(EveryWindow, MainMenus, testing::ValuesIn(kRows), program_test::RowName);

}  // namespace
