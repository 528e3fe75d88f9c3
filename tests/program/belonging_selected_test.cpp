// Windows that act on what is selected when a command is pressed keep what they were opened for
// as well: the options list (its menus back through its cancelled print) saves Growth's options
// file wherever the selection has gone since, under Growth's name now and its lock, or says what
// changed and writes nothing; Data Clearance clears only while its portfolio is still the one
// selected in its data folder, else it clears nothing, shows no summary and says what changed;
// Delete Market Value Files deletes the files it listed, never a file of the same name in a
// market values folder saved since.
//
// Each row: the window, the change while it is open, and what its next save, run or deletion
// writes, and where. "Growth" is selected as each row starts.
#include <gtest/gtest.h>

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// Growth's options list, and Income beside it with no options file; the other data folder
// holds a Growth whose options file is another list.
constexpr const char* kOptions =
    "printer recording\n"
    "restart\n"
    "copy fixtures/optlist/Growth.Opt root/didered/pfdata/\n"
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "mkdir other\nmkdir other/pfdata\n"
    "write other/pfdata/Growth.Equ \"\"\n"
    "copy fixtures/optlist/Thirty.Opt other/pfdata/Growth.Opt\n";

// Growth's options list opened, edited as fixtures/optlist/Growth-edited.Opt holds it (the
// sale's contracts 3 at the total cost, the written call's link 2.5, the buy-back deleted),
// then its print dialog cancelled, which gives the main menus back with the list still open.
#define OPTIONS_EDITED                                    \
  "menu mnuTransList\n"                                   \
  "click TLType.Option4\n"                                \
  "click TLType.Command1\n"                               \
  "expect OptTrans visible true\n"                        \
  "cell OptTrans.SS1 4 9 edit \"3\"\n"                    \
  "click Recalc.Command2\n"                               \
  "cell OptTrans.SS1 6 26 edit \"2.5\"\n"                 \
  "cell OptTrans.SS1 7 2 click\n"                         \
  "menu dldelete\n"                                       \
  "message \"Delete row 4 ?\" OK title \"Delete Rows\"\n" \
  "menu OptTrans.dlPrint\n"                               \
  "click PrintZerb.Command2\n"                            \
  "expect OptTrans visible true\n"                        \
  "expect menu mnuFile enabled true\n"
// WHY must be a string literal, since it is joined to its neighbours at compile time, and it
// stands inside the script's own quotes. It is the first line of the message; the second is fixed
// here. The row where PC-2 holds Growth spells its message out instead, because its second line
// names the portfolio. The last step checks that a refused save leaves the list loaded, so the
// edits are not lost with it.
#define OPTIONS_NOT_SAVED(WHY)                                                      \
  "menu dlSave\n"                                                                   \
  "message \"" WHY                                                                  \
  "\\r\\nThe option transactions were not saved.\" OK title \"Transaction List\"\n" \
  "expect OptTrans loaded true\n"
// kOptions gives Income an Income.Equ but no Income.Opt, so a save that followed the selection
// would show up here as a new file. The check ends in its own newline, so it can stand last in a
// row or be followed by further steps.
#define INCOME_NOT_MADE "expect file root/didered/pfdata/Income.Opt missing\n"
// Compared with the fixture that kOptions copied in, not with Growth-edited.Opt: by this point the
// list holds edits, so a save that wrote before it was refused would make the two files differ.
#define GROWTH_AS_IT_WAS \
  "expect file root/didered/pfdata/Growth.Opt same fixtures/optlist/Growth.Opt\n"

