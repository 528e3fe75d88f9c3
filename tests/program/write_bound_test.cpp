// A window's save runs within what it read: while it writes, the file layer refuses a change to
// another portfolio's file. Each row drives a save of a window's own file, most of them while
// another portfolio is selected; as the save flushes its folder once it has written that file, a
// stray write into the other portfolio's file is tried, as a save that strays would make it: it
// is refused, naming the file, and the row's own files are as the save alone leaves them. The
// stray write is tried within the save itself, whatever bound it runs in: a save that runs
// within none, or within a wide one, lets it through and fails the row. Some windows start their
// saves through services::HoldToWrite; the others are held by the bound every handler runs
// within. Each window with rows here says so in the registry's table (write_bound_windows_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/runtime/strings.h"
#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

// Growth's and Income's H.I.N lists.
constexpr const char* kHin =
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n"
    "write root/didered/pfdata/Income.hin \"I1,INC\\r\\n\"\n";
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

// Growth's trading list beside Income in cash-book mode: its ABC parcel sold, the purchase and
// the sale in Growth's audit list.
constexpr const char* kAudited =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "printer recording\n"
    "restart\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/\n"
    "copy fixtures/transedit/Growth_sale.AL root/didered/pfdata/Growth.AL\n"
    "write root/didered/pfdata/Growth.Coa \"101,A,Cheque Account\\r\\n230,I,Share "
    "Sales\\r\\n231,I,Broker Sales\\r\\n530,A,Shares Bought\\r\\n\"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n";
// Growth's property transactions beside Income; the fourth of its five records is marked for
// removal, so a save writes the other four (fixtures/property/edited.Pro with 450 typed).
constexpr const char* kProperty =
    "copy fixtures/property/Growth.Equ root/didered/pfdata/\n"
    "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
    "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\n"
    "write root/didered/pfdata/Income.Equ \"\"\n";
// BHP in the codes list, Income beside Growth: data entry's purchase.
constexpr const char* kEntry =
    "write root/didered/pfdata/ASXCodes.lst \"BHP   BHP BILLITON                            "
    "                                                          \"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n";
// An options code in the codes list, Income beside Growth.
#define OPTION_CODE                                                                                \
  "write root/didered/pfdata/ASXCodes.lst \"XYZKO1XYZKO1 CALL OPTION                             " \
  "       "                                                                                        \
  "                                            \"\n"                                               \
  "write root/didered/pfdata/Income.Equ \"\"\n"                                                    \
  "today 2004-03-15\nrestart\n"
constexpr const char* kOptionEntry = OPTION_CODE;
// Ten XYZKO1 calls bought at 0.25 an option, costs 30, as a person types them.
#define CALLS_BOUGHT                  \
  "menu mnPCOp\n"                     \
  "type OptData.Text1 \"xyzko1\"\n"   \
  "press {ENTER}\n"                   \
  "type OptData.Text2 \"18/12/04\"\n" \
  "press {ENTER}\n"                   \
  "set OptData.Text3 \"\"\n"          \
  "type OptData.Text3 \"4.5\"\n"      \
  "press {ENTER}\n"                   \
  "set OptData.Text4 \"\"\n"          \
  "type OptData.Text4 \"1-3-04\"\n"   \
  "press {ENTER}\n"                   \
  "press {ENTER}\n"                   \
  "type OptData.Text6 \"C100\"\n"     \
  "press {ENTER}\n"                   \
  "press {ENTER}\n"                   \
  "type OptData.Text9 \"10\"\n"       \
  "press {ENTER}\n"                   \
  "type OptData.Text16 \"0.25\"\n"    \
  "press {ENTER}\n"                   \
  "press {ENTER}\n"                   \
  "type OptData.Text11 \"30\"\n"      \
  "press {ENTER}\n"                   \
  "click OptData.Command1\n"          \
  "advance 600\n"
