// What a window open for one portfolio does when the person has moved on: another portfolio
// selected, a new data folder saved, the portfolio renamed and deleted, or its files written by
// another window meanwhile. The list commands, and the buttons and cells that bring a list up
// to pick from, open the list of the portfolio selected now; a save never writes over what
// another window wrote since the list read it; a folder change refused is refused before any
// window closes; a list that could not be read takes no typing.
//
// Each row: the window, what happens while it is open, and what the person sees and the files
// hold. "Growth" is selected as each row starts.
#include <gtest/gtest.h>

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// NAME has to be a string literal, because it is joined to the pieces around it by literal
// concatenation; a pointer or constant would not compile. The fragment starts at the beginning of
// a script line and ends with a line break, so the literal before it must end in \n as well. The
// closing caption check makes a row stop here if the selection did not take, instead of failing
// later against the wrong portfolio's list.
#define SELECT(NAME)                \
  "menu mnuSelPort\n"               \
  "select PFSelection.List1 " NAME  \
  "\n"                              \
  "click PFSelection.Command1(0)\n" \
  "expect Main.SSPanel1 caption \"" NAME "\"\n"

// Income's S.R.N list: ANZ's number A1, in one 48-byte record.
#define ANZ_A1                                                                  \
  "\"ANZ   A1           "                                                       \
  "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00" \
  "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\""
// The records as saved: code, number, and the 29 spare bytes of a buffer nothing was read into.
#define ZEROS_29 "0000000000000000000000000000000000000000000000000000000000"
// The 48 bytes are 6 for the code (WES and three spaces), 13 for the number (W123 and nine spaces)
// and the 29 spare ones. The row types "wes" and "w123", so this also holds the list to storing
// both in upper case.
#define WES_W123 \
  "574553202020" \
  "57313233202020202020202020" ZEROS_29
// The same bytes ANZ_A1 writes, spelled in hex because the file check compares hex. It shows that
// the copy of Income's list in the old folder was left alone: 41 31 is "A1", followed by eleven
// spaces to fill the 13-byte number.
#define ANZ_A1_HEX \
  "414E5A202020"   \
  "41312020202020202020202020" ZEROS_29
// Differs from ANZ_A1_HEX in one byte, 32 for 31, which is the typed "a2" stored as "A2". That
// single byte tells the saved copy from the untouched one, so the two must stay otherwise equal.
#define ANZ_A2_HEX \
  "414E5A202020"   \
  "41322020202020202020202020" ZEROS_29

// Income's S.R.N list starts with the same record in the standing folder and in newdata. A row
// that edits it after a folder change can therefore tell from the bytes which copy was written: A2
// in one and A1 still in the other. Growth gets no S.R.N or H.I.N file here, which is why opening
// its H.I.N list brings the "no entries" message that those rows must answer.
constexpr const char* kIncome =
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Income.SRN " ANZ_A1
    "\n"
    "write root/didered/pfdata/Income.hin \"H1,B1\\r\\n\"\n"
    "mkdir newdata\n"
    "write newdata/Income.Equ \"\"\n"
    "write newdata/Income.SRN " ANZ_A1 "\n";

