// A window's save runs within what it read: while it writes, the file layer refuses a change to
// another portfolio's file. Each row drives a save whose portfolio is no longer the one selected;
// as the save flushes its folder, a stray write into the selected portfolio's file is tried, as a
// save that strays would make it: it is refused, naming the file, and the row's own files are as
// the save alone leaves them. Some windows start their saves through services::HoldToWrite; the
// others (the H.I.N list, the cash book entry) are held by the bound every handler runs within.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

// Growth's and Income's H.I.N lists.
constexpr const char* kHin =
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n"
    "write root/didered/pfdata/Income.hin \"I1,INC\\r\\n\"\n";
// The cash book on, Growth's chart beside the entry window.
constexpr const char* kCashBook =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
    "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\n"
    "write root/didered/pfdata/Growth.CB \"\"\ntoday 2008-07-15\nrestart";
// Growth's and Income's adjustments logs; Growth's opened from the adjustments window, its first
// line deleted.
constexpr const char* kAdj =
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.Adj \"line one\\r\\nline two\\r\\n\"\n"
    "write root/didered/pfdata/Income.Adj \"income one\\r\\n\"\n";
#define ADJ_EDITED                                           \
  "menu mnuAdj\n"                                            \
  "click Adjust.Command4\n"                                  \
  "expect AdjList caption \"Growth - Equity Adjustments\"\n" \
  "close Adjust\n"                                           \
  "select AdjList.List1 \"line one\"\n"                      \
  "menu AdjList.mnuDelete\n"
// Growth's options list beside Income, which has none; opened, edited as
// fixtures/optlist/Growth-edited.Opt holds it, its print cancelled to give the menus back.
constexpr const char* kOptions =
    "printer recording\n"
    "restart\n"
    "copy fixtures/optlist/Growth.Opt root/didered/pfdata/\n"
    "write root/didered/pfdata/Income.Equ \"\"\n";
#define OPTIONS_EDITED                                    \
  "menu mnuTransList\n"                                   \
  "click TLType.Option4\n"                                \
  "click TLType.Command1\n"                               \
  "cell OptTrans.SS1 4 9 edit \"3\"\n"                    \
  "click Recalc.Command2\n"                               \
  "cell OptTrans.SS1 6 26 edit \"2.5\"\n"                 \
  "cell OptTrans.SS1 7 2 click\n"                         \
  "menu dldelete\n"                                       \
  "message \"Delete row 4 ?\" OK title \"Delete Rows\"\n" \
  "menu OptTrans.dlPrint\n"                               \
  "click PrintZerb.Command2\n"                            \
  "expect menu mnuFile enabled true\n"
// Growth's and Income's trading lists alike; Growth's opened, ABC's row deleted, the menus back.
constexpr const char* kTwinLists =
    "printer recording\n"
    "restart\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Income.Equ\n"
    "copy fixtures/ASXCodes.lst root/didered/pfdata/\n";
#define ABC_DELETED                                       \
  "press {F6}\n"                                          \
  "click TLType.Option1\n"                                \
  "click TLType.Command1\n"                               \
  "cell DataList.SS1 2 2 click\n"                         \
  "menu dldelete\n"                                       \
  "message \"Delete row 1 ?\" OK title \"Delete Rows\"\n" \
  "expectcell DataList.SS1 2 2 \"XYZ\"\n"                 \
  "menu mnuPntAdj\n"                                      \
  "click PrintZerb.Command2\n"                            \
  "expect menu mnuFile enabled true\n"
// Growth.Equ's second record, XYZ's, alone: the list saved without ABC's row.
#define XYZ_ONLY                                                                           \
  "\"2058595A2020202020420100323030353034303340420F00000000000000004000000000000000000000" \
  "000000000000202020202020202000000000000000000000000000000000000000002020202020202020"   \
  "000000000000000000000000000000000000000080841E00000000000000004000000000202020202020"   \
  "202000000000000000000000000000000000000000000000000000000000000000000000000000000000"   \
  "0000000000000000000000000000000046697273742070617263656C2020202020202020202020202020"   \
  "202020203220202020204331323320202020202020203130312005000000382020202020202020202020"   \
  "202020202020202020202020202020202020202020202020202020202020202020202020"               \
  "\"\n"

struct StrayRow {
  program_test::SystemRow row;
  const char* stray;  // the file of the portfolio selected now the stray write tries
  // Where it tries it, from the folder the save writes in: there, or the folder in use now.
  const char* strayIn = "";
};