// Growth.Opt with those calls, open; and with them marked expired (the expiry record after).
#define BOUGHT_HEX                                                                       \
  "2058595A4B4F313230303430333031434231382F31322F3034C8AF000000000000433130302020202020" \
  "202020A086010000000000A086010000000000A025260000000000E093040000000000200C8201000000" \
  "0000007D43809698000000000000E1F505000000003789813E2020202020202020202020200000000000" \
  "000000000000000000000020202020202020202020202020202020202020202020202020202020202020" \
  "202020202001002020202020202020302020202020202020000000000000000020202020202020202020" \
  "2020"
#define EXPIRED_HEX                                                                      \
  "2058595A4B4F313230303430333031434231382F31322F3034C8AF000000000000433130302020202020" \
  "2020200000000000000000A086010000000000A025260000000000E093040000000000200C8201000000" \
  "0000007D43809698000000000000E1F505000000003789813E2020202020202020202020200000000000" \
  "000000000000000000000020202020202020202020202020202020202020202020202020202020202020" \
  "202020202001002020202020202020302020202020202020000000000000000037202020202020202020" \
  "20202058595A4B4F313230303431323138435831382F31322F3034C8AF00000000000043313030202020" \
  "20202020200000000000000000A086010000000000A02526000000000000000000000000000000000000" \
  "00000000000000809698000000000000E1F5050000000000000000433130302020202020202020200C82" \
  "0100000000E0F37DFEFFFFFFFF2020202020202831302043414C4C204578706972656429202020202020" \
  "202020202020200100323030343033303130202020202020202000000000000000003720202020202020" \
  "20202020"