// Each row gives the window, a description, the files laid down first and the steps, and the order
// of the steps is the point: the edits come first, then the change of selection, name, folder or
// lock, then the save. A successful save is proved against Growth-edited.Opt, which differs from
// the file the list was opened on, so a save that did nothing fails too. In the first row PFInUse
// must hold no Growth entry afterwards, which shows the lock is not left behind. The last row's
// other Growth.Opt starts as Thirty.Opt, so a save that went by the portfolio's name alone would
// be seen there.
const Row kOptionRows[] = {
    {"OptTrans", "Income selected: Save writes Growth.Opt under its lock, makes no Income.Opt",
     kOptions,
     OPTIONS_EDITED SELECT_INCOME_BY(
         BY_COMBINE) "menu dlSave\n"
                     "expect file root/didered/pfdata/Growth.Opt same "
                     "fixtures/optlist/Growth-edited.Opt\n" INCOME_NOT_MADE
                     "expectini root/didered/pfdata/QEL.ini PFInUse "
                     "Growth missing\n"},
    {"OptTrans", "Income selected: Refresh lists Growth's again; Save writes it, no Income.Opt",
     kOptions,
     OPTIONS_EDITED SELECT_INCOME_BY(
         BY_COMBINE) "menu dlRefresh\n"
                     "expect OptTrans loaded true\n"
                     "menu dlSave\n"
                     "expect file root/didered/pfdata/Growth.Opt same "
                     "fixtures/optlist/Growth-edited.Opt\n" INCOME_NOT_MADE},
    {"OptTrans", "Income selected, then the program's end: Yes writes Growth.Opt, no Income.Opt",
     kOptions,
     OPTIONS_EDITED SELECT_INCOME_BY(
         BY_COMBINE) "close Main\n"
                     "message \"File has changed. SAVE Changes?\" Yes "
                     "title \"Transaction List\"\n"
                     "expect file root/didered/pfdata/Growth.Opt same "
                     "fixtures/optlist/Growth-edited.Opt\n" INCOME_NOT_MADE},
    {"OptTrans", "Growth renamed Blue, then Income selected: Save writes Blue.Opt", kOptions,
     OPTIONS_EDITED RENAME(BY_COMBINE, "Growth") SELECT_INCOME_BY(
         BY_COMBINE) "menu dlSave\n"
                     "expect file root/didered/pfdata/Blue.Opt same "
                     "fixtures/optlist/Growth-edited.Opt\n"
                     "expect file root/didered/pfdata/Growth.Opt missing\n" INCOME_NOT_MADE},
    {"OptTrans", "Growth deleted with Income selected: Save says so, makes nothing", kOptions,
     OPTIONS_EDITED SELECT_INCOME_BY(BY_COMBINE) DELETE(BY_COMBINE, "Growth") OPTIONS_NOT_SAVED(
         "The portfolio Growth has been deleted.") "expect file "
                                                   "root/didered/pfdata/"
                                                   "Growth.Opt missing\n" INCOME_NOT_MADE},
    {"OptTrans", "Income selected, another computer took Growth: Save is refused, naming it",
     kOptions,
     OPTIONS_EDITED SELECT_INCOME_BY(
         BY_COMBINE) "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n"
                     "menu dlSave\n"
                     "message \" This portfolio is currently being used by PC-2\\r\\nThe option "
                     "transactions of "
                     "Growth were not saved.\" OK title \"Transaction List\"\n"
                     "expect OptTrans loaded true\n" GROWTH_AS_IT_WAS INCOME_NOT_MADE},
    {"OptTrans", "a new data folder, its Growth selected: Save says so, writes in neither folder",
     kOptions,
     OPTIONS_EDITED NEW_FOLDERS BY_HIN
     "select PFSelection.List1 Growth\n"
     "click PFSelection.Command1(0)\n"
     "expect Main.SSPanel1 caption \"Growth\"\n" OPTIONS_NOT_SAVED(
         "The data folder has changed since Growth was read.") GROWTH_AS_IT_WAS
     "expect file other/pfdata/Growth.Opt same fixtures/optlist/Thirty.Opt\n"},
};

// Growth's trading file, and the same bytes as Income's and as the other data folder's Growth's.
constexpr const char* kClearance =
    "copy fixtures/clearance/Smith.Equ root/didered/pfdata/Growth.Equ\n"
    "copy fixtures/clearance/Smith.Equ root/didered/pfdata/Income.Equ\n"
    "mkdir other\nmkdir other/pfdata\n"
    "copy fixtures/clearance/Smith.Equ other/pfdata/Growth.Equ\n";

// The window opened, EQUITIES ticked, 1/7/03 to 30/6/04 chosen; the date dialog's OK and the
// equities step take the main menus off, a cancelled date dialog gives them back.
#define MENUS_BACK             \
  "click Clearance.Command1\n" \
  "click StatDt.Command2\n"    \
  "expect menu mnuFile enabled true\n"