// A row holds the window, what is expected, the opening lines and the script. A message line
// stands right after the command that raises it and gives the answer. The two windows treat typing
// differently: the S.R.N list asks, saves to Growth.SRN though Income is selected by then, and
// goes on to Income's list; the H.I.N list refuses to give way until it is closed. An untouched
// H.I.N list is replaced without a question. A pair with only its first box typed is saved with an
// empty second part, so X1 becomes "X1," in the file.
const Row kListRows[] = {
    {"SRNO", "Growth's list with a row typed, Income selected: its close question, then Income's",
     kIncome,
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 1 edit \"wes\"\n"
     "cell SRNO.SS1 1 2 edit \"w123\"\n" SELECT(
         "Income") "menu mnuSRNLst\n"
                   "message \"File has changed. SAVE Changes?\" Yes title \"S.R.N List\"\n"
                   "advance 600\n"
                   "expect file root/didered/pfdata/Growth.SRN hex \"" WES_W123 "\"\n"
                   "expect SRNO loaded true\n"
                   "expectcell SRNO.SS1 1 1 \"ANZ\"\n"
                   "expectcell SRNO.SS1 1 2 \"A1\"\n"},
    {"SRNO", "Growth's list open over a new data folder: Income's list there is had and saved",
     kIncome,
     "menu mnuSRNLst\n"
     "menu mnuDPaths\n"
     "set PFPath.Text1(1) \"${HOME}/newdata/\"\n"
     "click PFPath.Command1\n"
     "expect PFPath loaded false\n" SELECT(
         "Income") "menu mnuSRNLst\n"
                   "expectcell SRNO.SS1 1 1 \"ANZ\"\n"
                   "cell SRNO.SS1 1 2 edit \"a2\"\n"
                   "menu SRNO.mnSave\n"
                   "advance 600\n"
                   "expect file newdata/Income.SRN hex \"" ANZ_A2_HEX "\"\n"
                   "expect file root/didered/pfdata/Income.SRN hex \"" ANZ_A1_HEX "\"\n"},
    {"BrokerH", "Growth's H.I.N list untouched, Income selected: Income's pairs", kIncome,
     "menu mnuHIN\n"
     "message \"There are no H.I.N. entries for this portfolio\"\n"
     "expect BrokerH caption \"Growth\"\n" SELECT(
         "Income") "menu mnuHIN\n"
                   "expect BrokerH caption \"Income\"\n"
                   "expect BrokerH.Text1(0) text \"H1\"\n"
                   "expect BrokerH.Text2(0) text \"B1\"\n"},
    {"BrokerH",
     "Growth's H.I.N list with a pair typed, Income selected: it stays, saying why, and saves "
     "into Growth's file",
     kIncome,
     "menu mnuHIN\n"
     "message \"There are no H.I.N. entries for this portfolio\"\n"
     "type BrokerH.Text1(0) \"X1\"\n" SELECT(
         "Income") "menu mnuHIN\n"
                   "message \"The portfolio Growth is no longer the selected "
                   "portfolio.\\r\\nSave/Close this "
                   "H.I.N list before another is opened.\" title \"H.I.N / Broker\"\n"
                   "expect BrokerH caption \"Growth\"\n"
                   "expect BrokerH.Text1(0) text \"X1\"\n"
                   "click BrokerH.Command1\n"
                   "expect BrokerH loaded false\n"
                   "expect file root/didered/pfdata/Growth.hin text \"X1,\\r\\n\"\n"
                   "expect file root/didered/pfdata/Income.hin text \"H1,B1\\r\\n\"\n"},
};

// Growth's lists left open, Income selected; each asking window of Income's then brings up
// Income's list to pick from. Income holds the trading and options lists of the fixtures
// (row 4's broker slot 2; row 7 of the options list), and one H.I.N pair.
constexpr const char* kPickers =
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Income.Equ\n"
    "copy fixtures/optlist/Growth.Opt root/didered/pfdata/Income.Opt\n"
    "copy fixtures/optlist/ASXCodes.lst root/didered/pfdata/\n"
    "write root/didered/pfdata/Growth.hin \"X111,b1\\r\\nX222,b2\\r\\nX333,b3\\r\\n\"\n"
    "write root/didered/pfdata/Income.hin \"H1,B1\\r\\n\"\n"
    "write root/didered/pfdata/Growth.SRN " SRN_W1
    "\n"
    "write root/didered/pfdata/Income.SRN " ANZ_A1 "\n";
// The caption is checked before Income is selected, so the row is known to start from a list that
// belongs to Growth. Nothing is typed, which is what lets a later picker replace the list. It
// needs the Growth.hin of kPickers: with no pairs on file a message would come up that this
// fragment does not answer.
#define GROWTH_HIN_OPEN \
  "menu mnuHIN\n"       \
  "expect BrokerH caption \"Growth\"\n" SELECT("Income")
// Index 3 is the first free slot, since kPickers gives Growth three pairs at indexes 0 to 2.
// Typing there leaves those pairs as they were and adds a fourth line, "X4,", when the list is
// saved. Changing the number of pairs in kPickers means changing this index, the one in HIN_STAYS
// and the expected file text together.
#define GROWTH_HIN_TYPED \
  "menu mnuHIN\n"        \
  "type BrokerH.Text1(3) \"X4\"\n" SELECT("Income")
