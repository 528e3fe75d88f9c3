#pragma once
// Rows of a table run on the real system as scenario scripts: each row's script runs in a fresh
// home (the data folder, portfolio "Growth" selected, both printer fonts chosen), with the
// scenario language of tests/README.md (${COMPUTER} this computer's name in the locks) and these
// verbs of its own:
//
//   menus on|off          the main window's seven top menus and the Bank Accounts List command
//                         as the task protocol leaves them (Help is on either way)
//   task NAME|none        the open task window's name (OpenFormName, letter case ignored)
//   saw "A; B; ..."       what came on the screen since the last `saw` (or the row's start):
//                         `box CAPTION|LABEL` the progress box as it was painted, `box gone`,
//                         `bar MIN..MAX` the main window's progress bar shown, `bar gone`,
//                         `panel TEXT` the main window's status panel, `FORM bar MIN..MAX` and
//                         `FORM bar gone` another window's own progress bar (gone with the
//                         window too); `saw ""` for nothing
//   forget                drops what was seen so far
//   refuse looks FILE|none [after N]  every look at the file and every read of it fails from
//                         now on as while another account's link stands on its way
//                         (files::refuseLooksAt), the file left there; `none` ends it; with
//                         `after N` the next N looks and reads of it pass first
//   repeat FILE COUNT HEX the file made of COUNT copies of the bytes HEX (two hex digits each)
//   inrange Form.SS1      no cell of the grid shows a figure past the range of money
//   stands FORM L T W H   the window's place and outside in twips, frame included; "-" for a
//                         figure not checked, "centre" for a left or top at the screen's middle
//                         by the window's own size
//
// Fixtures named by `copy` are looked for beside the scenario scripts (tests/scenarios).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scenario/engine.h"

namespace program_test {

// The lines every row starts from: a portfolio selected from the data folder's "Growth" files
// (empty files unless the row's `before` lines put others there).
std::optional<scenario::Failure> RunOnSystem(const std::string& before, const std::string& script);

// One row of such a table: the window it drives, what its description gives, and its lines.
struct SystemRow {
  const char* window;
  const char* gives;
  const char* before;  // lines run before the portfolio is selected (fixtures, the date)
  const char* script;
};

// Whether a text shows a figure at or past the range of money (922,337,203,685,477.5808), in
// any of the reports' forms: thousands separators, a sign or brackets, a point.
bool PastMoney(const std::string& text);

// Runs the row, failing the test at its first line that does not hold.
void ExpectRowHolds(const SystemRow& row);

// The row's test name: its window and its place in the table.
std::string RowName(const testing::TestParamInfo<SystemRow>& info);

// The cash book on, with a year's cash book, chart and market values to 30/6/08.
inline constexpr const char* kYearlyHome =
    "copy fixtures/yearly/Y08.CB root/didered/pfdata/Growth.CB\n"
    "copy fixtures/yearly/Y08.Equ root/didered/pfdata/Growth.Equ\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Cash at Bank\\r\\n101,A,Cheque "
    "Account\\r\\n200,H,Income\\r\\n210,L,Loan\\r\\n220,I,Franked Dividends\\r\\n222,I,Unfranked "
    "Dividends\\r\\n224,E,Withholding Tax\\r\\n225,I,Trust Distributions\\r\\n230,I,Share "
    "Sales\\r\\n250,I,Interest\\r\\n300,I,Other Income\\r\\n400,H,Expenses\\r\\n410,E,Accounting "
    "Fees\\r\\n530,A,Share Purchases\\r\\n\"\n"
    "mkdir root/didered/pfvals\n"
    "write root/didered/pfvals/29Jun07.mv \"BHP,2.10\\r\\n\"\n"
    "write root/didered/pfvals/28Sep07.mv \"BHP,2.00\\r\\n\"\n"
    "write root/didered/pfvals/31Dec07.mv \"BHP,2.40\\r\\n\"\n"
    "write root/didered/pfvals/31Mar08.mv \"BHP,2.20\\r\\n\"\n"
    "write root/didered/pfvals/30Jun08.mv \"BHP,2.64\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
    "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
    "[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "today 2008-06-30\nrestart";

}  // namespace program_test