struct StrayRow {
  program_test::SystemRow row;
  const char* own;    // the window's own file its save writes
  const char* stray;  // the file of the other portfolio the stray write tries
  // Where it tries it, from the folder the save writes in: there, or another folder.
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
     "Growth.SRN",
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
     "Growth.hin",
     "Income.hin"},
    {{"GLEntry", "another portfolio selected: the entry is posted into Growth's books only",
      kCashBook,
      PENDING_ENTRY SELECT_INCOME_BY(
          BY_COMBINE) "click GLEntry.Command1(2)\n"
                      "advance 600\n"
                      "expect file root/didered/pfdata/Growth.AL hex \"" ENTRY_AL_HEX "\"\n"
                      "expect file root/didered/pfdata/Income.AL missing\n"
                      "expect file root/didered/pfdata/Income.CB missing\n"},
     "Growth.AL",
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
     "Growth.Adj",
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
     "Growth.Coa",
     "Income.Coa"},
    {{"OptTrans", "another portfolio selected: Save writes Growth.Opt, makes no Income.Opt",
      kOptions,
      OPTIONS_EDITED SELECT_INCOME_BY(
          BY_COMBINE) "menu dlSave\n"
                      "expect file root/didered/pfdata/Growth.Opt same "
                      "fixtures/optlist/Growth-edited.Opt\n"
                      "expect file root/didered/pfdata/Income.Opt missing\n"},
     "Growth.Opt",
     "Income.Opt"},
    {{"DataList", "another portfolio selected: the save writes Growth.Equ, Income.Equ stays",
      kTwinLists,
      ABC_DELETED SELECT_INCOME_BY(
          BY_COMBINE) "menu dlSave\n"
                      "expect file root/didered/pfdata/Growth.Equ hex " XYZ_ONLY
                      "expect file root/didered/pfdata/Income.Equ same "
                      "fixtures/txnlist/Growth.Equ\n"
                      "expect file root/didered/pfdata/Income.Div missing\n"},
     "Growth.Equ",
     "Income.Equ"},
    {{"BankAC", "another portfolio selected: Save writes Growth.b2, makes no Income.b2", kOwnBanks,
      STATEMENT_2 SELECT_INCOME_BY(
          BY_COMBINE) "menu bmSave\n"
                      "advance 600\n"
                      "expect file root/didered/pfdata/Growth.b2 same fixtures/banks/opening.b2\n"
                      "expect file root/didered/pfdata/Income.b2 missing\n"},
     "Growth.b2",
     "Income.b2"},
    // An edit of a sold parcel through the list, its sale's audit item typed over: the item is
    // found in Growth's audit list and written there, none of Income's read or made.
    {{"DataList",
      "another portfolio selected: an edit's audit item is Growth's, saved in Growth.AL", kAudited,
      "press {F6}\n"
      "click TLType.Option1\n"
      "click TLType.Command1\n"
      "expectcell DataList.SS1 2 3 \"S\"\n"
      "menu mnuPntAdj\n"
      "click PrintZerb.Command2\n"
      "expect menu mnuFile enabled true\n" SELECT_INCOME_BY(
          BY_COMBINE) "cell DataList.SS1 2 2 click\n"
                      "menu dlEditTrans\n"
                      "expect TransEdit.Label5(1) caption \"2\"\n"
                      "expect TransEdit.Text3(2) text \"1983.50\"\n"
                      "expect TransEdit.Label3(3) caption \"Share Sales\"\n"
                      "focus TransEdit.Text3(1)\n"
                      "press ^a\n"
                      "type TransEdit.Text3(1) \"C-778\"\n"
                      "focus TransEdit.Text3(4)\n"
                      "press ^a\n"
                      "type TransEdit.Text3(4) \"231\"\n"
                      "focus TransEdit.Text3(5)\n"
                      "press ^a\n"
                      "type TransEdit.Text3(5) \"Sold through the broker\"\n"
                      "focus TransEdit.Text1(20)\n"
                      "press ^a\n"
                      "type TransEdit.Text1(20) \"1/3/01\"\n"
                      "leave TransEdit.Text1(20)\n"
                      "click TransEdit.Command1\n"
                      "message \"Changes have been made to cash book Full Audit List "
                      "\\r\\nChanges wont be reflected in the cash book until the Full Audit "
                      "List is displayed and Saved\" title \"Cash Book \"\n"
                      "expect TransEdit loaded false\n"
                      "expect file root/didered/pfdata/Growth.AL same "
                      "fixtures/transedit/Growth_sale_edited.AL\n"
                      "expect file root/didered/pfdata/Growth.Equ same "
                      "fixtures/txnlist/Growth.Equ\n"
                      "expect file root/didered/pfdata/Income.AL missing\n"},
     "Growth.AL",
     "Income.AL"},
    // The windows below run with the main menus off, so nothing else is selected while they
    // are open: the rows show their saves run within Growth's bound, never a wide one.
    {{"Property", "its save writes Growth.Pro, a stray write into Income's is refused", kProperty,
      "press {F6}\n"
      "click TLType.Option3\n"
      "click TLType.Command1\n"
      "expectcell Property.SS1 5 9 \"400.00 \"\n"
      "cell Property.SS1 5 9 edit \"450\"\n"
      "menu ptSave\n"
      "expect file root/didered/pfdata/Growth.Pro same fixtures/property/edited.Pro\n"
      "expect file root/didered/pfdata/Income.Pro missing\n"},
     "Growth.Pro",
     "Income.Pro"},
    {{"PFData", "a purchase saved into Growth.Equ, a stray write into Income's is refused", kEntry,
      "menu mnuUpdate\n"
      "type PFData.Text1 \"bhp\"\n"
      "press {ENTER}\n"
      "set PFData.Text2 \"\"\n"
      "type PFData.Text2 \"1/7/2003\"\n"
      "press {ENTER}\n"
      "type PFData.Text4 \"250\"\n"
      "press {ENTER}\n"
      "type PFData.Text5 \"2\"\n"
      "leave PFData.Text5\n"
      "click PFData.Command1\n"
      "advance 600\n"
      "expect file root/didered/pfdata/Growth.Equ exists\n"
      "expect file root/didered/pfdata/Income.Equ text \"\"\n"},
     "Growth.Equ",
     "Income.Equ"},
    {{"OptData", "ten calls bought into Growth.Opt, a stray write into Income's is refused",
      kOptionEntry,
      CALLS_BOUGHT "expect file root/didered/pfdata/Growth.Opt hex \"" BOUGHT_HEX "\"\n"
                   "expect file root/didered/pfdata/Income.Opt missing\n"},
     "Growth.Opt",
     "Income.Opt"},
    {{"OptBuys", "the calls marked expired are saved into Growth.Opt, none into Income's",
      kOptionEntry,
      CALLS_BOUGHT "click OptData.Option1(8)\n"
                   "expectcell OptBuys.SS6 1 6 \"10\"\n"
                   "cell OptBuys.SS6 1 9 dblclick\n"
                   "expectcell OptBuys.SS6 1 9 \"EXPIRED\"\n"
                   "menu OptBuys.ocClse\n"
                   "message \"SAVE changes to the records marked EXPIRED ?\" Yes title "
                   "\"Expired Options\"\n"
                   "advance 600\n"
                   "expect OptBuys loaded false\n"
                   "expect file root/didered/pfdata/Growth.Opt hex \"" EXPIRED_HEX "\"\n"
                   "expect file root/didered/pfdata/Income.Opt missing\n"},
     "Growth.Opt",
     "Income.Opt"},
    {{"BankList", "another portfolio selected: Save writes Growth.BNK, makes no Income.BNK",
      kOwnBanks,
      BANK_LIST_BESIDE_STATEMENT "focus BankList.SS1\n"
                                 "menu BankList.blSave\n"
                                 "advance 600\n"
                                 "expect file root/didered/pfdata/Income.BNK missing\n"},
     "Growth.BNK",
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
     "Growth.hin",
     "06Mar01.mv",
     "../../../other/pfvals/"},
};

