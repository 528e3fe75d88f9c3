// The transaction list editor keeps what it read as well. Whatever portfolio is selected,
// renamed or deleted, or data folder saved, while the list stays open (the menus come back when
// the adjustments' print dialog is cancelled), its save writes only Growth's files (under
// Growth's name now, under its lock), never makes them again once Growth is deleted or its
// folder left, and says what changed. Moving rows to another portfolio writes Growth's file only
// while it holds what the list read.
//
// Each row: the change while the list is open, and what the next save or move writes, and
// where. "Growth" is selected as each row starts; Income's trading file holds the same bytes as
// Growth's, so only the file's name tells them apart.
#include <gtest/gtest.h>

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

constexpr const char* kTwinLists =
    "printer recording\n"
    "restart\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Income.Equ\n"
    "copy fixtures/txnlist/Other.Equ root/didered/pfdata/\n"
    "copy fixtures/ASXCodes.lst root/didered/pfdata/\n"
    "mkdir other\nmkdir other/pfdata\n";

#define OPEN_LIST           \
  "press {F6}\n"            \
  "click TLType.Option1\n"  \
  "click TLType.Command1\n" \
  "expect DataList visible true\n"
#define MENUS_BACK             \
  "menu mnuPntAdj\n"           \
  "click PrintZerb.Command2\n" \
  "expect menu mnuFile enabled true\n"
// Growth's trading list with ABC's row (record 1) deleted; the menus back.
#define ABC_DELETED                                       \
  OPEN_LIST                                               \
  "cell DataList.SS1 2 2 click\n"                         \
  "menu dldelete\n"                                       \
  "message \"Delete row 1 ?\" OK title \"Delete Rows\"\n" \
  "expectcell DataList.SS1 2 2 \"XYZ\"\n" MENUS_BACK
#define NOT_SAVED(WHY)                                                    \
  "menu dlSave\n"                                                         \
  "message \"" WHY                                                        \
  "\\r\\nThe transaction lists were not saved.\" OK title \"Transaction " \
  "List\"\n"                                                              \
  "expect DataList loaded true\n"

const Row kSaveRows[] = {
    {"DataList", "Income selected: the save writes Growth.Equ, Income.Equ stays", kTwinLists,
     ABC_DELETED SELECT_INCOME_BY(
         BY_COMBINE) "menu dlSave\n"
                     "expect file root/didered/pfdata/Growth.Equ hex " XYZ_ONLY
                     "expect file root/didered/pfdata/Growth.Div text \"\"\n"
                     "expect file root/didered/pfdata/Income.Equ same "
                     "fixtures/txnlist/Growth.Equ\n"
                     "expect file root/didered/pfdata/Income.Div missing\n"
                     "expectini root/didered/pfdata/QEL.ini PFInUse Growth "
                     "missing\n"},
    {"DataList", "Income selected, another computer took Growth: the save is refused, naming it",
     kTwinLists,
     ABC_DELETED SELECT_INCOME_BY(
         BY_COMBINE) "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n"
                     "menu dlSave\n"
                     "message \" This portfolio is currently being used by PC-2\\r\\nThe "
                     "transaction lists of "
                     "Growth were not saved.\" OK title \"Transaction List\"\n"
                     "expect DataList loaded true\n"
                     "expect file root/didered/pfdata/Growth.Equ same fixtures/txnlist/Growth.Equ\n"
                     "expect file root/didered/pfdata/Income.Equ same "
                     "fixtures/txnlist/Growth.Equ\n"},
    {"DataList", "Growth renamed Blue, then Income selected: the save writes Blue.Equ", kTwinLists,
     ABC_DELETED RENAME(BY_COMBINE, "Growth")
         SELECT_INCOME_BY(BY_COMBINE) "menu dlSave\n"
                                      "expect file root/didered/pfdata/Blue.Equ hex " XYZ_ONLY
                                      "expect file root/didered/pfdata/Growth.Equ missing\n"
                                      "expect file root/didered/pfdata/Growth.Div missing\n"
                                      "expect file root/didered/pfdata/Income.Equ same "
                                      "fixtures/txnlist/Growth.Equ\n"
                                      "expect file root/didered/pfdata/Income.Div missing\n"},
    {"DataList", "Growth deleted with Income selected: the save says so, makes nothing", kTwinLists,
     ABC_DELETED SELECT_INCOME_BY(BY_COMBINE) DELETE(BY_COMBINE, "Growth")
         NOT_SAVED("The portfolio Growth has been deleted.") "expect file "
                                                             "root/didered/pfdata/Growth.Equ "
                                                             "missing\n"
                                                             "expect file "
                                                             "root/didered/pfdata/Growth.Div "
                                                             "missing\n"
                                                             "expect file "
                                                             "root/didered/pfdata/Income.Equ same "
                                                             "fixtures/txnlist/Growth.Equ\n"
                                                             "expect file "
                                                             "root/didered/pfdata/Income.Div "
                                                             "missing\n"},
    {"DataList", "a new data folder saved: the save says so, writes in neither folder", kTwinLists,
     ABC_DELETED NEW_FOLDERS NOT_SAVED(
         "The data folder has changed since Growth was read.") "expect file "
                                                               "root/didered/pfdata/Growth.Equ "
                                                               "same fixtures/txnlist/Growth.Equ\n"
                                                               "expect file "
                                                               "other/pfdata/Growth.Equ "
                                                               "missing\n"
                                                               "expect file "
                                                               "other/pfdata/Growth.Div "
                                                               "missing\n"},
};

