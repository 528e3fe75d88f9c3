#pragma once
// The lines the tables of "a window keeps what it belongs to" share: the changes a person makes
// while a window stays open (another portfolio selected, one renamed or deleted, a new data
// folder saved) and the windows' own first steps. "Growth" is selected as each row starts.

// Folder Locations with a new data folder (and program folder) typed and saved; then in use.
#define SAVE_NEW_FOLDERS                            \
  "menu mnuDPaths\n"                                \
  "set PFPath.Text1(0) \"${HOME}/other/\"\n"        \
  "set PFPath.Text1(1) \"${HOME}/other/pfdata/\"\n" \
  "click PFPath.Command1\n"
#define NEW_FOLDERS SAVE_NEW_FOLDERS "expect PFPath loaded false\n"

// Folder Locations with a new market values folder saved; then in use.
#define VALUES_FOLDER(PATH)     \
  "menu mnuDPaths\n"            \
  "set PFPath.Text1(2) \"" PATH \
  "\"\n"                        \
  "click PFPath.Command1\n"     \
  "expect PFPath loaded false\n"

// The portfolio selection, reached while a task window holds File > Open > Portfolio back: through
// Combine Portfolios, or, with no portfolio selected, through a command that needs one.
#define BY_COMBINE                              \
  "menu mnuCombine\n"                           \
  "message * No title \"Combine Portfolios\"\n" \
  "message \"Create a portfolio and select it.\" OK title \"Portfolio\"\n"
#define BY_HIN    \
  "menu mnuHIN\n" \
  "message \"Portfolio must be selected\" OK title \"Status\"\n"
#define BY_MENU "menu mnuSelPort\n"

// "Income" selected from the portfolio selection OPEN brought up.
#define SELECT_INCOME_BY(OPEN)             \
  OPEN "select PFSelection.List1 Income\n" \
       "click PFSelection.Command1(0)\n"   \
       "expect Main.SSPanel1 caption \"Income\"\n"

// A portfolio renamed "Blue" in the selection OPEN brought up (left open), and deleted.
#define RENAMED_BY(OPEN, NAME)             \
  OPEN "select PFSelection.List1 " NAME    \
       "\n"                                \
       "click PFSelection.Command1(2)\n"   \
       "type PFSelection.Text1 \"Blue\"\n" \
       "click PFSelection.Command2(0)\n"
#define CLOSE_SELECTION "click PFSelection.Command1(4)\n"
#define RENAME(OPEN, NAME) RENAMED_BY(OPEN, NAME) CLOSE_SELECTION
// The selected portfolio renamed "Blue" from File > Open > Portfolio.
#define RENAME_GROWTH \
  RENAMED_BY(BY_MENU, "Growth") "expect Main.SSPanel1 caption \"Blue\"\n" CLOSE_SELECTION
#define DELETE(OPEN, NAME)                    \
  OPEN "select PFSelection.List1 " NAME       \
       "\n"                                   \
       "click PFSelection.Command1(3)\n"      \
       "message * Yes title \"Delete - " NAME \
       "\"\n"                                 \
       "expect file root/didered/pfdata/" NAME ".Equ missing\n" CLOSE_SELECTION

// The printer fonts chosen, as the settings file holds them.
#define FONTS \
  "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n"

// The H.I.N list from the File menu, with a second pair typed.
#define HIN_TYPED                 \
  "menu mnuHIN\n"                 \
  "expect BrokerH visible true\n" \
  "type BrokerH.Text1(1) \"G2\"\n"

// One S.R.N row, WES's number "W1", as the file holds it; the list opened and "W2" typed over it.
#define SRN_W1                                                                                 \
  "\"WES   W1           "                                                                      \
  "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00" \
  "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\""
inline constexpr const char* kSrnBesideIncome =
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.SRN " SRN_W1 "\n";
// That row as the file holds it with "W1", and with "W2" typed over it.
#define SRN_W1_HEX                                                                             \
  "574553202020573120202020202020202020200000000000000000000000000000000000000000000000000000" \
  "000000"
#define SRN_W2_HEX                                                                             \
  "574553202020573220202020202020202020200000000000000000000000000000000000000000000000000000" \
  "000000"
#define SRN_TYPED                    \
  "menu mnuSRNLst\n"                 \
  "expectcell SRNO.SS1 1 2 \"W1\"\n" \
  "cell SRNO.SS1 1 2 edit \"w2\"\n"

// An entry of 10.00 to 601 from 101, reference R1, on 1/7/08, waiting in the pending list.
#define PENDING_ENTRY                                                                  \
  "menu mnuGenLed\n"                                                                   \
  "type GLEntry.Text1(0) \"1/7/08\"\nleave GLEntry.Text1(0)\n"                         \
  "type GLEntry.Text1(1) \"R1\"\nleave GLEntry.Text1(1)\n"                             \
  "type GLEntry.Text1(2) \"10\"\nleave GLEntry.Text1(2)\n"                             \
  "type GLEntry.Text1(3) \"601\"\nleave GLEntry.Text1(3)\n"                            \
  "type GLEntry.Text1(4) \"101\"\nleave GLEntry.Text1(4)\nclick GLEntry.Command1(0)\n" \
  "expectcell GLEntry.SS1 1 3 \"10.00\"\n"
