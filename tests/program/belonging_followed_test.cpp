// What a window belongs to is found again at each save, never kept from its read: the chart of
// accounts and the cash book entry follow their portfolio's rename whether or not it is still the
// one selected; the data folder saved again under another spelling is the folder the blanket
// dividends and their confirmation read; a window over several portfolios and the bank statement
// ask their save question before a new data folder takes their typing; a portfolio deleted and
// made again is a new one, and typing that no change could take is not asked about.
//
// Each row: the window, the change while it is open, and what its next save or close writes, and
// where. "Growth" is selected as each row starts; "Income" stands beside it.
#include <gtest/gtest.h>

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// Growth renamed Blue in the portfolio selection reached under the cash book, which holds File >
// Open > Portfolio back.
#define GROWTH_RENAMED_BLUE \
  RENAMED_BY(BY_COMBINE, "Growth") "expect Main.SSPanel1 caption \"Blue\"\n"

// The data folder saved again as ".../pfdata/../pfdata/": the same folder, spelt another way.
#define SAME_FOLDER_RESPELT                                          \
  "menu mnuDPaths\n"                                                 \
  "set PFPath.Text1(1) \"${HOME}/root/didered/pfdata/../pfdata/\"\n" \
  "click PFPath.Command1\n"                                          \
  "expect PFPath loaded false\n"
// The new data folder in use.
#define NEW_FOLDER_IN_USE        \
  "expect PFPath loaded false\n" \
  "expect Main caption \"ZERB Portfolio Manager 8  ${HOME}/other/pfdata/\"\n"
#define NEW_FOLDERS_IN_USE \
  NEW_FOLDER_IN_USE "expect Main.SSPanel1 caption \"No Portfolio Selected\"\n"

#define CHART_EDITED                       \
  "menu mnuGenLed\n"                       \
  "expectcell COA.SS2 4 3 \"Bank Fees\"\n" \
  "cell COA.SS2 4 3 edit \"Bank Charges\"\n"
#define CHART_SAVED_AS_BLUE                                                                \
  "menu COA.mnSave\n"                                                                      \
  "advance 600\n"                                                                          \
  "expect file root/didered/pfdata/Blue.Coa text \"100,H,Bank Accounts\\r\\n101,A,Cheque " \
  "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Charges\\r\\n\"\n"                          \
  "expect file root/didered/pfdata/Growth.Coa missing\n"
// Blanket dividends: 0.25 a share, unfranked, on the 100 XYZ that Growth and Income each hold.
constexpr const char* kBlanket = "write .config/zerb/zerb.ini \"" FONTS
                                 "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
                                 "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Growth.Equ\n"
                                 "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Income.Equ\n"
                                 "today 2008-09-15\nrestart";

// The confirmation lists A's unconfirmed BHP dividend; its line confirmed into A's cheque account.
constexpr const char* kConfirm = CONFIRM_A_FILES "today 2008-07-15\nrestart";
#define A_POSTED                                                                     \
  "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A_after.Div\n" \
  "expect file root/didered/pfdata/A.AL same fixtures/upkeep/confirm_A_after.AL\n"   \
  "expect file root/didered/pfdata/A.CB same fixtures/upkeep/confirm_A_after.CB\n"

// Growth's bank 2 (banks on, a set per portfolio), opened on "OPENING BALANCE" where there is no
// file and sorted; its save writes fixtures/banks/opening.b2.
constexpr const char* kBanks =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELBank]\\r\\nBankON=True\\r\\nLimitBanks=False\\r\\nBanks=2\\r\\n\"\n"
    "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK\n"
    "mkdir other\nmkdir other/pfdata\n"
    "today 2008-07-15\nrestart";
#define STATEMENT_SORTED                            \
  "press {F4}\n"                                    \
  "cell BankList.SS1 2 3 click\n"                   \
  "menu blOpen\n"                                   \
  "expect BankAC visible true\n"                    \
  "expectcell BankAC.SS1 1 2 \"OPENING BALANCE\"\n" \
  "menu bmSort\n"
#define BANK_QUESTION "message \"Bank account has changed\\r\\nSave Changes ?\" "