// The caption is checked while Growth is still selected, which fixes what the window was opened
// for before a row changes anything. The dates go in through the dialog's OK; MENUS_BACK then
// opens the dialog a second time and cancels it, since the steps that follow in the rows use the
// main menus. The closing check that Label4(1) reads 30/6/04 shows that the cancelled dialog did
// not wipe the range already chosen, on which EQUITY_QUESTION relies.
#define CLEARANCE_OPEN                                       \
  "menu mnuEOY\n"                                            \
  "expect Clearance caption \"Data Clearance for Growth\"\n" \
  "expect Clearance.Check1(0) enabled true\n"                \
  "click Clearance.Check1(0)\n"                              \
  "click Clearance.Command1\n"                               \
  "type StatDt.Text1(0) \"1/7/03\"\n"                        \
  "type StatDt.Text1(1) \"30/6/04\"\n"                       \
  "click StatDt.Command1\n" MENUS_BACK "expect Clearance.Label4(1) caption \"30/6/04\"\n"
// What Label1 shows until a clearance has completed. The text carries its own script quotes but no
// newline, so whoever uses it must end the line, as NOT_CLEARED does.
#define ADVICE                                                                                    \
  "\"This optional DATA CLEARANCE procedure allows you to remove unwanted old transactions from " \
  "your portfolio.\\r\\nIt is advisable that you retain at least the last 2 years of "            \
  "transactions as a minimum. \\r\\n\\r\\nYou should either make a BACKUP or a DUPLICATE of "     \
  "this Portfolio before proceeding.\""
// Fits a window that has not yet completed a clearance: Label1 must still hold the advice, which
// proves that no summary was put up for a run that did nothing. After a completed run Label1 holds
// that run's summary, so the renamed row writes out the same message itself and checks for the old
// summary instead. Command2(0) must stay enabled because a refusal is not final: the first row
// selects Growth again and presses the same button.
#define NOT_CLEARED(WHY)                                       \
  "click Clearance.Command2(0)\n"                              \
  "message \"" WHY                                             \
  "\\r\\nNothing was cleared.\" OK title \"Data Clearance\"\n" \
  "expect Clearance.Label1 caption " ADVICE                    \
  "\n"                                                         \
  "expect Clearance.Command2(0) enabled true\n"
// NAME is a string literal with the portfolio's name at the moment of clearing, which need not be
// the one in the window's caption: after the rename the question says Blue while the caption still
// says Growth. The dates are those typed in CLEARANCE_OPEN, so the two must be changed together.
// The answer is Yes, so the steps after it run against a clearance that went ahead.
#define EQUITY_QUESTION(NAME)                                                                     \
  "message \"DATA CLEARANCE for " NAME                                                            \
  "\\r\\n\\r\\nEQUITIES\\r\\n\\r\\nDate range 1/7/03 to 30/6/04\\r\\nRemoves the SOLD "           \
  "transactions, in that date range, from the Portfolio.\\r\\nAll BUY transactions with a "       \
  "current holding balance are retained \\r\\n\\r\\nProceed with EQUITY clearance ?\" Yes title " \
  "\"EQUITIES\"\n"
// CLEARANCE_OPEN ticks EQUITIES alone, so one equity is counted and the other five lines stay at
// 0. It is used in two ways: straight after EQUITY_QUESTION it is the result of the run, and after
// the refusal in the renamed row it shows that the earlier summary was left standing. The blanks
// are part of the expected caption, including those split between two literals in the Property
// line.
#define SUMMARY_ONE_EQUITY                                                                        \
  "expect Clearance.Label1 caption \"COMPLETED - Transactions Removed :-\\r\\nEquities          " \
  "1\\r\\nDividend          0\\r\\nOption             0\\r\\nDeposit           0\\r\\nProperty  " \
  "        0\\r\\nCash Book      0\\r\\n\"\n"
// One macro serves every portfolio and folder here because kClearance copies the same Smith.Equ to
// each of them. A file that had been cleared would match Smith.Equ.cleared instead.
#define KEPT(PATH) "expect file " PATH " same fixtures/clearance/Smith.Equ\n"