// That entry in the audit list: the date, the reference, the amount and both accounts in ten
// thousandths, a blank narration, then zeros to its 128 bytes.
#define ENTRY_AL_HEX                                                                         \
  "323030383037303152312020202020202020A08601000000000090B45B000000000050690F0000000000"     \
  "2020202020202020202020202020202020202020202020202020202020202020202020202020202020202020" \
  "202020202020200000000000000000000000000000000000000000000000000000000000000000000000"

// The confirmation (cash book on) lists A's unconfirmed BHP dividend, record 2 of its file; with
// kConfirmA the new data folder holds a copy of A.
#define CONFIRM_A_FILES                                                                \
  "write .config/zerb/zerb.ini \"" FONTS                                               \
  "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"                                          \
  "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "      \
  "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\n"                         \
  "write root/didered/pfdata/A.Equ \"\"\n"                                             \
  "copy fixtures/upkeep/confirm_A.Div root/didered/pfdata/A.Div\n"                     \
  "write root/didered/pfdata/A.Coa \"100,H,Cash at Bank\\r\\n101,A,A Cheque\\r\\n\"\n" \
  "mkdir other\nmkdir other/pfdata\n"
inline constexpr const char* kConfirmA = CONFIRM_A_FILES
    "write other/pfdata/A.Equ \"\"\n"
    "copy fixtures/upkeep/confirm_A.Div other/pfdata/A.Div\n"
    "write other/pfdata/A.Coa \"100,H,Cash at Bank\\r\\n101,A,A Cheque\\r\\n\"\n"
    "today 2008-07-15\nrestart";
#define CONFIRM_A                                      \
  "menu mnuConfBDivs\n"                                \
  "expectcell ConfirmDiv.SS1 1 4 \"A\"\n"              \
  "cell ConfirmDiv.SS1 1 7 dblclick\n"                 \
  "dblselect CBBankList.List1 \"101      A Cheque\"\n" \
  "cell ConfirmDiv.SS1 1 5 dblclick\n"                 \
  "expectcell ConfirmDiv.SS1 1 5 \"Confirmed\"\n"

// Growth's own bank statements (banks on, a set per portfolio): bank 2's statement, opened on
// "OPENING BALANCE" where there is no file, saves as fixtures/banks/opening.b2.
inline constexpr const char* kOwnBanks =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELBank]\\r\\nBankON=True\\r\\nLimitBanks=False\\r\\nBanks=2\\r\\n\"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK\n"
    "mkdir other\nmkdir other/pfdata\n"
    "today 2008-07-15\nrestart";
#define STATEMENT_2               \
  "press {F4}\n"                  \
  "cell BankList.SS1 2 3 click\n" \
  "menu blOpen\n"                 \
  "expect BankAC visible true\n"  \
  "expectcell BankAC.SS1 1 2 \"OPENING BALANCE\"\n"

// The bank list of Growth (banks on, a set per portfolio) kept open beside bank 2's statement:
// its first save, answered at the close the statement's opening brings, writes the list as it
// was read; then "Cheque Two" is typed for bank 1 and Income selected.
#define BANK_LIST_BESIDE_STATEMENT                                                 \
  "press {F4}\n"                                                                   \
  "cell BankList.SS1 1 3 edit \"Cheque\"\n"                                        \
  "cell BankList.SS1 2 3 click\n"                                                  \
  "menu blOpen\n"                                                                  \
  "message \"Bank List has changed \\n Save changes? \" No title \"Bank List\"\n"  \
  "message \"Bank List has changed \\n Save changes? \" Yes title \"Bank List\"\n" \
  "advance 600\n"                                                                  \
  "expect BankAC visible true\n"                                                   \
  "expect BankList visible true\n"                                                 \
  "expect file root/didered/pfdata/Growth.BNK same fixtures/banks/three.Dat\n"     \
  "cell BankList.SS1 1 3 edit \"Cheque Two\"\n" SELECT_INCOME_BY(BY_COMBINE)

// Blanket dividends: 0.25 a share, unfranked, on the 100 XYZ that Growth and Income each hold;
// each portfolio written gets the one record of fixtures/upkeep/blanket_XYZ.Div.
inline constexpr const char* kBlanket =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "mkdir other\nmkdir other/pfdata\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Growth.Equ\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Income.Equ\n"
    "today 2008-09-15\nrestart";
#define BLANKET_SPLIT                       \
  "menu mnuBnkDiv\n"                        \
  "type FindInv.Text1 \"XYZ\"\n"            \
  "click FindInv.Command1\n"                \
  "expectcell FindInv.SS1 1 1 \"Growth\"\n" \
  "expectcell FindInv.SS1 2 1 \"Income\"\n" \
  "type FindInv.Text2(0) \"0.25\"\n"        \
  "set FindInv.Text3 \"0\"\n"               \
  "click FindInv.Command3\n"                \
  "expectcell FindInv.SS1 2 7 \"25.00\"\n"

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
// The cash book on, Growth's chart open beside the entry window.
inline constexpr const char* kCashBook =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
    "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\n"
    "write root/didered/pfdata/Growth.CB \"\"\ntoday 2008-07-15\nrestart";