class WriteBoundRows : public testing::TestWithParam<StrayRow> {};

TEST_P(WriteBoundRows, AStrayWriteWithinTheSaveIsRefusedNamingTheFile) {
  const StrayRow& r = GetParam();
  const std::string own = "." + rt::lower(r.own) + ".~";
  std::vector<std::string> refusals;
  int tried = 0;
  bool ownWritten = false, inside = false;
  // The work copy of the row's own file (".Growth.Equ.~..."): the save is writing it.
  files::setWorkWriteFault([&](std::string_view work) {
    if (!inside && rt::lower(std::string(work)).find(own) != std::string::npos) ownWritten = true;
    return 0;
  });
  files::setFlushFault([&](std::string_view folder) {
    // The save's flush of its folder, never the stray write's own.
    if (inside || !ownWritten) return 0;
    ownWritten = false;
    inside = true;
    ++tried;
    std::string f(folder);
    if (f.back() != '/') f += '/';
    try {
      files::writeFileAtomic(f + r.strayIn + r.stray, "stray");
    } catch (const files::OutsideBound& e) {
      refusals.push_back(e.what());
      files::takeBoundRefusals();
    }
    inside = false;
    return 0;
  });
  program_test::ExpectRowHolds(r.row);
  files::setFlushFault(nullptr);
  files::setWorkWriteFault(nullptr);
  EXPECT_GE(tried, 1) << "the row's save never wrote " << r.own;
  EXPECT_EQ(refusals.size(), static_cast<std::size_t>(tried))
      << "a stray write within the save was let through";
  for (const std::string& refusal : refusals) {
    EXPECT_NE(refusal.find(r.stray), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Growth"), std::string::npos) << refusal;
  }
}

std::string Name(const testing::TestParamInfo<StrayRow>& info) {
  return std::string(info.param.row.window) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteBoundRows, testing::ValuesIn(kRows), Name);

}  // namespace

namespace program_test {

std::vector<std::string> WindowsWithStrayRows() {
  std::vector<std::string> windows;
  for (const StrayRow& r : kRows) windows.emplace_back(r.row.window);
  return windows;
}

}  // namespace program_test