const StrayRow kRows[] = {
    {{"SRNO", "another portfolio selected: Save writes Growth's list, a stray write is refused",
      kSrnBesideIncome,
      SRN_TYPED SELECT_INCOME_BY(
          BY_MENU) "menu SRNO.mnSave\n"
                   "advance 600\n"
                   "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W2_HEX "\"\n"
                   "expect file root/didered/pfdata/Income.SRN missing\n"},
     "Income.SRN"},
    {{"BrokerH",
      "another portfolio selected: Save/Close writes Growth's pairs, a stray write is refused",
      kHin,
      HIN_TYPED SELECT_INCOME_BY(BY_MENU) "click BrokerH.Command1\n"
                                          "expect BrokerH loaded false\n"
                                          "expect file root/didered/pfdata/Income.hin text "
                                          "\"I1,INC\\r\\n\"\n"
                                          "expect file root/didered/pfdata/Growth.hin text "
                                          "\"G1,BRK\\r\\nG2,\\r\\n\"\n"},
     "Income.hin"},
    {{"GLEntry", "another portfolio selected: the entry is posted into Growth's books only",
      kCashBook,
      PENDING_ENTRY SELECT_INCOME_BY(
          BY_COMBINE) "click GLEntry.Command1(2)\n"
                      "advance 600\n"
                      "expect file root/didered/pfdata/Growth.AL hex \"" ENTRY_AL_HEX "\"\n"
                      "expect file root/didered/pfdata/Income.AL missing\n"
                      "expect file root/didered/pfdata/Income.CB missing\n"},
     "Income.AL"},
    {{"AdjList", "another portfolio selected: the close's Yes writes Growth's log, not Income's",
      kAdj,
      ADJ_EDITED SELECT_INCOME_BY(BY_MENU) "close AdjList\n"
                                           "message \"Adjustments List has changes. Save "
                                           "Changes?\" Yes title \"Adjustment List\"\n"
                                           "expect AdjList loaded false\n"
                                           "expect file root/didered/pfdata/Growth.Adj text "
                                           "\"line two\\r\\n\"\n"
                                           "expect file root/didered/pfdata/Income.Adj text "
                                           "\"income one\\r\\n\"\n"},
     "Income.Adj"},
    {{"COA", "another portfolio selected: the chart is saved into Growth's, no Income.Coa made",
      kCashBook,
      "menu mnuGenLed\n"
      "cell COA.SS2 4 3 edit \"Bank Charges\"\n" SELECT_INCOME_BY(
          BY_COMBINE) "menu COA.mnSave\n"
                      "advance 600\n"
                      "expect file root/didered/pfdata/Growth.Coa text \"100,H,Bank "
                      "Accounts\\r\\n101,A,Cheque "
                      "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Charges\\r\\n\"\n"
                      "expect file root/didered/pfdata/Income.Coa missing\n"},
     "Income.Coa"},
    {{"OptTrans", "another portfolio selected: Save writes Growth.Opt, makes no Income.Opt",
      kOptions,
      OPTIONS_EDITED SELECT_INCOME_BY(
          BY_COMBINE) "menu dlSave\n"
                      "expect file root/didered/pfdata/Growth.Opt same "
                      "fixtures/optlist/Growth-edited.Opt\n"
                      "expect file root/didered/pfdata/Income.Opt missing\n"},
     "Income.Opt"},
    {{"DataList", "another portfolio selected: the save writes Growth.Equ, Income.Equ stays",
      kTwinLists,
      ABC_DELETED SELECT_INCOME_BY(
          BY_COMBINE) "menu dlSave\n"
                      "expect file root/didered/pfdata/Growth.Equ hex " XYZ_ONLY
                      "expect file root/didered/pfdata/Income.Equ same "
                      "fixtures/txnlist/Growth.Equ\n"
                      "expect file root/didered/pfdata/Income.Div missing\n"},
     "Income.Equ"},
    {{"BankAC", "another portfolio selected: Save writes Growth.b2, makes no Income.b2", kOwnBanks,
      STATEMENT_2 SELECT_INCOME_BY(
          BY_COMBINE) "menu bmSave\n"
                      "advance 600\n"
                      "expect file root/didered/pfdata/Growth.b2 same fixtures/banks/opening.b2\n"
                      "expect file root/didered/pfdata/Income.b2 missing\n"},
     "Income.b2"},
    {{"BankList", "another portfolio selected: Save writes Growth.BNK, makes no Income.BNK",
      kOwnBanks,
      BANK_LIST_BESIDE_STATEMENT "focus BankList.SS1\n"
                                 "menu BankList.blSave\n"
                                 "advance 600\n"
                                 "expect file root/didered/pfdata/Income.BNK missing\n"},
     "Income.BNK"},
    {{"BrokerH",
      "a new market values folder: Save/Close writes Growth's pairs, a stray write into the new "
      "folder is refused",
      kHin,
      "mkdir root/didered/pfvals\nmkdir other\nmkdir other/pfvals\n" HIN_TYPED VALUES_FOLDER(
          "${HOME}/other/pfvals/") "click BrokerH.Command1\n"
                                   "expect BrokerH loaded false\n"
                                   "expect file root/didered/pfdata/Growth.hin text "
                                   "\"G1,BRK\\r\\nG2,\\r\\n\"\n"
                                   "expect file other/pfvals/06Mar01.mv missing\n"},
     "06Mar01.mv",
     "../../../other/pfvals/"},
};

class WriteBoundRows : public testing::TestWithParam<StrayRow> {};

TEST_P(WriteBoundRows, AStrayWriteWithinTheSaveIsRefusedNamingTheFile) {
  const StrayRow& r = GetParam();
  std::string refusal;
  bool inside = false;
  files::setFlushFault([&](std::string_view folder) {
    // Never within the stray write itself, and only in the data folder, where every row's
    // save writes (a setting kept beside the program's is none of it).
    std::string f(folder);
    if (f.back() != '/') f += '/';
    if (inside || !f.ends_with("/pfdata/")) return 0;
    // What counts is the row's last write there, its save: one the window made before the
    // change (a setting it keeps, an earlier save) was refused its stray as well, and must not
    // stand for a save made with no bound, or a wide one.
    refusal.clear();
    if (!files::writeBound() || files::writeBound()->wide()) return 0;
    inside = true;
    try {
      files::writeFileAtomic(f + r.strayIn + r.stray, "stray");
    } catch (const files::OutsideBound& e) {
      refusal = e.what();
      files::takeBoundRefusals();
    }
    inside = false;
    return 0;
  });
  program_test::ExpectRowHolds(r.row);
  files::setFlushFault(nullptr);
  EXPECT_NE(refusal.find(r.stray), std::string::npos)
      << "no bound refused the stray write as the save wrote";
  EXPECT_NE(refusal.find("Growth"), std::string::npos) << refusal;
}

std::string Name(const testing::TestParamInfo<StrayRow>& info) {
  return std::string(info.param.row.window) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteBoundRows, testing::ValuesIn(kRows), Name);

}  // namespace