// Growth, Income and the other folder's Growth start with identical bytes, so clearing the wrong
// file would work just as well, and the path checked is what tells right from wrong. In the
// renamed row Blue.Equ is copied back from the fixture after its clearance; otherwise the refused
// second run could not be told from one that cleared it again. MENUS_BACK is needed there too, as
// the first run took the menus off. The two rows that delete Growth expect the same reason whether
// Income or nothing is selected, so a deleted portfolio is reported as deleted, not as no longer
// selected.
const Row kClearanceRows[] = {
    {"Clearance", "Income selected: nothing cleared; Growth selected again: Growth.Equ cleared",
     kClearance,
     CLEARANCE_OPEN SELECT_INCOME_BY(BY_MENU)
         NOT_CLEARED("The portfolio Growth is no longer the selected portfolio.")
             KEPT("root/didered/pfdata/Income.Equ") KEPT(
                 "root/didered/pfdata/Growth.Equ") "menu mnuSelPort\n"
                                                   "select PFSelection.List1 Growth\n"
                                                   "click PFSelection.Command1(0)\n"
                                                   "click Clearance.Command2(0)\n" EQUITY_QUESTION(
                                                       "Growth") SUMMARY_ONE_EQUITY
     "expect file root/didered/pfdata/Growth.Equ same fixtures/clearance/Smith.Equ.cleared\n" KEPT(
         "root/didered/pfdata/Income.Equ")},
    {"Clearance", "Growth renamed Blue: Blue.Equ cleared; then Income selected: nothing cleared",
     kClearance,
     CLEARANCE_OPEN RENAME_GROWTH "expect Clearance caption \"Data Clearance for Growth\"\n"
                                  "click Clearance.Command2(0)\n" EQUITY_QUESTION("Blue")
                                      SUMMARY_ONE_EQUITY
     "expect file root/didered/pfdata/Blue.Equ same fixtures/clearance/Smith.Equ.cleared\n"
     "copy fixtures/clearance/Smith.Equ root/didered/pfdata/Blue.Equ\n" MENUS_BACK SELECT_INCOME_BY(
         BY_MENU) "click Clearance.Command2(0)\n"
                  "message \"The portfolio Blue is no longer the selected portfolio.\\r\\nNothing "
                  "was "
                  "cleared.\" OK title \"Data Clearance\"\n" SUMMARY_ONE_EQUITY KEPT(
                      "root/didered/pfdata/Income.Equ") KEPT("root/didered/pfdata/Blue.Equ")},
    {"Clearance", "Growth deleted, none selected: nothing cleared, no summary", kClearance,
     CLEARANCE_OPEN DELETE(
         BY_MENU, "Growth") "expect Main.SSPanel1 caption \"No Portfolio "
                            "Selected\"\n" NOT_CLEARED("The portfolio Growth has been deleted.")
                                KEPT("root/didered/pfdata/Income.Equ")},
    {"Clearance", "Income selected, then Growth deleted: nothing cleared in Income", kClearance,
     CLEARANCE_OPEN SELECT_INCOME_BY(BY_MENU) DELETE(BY_MENU, "Growth") NOT_CLEARED(
         "The portfolio Growth has been deleted.") KEPT("root/didered/pfdata/Income.Equ")},
    {"Clearance", "a new data folder, its Growth selected: nothing cleared in either folder",
     kClearance,
     CLEARANCE_OPEN NEW_FOLDERS BY_HIN "select PFSelection.List1 Growth\n"
                                       "click PFSelection.Command1(0)\n"
                                       "expect Main.SSPanel1 caption \"Growth\"\n" NOT_CLEARED(
                                           "The data folder has changed since Growth was read.")
                                           KEPT("other/pfdata/Growth.Equ")
                                               KEPT("root/didered/pfdata/Growth.Equ")},
};

// A market value file of one name in the market values folder and in another.
constexpr const char* kValues =
    "mkdir root/didered/pfvals\n"
    "write root/didered/pfvals/15Mar98.mv \"BHP,1\\r\\n\"\n"
    "mkdir other\nmkdir other/pfdata\nmkdir other/pfvals\n"
    "write other/pfvals/15Mar98.mv \"NEW,9\\r\\n\"\n";
// The tick is made before any change of folder, so the list holds names read from the first
// folder. An entry shows neither folder nor extension: 15Mar98.mv appears as 15Mar98, and kValues
// puts a file of that name in both folders, so the name alone cannot tell which one was meant.
#define TICKED_15MAR98                         \
  "menu mnRMV\n"                               \
  "expect MVDelete.List1 item 0 \"15Mar98\"\n" \
  "tick MVDelete.List1 15Mar98\n"
// Tied to the files of kValues: 15Mar98 is item 0, so the tick on 0 must survive the refusal. The
// two files differ in content, BHP,1 against NEW,9, so these checks show that both still exist and
// that neither was replaced by the other. The last row of the table uses other files and spells
// the refusal out for itself.
#define NOT_DELETED                                                                            \
  "click MVDelete.Command1(0)\n"                                                               \
  "message \"The market values folder has changed since the files were listed.\\r\\nNo files " \
  "were deleted.\" OK title \"Delete Market Value File/s\"\n"                                  \
  "expect MVDelete.List1 ticked \"0\"\n"                                                       \
  "expect file root/didered/pfvals/15Mar98.mv text \"BHP,1\\r\\n\"\n"                          \
  "expect file other/pfvals/15Mar98.mv text \"NEW,9\\r\\n\"\n"