// Has to follow directly on the click or double click that asks for the picker, because the
// message must be answered before the script can go on. The two checks after it show that the
// refusal neither swapped the list for Income's nor lost the typed X4.
#define HIN_STAYS                                                                             \
  "message \"The portfolio Growth is no longer the selected portfolio.\\r\\nSave/Close this " \
  "H.I.N list before another is opened.\" title \"H.I.N / Broker\"\n"                         \
  "expect BrokerH caption \"Growth\"\n"                                                       \
  "expect BrokerH.Text1(3) text \"X4\"\n"
// Income's own list comes up; its first slot is chosen.
#define INCOME_HIN_PICKED                 \
  "expect BrokerH caption \"Income\"\n"   \
  "expect BrokerH.Text1(0) text \"H1\"\n" \
  "focus BrokerH.Text1(0)\n"              \
  "click BrokerH.Command1\n"
// The last line pins the starting value of the broker cell: row 4, column 31 holds slot 2. Without
// it, a later "1" could not be told from a value that was there already, and the expected question
// "from 2 to 1" rests on it too.
#define INCOME_TRADING_LIST \
  "menu mnuTransList\n"     \
  "click TLType.Option1\n"  \
  "click TLType.Command1\n" \
  "expectcell DataList.SS1 4 31 \"2\"\n"
// Checks the code in row 7 so that the double click on column 24 of that row is known to land on a
// transaction of the copied options list. It does not check the broker cell itself; the row where
// no picker opens expects that cell to be blank at the end.
#define INCOME_OPTIONS_LIST \
  "menu mnuTransList\n"     \
  "click TLType.Option4\n"  \
  "click TLType.Command1\n" \
  "expectcell OptTrans.SS1 7 2 \"XYZKQ2\"\n"