const Row kRows[] = {
    {"COA", "Growth renamed Blue, still selected: the chart is saved as Blue's, no Growth.Coa",
     kCashBook,
     CHART_EDITED GROWTH_RENAMED_BLUE "click PFSelection.Command1(4)\n" CHART_SAVED_AS_BLUE},
    {"COA", "Growth renamed Blue, then Income selected: the chart still goes into Blue's",
     kCashBook,
     CHART_EDITED GROWTH_RENAMED_BLUE SELECT_INCOME_BY() CHART_SAVED_AS_BLUE
     "expect file root/didered/pfdata/Income.Coa missing\n"},
    {"GLEntry", "Growth renamed Blue, then Income selected: the entry is posted into Blue's books",
     kCashBook,
     PENDING_ENTRY GROWTH_RENAMED_BLUE
         SELECT_INCOME_BY() "click GLEntry.Command1(2)\n"
                            "advance 600\n"
                            "expect file root/didered/pfdata/Blue.AL hex \"" ENTRY_AL_HEX "\"\n"
                            "expect file root/didered/pfdata/Growth.AL missing\n"
                            "expect file root/didered/pfdata/Growth.CB missing\n"
                            "expect file root/didered/pfdata/Income.AL missing\n"},
    {"FindInv", "the data folder saved again spelt another way: WRITE DIVIDENDS writes both",
     kBlanket,
     BLANKET_SPLIT SAME_FOLDER_RESPELT
     "expect Main.SSPanel1 caption \"Growth\"\n"
     "click FindInv.Command4\n"
     "expect FindInv.Command4 visible false\n"
     "expect file root/didered/pfdata/Growth.Div same fixtures/upkeep/blanket_XYZ.Div\n"
     "expect file root/didered/pfdata/Income.Div same fixtures/upkeep/blanket_XYZ.Div\n"
     "advance 600\n"},
    {"ConfirmDiv", "the data folder saved again spelt another way: Save Changes posts into A's",
     kConfirm,
     CONFIRM_A SAME_FOLDER_RESPELT "menu cdSaveCng\n"
                                   "advance 600\n" A_POSTED},
    {"ConfirmDiv", "asks: a new data folder saved, Yes: A's line posted, then the change", kConfirm,
     CONFIRM_A SAVE_NEW_FOLDERS
     "message \"Changes have been made. SAVE Changes?\" Yes title \"Confirm Blanket Dividends\"\n"
     "advance 600\n"
     "expect ConfirmDiv loaded false\n" NEW_FOLDER_IN_USE A_POSTED
     "expect file other/pfdata/A.Div missing\n"},
    {"ConfirmDiv", "asks: No drops the confirmation; A's files as they were", kConfirm,
     CONFIRM_A SAVE_NEW_FOLDERS
     "message \"Changes have been made. SAVE Changes?\" No title \"Confirm Blanket Dividends\"\n"
     "expect ConfirmDiv loaded false\n" NEW_FOLDER_IN_USE
     "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"
     "expect file root/didered/pfdata/A.CB missing\n"},
    {"BankAC", "asks: a new data folder saved, Yes: Growth's statement written, then the change",
     kBanks,
     STATEMENT_SORTED SAVE_NEW_FOLDERS BANK_QUESTION
     "Yes title \"Bank Account\"\n"
     "advance 600\n"
     "expect BankAC loaded false\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.b2 same fixtures/banks/opening.b2\n"
     "expect file other/pfdata/Growth.b2 missing\n"},
    {"BankAC", "asks: No drops the statement's changes, nothing written", kBanks,
     STATEMENT_SORTED SAVE_NEW_FOLDERS BANK_QUESTION
     "No title \"Bank Account\"\n"
     "expect BankAC loaded false\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.b2 missing\n"},
    // A portfolio deleted and made again under its old name is a new portfolio: a window that
    // reads it afterwards saves into it.
    {"SRNO", "Growth deleted and made again, then its S.R.N list typed and saved",
     "write root/didered/pfdata/Income.Equ \"\"\n",
     "menu mnuSelPort\n"
     "select PFSelection.List1 Growth\n"
     "click PFSelection.Command1(3)\n"
     "message * Yes title \"Delete - Growth\"\n"
     "expect file root/didered/pfdata/Growth.Equ missing\n"
     "click PFSelection.Command1(1)\n"
     "type PFSelection.Text1 \"Growth\"\n"
     "click PFSelection.Command2(0)\n"
     "select PFSelection.List1 Growth\n"
     "click PFSelection.Command1(0)\n"
     "expect Main.SSPanel1 caption \"Growth\"\n"
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 1 edit \"WES\"\n"
     "cell SRNO.SS1 1 2 edit \"W2\"\n"
     "menu SRNO.mnSave\n"
     "advance 600\n"
     "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W2_HEX "\"\n"},
    // Typing whose portfolio was deleted has nowhere to be saved in either folder: the new data
    // folder asks nothing of it and goes on; the list stays with its typing.
    {"SRNO", "typed, Growth deleted, then a new data folder: nothing asked, the change made",
     "write root/didered/pfdata/Income.Equ \"\"\nmkdir other\nmkdir other/pfdata\n",
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 1 edit \"WES\"\n"
     "cell SRNO.SS1 1 2 edit \"W2\"\n"
     "menu mnuSelPort\n"
     "select PFSelection.List1 Growth\n"
     "click PFSelection.Command1(3)\n"
     "message * Yes title \"Delete - Growth\"\n"
     "expect file root/didered/pfdata/Growth.Equ missing\n"
     "click PFSelection.Command1(4)\n" SAVE_NEW_FOLDERS NEW_FOLDERS_IN_USE
     "expect SRNO visible true\n"
     "expectcell SRNO.SS1 1 2 \"W2\"\n"
     "expect file root/didered/pfdata/Growth.SRN missing\n"
     "expect file other/pfdata/Growth.SRN missing\n"},
};

class BelongingFollowed : public testing::TestWithParam<Row> {};

TEST_P(BelongingFollowed, EachSaveFindsWhereItBelongsAtItsWrite) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, BelongingFollowed, testing::ValuesIn(kRows),
                         program_test::RowName);

}  // namespace