// In the second row the data folder changes together with the market values folder, and the reason
// given is still the market values one. The third row tells a change of spelling from a change of
// folder: pfvals/../pfvals/ leads back to the folder listed, so 15Mar98 is deleted and the list
// drops from 2 entries to 1. Then 01Apr97 is ticked and the folder becomes other/pfvals/, which
// holds a file of that name, and both copies must keep their own text. A check that compared the
// paths as plain text would fail the first half.
const Row kValueRows[] = {
    {"MVDelete", "a new market values folder: nothing deleted in either folder", kValues,
     TICKED_15MAR98 VALUES_FOLDER("${HOME}/other/pfvals/") NOT_DELETED},
    {"MVDelete", "new data and market values folders: nothing deleted in either folder", kValues,
     TICKED_15MAR98 "menu mnuDPaths\n"
                    "set PFPath.Text1(0) \"${HOME}/other/\"\n"
                    "set PFPath.Text1(1) \"${HOME}/other/pfdata/\"\n"
                    "set PFPath.Text1(2) \"${HOME}/other/pfvals/\"\n"
                    "click PFPath.Command1\n"
                    "expect PFPath loaded false\n" NOT_DELETED},
    // The folder saved again under another spelling is the folder listed: the ticked file goes.
    {"MVDelete", "the folder spelt another way: 15Mar98 deleted; then a new one: nothing deleted",
     "mkdir root/didered/pfvals\n"
     "write root/didered/pfvals/15Mar98.mv \"BHP,1\\r\\n\"\n"
     "write root/didered/pfvals/01Apr97.mv \"BHP,2\\r\\n\"\n"
     "mkdir other\nmkdir other/pfvals\n"
     "write other/pfvals/01Apr97.mv \"NEW,9\\r\\n\"\n",
     "menu mnRMV\n"
     "tick MVDelete.List1 15Mar98\n" VALUES_FOLDER(
         "${HOME}/root/didered/pfvals/../pfvals/") "click MVDelete.Command1(0)\n"
                                                   "expect file root/didered/pfvals/15Mar98.mv "
                                                   "missing\n"
                                                   "expect MVDelete.List1 listcount 1\n"
                                                   "tick MVDelete.List1 01Apr97\n" VALUES_FOLDER(
                                                       "${HOME}/other/pfvals/") "click "
                                                                                "MVDelete.Command1("
                                                                                "0)\n"
                                                                                "message \"The "
                                                                                "market values "
                                                                                "folder has "
                                                                                "changed since the "
                                                                                "files were "
                                                                                "listed.\\r\\nNo "
                                                                                "files "
                                                                                "were deleted.\" "
                                                                                "OK title \"Delete "
                                                                                "Market Value "
                                                                                "File/s\"\n"
                                                                                "expect file "
                                                                                "root/didered/"
                                                                                "pfvals/01Apr97.mv "
                                                                                "text "
                                                                                "\"BHP,2\\r\\n\"\n"
                                                                                "expect file "
                                                                                "other/pfvals/"
                                                                                "01Apr97.mv text "
                                                                                "\"NEW,"
                                                                                "9\\r\\n\"\n"},
};

// Empty because a row carries its own files, steps and checks; the base class is there to hand the
// test its row through GetParam. The three tables share it, so their rows run through the same
// body.
class BelongingSelected : public testing::TestWithParam<Row> {};

// Runs once for each row of each table below. The checks are in the row's steps, so a new case is
// a new row and this body stays as it is.
TEST_P(BelongingSelected, ActsOnlyOnWhatTheWindowWasOpenedFor) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(OptionsList, BelongingSelected, testing::ValuesIn(kOptionRows),
                         program_test::RowName);
// The prefix must differ from the others used with this fixture, since GoogleTest tells the
// instantiations apart by it.
INSTANTIATE_TEST_SUITE_P(Clearance, BelongingSelected, testing::ValuesIn(kClearanceRows),
                         program_test::RowName);
// A table is run through its own instantiation: rows added to one of these three are picked up by
// ValuesIn, but a further table needs a line like this or its rows would compile and not be run.
INSTANTIATE_TEST_SUITE_P(MarketValueFiles, BelongingSelected, testing::ValuesIn(kValueRows),
                         program_test::RowName);

}  // namespace