// Most windows get a pair of rows: Growth's H.I.N list untouched, so that Income's comes up and
// picks, and the same list with typing, so that it stays. Where it stays, a slot is focused and
// the button clicked all the same, to show that a list not opened for picking hands nothing back.
// The focused slot differs from the value held: Text1(1) would give 2 while PFData keeps 3, as
// Text1(0) gives 1. In the trading list the change question comes up before the picker unloads, so
// each row checks the unloading itself after INCOME_HIN_PICKED. In the refused save, Growth is
// held by PC-2 and Income by this computer, so only the write to Growth is turned down.
const Row kPickerRows[] = {
    {"PFData", "the broker button: Growth's list closes, Income's slot 1 goes in", kPickers,
     GROWTH_HIN_OPEN "menu mnuUpdate\n"
                     "set PFData.Text16 \"\"\n"
                     "click PFData.Picture2\n" INCOME_HIN_PICKED "expect BrokerH loaded false\n"
                     "expect PFData.Text16 text \"1\"\n"},
    {"PFData", "the broker button beside Growth's typed pairs: no picker, the box keeps 3",
     kPickers,
     GROWTH_HIN_TYPED "menu mnuUpdate\n"
                      "set PFData.Text16 \"3\"\n"
                      "click PFData.Picture2\n" HIN_STAYS "focus BrokerH.Text1(1)\n"
                      "click BrokerH.Command1\n"
                      "expect BrokerH loaded false\n"
                      "expect PFData.Text16 text \"3\"\n"
                      "expect file root/didered/pfdata/Growth.hin text "
                      "\"X111,b1\\r\\nX222,b2\\r\\nX333,b3\\r\\nX4,\\r\\n\"\n"},
    {"PFData", "the S.R.N button: Growth's list closes, Income's A1 goes in", kPickers,
     "menu mnuSRNLst\n"
     "expectcell SRNO.SS1 1 2 \"W1\"\n" SELECT("Income") "menu mnuUpdate\n"
                                                         "set PFData.Text15 \"OLD\"\n"
                                                         "click PFData.Picture4\n"
                                                         "expectcell SRNO.SS1 1 2 \"A1\"\n"
                                                         "cell SRNO.SS1 1 2 dblclick\n"
                                                         "expect SRNO loaded false\n"
                                                         "expect PFData.Text15 text \"A1\"\n"},
    {"PFData",
     "the S.R.N button, Growth's typed list asked and saved first: then Income's list picks",
     kPickers,
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 2 edit \"w2\"\n" SELECT(
         "Income") "menu mnuUpdate\n"
                   "set PFData.Text15 \"OLD\"\n"
                   "click PFData.Picture4\n"
                   "message \"File has changed. SAVE Changes?\" "
                   "Yes title \"S.R.N List\"\n"
                   "advance 600\n"
                   "expectcell SRNO.SS1 1 2 \"A1\"\n"
                   "close SRNO\n"
                   "expect SRNO loaded false\n"
                   "expect PFData.Text15 text \"A1\"\n"
                   "expect file root/didered/pfdata/Growth.SRN "
                   "hex \"" SRN_W2_HEX "\"\n"},
    {"PFData",
     "the S.R.N button, Growth's save refused (another computer holds it): no picker, the box "
     "keeps OLD, the menus stay off",
     kPickers,
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 2 edit \"w2\"\n" SELECT(
         "Income") "write root/didered/pfdata/QEL.ini "
                   "\"[PFInUse]\\r\\nIncome=${COMPUTER}\\r\\nGrowth=PC-2\\r\\n\"\n"
                   "menu mnuUpdate\n"
                   "set PFData.Text15 \"OLD\"\n"
                   "click PFData.Picture4\n"
                   "message \"File has changed. SAVE Changes?\" Yes title \"S.R.N List\"\n"
                   "message \" This portfolio is currently being used by PC-2\\r\\nThe S.R.N "
                   "list of Growth was not saved.\" OK title \"S.R.N List\"\n"
                   "expect SRNO loaded true\n"
                   "expectcell SRNO.SS1 1 2 \"W2\"\n"
                   "expect PFData.Text15 text \"OLD\"\n"
                   "expect menu mnuFile enabled false\n"
                   "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W1_HEX "\"\n"},
    {"DataList", "the Bkr cell: Growth's list closes, Income's slot 1 goes in after the question",
     kPickers,
     GROWTH_HIN_OPEN INCOME_TRADING_LIST
     "cell DataList.SS1 4 31 dblclick\n" INCOME_HIN_PICKED
     "message \"You are changing the HIN selection from 2 to 1\\r\\nIs this correct ?\" Yes "
     "title \"Transaction List\"\n"
     "expect BrokerH loaded false\n"
     "expectcell DataList.SS1 4 31 \"1\"\n"},
    {"DataList", "the Bkr cell beside Growth's typed pairs: no picker, the cell keeps 2", kPickers,
     GROWTH_HIN_TYPED INCOME_TRADING_LIST "cell DataList.SS1 4 31 dblclick\n" HIN_STAYS
                                          "focus BrokerH.Text1(2)\n"
                                          "click BrokerH.Command1\n"
                                          "expect BrokerH loaded false\n"
                                          "expectcell DataList.SS1 4 31 \"2\"\n"
                                          "menu dlExit\n"
                                          "expect DataList loaded false\n"},
    {"OptData", "the broker button: Growth's list closes, Income's slot 1 goes in", kPickers,
     GROWTH_HIN_OPEN "menu mnPCOp\n"
                     "set OptData.Text5 \"\"\n"
                     "click OptData.Picture2\n" INCOME_HIN_PICKED "expect BrokerH loaded false\n"
                     "expect OptData.Text5 text \"1\"\n"},
    {"OptData", "the broker button beside Growth's typed pairs: no picker, the box keeps 3",
     kPickers,
     GROWTH_HIN_TYPED "menu mnPCOp\n"
                      "set OptData.Text5 \"3\"\n"
                      "click OptData.Picture2\n" HIN_STAYS "focus BrokerH.Text1(0)\n"
                      "click BrokerH.Command1\n"
                      "expect BrokerH loaded false\n"
                      "expect OptData.Text5 text \"3\"\n"},
    {"OptTrans", "the broker column: Growth's list closes, Income's slot 1 goes in", kPickers,
     GROWTH_HIN_OPEN INCOME_OPTIONS_LIST "cell OptTrans.SS1 7 24 dblclick\n" INCOME_HIN_PICKED
                                         "expect BrokerH loaded false\n"
                                         "expectcell OptTrans.SS1 7 24 \"1\"\n"},
    {"OptTrans",
     "the broker column beside Growth's typed pairs: no picker, the cell keeps its slot", kPickers,
     GROWTH_HIN_TYPED INCOME_OPTIONS_LIST "cell OptTrans.SS1 7 24 dblclick\n" HIN_STAYS
                                          "focus BrokerH.Text1(2)\n"
                                          "click BrokerH.Command1\n"
                                          "expect BrokerH loaded false\n"
                                          "expectcell OptTrans.SS1 7 24 \"\"\n"
                                          "close OptTrans\n"
                                          "expect OptTrans loaded false\n"},
};