// The move takes the rows out of the selected portfolio's file: with Income selected it refuses,
// and neither Income nor Other is written. S.R.N numbers added to Growth's trading file while
// its list is open: the move refuses as the save does, and neither portfolio is written.
const Row kMoveRows[] = {
    {"DataList", "Income selected: the move refuses, Income and Other stay as they are", kTwinLists,
     OPEN_LIST MENUS_BACK SELECT_INCOME_BY(
         BY_COMBINE) "cell DataList.SS1 2 4 click\n"
                     "menu dlMoveTrans\n"
                     "message \"The portfolio Growth is no longer the selected portfolio.\\r\\nNo "
                     "transactions "
                     "were moved.\" OK title \"Move Transaction/s\"\n"
                     "expectcell DataList.SS1 2 2 \"ABC\"\n"
                     "expect file root/didered/pfdata/Other.Equ same fixtures/txnlist/Other.Equ\n"
                     "expect file root/didered/pfdata/Income.Equ same fixtures/txnlist/Growth.Equ\n"
                     "expect file root/didered/pfdata/Growth.Equ same "
                     "fixtures/txnlist/Growth.Equ\n"},
    {"DataList", "S.R.N numbers added: the move refuses, Other and Growth stay as they are",
     kTwinLists,
     OPEN_LIST MENUS_BACK
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 1 edit \"xyz\"\n"
     "cell SRNO.SS1 1 2 edit \"S777\"\n"
     "menu SRNO.mnAdd\n"
     "menu SRNO.mnASRN\n"
     "message \"This will check and update the SRN numbers to all equity transactions in this "
     "portfolio.\" OK\n"
     "advance 600\n"
     "menu SRNO.mnExit\n"
     "message \"File has changed. SAVE Changes?\" No\n"
     "cell DataList.SS1 2 4 click\n"
     "menu dlMoveTrans\n"
     "select PortList.List1 Other\n"
     "click PortList.Command1(0)\n"
     "message \"Are you sure you want to\\r\\nmove row 1 ? to Other\" OK title \"Move Trading "
     "Transaction/s\"\n"
     "message \"Growth.Equ has been changed since this list read it (by another window or "
     "program); nothing was saved.\\r\\nClose the list and open it again to work on the file as "
     "it is.\" title \"Transaction List\"\n"
     "expect file root/didered/pfdata/Other.Equ same fixtures/txnlist/Other.Equ\n"
     "expectcell DataList.SS1 2 2 \"ABC\"\n"
     "menu dlExit\n"
     "expect DataList loaded false\n" OPEN_LIST "expectcell DataList.SS1 2 2 \"ABC\"\n"
     "expectcell DataList.SS1 4 2 \"XYZ\"\n"
     "expectcell DataList.SS1 4 32 \"S777        \"\n"},
};

class BelongingEditor : public testing::TestWithParam<Row> {};

TEST_P(BelongingEditor, TheNextSaveWritesOnlyWhatTheListRead) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Save, BelongingEditor, testing::ValuesIn(kSaveRows),
                         program_test::RowName);
INSTANTIATE_TEST_SUITE_P(Move, BelongingEditor, testing::ValuesIn(kMoveRows),
                         program_test::RowName);

}  // namespace