// The trading list open with a buy price typed; the menus come back with the adjustments'
// print dialog cancelled, and another command writes Growth.Equ meanwhile.
constexpr const char* kTradingList =
    "printer recording\n"
    "restart\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/\n"
    "copy fixtures/ASXCodes.lst root/didered/pfdata/\n";
// Leaves the trading list open with 12.5 typed in row 4, column 8, and so marked as changed. The
// check that the File menu is enabled matters because both rows go on with a command of the main
// menu, which has to be within reach while the list is still open. The file is read here, before
// that command writes it; the refusal depends on this order.
#define TRADING_LIST_EDITED        \
  "press {F6}\n"                   \
  "click TLType.Option1\n"         \
  "click TLType.Command1\n"        \
  "expect DataList visible true\n" \
  "cell DataList.SS1 4 8 click\n"  \
  "press {ENTER}\n"                \
  "type DataList.SS1 \"12.5\"\n"   \
  "press {ENTER}\n"                \
  "menu mnuPntAdj\n"               \
  "click PrintZerb.Command2\n"     \
  "expect menu mnuFile enabled true\n"
// Expects a refusal, so it only fits after something else has written Growth.Equ since the list
// was opened. The list has to stay loaded, as the typed price exists nowhere else. The refusal
// does not clear the changed mark either: the first row's exit still asks about saving.
#define LIST_SAVE_REFUSED                                                                      \
  "menu dlSave\n"                                                                              \
  "message \"Growth.Equ has been changed since this list read it (by another window or "       \
  "program); nothing was saved.\\r\\nClose the list and open it again to work on the file as " \
  "it is.\" title \"Transaction List\"\n"                                                      \
  "expect DataList loaded true\n"

// In the first row the S.R.N window is closed with No, which drops only its own list; the numbers
// went into Growth.Equ when the update command ran. After the refusal the trading list is closed
// with No and opened again, so the last two cells come from the file and not from the old grid.
// S777 is expected with trailing spaces because the field is shown padded. The second row takes
// whatever text the check's message has and answers Yes; the refused save alone shows that the
// file was written.
const Row kTradingRows[] = {
    {"DataList", "S.R.N numbers added to the trading file: the list's save refuses, they stay",
     kTradingList,
     TRADING_LIST_EDITED "menu mnuSRNLst\n"
                         "cell SRNO.SS1 1 1 edit \"xyz\"\n"
                         "cell SRNO.SS1 1 2 edit \"S777\"\n"
                         "menu SRNO.mnAdd\n"
                         "menu SRNO.mnASRN\n"
                         "message \"This will check and update the SRN numbers to all equity "
                         "transactions in this portfolio.\" OK\n"
                         "advance 600\n"
                         "menu SRNO.mnExit\n"
                         "message \"File has changed. SAVE Changes?\" No\n" LIST_SAVE_REFUSED
                         "menu dlExit\n"
                         "message \"File has changed. SAVE Changes?\" No\n"
                         "press {F6}\n"
                         "click TLType.Option1\n"
                         "click TLType.Command1\n"
                         "expectcell DataList.SS1 4 2 \"XYZ\"\n"
                         "expectcell DataList.SS1 4 32 \"S777        \"\n"},
    {"DataList", "the portfolios checked for industry classes: the list's save refuses",
     kTradingList, TRADING_LIST_EDITED "menu mnuCPF\nmessage * Yes\n" LIST_SAVE_REFUSED},
};

// The cash book with its split entry open, a line typed in it, and the chart edited: a new data
// folder is refused before the chart is asked, so the chart stays with its typing.
const Row kFolderRows[] = {
    {"COA", "a split entry holding a line: the folder change is refused before the chart closes",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=10\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
     "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
     "Account\\r\\n600,H,Expenses\\r\\n610,E,Office Expenses\\r\\n\"\n"
     "mkdir newdata\n"
     "today 2008-07-15\n"
     "restart",
     "menu mnuGenLed\n"
     "click GLEntry.Command2\n"
     "expect GLSplit visible true\n"
     "type GLSplit.jeText1(0) \"1/7/08\"\n"
     "leave GLSplit.jeText1(0)\n"
     "cell GLSplit.SS6 1 1 edit \"610\"\n"
     "cell COA.SS2 4 3 edit \"Office costs\"\n"
     "menu mnuDPaths\n"
     "set PFPath.Text1(1) \"${HOME}/newdata/\"\n"
     "click PFPath.Command1\n"
     "message \"The Split or Journal entry form must be closed\"\n"
     "expect PFPath loaded true\n"
     "expect GLEntry loaded true\n"
     "expect COA loaded true\n"
     "expectcell COA.SS2 4 3 \"Office costs\"\n"
     "expect Main.SSPanel1 caption \"Growth\"\n"
     "expect file root/didered/pfdata/Growth.Coa text \"100,H,Bank Accounts\\r\\n101,A,Cheque "
     "Account\\r\\n600,H,Expenses\\r\\n610,E,Office Expenses\\r\\n\"\n"},
};

// A folder named Growth.SRN makes the read fail while the name still exists. The grid, Save and
// Edit must then be off, so that nothing can be typed or written over what stands there, and the
// close asks nothing. In the second row the open list follows its portfolio through the rename,
// which is why the message says Green and not Growth. Both file names are checked as missing,
// since a save that went ahead under either name would bring back a file of a deleted portfolio.
// The window stays open, with the typed row not saved.
const Row kSrnRows[] = {
    {"SRNO", "a list that could not be read (a folder in its place) is locked", "",
     "mkdir root/didered/pfdata/Growth.SRN\n"
     "menu mnuSRNLst\n"
     "message *\n"
     "expect SRNO loaded true\n"
     "expect SRNO.SS1 enabled false\n"
     "expect menu SRNO.mnSave enabled false\n"
     "expect menu SRNO.mnEdit enabled false\n"
     "close SRNO\n"
     "expect SRNO loaded false\n"},
    {"SRNO", "Growth renamed Green and deleted: the save names Green as deleted",
     "write root/didered/pfdata/Income.Equ \"\"\n",
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 1 edit \"wes\"\n"
     "cell SRNO.SS1 1 2 edit \"w9\"\n"
     "menu mnuSelPort\n"
     "select PFSelection.List1 Growth\n"
     "click PFSelection.Command1(2)\n"
     "type PFSelection.Text1 \"Green\"\n"
     "click PFSelection.Command2(0)\n"
     "click PFSelection.Command1(4)\n"
     "expect Main.SSPanel1 caption \"Green\"\n"
     "menu mnuSelPort\n"
     "select PFSelection.List1 Green\n"
     "click PFSelection.Command1(3)\n"
     "message \"Are you sure you want to delete this portfolio - All data for this portfolio will "
     "be lost ?\" Yes\n"
     "click PFSelection.Command1(4)\n"
     "menu SRNO.mnSave\n"
     "message \"The portfolio Green has been deleted.\\r\\nThe S.R.N list was not saved.\"\n"
     "expect SRNO loaded true\n"
     "expect file root/didered/pfdata/Green.SRN missing\n"
     "expect file root/didered/pfdata/Growth.SRN missing\n"},
};

// Carries no set-up of its own: what a case needs is in its row's opening lines. It exists so that
// the five tables can share one test body and still be listed as separate groups.
class CensusMends : public testing::TestWithParam<Row> {};

// Runs once for each row of each table registered below. The verdict comes wholly from
// ExpectRowHolds, so a new case is a new row in a table and needs no new test code.
TEST_P(CensusMends, TheWindowKeepsToWhatItReadAndWhatThePersonChose) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ListCommands, CensusMends, testing::ValuesIn(kListRows),
                         program_test::RowName);
// These rows rely on the slot numbers and cell positions set up by kPickers and its fixtures, so a
// change to those files shows up in this group.
INSTANTIATE_TEST_SUITE_P(Pickers, CensusMends, testing::ValuesIn(kPickerRows),
                         program_test::RowName);
// A table that is not registered in this way compiles but its rows do not run, so a new table
// needs its own line here.
INSTANTIATE_TEST_SUITE_P(TradingFile, CensusMends, testing::ValuesIn(kTradingRows),
                         program_test::RowName);
// This table holds a single row; it has its own group because its opening lines set up a cash
// book, which no other table here does.
INSTANTIATE_TEST_SUITE_P(FolderChange, CensusMends, testing::ValuesIn(kFolderRows),
                         program_test::RowName);
INSTANTIATE_TEST_SUITE_P(SrnList, CensusMends, testing::ValuesIn(kSrnRows), program_test::RowName);

}  // namespace
