// Every list or window opened to choose a value, by each way it closes: what it hands back to
// the window that asked, and when. One row a close, as the system's own description of each
// picker gives it; each row drives the real program as a person would, from the selection of a
// portfolio, through the scenario engine (its lines as in tests/scenarios).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/system_program.h"
#include "scenario/runner.h"

namespace {

struct Row {
  const char* name;    // the test's name: picker and close
  const char* gives;   // what the close hands back, as the picker's description gives it
  const char* start;   // the opening lines (one of the openings below)
  const char* script;  // the close and what the asker then holds
};

// The openings, each ending with the picker open over its asker.

// The S.R.N list over a stand-in of the data-entry window's S.R.N box, which holds "OLD"; two
// rows, neither for the code the entry holds, so the list stands at its last row.
constexpr const char* kSrn = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.SRN "WES   W1           \x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00BHP   B7           \x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
asker SrnAsker Text15 SRNO DataEntry
show SrnAsker
set SrnAsker.Text15 "OLD"
click SrnAsker.Ask
expect SRNO visible true
)";

// Share entry (F5), a buy ticked as a buy-back over a trading file of one holding of ABC and
// three open short sells: two of ABC (record 2: 150.25 units sold 1/7/03 at 3.005 for 451.50,
// broker 2, S.R.N X0012345678, bank 104, details "hedge"; record 3: 50 units, no sell date nor
// details) and XYZ's (record 4: 500 units, no broker, S.R.N, bank or details). The code box
// empty, the buy-back box ticked: all three are listed in the file's order.
constexpr const char* kShortsListed = R"(
#home data_entry
copy fixtures/entry_pickers/shorts.Equ root/didered/pfdata/Growth.Equ
write root/didered/pfdata/ASXCodes.lst "ABC   ABC LIMITED                                                                                       XYZ   XYZ LIMITED                                                                                       "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
expect PFData.Label30 caption "B"
click PFData.Check2
expectcell Shorts.SS6 1 1 "ABC"
expectcell Shorts.SS6 1 3 "150"
expectcell Shorts.SS6 1 6 " 2"
expectcell Shorts.SS6 2 2 ""
expectcell Shorts.SS6 3 1 "XYZ"
)";

// Share entry (F5), a second instalment of BHP over a trading file whose records 2 and 3 are
// initial purchases of BHP (1000 units bought 1/7/03, broker 2, S.R.N X0000000222; 250.125
// bought 5/11/03, broker 5, S.R.N X0000000555): the units box reached, the list of the two
// comes up with the first selected.
constexpr const char* kInstalments = R"(
#home data_entry
copy fixtures/entry_pickers/instalments.Equ root/didered/pfdata/Growth.Equ
write root/didered/pfdata/ASXCodes.lst "BHP   BHP BILLITON                                                                                      "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
select PFData.TabStrip2(0) Instalment
click InstType.Option1(1)
click InstType.Command1
expect PFData.Label30 caption "2"
type PFData.Text1 "bhp"
leave PFData.Text1
focus PFData.Text4
expect InstList caption "Current Instalments for BHP"
expect InstList.List1 item 1 "1/7/03      1000        2"
expect InstList.List1 item 2 "5/11/03     250.13      3"
expect InstList.List1 listindex 1
)";

// Share entry (F5), a sale of ABC dated 1/8/03 over two parcels of ABC (500 and 300 units) and
// one of XYZ; the units and price (3) are the row's, then SAVE opens the parcel mark-off list.
constexpr const char* kMarkOff = R"(
#home data_entry
copy fixtures/entry_pickers/markoff.Equ root/didered/pfdata/Growth.Equ
write root/didered/pfdata/ASXCodes.lst "ABC   ABC LIMITED                                                                                       XYZ   XYZ LIMITED                                                                                       "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
select PFData.TabStrip2(0) Sell
expect PFData.Label30 caption "S"
type PFData.Text1 "abc"
press {ENTER}
set PFData.Text2 ""
type PFData.Text2 "1/8/2003"
press {ENTER}
)";

// Option entry, a put exercised (PE) over a bought put on XYZ of 10 contracts (10000 shares)
// and two parcels of XYZ (6000 and 4000); the contract picked and the date typed: SAVE opens
// the parcel mark-off list with every parcel marked.
constexpr const char* kExercise = R"(
#home options_open_contracts
copy fixtures/entry_pickers/exercise_held.Equ root/didered/pfdata/Growth.Equ
copy fixtures/entry_pickers/put_bought.Opt root/didered/pfdata/Growth.Opt
write root/didered/pfdata/ASXCodes.lst "XYZKO1XYZKO1 PUT OPTION                                                                                 "
today 2004-06-01
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
click OptData.Option1(5)
expect OptData.Label30 caption "PE"
type OptData.Text1 "XYZKO1"
press {ENTER}
cell OptBuys.SS6 1 7 dblclick
expect OptData.Text14 text "P100"
set OptData.Text4 ""
type OptData.Text4 "15/12/04"
leave OptData.Text4
expect OptData.Label18 caption "10000"
)";

// The cash book's bank list as Bank Reconcilliation opens it (accounts 101, 102 "Savings", 150
// and 199 listed).
constexpr const char* kReconBanks = R"(
#home bank_reconciliation
copy fixtures/bankrec/Y08.CB root/didered/pfdata/Y08.CB
copy fixtures/bankrec/Y08.AL root/didered/pfdata/Y08.AL
write root/didered/pfdata/Y08.Equ ""
write root/didered/pfdata/Y08.Coa "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n102,A,\"Savings\"\r\n199,A,Trust\r\n200,H,Income\r\n250,I,Interest\r\n150,A,Late\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Y08
click PFSelection.Command1(0)
menu mnuBnkRec
expect CBBankList.List1 item 1 "102      Savings"
)";

// Confirm Blanket Dividends (cash-book mode) over A's unconfirmed dividend (row 1, A's chart
// lists 101 and 102) and C's (row 3, C's chart lists 105), no bank in either row.
constexpr const char* kConfirmBanks = R"(
#home upkeep_confirm_main
copy fixtures/upkeep/confirm_A.Div root/didered/pfdata/A.Div
write root/didered/pfdata/B.Equ ""
copy fixtures/upkeep/confirm_C.Div root/didered/pfdata/C.Div
write root/didered/pfdata/A.Coa "100,H,Cash at Bank\r\n101,A,A Cheque\r\n102,A,\"A Savings\"\r\n200,H,Income\r\n"
write root/didered/pfdata/C.Coa "100,H,Cash at Bank\r\n105,A,C Reserve\r\n"
advance 3000
select PFSelection.List1 A
click PFSelection.Command1(0)
menu mnuConfBDivs
expectcell ConfirmDiv.SS1 1 7 ""
expectcell ConfirmDiv.SS1 3 7 ""
)";

// The cash book's bank list (cash-book mode) from option entry's bank picture; the bank box
// holds "OLD".
constexpr const char* kOptionCashBookBanks = R"(
#home options_cash_book
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n102,A,Savings\r\n200,H,Income\r\n"
today 2004-06-01
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
set OptData.Text20 "OLD"
click OptData.Picture4
expect CBBankList visible true
)";

// The H.I.N list as the transaction list editor's broker picker, over the trading list whose
// row 4 (XYZ) holds slot 2 in its broker cell; three slots filled.
constexpr const char* kListBrokerSlots = R"(
#home txnlist_edit_one
copy fixtures/txnlist/Growth.Equ root/didered/pfdata/
write root/didered/pfdata/Growth.hin "X111,b1\r\nX222,b2\r\nX333,b3\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option1
click TLType.Command1
expectcell DataList.SS1 4 2 "XYZ"
expectcell DataList.SS1 4 31 "2"
)";

// The H.I.N list from option entry's broker picture, three slots filled.
constexpr const char* kOptionHin = R"(
#home hin_list
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.hin "X111,b1\r\nX222,b2\r\nX333,b3\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
)";

// The bank list (shared bank ledgers, no last bank stored) from share entry's bank picture.
constexpr const char* kBanks = R"(
#home bank_pickers
write root/didered/pfdata/Growth.Equ ""
copy fixtures/banks/three.Dat root/didered/pfdata/BankList.Dat
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
click PFData.Picture3
expect BankList visible true
)";

// The same from option entry's bank picture.
constexpr const char* kOptionBanks = R"(
#home bank_pickers
write root/didered/pfdata/Growth.Equ ""
copy fixtures/banks/three.Dat root/didered/pfdata/BankList.Dat
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
click OptData.Picture4
expect BankList visible true
)";

// The cash book's bank list (cash-book mode) from share entry's bank picture.
constexpr const char* kCashBookBanks = R"(
#home bank_picker
write root/didered/pfdata/Y08.Equ ""
write root/didered/pfdata/Y08.Coa "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n102,A,Savings\r\n200,H,Income\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Y08
click PFSelection.Command1(0)
press {F5}
set PFData.Text20 "OLD"
click PFData.Picture3
expect CBBankList visible true
)";

// The ASX codes list from share entry's code box, which holds "nab" (the list's third row);
// the date box is empty.
constexpr const char* kCodes = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "AMP   Amp Limited                    010                                                                BHP   Bhp Billiton                   005                                                                NAB   National Australia Bank        004                                                                "
write .config/zerb/zerb.ini "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=10\r\n"
today 2003-07-14
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
type PFData.Text1 "nab"
set PFData.Text2 ""
click PFData.Picture1
expect ASXList visible true
expectrow ASXList.SS1 3
)";

// The codes list from share entry's empty code box: the list stands at its first row.
constexpr const char* kCodesBlank = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "AMP   Amp Limited                    010                                                                BHP   Bhp Billiton                   005                                                                "
write .config/zerb/zerb.ini "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=10\r\n"
today 2003-07-14
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
set PFData.Text2 ""
click PFData.Picture1
expect ASXList visible true
expectrow ASXList.SS1 1
)";

// The miscellaneous codes list from share entry's code box on the property tab, which holds
// "td1" in small letters (the list's second row).
constexpr const char* kMiscCodes = R"(
write root/didered/pfdata/Growth.Equ ""
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
write .config/zerb/zerb.ini "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=10\r\n"
today 2008-07-14
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
select PFData.TabStrip1 #3
type PFData.Text1 "td1"
click PFData.Picture1
expect ASXList caption "Miscellaneous Codes List"
expectrow ASXList.SS1 2
)";

// The miscellaneous codes list from the property list's code cell of item 1 (row 4, "P1").
constexpr const char* kPropertyCode = R"(
#home property_list
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Pro root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option3
click TLType.Command1
expectcell Property.SS1 4 2 "P1"
cell Property.SS1 4 2 dblclick
expect ASXList visible true
)";

// The brokers list from the H.I.N list's Show Details on slot 1, which has no broker code.
constexpr const char* kBrokers = R"(
#home brokers_picker
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.hin "X111,\r\nX222,B9\r\n"
write root/didered/brokers.dat "Ann Smith,111,Co A,1 St,Town,b2\r\n,222,Co B,2 St,Town,\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuHIN
dblclick BrokerH.Text2(0)
expect Broker3 visible true
)";

// The H.I.N list from share entry's broker picture; the broker box holds BOX (set by the row).
constexpr const char* kHin = R"(
#home hin_list
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.hin "X111,b1\r\nX222,b2\r\nX333,b3\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
)";

// The destination portfolio picker, shown as the move command shows it.
constexpr const char* kDestination = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Income.Equ ""
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
show PortList modal
expect PortList.List1 listcount 2
)";

// The open contracts a call sale may close, from option entry's code box.
constexpr const char* kOpenContracts = R"(
#home options_open_contracts
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "XYZKO1XYZKO1 CALL OPTION                                                                                "
copy fixtures/options_bought.Opt root/didered/pfdata/Growth.Opt
today 2004-06-01
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
click OptData.Option1(1)
type OptData.Text1 "XYZKO1"
press {ENTER}
expect OptBuys visible true
expectcell OptBuys.SS6 1 7 "C100        "
)";

// The market value file picker from Portfolio Valuation, over one file of prices.
constexpr const char* kMarketValues = R"(
copy fixtures/valuation/Smith.Equ root/didered/pfdata/
copy fixtures/valuation/Smith.Dep root/didered/pfdata/
copy fixtures/valuation/Smith.CB root/didered/pfdata/
copy fixtures/valuation/Smith.Coa root/didered/pfdata/
copy fixtures/valuation/MisCodes.DAT root/didered/pfdata/
copy fixtures/valuation/RepGroup.dat root/didered/
mkdir root/didered/pfvals
write root/didered/pfvals/30Jun08.mv "ABC,3.10\r\nXYZ,1.805\r\nSHT,2.00\r\n"
write .config/zerb/zerb.ini "[ZerbPaths]\r\nSystem=${HOME}/root/didered/\r\nQELData=${HOME}/root/didered/pfdata/\r\nQELValues=${HOME}/root/didered/pfvals/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=8\r\n[QELDefault]\r\nCashBook=True\r\n"
today 2008-06-30
restart
advance 3000
click PFSelection.Command1(0)
menu mnuPFVal
expect MVSel.List2 item 0 "30JUN08"
)";

// The folder picker from Folder Locations' browse picture of the backup folder.
constexpr const char* kFolders = R"(
write root/didered/pfdata/Growth.Equ ""
mkdir root/didered/pfbak/weekly
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuDPaths
click PFPath.Picture1(2)
expect Locate caption "Modify File Locations"
select Locate.Dir1 weekly
)";

// The code chooser of Transaction Lists > by code, over sixty codes C00 to C59 (records whose
// amounts the list calls damaged: only their codes count here).
constexpr const char* kCodeChooser = R"(
#home code_chooser_columns
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuTransCode
message "There are no DIVIDEND transactions for this portfolio" title "Transactions"
expect TranCode.List1 listcount 60
)";

// Share entry (F5), a buy: its type strip then asked for an instalment.
constexpr const char* kInstalmentType = R"(
#home data_entry
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "BHP   BHP BILLITON                                                                                      "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
expect PFData.Label30 caption "B"
select PFData.TabStrip2(0) Instalment
expect InstType visible true
)";

// Share entry (F5), a buy over a portfolio without short sells: the buy-back box ticked.
constexpr const char* kShorts = R"(
#home data_entry
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "BHP   BHP BILLITON                                                                                      "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
expect PFData.Label30 caption "B"
click PFData.Check2
expect Shorts caption "Current Short Sells"
)";

// The codes list from the list editor's trading grid: a double click on the code cell of the
// CBA parcel, a code the list does not hold (AMP, BHP, NAB), so the list stands at its first row.
constexpr const char* kTradingCodes = R"(
#home transaction_lists
write root/didered/pfdata/ASXCodes.lst "AMP   Amp Limited                    010                                                                BHP   Bhp Billiton                   005                                                                NAB   National Australia Bank        004                                                                "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Command1
expect DataList visible true
expectcell DataList.SS1 5 2 "CBA"
cell DataList.SS1 5 2 dblclick
expect ASXList visible true
expectrow ASXList.SS1 1
)";

// The same from the dividends grid: the first dividend's code, BHP (the list's second row, so
// the list stands at it).
constexpr const char* kDividendCodes = R"(
#home transaction_lists
write root/didered/pfdata/ASXCodes.lst "AMP   Amp Limited                    010                                                                BHP   Bhp Billiton                   005                                                                NAB   National Australia Bank        004                                                                "
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Command1
menu dlShowDivs
expectcell DataList.SS2 2 2 "BHP"
cell DataList.SS2 2 2 dblclick
expect ASXList visible true
expectrow ASXList.SS1 2
)";

// The codes list from option entry's code picture, the code box empty (the list stands at its
// first row) and the contract date box emptied.
constexpr const char* kOptionCodes = R"(
copy fixtures/ASXCodes.lst root/didered/pfdata/
write root/didered/pfdata/Growth.Equ ""
write .config/zerb/zerb.ini "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=10\r\n"
today 2004-06-01
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
set OptData.Text4 ""
click OptData.Picture1
expect ASXList visible true
expectrow ASXList.SS1 1
)";

// The codes list from the options list's code cell of its first transaction, "XYZKO1", which
// the list does not hold (the list stands at its first row).
constexpr const char* kOptionListCodes = R"(
#home optlist_typed_cells
copy fixtures/optlist/Growth.Opt root/didered/pfdata/
copy fixtures/ASXCodes.lst root/didered/pfdata/
write root/didered/pfdata/Growth.Equ ""
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option4
click TLType.Command1
expect OptTrans visible true
expectcell OptTrans.SS1 3 2 "XYZKO1"
cell OptTrans.SS1 3 2 dblclick
expect ASXList visible true
expectrow ASXList.SS1 1
)";

// The market value file picker from the revaluation report, asking for the prices at the
// beginning (two files of prices).
constexpr const char* kRevaluation = R"(
copy fixtures/status/Smith.Equ root/didered/pfdata/
copy fixtures/status/ASXCodes.lst root/didered/pfdata/
mkdir root/didered/pfvals
write root/didered/pfvals/01Jul04.mv "ABC,2.80\r\nINS,1.10\r\n"
write root/didered/pfvals/30Jun05.mv "ABC,3.10\r\nINS,1.70\r\n"
write .config/zerb/zerb.ini "[ZerbPaths]\r\nSystem=${HOME}/root/didered/\r\nQELData=${HOME}/root/didered/pfdata/\r\nQELValues=${HOME}/root/didered/pfvals/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=8\r\n"
today 2005-07-15
restart
advance 3000
click PFSelection.Command1(0)
menu mnuReval
expect MVSel.Label1 caption "\r\nSelect market value date at BEGINNING"
)";

// The same picker opened by "Add Static Market Values to MV file", over two files of prices
// and a static value for ABC.
constexpr const char* kStaticMerge = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/StaticMV.dat "ABC,9.50\r\n"
mkdir root/didered/pfvals
write root/didered/pfvals/01Jul04.mv "ABC,2.80\r\n"
write root/didered/pfvals/30Jun05.mv "ABC,3.10\r\n"
write .config/zerb/zerb.ini "[ZerbPaths]\r\nSystem=${HOME}/root/didered/\r\nQELData=${HOME}/root/didered/pfdata/\r\nQELValues=${HOME}/root/didered/pfvals/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n"
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnaddSMV
expect MVSel.Command4 visible true
expect MVSel.Command1 visible false
)";

// The folder picker from the MetaStock folder window ("Update ZERB/Metastock master list"),
// whose folder box holds "unknown" (left, it gains its closing "/"): the picker starts in the
// program folder.
constexpr const char* kMetaStockFolder = R"(
write root/didered/pfdata/Growth.Equ ""
mkdir root/didered/msdata
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnSMML
message "Only needed to be used if your market values are obtained from Metastock data." OK title "Metastock Data"
expect SMPath.Text2 text "unknown"
click SMPath.Picture1
expect Locate caption "Locate metastock files"
select Locate.Dir1 msdata
)";

// The industry classifications beside the report groups (File > Open > Industry
// Classifications): a right click on a class picks it into the group last clicked.
constexpr const char* kReportGroups = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/IndClass.dat "010,Mining\r\n011,Banks\r\n020,Energy\r\n"
write root/didered/RepGroup.dat "Resources,030\r\nOther\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuIndCls
expect IndClassQEL visible true
expect ReportGPS visible true
expectcell ReportGPS.SS2 2 1 "Other"
)";

// The chart of accounts beside the cash book's entry window: 100 and 600 are headings, 101 and
// 601 accounts.
constexpr const char* kChartPicks = R"(
#home chart_type_alignment
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
expect GLEntry visible true
expect COA visible true
)";

// The same chart beside the split or journal entry, its first line current and empty.
constexpr const char* kChartSplit = R"(
#home chart_type_alignment
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n"
today 2008-07-15
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
click GLEntry.Command2
expect GLSplit visible true
expectrow GLSplit.SS6 1
)";

// The period dialog of Selective Transactions > in Date Order, over dividends of 1/7/01 to
// 1/7/02.
constexpr const char* kHistoryPeriod = R"(
#home selective_lists
copy fixtures/selective/Growth.Equ root/didered/pfdata/
copy fixtures/selective/Growth.Div root/didered/pfdata/
write root/didered/pfdata/QEL.ini "[Growth]\r\nDiv0=Taxable, 0\r\nDiv1=Tax Free, 0\r\nDiv2=Tax Def'rd, 0\r\nDiv3=unnamed, 1\r\nDiv4=unnamed, 0\r\nDiv5=unnamed, 0\r\nDiv6=unnamed, 0\r\nDiv7=unnamed, 0\r\nDiv8=unnamed, 0\r\nDiv9=unnamed, 0\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuTransDate
expect THType visible true
)";

// The new-code dialog from share entry's code box, left holding "xyz", which the codes list
// (AMP, NAB) lacks; the name typed in the dialog.
constexpr const char* kNewCode = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "AMP   Amp Limited                    010                                                                NAB   National Australia Bank        004                                                                "
write root/didered/IndClass.dat "005,Materials\r\n012,Mining\r\n"
write .config/zerb/zerb.ini "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=10\r\n"
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F5}
type PFData.Text1 "xyz"
leave PFData.Text1
expect NewASX visible true
expect NewASX.Text1 text "XYZ"
type NewASX.Text2 "Xyz Mining"
select NewASX.Combo1 "012,Mining"
)";

// The same from option entry's code box.
constexpr const char* kOptionNewCode = R"(
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/ASXCodes.lst "AMP   Amp Limited                    010                                                                NAB   National Australia Bank        004                                                                "
write .config/zerb/zerb.ini "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=10\r\n"
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnPCOp
type OptData.Text1 "xyz"
leave OptData.Text1
expect NewASX visible true
expect NewASX.Text1 text "XYZ"
type NewASX.Text2 "Xyz Mining"
)";

// The broker details of the H.I.N list's slot 2, whose code B9 the brokers file lacks.
constexpr const char* kBrokerDetails = R"(
#home brokers_picker
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.hin "X111,\r\nX222,B9\r\n"
write root/didered/brokers.dat "Ann Smith,111,Co A,1 St,Town,b2\r\n"
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuHIN
dblclick BrokerH.Text2(1)
message "No details for this broker" title "Broker Details"
expect Broker1.Text7 text "B9"
)";

// The date dialog of the MetaStock price update (Update Market Values, MetaStock), its security
// list present; today Tuesday 11 March 2008.
constexpr const char* kMetaStockDate = R"(
copy fixtures/Growth.Equ root/didered/pfdata/
mkdir root/didered/pfvals
write root/didered/ms2000.txt ""
write .config/zerb/zerb.ini "[ZerbPaths]\r\nSystem=${HOME}/root/didered/\r\nQELData=${HOME}/root/didered/pfdata/\r\nQELValues=${HOME}/root/didered/pfvals/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=8\r\n"
today 2008-03-11
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuNewMV
click MVUpdat1.Option8
click MVUpdat1.Command1
expect SelectDate visible true
)";

// The date dialog of the keyboard price update (Update Market Values, Keyboard, all
// portfolios); today Tuesday 11 March 2008, "Yesterday" chosen as it opens.
constexpr const char* kKeyboardDate = R"(
copy fixtures/Growth.Equ root/didered/pfdata/
mkdir root/didered/pfvals
write .config/zerb/zerb.ini "[ZerbPaths]\r\nSystem=${HOME}/root/didered/\r\nQELData=${HOME}/root/didered/pfdata/\r\nQELValues=${HOME}/root/didered/pfvals/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=8\r\n"
today 2008-03-11
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuNewMV
click MVUpdat1.Option2
click MVUpdat1.Command1
click MVKB.Command1
expect GetDate visible true
expect GetDate.Text1 text "10/3/08"
)";

// The miscellaneous codes list from the deposits list's code cell of the first deposit (all
// transactions, Transaction Lists, F6); the list holds P1 and TD1.
constexpr const char* kDepositCode = R"(
#home deposits_report
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Dep root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
today 2008-07-20
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option2
click TLType.Command1
expect Deposits visible true
expectcell Deposits.SS1 3 2 "TD1"
cell Deposits.SS1 3 2 dblclick
expect ASXList caption "Miscellaneous Codes List"
)";

// The miscellaneous codes list from the property list's code cell of item 5 (row 12), "P2",
// which the list (P1, TD1) lacks: the list stands at its first row.
constexpr const char* kPropertyCodeLacking = R"(
#home property_list
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Pro root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option3
click TLType.Command1
expectcell Property.SS1 12 2 "P2"
cell Property.SS1 12 2 dblclick
expect ASXList visible true
expectrow ASXList.SS1 1
)";

// The same from the deposits list's code cell of TD2's deposit (row 10), which the list lacks.
constexpr const char* kDepositCodeLacking = R"(
#home deposits_report
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Dep root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
today 2008-07-20
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
press {F6}
click TLType.Option2
click TLType.Command1
expectcell Deposits.SS1 10 2 "TD2"
cell Deposits.SS1 10 2 dblclick
expect ASXList caption "Miscellaneous Codes List"
expectrow ASXList.SS1 1
)";

// The period dialog of Reports > Interest Bearing Deposits, today 20 July 2008 (the current
// financial year 1/7/08 to 30/6/09, the last 1/7/07 to 30/6/08).
constexpr const char* kDepositsPeriod = R"(
#home deposits_report
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Dep root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
today 2008-07-20
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuIBDep
expect FinYear caption "Deposits Report - All Transactions"
)";

// The cash book's trial balance by date, today 15 July 2008: the dialog offers 1/7/08 to today.
constexpr const char* kTrialBalanceRange = R"(
#home cash_book_views
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n105,A,Savings\r\n\"150\",B,\"Cash, cheque\"\r\n200,H,Income\r\n230,I,Share Sales\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n610,E,Office Expenses\r\n"
copy fixtures/cash_book_views.AL root/didered/pfdata/Growth.AL
copy fixtures/cash_book_views.CB root/didered/pfdata/Growth.CB
today 2008-07-15
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
expect GLEntry caption "Cash Book Data Entry"
menu mnTBDRange
expect DateRange.Text1(0) text "1/7/08"
expect DateRange.Text1(1) text "15/7/08"
)";

// The same period dialog from the cash book's transaction list (modal), today 15 July 2008.
constexpr const char* kCashBookPeriod = R"(
#home cash_book_views
write root/didered/pfdata/Growth.Equ ""
write root/didered/pfdata/Growth.Coa "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n105,A,Savings\r\n\"150\",B,\"Cash, cheque\"\r\n200,H,Income\r\n230,I,Share Sales\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n610,E,Office Expenses\r\n"
copy fixtures/cash_book_views.AL root/didered/pfdata/Growth.AL
copy fixtures/cash_book_views.CB root/didered/pfdata/Growth.CB
today 2008-07-15
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuGenLed
menu glTransactions
expect FinYear caption "Cash Book Transactions - All Transactions"
)";

// The date range of Tools > Data Clearance, its two labels empty; today 15 July 2008.
constexpr const char* kClearanceRange = R"(
#home data_clearance
copy fixtures/clearance/Smith.Equ root/didered/pfdata/Smith.Equ
today 2008-07-15
restart
advance 3000
select PFSelection.List1 Smith
click PFSelection.Command1(0)
menu mnuEOY
click Clearance.Command1
expect StatDt caption "Date Range - Transaction Clearance"
)";

// The year of Reports > Property Report for Quarter, today 20 July 2008 (the list starts at
// 30/6/2009).
constexpr const char* kPropertyYear = R"(
#home property_quarter
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Pro root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
today 2008-07-20
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuProQ
expect ReportYear.Label2 caption "30/6/2009"
)";

// The same, the year ending 30/6/2008 chosen: the quarters of that year.
constexpr const char* kPropertyQuarter = R"(
#home property_quarter
copy fixtures/property/Growth.Equ root/didered/pfdata/
copy fixtures/property/Growth.Pro root/didered/pfdata/
copy fixtures/property/MisCodes.DAT root/didered/pfdata/
today 2008-07-20
restart
advance 3000
select PFSelection.List1 Growth
click PFSelection.Command1(0)
menu mnuProQ
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
expect ReportQtr.Label1 caption "1st   :  01/07/07 to 30/09/07"
)";

// Portfolio Valuation at a market value file of 31/12/24, before today (10 January 2025): the
// recalculation question, "Use current holdings" selected.
constexpr const char* kRecalculation = R"(
#home clearance_keeps_later_reports
copy fixtures/clearance_later/Later.Equ root/didered/pfdata/
copy fixtures/clearance_later/Later.Dep root/didered/pfdata/
mkdir root/didered/pfvals
write root/didered/pfvals/31Dec24.mv "ABC,6.00\r\n"
today 2025-01-10
restart
advance 3000
select PFSelection.List1 Later
click PFSelection.Command1(0)
menu mnuPFVal
select MVSel.List2 31DEC24
click MVSel.Command1
expect OldPort caption "Portfolio Recalculation to 31/12/24"
expect OldPort.Option1(0) value true
)";

const Row kRows[] = {
    // The codes list for the list editor's grids: a double click, File > Close and the close box
    // hand back the row chosen or moved to, in capitals, into the cell that asked; the list
    // closes. Where nothing was chosen, the asker's own code goes back where the list stands on
    // it, and nothing where the list lacks it and stands at its first row.
    {"TradingCodeDoubleClick", "the double-clicked code into the asking cell; the list closes",
     kTradingCodes, R"(
cell ASXList.SS1 2 1 dblclick
expect ASXList loaded false
expectcell DataList.SS1 5 2 "BHP"
)"},
    {"TradingCodeCloseMenu", "the active row's code, as a double click would", kTradingCodes, R"(
cell ASXList.SS1 3 2 click
menu axClose
expect ASXList loaded false
expectcell DataList.SS1 5 2 "NAB"
)"},
    {"TradingCodeCloseBoxUntouched", "nothing: the cell keeps the code the list lacks",
     kTradingCodes, R"(
close ASXList
expect ASXList loaded false
expectcell DataList.SS1 5 2 "CBA"
)"},
    {"TradingCodeCloseMenuUntouched", "nothing, as the close box", kTradingCodes, R"(
menu axClose
expect ASXList loaded false
expectcell DataList.SS1 5 2 "CBA"
)"},
    {"TradingCodeCloseBoxFirstRowMovedTo", "the first row, moved to", kTradingCodes, R"(
press {DOWN}
press {UP}
expectrow ASXList.SS1 1
close ASXList
expect ASXList loaded false
expectcell DataList.SS1 5 2 "AMP"
)"},
    {"TradingCodeCloseBoxRowClicked", "the clicked row's code", kTradingCodes, R"(
cell ASXList.SS1 2 1 click
close ASXList
expect ASXList loaded false
expectcell DataList.SS1 5 2 "BHP"
)"},
    {"TradingCodeEditorClosedFirst", "nothing: the editor closed, the list then closes alone",
     kTradingCodes, R"(
cell ASXList.SS1 2 2 click
menu dlExit
message "File has changed. SAVE Changes?" No title "Transaction List"
expect DataList loaded false
expect ASXList loaded true
close ASXList
expect ASXList loaded false
expect file root/didered/pfdata/Growth.Equ same transaction_lists.home/root/didered/pfdata/Growth.Equ
)"},
    {"DividendCodeDoubleClick", "the double-clicked code into the dividend's cell", kDividendCodes,
     R"(
cell ASXList.SS1 3 1 dblclick
expect ASXList loaded false
expectcell DataList.SS2 2 2 "NAB"
)"},
    {"DividendCodeCloseMenu", "the active row's code", kDividendCodes, R"(
cell ASXList.SS1 1 2 click
menu axClose
expect ASXList loaded false
expectcell DataList.SS2 2 2 "AMP"
)"},
    {"DividendCodeCloseBoxRowClicked", "the clicked row's code", kDividendCodes, R"(
cell ASXList.SS1 3 2 click
close ASXList
expect ASXList loaded false
expectcell DataList.SS2 2 2 "NAB"
)"},
    {"DividendCodeCloseBoxUntouched", "the cell's own code, which the list stands at",
     kDividendCodes, R"(
close ASXList
expect ASXList loaded false
expectcell DataList.SS2 2 2 "BHP"
)"},

    // The codes list for option entry: a double click and File > Close hand back the code and
    // name, today's date into an empty contract date box and the focus to the expiry date; the
    // list is hidden. The close box hands back the row chosen; nothing when none was and the
    // code box is empty; option entry's CLOSE nothing.
    {"OptionCodeDoubleClick", "code, name, today's date, focus to the expiry; the list hidden",
     kOptionCodes, R"(
cell ASXList.SS1 2 1 dblclick
expect ASXList visible false
expect ASXList loaded true
expect OptData.Text1 text "CBA"
expect OptData.Label4 caption "COMMONWEALTH BANK"
expect OptData.Text4 text "1/6/04"
expect OptData.Text2 focus
)"},
    {"OptionCodeDoubleClickDateHeld", "code and name; a contract date held stays, the focus too",
     kOptionCodes, R"(
set OptData.Text4 "3/5/04"
cell ASXList.SS1 2 1 dblclick
expect ASXList visible false
expect OptData.Text1 text "CBA"
expect OptData.Text4 text "3/5/04"
expect OptData.Text1 focus
)"},
    {"OptionCodeReopened", "the hidden list shown again, still picking for the code box",
     kOptionCodes, R"(
cell ASXList.SS1 2 1 dblclick
expect ASXList visible false
click OptData.Picture1
expect ASXList visible true
expectrow ASXList.SS1 2
cell ASXList.SS1 1 1 dblclick
expect ASXList visible false
expect OptData.Text1 text "BHP"
expect OptData.Label4 caption "BHP GROUP"
)"},
    {"OptionCodeCloseMenu", "the active row, as a double click would", kOptionCodes, R"(
cell ASXList.SS1 2 2 click
menu axClose
expect ASXList visible false
expect OptData.Text1 text "CBA"
expect OptData.Label4 caption "COMMONWEALTH BANK"
expect OptData.Text4 text "1/6/04"
)"},
    {"OptionCodeCloseBox", "the active row: the first, untouched, over an empty code box",
     kOptionCodes, R"(
close ASXList
expect ASXList loaded false
expect OptData.Text1 text "BHP"
expect OptData.Label4 caption "BHP GROUP"
expect OptData.Text4 text "1/6/04"
)"},
    {"OptionCodeCloseMenuUntouched", "the first row, as a double click would; the list hidden",
     kOptionCodes, R"(
menu axClose
expect ASXList visible false
expect OptData.Text1 text "BHP"
expect OptData.Label4 caption "BHP GROUP"
expect OptData.Text2 focus
)"},
    {"OptionCodeCloseBoxRowClicked", "the clicked row", kOptionCodes, R"(
cell ASXList.SS1 2 2 click
close ASXList
expect ASXList loaded false
expect OptData.Text1 text "CBA"
expect OptData.Label4 caption "COMMONWEALTH BANK"
)"},
    {"OptionEntryCloseWithList", "nothing: the list closes with the entry window", kOptionCodes, R"(
cell ASXList.SS1 2 1 click
click OptData.Command2
expect OptData loaded false
expect ASXList loaded false
)"},

    // The codes list for the options list: a double click, File > Close and the close box hand
    // back the row chosen into the asking cell; the list closes. Closed untouched over a code it
    // lacks, it writes nothing.
    {"OptionListCodeDoubleClick", "the double-clicked code into the asking cell", kOptionListCodes,
     R"(
cell ASXList.SS1 2 1 dblclick
expect ASXList loaded false
expectcell OptTrans.SS1 3 2 "CBA"
)"},
    {"OptionListCodeCloseMenu", "the active row's code", kOptionListCodes, R"(
cell ASXList.SS1 2 2 click
menu axClose
expect ASXList loaded false
expectcell OptTrans.SS1 3 2 "CBA"
)"},
    {"OptionListCodeCloseBox", "nothing: the cell keeps the code the list lacks", kOptionListCodes,
     R"(
close ASXList
expect ASXList loaded false
expectcell OptTrans.SS1 3 2 "XYZKO1"
)"},
    {"OptionListCodeCloseBoxRowClicked", "the clicked row's code", kOptionListCodes, R"(
cell ASXList.SS1 1 2 click
close ASXList
expect ASXList loaded false
expectcell OptTrans.SS1 3 2 "BHP"
)"},

    // The miscellaneous codes list for the deposits list: a double click and File > Close hand
    // back the active row's code into the asking cell; the list closes.
    {"DepositCodeDoubleClick", "the double-clicked code into the cell", kDepositCode, R"(
cell ASXList.SS1 1 1 dblclick
expect ASXList loaded false
expectcell Deposits.SS1 3 2 "P1"
)"},
    {"DepositCodeCloseMenu", "the active row's code, as a double click would", kDepositCode, R"(
cell ASXList.SS1 1 2 click
menu axClose
expect ASXList loaded false
expectcell Deposits.SS1 3 2 "P1"
)"},
    {"DepositCodeCloseBoxOwnCode", "the cell's own code, which the list stands at", kDepositCode,
     R"(
expectrow ASXList.SS1 2
close ASXList
expect ASXList loaded false
expectcell Deposits.SS1 3 2 "TD1"
)"},
    {"DepositCodeCloseBoxLacking",
     "nothing handed back: the code stays and is saved as stored; the cell is marked, the list "
     "changed",
     kDepositCodeLacking, R"(
close ASXList
expect ASXList loaded false
expectcell Deposits.SS1 10 2 "TD2"
expectrow Deposits.SS1 10 3
menu dtExit
message "File has changed. SAVE Changes?" Yes
expect Deposits loaded false
expect file root/didered/pfdata/Growth.Dep same fixtures/property/Growth.Dep
)"},
    {"DepositCodeCloseMenuLacking", "nothing handed back, as the close box", kDepositCodeLacking,
     R"(
menu axClose
expect ASXList loaded false
expectcell Deposits.SS1 10 2 "TD2"
menu dtExit
message "File has changed. SAVE Changes?" No
expect Deposits loaded false
)"},
    {"DepositCodeFirstRowClicked", "the first row, clicked", kDepositCodeLacking, R"(
cell ASXList.SS1 1 2 click
close ASXList
expectcell Deposits.SS1 10 2 "P1"
)"},

    // The same for the property list.
    {"PropertyCodeCloseBoxOwnCode", "the cell's own code, which the list stands at", kPropertyCode,
     R"(
close ASXList
expect ASXList loaded false
expectcell Property.SS1 4 2 "P1"
)"},
    {"PropertyCodeCloseBoxLacking",
     "nothing handed back: the code stays; the cell is marked, the list changed, and the exit's "
     "No writes nothing",
     kPropertyCodeLacking, R"(
close ASXList
expect ASXList loaded false
expectcell Property.SS1 12 2 "P2"
expectrow Property.SS1 12 3
menu ptExit
message "File has changed. SAVE Changes?" No
expect Property loaded false
expect file root/didered/pfdata/Growth.Pro same fixtures/property/Growth.Pro
)"},
    {"PropertyCodeCloseMenuLacking", "nothing handed back, as the close box", kPropertyCodeLacking,
     R"(
menu axClose
expect ASXList loaded false
expectcell Property.SS1 12 2 "P2"
menu ptExit
message "File has changed. SAVE Changes?" No
expect Property loaded false
)"},
    {"PropertyCodeMovedDown", "the row moved to", kPropertyCodeLacking, R"(
press {DOWN}
expectrow ASXList.SS1 2
close ASXList
expectcell Property.SS1 12 2 "TD1"
)"},

    // The new-code dialog: SAVE (Enter, its default button) adds the code to the list and hands
    // the code and name back to the entry; Cancel hands back nothing; the close box asks, Yes
    // as SAVE, No as Cancel.
    {"NewCodeSave", "code, name and class name into the entry; the code into the list", kNewCode,
     R"(
click NewASX.Command1
expect NewASX loaded false
expect PFData.Text1 text "XYZ"
expect PFData.Label4 caption "Xyz Mining"
expect PFData.Label3 caption "Mining"
expect file root/didered/pfdata/ASXCodes.lst text "AMP   Amp Limited                    010                                                                NAB   National Australia Bank        004                                                                XYZ   Xyz Mining                     012                                                                "
)"},
    {"NewCodeEnter", "as SAVE", kNewCode, R"(
focus NewASX.Text2
press {ENTER}
expect NewASX loaded false
expect PFData.Label4 caption "Xyz Mining"
expect file root/didered/pfdata/ASXCodes.lst text "AMP   Amp Limited                    010                                                                NAB   National Australia Bank        004                                                                XYZ   Xyz Mining                     012                                                                "
)"},
    {"NewCodeCancel", "nothing: no name, the list as it was", kNewCode, R"(
click NewASX.Command2
expect NewASX loaded false
expect PFData.Label4 caption ""
expect file root/didered/pfdata/ASXCodes.lst text "AMP   Amp Limited                    010                                                                NAB   National Australia Bank        004                                                                "
)"},
    {"NewCodeCloseBoxYes", "after Yes to the question, as SAVE", kNewCode, R"(
close NewASX
message "SAVE Changes?" Yes title "New Code"
expect NewASX loaded false
expect PFData.Label4 caption "Xyz Mining"
expect file root/didered/pfdata/ASXCodes.lst text "AMP   Amp Limited                    010                                                                NAB   National Australia Bank        004                                                                XYZ   Xyz Mining                     012                                                                "
)"},
    {"NewCodeCloseBoxNo", "nothing after No", kNewCode, R"(
close NewASX
message "SAVE Changes?" No title "New Code"
expect NewASX loaded false
expect PFData.Label4 caption ""
expect file root/didered/pfdata/ASXCodes.lst text "AMP   Amp Limited                    010                                                                NAB   National Australia Bank        004                                                                "
)"},
    {"OptionNewCodeSave", "code and name into option entry; the focus to the expiry date",
     kOptionNewCode, R"(
click NewASX.Command1
expect NewASX loaded false
expect OptData.Text1 text "XYZ"
expect OptData.Label4 caption "Xyz Mining"
expect OptData.Text2 focus
)"},

    // The market value file picker for the revaluation: the beginning, then the end; Close at
    // either gives the report up; the close box chooses no file, so the other is still asked and
    // then whether to try again.
    {"RevaluationSelectBoth", "each file selected, the report at their dates", kRevaluation, R"(
select MVSel.List2 01JUL04
click MVSel.Command1
expect MVSel.Label1 caption "\r\nSelect market value date at END"
select MVSel.List2 30JUN05
click MVSel.Command1
expect MVSel loaded false
expect Status caption " PORTFOLIO REVALUATION REPORT      ** Denotes holding aquired since 1/7/04"
)"},
    {"RevaluationDoubleClickBoth", "each file double-clicked, as Select", kRevaluation, R"(
dblselect MVSel.List2 01JUL04
dblselect MVSel.List2 30JUN05
expect MVSel loaded false
expect Status caption " PORTFOLIO REVALUATION REPORT      ** Denotes holding aquired since 1/7/04"
)"},
    {"RevaluationCloseAtBeginning", "nothing: no report, the menus back", kRevaluation, R"(
click MVSel.Command2
expect MVSel loaded false
expect Status loaded false
expect menu mnuReports enabled true
)"},
    {"RevaluationCloseAtEnd", "nothing: the beginning chosen, no report, the menus back",
     kRevaluation, R"(
select MVSel.List2 01JUL04
click MVSel.Command1
click MVSel.Command2
expect MVSel loaded false
expect Status loaded false
expect menu mnuReports enabled true
)"},
    {"RevaluationCloseBoxAtBeginning", "no file: the end still asked, then whether to try again",
     kRevaluation, R"(
close MVSel
expect MVSel.Label1 caption "\r\nSelect market value date at END"
select MVSel.List2 30JUN05
click MVSel.Command1
message "Market value date at BEGINNING was not selected\r\nDo you want to try again ?" Yes
expect MVSel.Label1 caption "\r\nSelect market value date at BEGINNING"
select MVSel.List2 01JUL04
click MVSel.Command1
select MVSel.List2 30JUN05
click MVSel.Command1
expect Status caption " PORTFOLIO REVALUATION REPORT      ** Denotes holding aquired since 1/7/04"
)"},
    {"RevaluationCloseBoxAtEnd", "no end file: asked whether to try again; No leaves no report",
     kRevaluation, R"(
select MVSel.List2 01JUL04
click MVSel.Command1
close MVSel
message "Market value date at END was not selected\r\nDo you want to try again ?" No
expect MVSel loaded false
expect Status visible true
expect Status caption "PORTFOLIO STATUS"
expect menu mnuReports enabled false
)"},
    {"MarketValuesCloseBox", "nothing: the report is given up, the menus back", kMarketValues,
     R"(
select MVSel.List2 30JUN08
close MVSel
expect MVSel loaded false
expect COStatus loaded false
expect menu mnuReports enabled true
)"},
    {"StaticMergeAdd", "the selected file to the merge; the picker stays", kStaticMerge, R"(
select MVSel.List2 01JUL04
click MVSel.Command4
message "Static Market Values added to file" title "Static Market Values"
expect MVSel loaded true
expect file root/didered/pfvals/01Jul04.mv text "ABC,9.5\r\n"
expect file root/didered/pfvals/30Jun05.mv text "ABC,3.10\r\n"
)"},
    {"StaticMergeDoubleClick", "nothing merged: the double click selects and closes", kStaticMerge,
     R"(
dblselect MVSel.List2 01JUL04
expect MVSel loaded false
expect file root/didered/pfvals/01Jul04.mv text "ABC,2.80\r\n"
)"},

    // The keyboard update's date dialog: OK (Enter, its default button) hands back the date in
    // its box, which names the prices; a box without a date is refused and the dialog stays.
    {"KeyboardDateOk", "the date offered: yesterday's prices", kKeyboardDate, R"(
click GetDate.Command1
expect GetDate loaded false
expect MPrice caption "Market Prices 10Mar08"
)"},
    {"KeyboardDateToday", "today's date, chosen", kKeyboardDate, R"(
click GetDate.Option1(0)
press {ENTER}
expect GetDate loaded false
expect MPrice caption "Market Prices 11Mar08"
)"},
    {"KeyboardDateTyped", "the date typed", kKeyboardDate, R"(
set GetDate.Text1 "5-3-08"
click GetDate.Command1
expect GetDate loaded false
expect MPrice caption "Market Prices 05Mar08"
)"},
    {"KeyboardDateEmpty", "nothing: the empty box refused, the dialog stays", kKeyboardDate, R"(
set GetDate.Text1 ""
click GetDate.Command1
message " Date must be entered" title "Incorrect Date Format "
expect GetDate loaded true
set GetDate.Text1 "7/3/08"
click GetDate.Command1
expect MPrice caption "Market Prices 07Mar08"
)"},

    // The MetaStock update's date dialog: OK hands back the date shown (the weekday before
    // today), which names the prices; Cancel and the close box hand back none: no prices.
    {"MetaStockDateOk", "the date shown: the prices of Monday 10 March", kMetaStockDate, R"(
click SelectDate.Command1(0)
expect SelectDate loaded false
expect MPrice caption "Market Prices 10Mar08"
)"},
    {"MetaStockDateCancel", "nothing: the prices window closes unpriced", kMetaStockDate, R"(
click SelectDate.Command1(1)
expect SelectDate loaded false
expect MPrice loaded false
expect menu mnuFile enabled true
)"},
    {"MetaStockDateCloseBox", "nothing, as Cancel", kMetaStockDate, R"(
close SelectDate
expect SelectDate loaded false
expect MPrice loaded false
expect menu mnuFile enabled true
)"},

    // The folder picker for the MetaStock folder window: SAVE writes the folder shown into its
    // folder box; Cancel and the close box nothing. The close box over Folder Locations too.
    {"MetaStockFolderSave", "the folder shown, into the folder box", kMetaStockFolder, R"(
click Locate.Command1
expect Locate loaded false
expect SMPath.Text2 text "${HOME}/root/didered/msdata/"
click SMPath.Command2
)"},
    {"MetaStockFolderCancel", "nothing", kMetaStockFolder, R"(
click Locate.Command3
expect Locate loaded false
expect SMPath.Text2 text "unknown/"
click SMPath.Command2
)"},
    {"MetaStockFolderCloseBox", "nothing", kMetaStockFolder, R"(
close Locate
expect Locate loaded false
expect SMPath.Text2 text "unknown/"
click SMPath.Command2
)"},
    {"FoldersCloseBox", "nothing", kFolders, R"(
close Locate
expect Locate loaded false
expect PFPath.Text1(3) text "${HOME}/root/didered/pfbak/"
)"},

    // The code chooser: Enter presses OK, its default button; OK again while the list it
    // opened is up brings that list forward as it stands.
    {"CodeChooserEnter", "the selected code, as OK", kCodeChooser, R"(
select TranCode.List1 #36
press {ENTER}
message * title "Transaction List"
expect DataList visible true
expectcell DataList.SS1 2 2 "C36"
expect TranCode visible true
)"},
    {"CodeChooserOkWithListOpen", "the list already open, brought forward unchanged", kCodeChooser,
     R"(
select TranCode.List1 #36
click TranCode.Command1
message * title "Transaction List"
select TranCode.List1 #5
click TranCode.Command1
expect active DataList
expectcell DataList.SS1 2 2 "C36"
)"},

    // The report groups: a right click on a class ending in 0 puts it into the first empty cell
    // of the group last clicked; another class, one already placed, the heading strip, or no
    // group clicked yet put nothing.
    {"GroupsRightClick", "the class into the clicked group's first empty cells, in turn",
     kReportGroups, R"(
cell ReportGPS.SS2 2 1 click
cell IndClassQEL.SS1 1 2 rightclick
expectcell ReportGPS.SS2 2 2 "010"
cell IndClassQEL.SS1 3 1 rightclick
expectcell ReportGPS.SS2 2 3 "020"
expectcell ReportGPS.SS2 1 3 ""
)"},
    {"GroupsRightClickNotEndingInZero", "nothing: a beep", kReportGroups, R"(
cell ReportGPS.SS2 2 1 click
cell IndClassQEL.SS1 2 1 rightclick
beeps 1
expectcell ReportGPS.SS2 2 2 ""
)"},
    {"GroupsRightClickHeld", "nothing: the class already stands in a group", kReportGroups, R"(
cell ReportGPS.SS2 1 1 click
cell IndClassQEL.SS1 1 1 rightclick
expectcell ReportGPS.SS2 1 3 "010"
cell ReportGPS.SS2 2 1 click
cell IndClassQEL.SS1 1 1 rightclick
message "010 is already contained in list"
expectcell ReportGPS.SS2 2 2 ""
)"},
    {"GroupsRightClickNoGroupClicked", "nothing", kReportGroups, R"(
cell IndClassQEL.SS1 1 1 rightclick
expectcell ReportGPS.SS2 1 3 ""
expectcell ReportGPS.SS2 2 2 ""
)"},
    {"GroupsRightClickHeading", "nothing", kReportGroups, R"(
cell ReportGPS.SS2 2 1 click
cell IndClassQEL.SS1 0 1 rightclick
expectcell ReportGPS.SS2 2 2 ""
)"},

    // The chart of accounts as the cash book's account picker: a double click on an account
    // writes it into the account box that had the focus last and moves on; into the split
    // entry's current line, asking before it replaces an account there; a heading beeps.
    {"ChartPickDebit", "number and name into the debit account; the focus to the credit",
     kChartPicks, R"(
focus GLEntry.Text1(3)
cell COA.SS2 2 2 dblclick
expect GLEntry.Text1(3) text "101"
expect GLEntry.Label1(3) caption "Cheque Account"
expect GLEntry.Text1(4) focus
)"},
    {"ChartPickCredit", "number and name into the credit account; the focus to the particulars",
     kChartPicks, R"(
focus GLEntry.Text1(4)
cell COA.SS2 4 1 dblclick
expect GLEntry.Text1(4) text "601"
expect GLEntry.Label1(4) caption "Bank Fees"
expect GLEntry.Text1(5) focus
)"},
    {"ChartPickHeading", "nothing: a beep", kChartPicks, R"(
focus GLEntry.Text1(3)
cell COA.SS2 3 2 dblclick
beeps 1
expect GLEntry.Text1(3) text ""
)"},
    {"ChartPickAfterDateBox", "nothing: no account box had the focus", kChartPicks, R"(
focus GLEntry.Text1(0)
cell COA.SS2 2 2 dblclick
expect GLEntry.Text1(3) text ""
expect GLEntry.Text1(4) text ""
)"},
    {"ChartPickSplitLine", "number and name into the current line; the focus to the split entry",
     kChartSplit, R"(
cell COA.SS2 4 2 dblclick
expectcell GLSplit.SS6 1 1 "601"
expectcell GLSplit.SS6 1 2 "Bank Fees"
expect active GLSplit
)"},
    {"ChartPickSplitReplaceYes", "the new account after Yes to the replace question", kChartSplit,
     R"(
cell COA.SS2 2 2 dblclick
cell COA.SS2 4 2 dblclick
message "Replace account 101" Yes title "Account Selectio   n"
expectcell GLSplit.SS6 1 1 "601"
expectcell GLSplit.SS6 1 2 "Bank Fees"
)"},
    {"ChartPickSplitReplaceNo", "nothing after No: the account there stays", kChartSplit, R"(
cell COA.SS2 2 2 dblclick
cell COA.SS2 4 2 dblclick
message "Replace account 101" No title "Account Selectio   n"
expectcell GLSplit.SS6 1 1 "101"
expectcell GLSplit.SS6 1 2 "Cheque Account"
)"},
    {"ChartPickSplitHeading", "nothing: a beep", kChartSplit, R"(
cell COA.SS2 3 2 dblclick
beeps 1
expectcell GLSplit.SS6 1 1 ""
)"},

    // The broker details: leaving the code box with a code writes it into the asking slot at
    // once; a blank code writes nothing.
    {"BrokerDetailsCodeLeft", "the code typed, into the slot, at once", kBrokerDetails, R"(
set Broker1.Text7 ""
type Broker1.Text7 "C7 "
leave Broker1.Text7
expect Broker1 loaded true
expect BrokerH.Text2(1) text "C7"
)"},
    {"BrokerDetailsBlankCodeLeft", "nothing: the slot keeps its code", kBrokerDetails, R"(
set Broker1.Text7 ""
leave Broker1.Text7
expect BrokerH.Text2(1) text "B9"
)"},

    // The period dialog: OK (Enter, on the button holding the focus) hands the period to the
    // list it opens; an empty start is refused; Cancel and the close box open nothing.
    {"HistoryPeriodRange", "the period typed: the list from its start to its finish",
     kHistoryPeriod, R"(
click THType.Check1
type THType.Text1 "1/7/01"
set THType.Text2 "30/6/02"
click THType.Command1
expect THType loaded false
menu dlShowDivs
expectcell DataLstX.SS1(1) 2 4 "1/7/01"
expectcell DataLstX.SS1(1) 5 4 "30/6/02"
expectcell DataLstX.SS1(1) 6 3 "TOTALS"
)"},
    {"HistoryPeriodEnter", "all transactions", kHistoryPeriod, R"(
expect THType.Command1 focus
press {ENTER}
expect THType loaded false
menu dlShowDivs
expectcell DataLstX.SS1(1) 6 4 "1/7/02"
expectcell DataLstX.SS1(1) 7 3 "TOTALS"
)"},
    {"HistoryPeriodEmptyStart", "nothing: the empty start refused, the dialog stays",
     kHistoryPeriod, R"(
click THType.Check1
click THType.Command1
message "Date range invalid" title "Date Range"
expect THType loaded true
expect THType.Text1 focus
expect DataLstX loaded false
)"},
    {"HistoryPeriodCancel", "nothing: no list, the menus on", kHistoryPeriod, R"(
click THType.Command2
expect THType loaded false
expect DataLstX loaded false
expect menu mnuFile enabled true
)"},
    {"HistoryPeriodCloseBox", "nothing: no list, the menus on", kHistoryPeriod, R"(
close THType
expect THType loaded false
expect DataLstX loaded false
expect menu mnuFile enabled true
)"},

    // The S.R.N list: every close hands back the S.R.N of the row it stands at, before the save
    // question; a row without one hands back its empty S.R.N.
    {"SrnCloseBoxUntouched", "the last row's S.R.N", kSrn, R"(
close SRNO
expect SRNO loaded false
expect SrnAsker.Text15 text "B7"
)"},
    {"SrnCloseBoxRowClicked", "the clicked row's S.R.N", kSrn, R"(
cell SRNO.SS1 1 1 click
close SRNO
expect SrnAsker.Text15 text "W1"
)"},
    {"SrnCloseMenu", "the active row's S.R.N", kSrn, R"(
cell SRNO.SS1 1 2 click
menu SRNO.mnExit
expect SRNO loaded false
expect SrnAsker.Text15 text "W1"
)"},
    {"SrnDoubleClick", "the double-clicked row's S.R.N, and the list closes", kSrn, R"(
cell SRNO.SS1 1 1 dblclick
expect SRNO loaded false
expect SrnAsker.Text15 text "W1"
)"},
    {"SrnEnter", "nothing: Enter opens the cell for typing; the close then hands its row back",
     kSrn, R"(
cell SRNO.SS1 1 2 click
press {ENTER}
expect SRNO loaded true
expect SrnAsker.Text15 text "OLD"
press {ESC}
close SRNO
expect SrnAsker.Text15 text "W1"
)"},
    {"SrnEditedThenNo", "the row as the grid shows it, before the save question", kSrn, R"(
cell SRNO.SS1 1 2 edit "w5"
close SRNO
expect SrnAsker.Text15 text "W5"
message "File has changed. SAVE Changes?" No title "S.R.N List"
expect SRNO loaded false
)"},
    {"SrnBlankRow", "the empty S.R.N of a row without one", kSrn, R"(
menu SRNO.mnAdd
close SRNO
expect SRNO loaded false
expect SrnAsker.Text15 text ""
)"},

    // The bank list: Close, Show Account, a pick and the close box write the current bank at
    // once, a blank one too; a double click on a blank bank writes nothing; a No over unsaved
    // edits writes nothing.
    {"BanksCloseBoxUntouched", "the last bank used (none stored: bank 1)", kBanks, R"(
close BankList
expect BankList loaded false
expect PFData.Text20 text "1"
)"},
    {"BanksCloseBoxRowClicked", "the bank clicked", kBanks, R"(
cell BankList.SS1 3 3 click
close BankList
expect PFData.Text20 text "3"
)"},
    {"BanksCloseMenu", "the current bank", kBanks, R"(
cell BankList.SS1 2 3 click
menu blClose
expect BankList loaded false
expect PFData.Text20 text "2"
)"},
    {"BanksShowAccount", "the current bank, and the list closes", kBanks, R"(
cell BankList.SS1 3 3 click
menu blOpen
expect BankList loaded false
expect BankAC loaded false
expect PFData.Text20 text "3"
)"},
    {"BanksDoubleClick", "the double-clicked bank, and the list closes", kBanks, R"(
cell BankList.SS1 2 2 dblclick
expect BankList loaded false
expect PFData.Text20 text "2"
)"},
    {"BanksDoubleClickBlank", "nothing: the blank-line message, the list stays", kBanks, R"(
cell BankList.SS1 6 2 dblclick
message "This line is blank and cannot be selected. \r\nEnter details if you want this line to be selected" title "Bank List"
expect BankList loaded true
expect PFData.Text20 text ""
)"},
    {"BanksCloseBoxOnBlank", "the blank bank, as any current bank", kBanks, R"(
cell BankList.SS1 6 3 click
close BankList
expect BankList loaded false
expect PFData.Text20 text "6"
)"},
    {"BanksCloseMenuOnBlank", "the blank bank", kBanks, R"(
cell BankList.SS1 6 3 click
menu blClose
expect BankList loaded false
expect PFData.Text20 text "6"
)"},
    {"BanksShowAccountOnBlank", "the blank bank, and the list closes", kBanks, R"(
cell BankList.SS1 6 3 click
menu blOpen
expect BankList loaded false
expect BankAC loaded false
expect PFData.Text20 text "6"
)"},
    {"BanksEditedCloseBoxNo", "nothing after No to the save question", kBanks, R"(
cell BankList.SS1 3 4 edit "Fixed"
cell BankList.SS1 2 3 click
close BankList
message "Bank List has changed \n Save changes? " No title "Bank List"
expect BankList loaded false
expect PFData.Text20 text ""
)"},
    {"BanksEditedPickYes", "the bank at once, before the question; Yes keeps the list open", kBanks,
     R"(
cell BankList.SS1 3 4 edit "Fixed"
cell BankList.SS1 2 2 dblclick
expect PFData.Text20 text "2"
message "Bank List has changed \n Save changes? " Yes title "Bank List"
advance 600
expect BankList loaded true
expect PFData.Text20 text "2"
)"},
    {"BanksEditedCloseMenuYes", "the bank at once, before the question; Yes keeps the list open",
     kBanks, R"(
cell BankList.SS1 3 4 edit "Fixed"
cell BankList.SS1 3 3 click
menu blClose
expect PFData.Text20 text "3"
message "Bank List has changed \n Save changes? " Yes title "Bank List"
advance 600
expect BankList loaded true
)"},
    {"OptionBanksCloseBox", "the bank clicked, into option entry's bank box", kOptionBanks, R"(
cell BankList.SS1 3 4 click
close BankList
expect OptData.Text20 text "3"
)"},
    {"OptionBanksDoubleClick", "the double-clicked bank", kOptionBanks, R"(
cell BankList.SS1 1 2 dblclick
expect BankList loaded false
expect OptData.Text20 text "1"
)"},

    // The cash book's bank list: OK or a double click write the account; the close box
    // nothing.
    {"CashBookBanksOk", "the selected account's number", kCashBookBanks, R"(
select CBBankList.List1 "102      Savings"
click CBBankList.Command1
expect CBBankList loaded false
expect PFData.Text20 text "102"
)"},
    {"CashBookBanksDoubleClick", "the double-clicked account's number", kCashBookBanks, R"(
dblselect CBBankList.List1 "101      Cheque Account"
expect CBBankList loaded false
expect PFData.Text20 text "101"
)"},
    {"CashBookBanksCloseBox", "nothing", kCashBookBanks, R"(
select CBBankList.List1 "102      Savings"
close CBBankList
expect CBBankList loaded false
expect PFData.Text20 text "OLD"
)"},

    // The codes list for share entry: a double click, File > Close and the close box hand back
    // the active row (code, name, class, today's date into the empty date box).
    {"CodesDoubleClick", "the double-clicked row; the list is hidden", kCodes, R"(
cell ASXList.SS1 2 1 dblclick
expect ASXList visible false
expect PFData.Text1 text "BHP"
expect PFData.Label4 caption "BHP BILLITON"
expect PFData.Label3 caption "005"
expect PFData.Text2 text "14/7/03"
)"},
    {"CodesCloseMenu", "the active row, as a double click would", kCodes, R"(
cell ASXList.SS1 1 1 click
menu axClose
expect PFData.Text1 text "AMP"
expect PFData.Label4 caption "AMP LIMITED"
expect PFData.Label3 caption "010"
)"},
    {"CodesCloseBox", "the active row: the typed code's row untouched", kCodes, R"(
close ASXList
expect ASXList loaded false
expect PFData.Text1 text "NAB"
expect PFData.Label4 caption "NATIONAL AUSTRALIA BANK"
expect PFData.Label3 caption "004"
expect PFData.Text2 text "14/7/03"
)"},
    {"MiscCodesCloseBox", "the row of the code typed in small letters, looked for in capitals",
     kMiscCodes, R"(
close ASXList
expect ASXList loaded false
expect PFData.Text1 text "TD1"
expect PFData.Label4 caption "TERM DEPOSIT"
)"},
    {"MiscCodesDoubleClick", "the double-clicked row; the list closes", kMiscCodes, R"(
cell ASXList.SS1 1 1 dblclick
expect ASXList loaded false
expect PFData.Text1 text "P1"
expect PFData.Label4 caption "SMITH ST"
)"},
    {"PropertyCodeDoubleClick", "the double-clicked code in capitals into the cell", kPropertyCode,
     R"(
cell ASXList.SS1 2 1 dblclick
expect ASXList loaded false
expectcell Property.SS1 4 2 "TD1"
)"},

    // The brokers list for the H.I.N list: a double click on a broker with a code writes it into
    // the asking slot and closes; the close box writes nothing.
    {"BrokersDoubleClick", "the row's code into the asking slot; the list closes", kBrokers, R"(
cell Broker3.SS1 1 2 dblclick
expect Broker3 loaded false
expect BrokerH.Text2(0) text "b2"
)"},
    {"BrokersDoubleClickNoCode", "nothing from a row without a code; the list stays", kBrokers, R"(
cell Broker3.SS1 2 2 dblclick
expect Broker3 loaded true
expect BrokerH.Text2(0) text ""
)"},
    {"BrokersCloseBox", "nothing", kBrokers, R"(
cell Broker3.SS1 1 2 click
close Broker3
expect Broker3 loaded false
expect BrokerH.Text2(0) text ""
)"},

    // The H.I.N list for share entry: Save/Close writes the chosen slot: at once into an empty
    // broker box, nothing when it holds that slot, after a Yes when it holds another.
    {"HinSaveCloseEmptyBox", "the chosen slot, at once", kHin, R"(
set PFData.Text16 ""
click PFData.Picture2
focus BrokerH.Text1(1)
click BrokerH.Command1
expect BrokerH loaded false
expect PFData.Text16 text "2"
)"},
    {"HinSaveCloseSameSlot", "nothing: the box holds that slot", kHin, R"(
set PFData.Text16 "3"
click PFData.Picture2
expect BrokerH.Text1(2) focus
click BrokerH.Command1
expect BrokerH loaded false
expect PFData.Text16 text "3"
)"},
    {"HinSaveCloseOtherSlotYes", "the chosen slot after Yes", kHin, R"(
set PFData.Text16 "3"
click PFData.Picture2
focus BrokerH.Text1(0)
click BrokerH.Command1
message "You are changing the HIN selection from 3 to 1\r\nIs this correct ?" Yes title "Portfolio Data Entry"
expect BrokerH loaded false
expect PFData.Text16 text "1"
)"},
    {"HinSaveCloseOtherSlotNo", "nothing after No", kHin, R"(
set PFData.Text16 "3"
click PFData.Picture2
focus BrokerH.Text1(0)
click BrokerH.Command1
message "You are changing the HIN selection from 3 to 1\r\nIs this correct ?" No title "Portfolio Data Entry"
expect BrokerH loaded false
expect PFData.Text16 text "3"
)"},

    // Pairs whose write fails (a folder where the list goes): after the failure is told the list
    // asks whether to close without them; No keeps it and its pairs, and a later Save/Close
    // that writes hands the slot back; Yes closes it and hands nothing.
    {"HinWriteFailsNoThenSaved", "nothing until a Save/Close writes the pairs", kHin, R"(
set PFData.Text16 ""
click PFData.Picture2
type BrokerH.Text1(3) "X444"
remove root/didered/pfdata/Growth.hin
mkdir root/didered/pfdata/Growth.hin
click BrokerH.Command1
message * OK
message "The H.I.N list was not saved. Close it and lose the changes?" No title "H.I.N / Broker"
expect BrokerH visible true
expect BrokerH.Text1(3) text "X444"
expect PFData.Text16 text ""
remove root/didered/pfdata/Growth.hin
click BrokerH.Command1
expect BrokerH loaded false
expect PFData.Text16 text "4"
expect file root/didered/pfdata/Growth.hin text "X111,b1\r\nX222,b2\r\nX333,b3\r\nX444,\r\n"
)"},
    {"HinWriteFailsYes", "nothing: the pairs were not saved", kHin, R"(
set PFData.Text16 ""
click PFData.Picture2
type BrokerH.Text1(3) "X444"
remove root/didered/pfdata/Growth.hin
mkdir root/didered/pfdata/Growth.hin
click BrokerH.Command1
message * OK
message "The H.I.N list was not saved. Close it and lose the changes?" Yes title "H.I.N / Broker"
expect BrokerH loaded false
expect PFData.Text16 text ""
)"},

    // The destination portfolio picker: Select and a double click lock the one chosen for this
    // computer (the move reads it); Cancel chooses none.
    {"DestinationSelect", "the selected portfolio, locked for this computer", kDestination, R"(
select PortList.List1 Income
click PortList.Command1(0)
expect PortList loaded false
expect file root/didered/pfdata/QEL.ini text "[PFInUse]\r\nGrowth=${COMPUTER}\r\nIncome=${COMPUTER}\r\n"
)"},
    {"DestinationDoubleClick", "the double-clicked portfolio, as Select", kDestination, R"(
dblselect PortList.List1 Income
expect PortList loaded false
expect file root/didered/pfdata/QEL.ini text "[PFInUse]\r\nGrowth=${COMPUTER}\r\nIncome=${COMPUTER}\r\n"
)"},
    {"DestinationCancel", "nothing", kDestination, R"(
select PortList.List1 Income
click PortList.Command1(1)
expect PortList loaded false
expect file root/didered/pfdata/QEL.ini text "[PFInUse]\r\nGrowth=${COMPUTER}\r\n"
)"},

    // The open contracts a closing option entry may close: a click copies a contract and the
    // list stays; a double click copies and closes; the close box leaves the last click.
    {"OpenContractsDoubleClick", "the contract, and the list closes", kOpenContracts, R"(
cell OptBuys.SS6 1 7 dblclick
expect OptBuys loaded false
expect OptData.Text14 text "C100"
)"},
    {"OpenContractsClickThenCloseBox", "the contract clicked; the close box adds nothing",
     kOpenContracts, R"(
cell OptBuys.SS6 1 7 click
expect OptBuys loaded true
expect OptData.Text14 text "C100"
close OptBuys
expect OptBuys loaded false
expect OptData.Text14 text "C100"
)"},
    {"OpenContractsCloseBoxUntouched", "nothing", kOpenContracts, R"(
close OptBuys
expect OptBuys loaded false
expect OptData.Text14 text ""
)"},

    // The market value file picker: Select and a double click hand back the file (the report
    // is made at its date); Close hands back nothing, and the report is given up.
    {"MarketValuesSelect", "the selected file", kMarketValues, R"(
select MVSel.List2 30JUN08
click MVSel.Command1
message "Show totals only for equity holdings on report ?" No
expect MVSel loaded false
expect COStatus caption "Portfolio Valuation @ 30/6/08"
)"},
    {"MarketValuesDoubleClick", "the double-clicked file, as Select", kMarketValues, R"(
dblselect MVSel.List2 30JUN08
message "Show totals only for equity holdings on report ?" No
expect MVSel loaded false
expect COStatus caption "Portfolio Valuation @ 30/6/08"
)"},
    {"MarketValuesClose", "nothing: the report is given up, the menus back", kMarketValues, R"(
click MVSel.Command2
expect MVSel loaded false
expect COStatus loaded false
expect menu mnuReports enabled true
)"},

    // The folder picker: SAVE writes the folder shown into the asking box; Cancel nothing.
    {"FoldersSave", "the folder shown, into the row's box", kFolders, R"(
click Locate.Command1
expect Locate loaded false
expect PFPath.Text1(3) text "${HOME}/root/didered/pfbak/weekly/"
)"},
    {"FoldersCancel", "nothing", kFolders, R"(
click Locate.Command3
expect Locate loaded false
expect PFPath.Text1(3) text "${HOME}/root/didered/pfbak/"
)"},

    // The code chooser: OK and a double click open the list editor at the code chosen, the
    // chooser staying open; CLOSE chooses nothing.
    {"CodeChooserOk", "the selected code: the list of that code, the chooser kept", kCodeChooser,
     R"(
select TranCode.List1 #36
click TranCode.Command1
message * title "Transaction List"
expect DataList visible true
expectcell DataList.SS1 2 2 "C36"
expect TranCode visible true
)"},
    {"CodeChooserDoubleClick", "the double-clicked code, as OK", kCodeChooser, R"(
dblselect TranCode.List1 #5
message * title "Transaction List"
expect DataList visible true
expectcell DataList.SS1 2 2 "C05"
)"},
    {"CodeChooserClose", "nothing: no list, the menus back", kCodeChooser, R"(
select TranCode.List1 #36
click TranCode.Command2
expect TranCode loaded false
expect DataList loaded false
expect menu mnuFile enabled true
)"},

    // The instalment type: OK hands back the chosen instalment, the first when none is
    // clicked; Cancel and the close box hand back nothing and the entry keeps its layout.
    {"InstalmentTypeOkAsOpened", "the first instalment", kInstalmentType, R"(
click InstType.Command1
expect InstType loaded false
expect PFData.Label30 caption "1"
)"},
    {"InstalmentTypeOkSecond", "the instalment clicked", kInstalmentType, R"(
click InstType.Option1(1)
click InstType.Command1
expect InstType loaded false
expect PFData.Label30 caption "2"
)"},
    {"InstalmentTypeCancel", "nothing: the buy stays", kInstalmentType, R"(
click InstType.Option1(2)
click InstType.Command2
expect InstType loaded false
expect PFData.Label30 caption "B"
)"},
    {"InstalmentTypeCloseBox", "nothing: the buy stays", kInstalmentType, R"(
click InstType.Option1(2)
close InstType
expect InstType loaded false
expect PFData.Label30 caption "B"
)"},

    // The open short sells: the close box and a click on the row that says there are none
    // hand back nothing; the entry stays as it was.
    {"ShortsCloseBox", "nothing: the entry unchanged", kShorts, R"(
close Shorts
expect Shorts loaded false
expect PFData.Text1 text ""
expect PFData.Text4 text ""
)"},
    {"ShortsNoneRowClicked", "nothing: the picker closes, the entry unchanged", kShorts, R"(
cell Shorts.SS6 1 1 click
expect Shorts loaded false
expect PFData.Text1 text ""
expect PFData.Text4 text ""
)"},

    // The open short sells, listed: a click on any cell of a row hands back that short sell
    // (code, units to four decimals, and the broker, S.R.N, bank and details it has) and
    // closes, the focus in the date box; a click on an empty cell closes with none; the heading
    // strip picks nothing; the close box and Close hand back nothing and leave the buy-back
    // ticked.
    {"ShortsRowClicked", "the row's short sell into the entry; the focus in the date box",
     kShortsListed, R"(
cell Shorts.SS6 1 3 click
expect Shorts loaded false
expect PFData.Text1 text "ABC"
expect PFData.Text4 text "150.25"
expect PFData.Text16 text "2"
expect PFData.Text15 text "X0012345678"
expect PFData.Text20 text "104"
expect PFData.Text3 text "hedge"
expect PFData.Check2 value 1
expect PFData.Text2 focus
)"},
    {"ShortsOfTheCodeRowClicked",
     "the code's short sell; its blank fields leave the boxes as typed", kShortsListed, R"(
close Shorts
click PFData.Check2
expect PFData.Check2 value 0
type PFData.Text1 "xyz"
leave PFData.Text1
set PFData.Text16 "7"
set PFData.Text15 "S1"
set PFData.Text3 "mine"
click PFData.Check2
expectcell Shorts.SS6 1 1 "XYZ"
expectcell Shorts.SS6 2 1 ""
cell Shorts.SS6 1 1 click
expect Shorts loaded false
expect PFData.Text1 text "XYZ"
expect PFData.Text4 text "500"
expect PFData.Text16 text "7"
expect PFData.Text15 text "S1"
expect PFData.Text3 text "mine"
)"},
    {"ShortsEmptyCellClicked", "nothing: an empty cell picks none, yet closes the picker",
     kShortsListed, R"(
cell Shorts.SS6 2 2 click
expect Shorts loaded false
expect PFData.Text1 text ""
expect PFData.Text4 text ""
expect PFData.Check2 value 1
expect PFData.Text2 focus
)"},
    {"ShortsHeadingClicked", "nothing: the picker stays open", kShortsListed, R"(
cell Shorts.SS6 0 6 click
expect Shorts loaded true
expect PFData.Text1 text ""
close Shorts
)"},
    {"ShortsListedCloseBox", "nothing: the entry unchanged, the buy-back still ticked",
     kShortsListed, R"(
close Shorts
expect Shorts loaded false
expect PFData.Text1 text ""
expect PFData.Text4 text ""
expect PFData.Check2 value 1
)"},
    {"ShortsListedCloseMenu", "nothing, as the close box: moving to a row picks none",
     kShortsListed, R"(
press {DOWN}
expectrow Shorts.SS6 2
menu Shorts.mnuClose
expect Shorts loaded false
expect PFData.Text1 text ""
expect PFData.Text4 text ""
expect PFData.Check2 value 1
)"},

    // The list of initial purchases: OK and a double click hand back the chosen purchase (its
    // units, broker and S.R.N fill the entry); OK over the heading refuses and the list stays;
    // Cancel chooses none and resets the entry; the close box chooses none and leaves the entry
    // as it stood, so the save then refuses it for want of its initial purchase.
    {"InstalmentsOkAsOpened", "the first purchase, selected as the list opens", kInstalments,
     R"(
click InstList.Command1
expect InstList loaded false
expect PFData.Text4 text "1000"
expect PFData.Text16 text "2"
expect PFData.Text15 text "X0000000222"
expect PFData.Text4 focus
)"},
    {"InstalmentsOkSecond", "the purchase selected", kInstalments, R"(
select InstList.List1 #2
click InstList.Command1
expect InstList loaded false
expect PFData.Text4 text "250.125"
expect PFData.Text16 text "5"
expect PFData.Text15 text "X0000000555"
)"},
    {"InstalmentsDoubleClick", "the purchase double-clicked, as OK", kInstalments, R"(
dblselect InstList.List1 #2
expect InstList loaded false
expect PFData.Text4 text "250.125"
expect PFData.Text16 text "5"
)"},
    {"InstalmentsOkOnHeading", "nothing: the heading refused, the list stays", kInstalments, R"(
select InstList.List1 #0
message "Cannot select this item" title "Select Initial Transaction"
click InstList.Command1
message "Invalid selection" title "Select Initial Transaction"
expect InstList loaded true
expect PFData.Text4 text ""
click InstList.Command2
)"},
    {"InstalmentsCancel", "nothing: the entry reset", kInstalments, R"(
select InstList.List1 #2
click InstList.Command2
expect InstList loaded false
expect PFData.Text1 text ""
expect PFData.Text4 text ""
expect PFData.Text16 text ""
)"},
    {"InstalmentsCloseBox", "nothing: the entry as it stood, its save refused", kInstalments, R"(
select InstList.List1 #2
close InstList
expect InstList loaded false
expect PFData.Text1 text "BHP   "
expect PFData.Label4 caption "BHP BILLITON"
expect PFData.Label30 caption "2"
expect PFData.Text4 text ""
expect PFData.Text16 text ""
type PFData.Text4 "1000"
leave PFData.Text4
click PFData.Command1
message "There is a problem saving the instalment " title "Instalment"
expect PFData.Text1 text "BHP   "
expect PFData.Text4 text "1000"
expect file root/didered/pfdata/Growth.Equ same fixtures/entry_pickers/instalments.Equ
)"},

    // The parcel mark-off list of a sale: SAVE writes the sale and hands back a cleared entry
    // (the focus in the code box); Cancel hands back the entry as typed and writes nothing; a
    // sale of more than is held never leaves the list up. It has no close box.
    {"MarkOffSave", "the sale written; the entry's boxes cleared, the focus in the code box",
     kMarkOff, R"(
type PFData.Text4 "800"
leave PFData.Text4
type PFData.Text5 "3"
leave PFData.Text5
click PFData.Command1
expect BuyList.Label1 caption "Current Holdings for ABC"
expectcell BuyList.SS1 1 4 "500"
expectcell BuyList.SS1 2 4 "300"
expect BuyList.Command1 focus
click BuyList.Command1
advance 600
expect BuyList loaded false
expect PFData.Text4 text ""
expect PFData.Text5 text ""
expect PFData.Text1 focus
set PFData.Text1 ""
type PFData.Text1 "abc"
press {ENTER}
set PFData.Text2 ""
type PFData.Text2 "1/9/2003"
press {ENTER}
type PFData.Text4 "1"
leave PFData.Text4
type PFData.Text5 "3"
leave PFData.Text5
click PFData.Command1
message "You are selling more units than you have.\r\nThere are only  0 units available" title "Sell Transaction"
)"},
    {"MarkOffCancel", "nothing written; the entry as typed", kMarkOff, R"(
type PFData.Text4 "600"
leave PFData.Text4
type PFData.Text5 "3"
leave PFData.Text5
click PFData.Command1
expect BuyList.Command3 focus
click BuyList.Command2
expect BuyList loaded false
expect PFData.Text4 text "600"
expect PFData.Text5 text "3.00"
expect PFData.Label30 caption "S"
expect file root/didered/pfdata/Growth.Equ same fixtures/entry_pickers/markoff.Equ
)"},
    {"MarkOffMoreThanHeld", "nothing written; the list closed at once, the entry as typed",
     kMarkOff, R"(
type PFData.Text4 "900"
leave PFData.Text4
type PFData.Text5 "3"
leave PFData.Text5
click PFData.Command1
message "You are selling more units than you have.\r\nThere are only  800 units available" title "Sell Transaction"
expect BuyList loaded false
expect PFData.Text4 text "900"
expect PFData.Label30 caption "S"
expect file root/didered/pfdata/Growth.Equ same fixtures/entry_pickers/markoff.Equ
)"},

    // The same list for option entry's exercise: SAVE presses the option window's SAVE again,
    // which saves the exercise and empties its boxes but the code; Cancel writes nothing; a
    // sale of more shares than held is refused, and the list comes up unmarked for Cancel.
    {"MarkOffForExerciseSave", "the option's SAVE pressed again: saved, the boxes emptied",
     kExercise, R"(
click OptData.Command1
expectcell BuyList.SS1 1 4 "6000"
expectcell BuyList.SS1 2 4 "4000"
click BuyList.Command1
advance 600
expect BuyList loaded false
expect OptData.Text1 text "XYZKO1"
expect OptData.Text1 focus
expect OptData.Text4 text ""
expect OptData.Text14 text ""
expect OptData.Label18 caption ""
)"},
    {"MarkOffForExerciseCancel", "nothing written; the option entry as typed", kExercise, R"(
click OptData.Command1
expectcell BuyList.SS1 1 4 "6000"
click BuyList.Command2
expect BuyList loaded false
expect OptData.Text1 text "XYZKO1"
expect OptData.Text14 text "P100"
expect file root/didered/pfdata/Growth.Opt same fixtures/entry_pickers/put_bought.Opt
expect file root/didered/pfdata/Growth.Equ same fixtures/entry_pickers/exercise_held.Equ
)"},
    {"MarkOffForExerciseMoreThanHeld", "nothing: the list shown unmarked, left by Cancel",
     kExercise, R"(
copy fixtures/entry_pickers/markoff.Equ root/didered/pfdata/Growth.Equ
click OptData.Command1
message "You are selling more units than you have.\r\nThere are only  100 units available" title "Sell Transaction"
expect BuyList visible true
expect BuyList.Label1 caption "Current Holdings for XYZ"
expectcell BuyList.SS1 1 2 "100"
expectcell BuyList.SS1 1 4 ""
expect BuyList.Command1 enabled false
click BuyList.Command2
expect BuyList loaded false
expect OptData.Text14 text "P100"
expect file root/didered/pfdata/Growth.Opt same fixtures/entry_pickers/put_bought.Opt
expect file root/didered/pfdata/Growth.Equ same fixtures/entry_pickers/markoff.Equ
)"},

    // The cash book's bank list for Bank Reconcilliation: OK hands back the account, which the
    // window takes as its own (caption and today in the date box); the close box nothing.
    {"ReconciliationBanksOk", "the account selected, for the reconciliation", kReconBanks, R"(
select CBBankList.List1 "102      Savings"
click CBBankList.Command1
expect CBBankList loaded false
expect BankRecon caption "Bank Reconcilliation - 102 Savings"
expect BankRecon.Text1 text "15/7/08"
)"},
    {"ReconciliationBanksCloseBox", "nothing: no account, the date box empty", kReconBanks, R"(
select CBBankList.List1 "102      Savings"
close CBBankList
expect CBBankList loaded false
expect BankRecon caption "Bank Reconcilliation"
expect BankRecon.Text1 text ""
)"},

    // The same list for the blanket dividend confirmations: the account of the row's own
    // portfolio into that row's bank cell, though another row was clicked meanwhile; and for
    // option entry, into its bank box. The close box hands back nothing.
    {"ConfirmationBanksOk", "the account selected, into the asking row's bank cell", kConfirmBanks,
     R"(
cell ConfirmDiv.SS1 1 7 dblclick
select CBBankList.List1 "102      A Savings"
click CBBankList.Command1
expect CBBankList loaded false
expectcell ConfirmDiv.SS1 1 7 "102"
)"},
    {"ConfirmationBanksDoubleClickAfterAnotherRow", "the asking row's own account, into that row",
     kConfirmBanks, R"(
cell ConfirmDiv.SS1 3 7 dblclick
expect CBBankList.List1 item 0 "105      C Reserve"
cell ConfirmDiv.SS1 1 7 click
dblselect CBBankList.List1 "105      C Reserve"
expect CBBankList loaded false
expectcell ConfirmDiv.SS1 3 7 "105"
expectcell ConfirmDiv.SS1 1 7 ""
)"},
    {"ConfirmationBanksCloseBox", "nothing", kConfirmBanks, R"(
cell ConfirmDiv.SS1 1 7 dblclick
select CBBankList.List1 "102      A Savings"
close CBBankList
expect CBBankList loaded false
expectcell ConfirmDiv.SS1 1 7 ""
)"},
    {"OptionCashBookBanksOk", "the account selected, into option entry's bank box",
     kOptionCashBookBanks, R"(
select CBBankList.List1 "102      Savings"
click CBBankList.Command1
expect CBBankList loaded false
expect OptData.Text20 text "102"
)"},
    {"OptionCashBookBanksCloseBox", "nothing", kOptionCashBookBanks, R"(
select CBBankList.List1 "102      Savings"
close CBBankList
expect CBBankList loaded false
expect OptData.Text20 text "OLD"
)"},

    // The H.I.N list for the list editor's broker cell: Save/Close writes the chosen slot into
    // the cell, at once when it was blank, nothing when it holds that slot, after a Yes when it
    // holds another.
    {"ListBrokerSlotBlankCell", "the chosen slot, at once", kListBrokerSlots, R"(
cell DataList.SS1 4 31 edit ""
cell DataList.SS1 4 31 dblclick
focus BrokerH.Text1(2)
click BrokerH.Command1
expect BrokerH loaded false
expectcell DataList.SS1 4 31 "3"
)"},
    {"ListBrokerSlotSame", "nothing: the cell holds that slot", kListBrokerSlots, R"(
cell DataList.SS1 4 31 dblclick
expect BrokerH.Text1(1) focus
click BrokerH.Command1
expect BrokerH loaded false
expectcell DataList.SS1 4 31 "2"
)"},
    {"ListBrokerSlotOtherYes", "the chosen slot after Yes", kListBrokerSlots, R"(
cell DataList.SS1 4 31 dblclick
focus BrokerH.Text1(2)
click BrokerH.Command1
message "You are changing the HIN selection from 2 to 3\r\nIs this correct ?" Yes title "Transaction List"
expect BrokerH loaded false
expectcell DataList.SS1 4 31 "3"
)"},
    {"ListBrokerSlotOtherNo", "nothing after No", kListBrokerSlots, R"(
cell DataList.SS1 4 31 dblclick
focus BrokerH.Text1(2)
click BrokerH.Command1
message "You are changing the HIN selection from 2 to 3\r\nIs this correct ?" No title "Transaction List"
expect BrokerH loaded false
expectcell DataList.SS1 4 31 "2"
)"},

    // The same for option entry's broker box, with option entry's own title on the question.
    {"OptionHinEmptyBox", "the chosen slot, at once", kOptionHin, R"(
set OptData.Text5 ""
click OptData.Picture2
focus BrokerH.Text1(1)
click BrokerH.Command1
expect BrokerH loaded false
expect OptData.Text5 text "2"
)"},
    {"OptionHinOtherSlotYes", "the chosen slot after Yes", kOptionHin, R"(
set OptData.Text5 "3"
click OptData.Picture2
expect BrokerH.Text1(2) focus
focus BrokerH.Text1(0)
click BrokerH.Command1
message "You are changing the HIN selection from 3 to 1\r\nIs this correct ?" Yes title "Options Data Entry"
expect BrokerH loaded false
expect OptData.Text5 text "1"
)"},
    {"OptionHinOtherSlotNo", "nothing after No", kOptionHin, R"(
set OptData.Text5 "3"
click OptData.Picture2
focus BrokerH.Text1(0)
click BrokerH.Command1
message "You are changing the HIN selection from 3 to 1\r\nIs this correct ?" No title "Options Data Entry"
expect BrokerH loaded false
expect OptData.Text5 text "3"
)"},

    // The H.I.N list for the list editor's broker cell, the editor's active cell moved to
    // another parcel's broker cell while the list is up: the slot goes into the cell that asked.
    {"ListBrokerSlotActiveCellMoved", "the chosen slot, into the cell that asked", kListBrokerSlots,
     R"(
expectcell DataList.SS1 2 31 "1"
cell DataList.SS1 4 31 dblclick
cell DataList.SS1 2 31 click
expectrow DataList.SS1 2
focus BrokerH.Text1(1)
focus BrokerH.Text1(2)
click BrokerH.Command1
message "You are changing the HIN selection from 2 to 3\r\nIs this correct ?" Yes title "Transaction List"
expect BrokerH loaded false
expectcell DataList.SS1 4 31 "3"
expectcell DataList.SS1 2 31 "1"
)"},

    // The options list opens the codes list on a total row's code cell too, and the pick goes
    // into that cell; a double click on another column opens nothing.
    {"OptionListCodeOnTotalRow", "the code into the total row's cell", kOptionListCodes, R"(
cell ASXList.SS1 1 1 dblclick
expectcell OptTrans.SS1 3 2 "BHP"
expectcell OptTrans.SS1 5 1 ""
cell OptTrans.SS1 5 2 dblclick
expect ASXList visible true
cell ASXList.SS1 2 1 dblclick
expect ASXList loaded false
expectcell OptTrans.SS1 5 2 "CBA"
expectcell OptTrans.SS1 3 2 "BHP"
cell OptTrans.SS1 3 5 dblclick
expect ASXList loaded false
)"},

    // The chart of accounts for the split entry: after a click on the heading strip no line
    // takes the account; after arrow keys the line last clicked does.
    {"ChartPickSplitHeadingStripClicked", "nothing: no line current", kChartSplit, R"(
type GLSplit.jeText1(0) "15/7/08"
cell GLSplit.SS6 0 1 click
cell COA.SS2 2 2 dblclick
expectcell GLSplit.SS6 1 1 ""
expectcell GLSplit.SS6 1 2 ""
)"},
    {"ChartPickSplitAfterArrowKeys", "the account into the line last clicked", kChartSplit, R"(
type GLSplit.jeText1(0) "15/7/08"
cell GLSplit.SS6 2 1 click
press {DOWN}
expectrow GLSplit.SS6 3
cell COA.SS2 2 2 dblclick
expectcell GLSplit.SS6 2 1 "101"
expectcell GLSplit.SS6 3 1 ""
)"},

    // The period dialog of a report: OK hands its range (or all transactions) to the report it
    // opens; an empty date or one that is no date is named in the caption, the dialog kept;
    // Cancel opens nothing and gives the menus back. It has no close box.
    {"PeriodAllTransactions", "all transactions", kDepositsPeriod, R"(
click FinYear.Command1
expect FinYear loaded false
expect Deposits caption " INTEREST BEARING DEPOSIT REPORT"
)"},
    {"PeriodRangeTyped", "the range typed", kDepositsPeriod, R"(
click FinYear.Check1(1)
expect FinYear caption "Deposits Report - Date Range"
expect FinYear.Text1 text "1/7/08"
expect FinYear.Text2 text "30/6/09"
set FinYear.Text1 "1/7/07"
set FinYear.Text2 "30/6/08"
click FinYear.Command1
expect FinYear loaded false
expect Deposits caption " Interest Bearing Deposit Report  1/7/07 to 30/6/08"
)"},
    {"PeriodLastYear", "the last financial year", kDepositsPeriod, R"(
click FinYear.Check1(1)
click FinYear.Option1(2)
expect FinYear.Text1 text "1/7/07"
click FinYear.Command1
expect Deposits caption " Interest Bearing Deposit Report  1/7/07 to 30/6/08"
)"},
    {"PeriodEmptyStart", "nothing: the caption names it, the dialog stays", kDepositsPeriod, R"(
click FinYear.Check1(1)
click FinYear.Option1(0)
expect FinYear.Text1 text ""
set FinYear.Text2 "30/6/08"
click FinYear.Command1
expect FinYear caption "Date range invalid"
beeps 1
expect FinYear.Text1 focus
expect Deposits loaded false
)"},
    {"PeriodNotADate", "nothing: the caption names it, the dialog stays", kDepositsPeriod, R"(
click FinYear.Check1(1)
set FinYear.Text1 "1/13/07"
click FinYear.Command1
expect FinYear caption "Invalid dates"
expect FinYear loaded true
expect Deposits loaded false
)"},
    {"PeriodCancel", "nothing: no report, the menus back", kDepositsPeriod, R"(
click FinYear.Check1(1)
click FinYear.Command2
expect FinYear loaded false
expect Deposits loaded false
expect menu mnuReports enabled true
)"},

    // The same for the cash book, which reads the answer when the dialog has closed: Cancel
    // leaves the mode of the moment, so after "By Date Range" the list is of an empty period.
    {"CashBookPeriodRange", "the range typed", kCashBookPeriod, R"(
click FinYear.Check1(1)
expect FinYear caption "Cash Book Transactions - By Date Range"
set FinYear.Text1 "1/7/07"
set FinYear.Text2 "30/6/08"
click FinYear.Command1
expect FinYear loaded false
expect GLEntry caption "Cash Book Transactions 1/7/07 - 30/6/08"
)"},
    {"CashBookPeriodAll", "all transactions", kCashBookPeriod, R"(
click FinYear.Command1
expect FinYear loaded false
expect GLEntry caption "Cash Book Transactions 15/7/08"
)"},
    {"CashBookPeriodCancel", "the mode of the moment: all transactions", kCashBookPeriod, R"(
click FinYear.Command2
expect FinYear loaded false
expect GLEntry caption "Cash Book Transactions 15/7/08"
)"},
    {"CashBookPeriodCancelAfterRange", "the mode of the moment: a range never given",
     kCashBookPeriod, R"(
click FinYear.Check1(1)
click FinYear.Command2
expect FinYear loaded false
expect GLEntry caption "Cash Book Transactions  - "
)"},

    // The cash book's date range: OK (Enter, its default button) hands the range to the trial
    // balance; a box that is no date is named and the dialog stays; Cancel and the close box
    // leave no range, and no trial balance is drawn.
    {"TrialBalanceRangeOk", "the range typed", kTrialBalanceRange, R"(
set DateRange.Text1(0) "1/7/07"
set DateRange.Text1(1) "30/6/08"
click DateRange.Command1
expect DateRange loaded false
expect GLEntry caption "Account activity - 1/7/07 to 30/6/08"
)"},
    {"TrialBalanceRangeEnter", "the range offered, as OK", kTrialBalanceRange, R"(
press {ENTER}
expect DateRange loaded false
expect GLEntry caption "Account activity - 1/7/08 to 15/7/08"
)"},
    {"TrialBalanceRangeStartNoDate", "nothing: the start refused, the dialog stays",
     kTrialBalanceRange, R"(
set DateRange.Text1(0) "x"
click DateRange.Command1
message "Invalid date" title "Start Date"
expect DateRange loaded true
expect DateRange.Text1(0) focus
click DateRange.Command2
)"},
    {"TrialBalanceRangeEndNoDate", "nothing: the end refused, the dialog stays", kTrialBalanceRange,
     R"(
set DateRange.Text1(1) ""
click DateRange.Command1
message "Invalid date" title "End Date"
expect DateRange loaded true
expect DateRange.Text1(1) focus
click DateRange.Command2
)"},
    {"TrialBalanceRangeCancel", "nothing: no trial balance", kTrialBalanceRange, R"(
click DateRange.Command2
expect DateRange loaded false
expect GLEntry caption "Cash Book Data Entry"
)"},
    {"TrialBalanceRangeCloseBox", "nothing, as Cancel", kTrialBalanceRange, R"(
close DateRange
expect DateRange loaded false
expect GLEntry caption "Cash Book Data Entry"
)"},

    // The clearance's date range: OK hands the two dates, as typed, to the clearance's labels;
    // a finish not after the start is refused, and so is a text that is no date; Cancel hands
    // back nothing. It has no close box.
    {"ClearanceRangeOk", "the dates as typed", kClearanceRange, R"(
type StatDt.Text1(0) "1/7/03"
type StatDt.Text1(1) "30/6/04"
click StatDt.Command1
expect StatDt loaded false
expect Clearance.Label4(0) caption "1/7/03"
expect Clearance.Label4(1) caption "30/6/04"
)"},
    {"ClearanceRangeCalendar", "the start offered and the finish picked", kClearanceRange, R"(
click StatDt.Text1(0)
expect StatDt.Text1(0) text "1/7/06"
click StatDt.Text1(1)
select StatDt.ctDate1 2007-06-30
click StatDt.Command1
expect StatDt loaded false
expect Clearance.Label4(0) caption "1/7/06"
expect Clearance.Label4(1) caption "30/6/07"
)"},
    {"ClearanceRangeFinishNotLater", "nothing: the range refused, the dialog stays",
     kClearanceRange, R"(
type StatDt.Text1(0) "1/7/03"
type StatDt.Text1(1) "1/7/03"
click StatDt.Command1
message "End date must be later than start date" title "Date Range"
expect StatDt loaded true
click StatDt.Command2
expect Clearance.Label4(0) caption ""
)"},
    {"ClearanceRangeNoDate", "nothing: the caption names it, the dialog stays", kClearanceRange,
     R"(
type StatDt.Text1(0) "1/7/03"
type StatDt.Text1(1) "x"
click StatDt.Command1
expect StatDt caption "Invalid dates"
beeps 1
expect StatDt.Text1(0) focus
expect StatDt loaded true
click StatDt.Command2
)"},
    {"ClearanceRangeCancel", "nothing: the labels as they were", kClearanceRange, R"(
type StatDt.Text1(0) "1/7/03"
type StatDt.Text1(1) "30/6/04"
click StatDt.Command2
expect StatDt loaded false
expect Clearance.Label4(0) caption ""
expect Clearance.Label4(1) caption ""
)"},

    // The report year: OK and a double click hand the year chosen to the report, which asks
    // for its quarters; Cancel and the close box open nothing and give the menus back.
    {"ReportYearOk", "the year selected", kPropertyYear, R"(
select ReportYear.List1 "30/6/2008"
expect ReportYear.Label2 caption "30/6/2008"
click ReportYear.Command1(0)
expect ReportYear loaded false
expect ReportQtr.List1 item 0 "1st   :  01/07/07 to 30/09/07"
expect ReportQtr.List1 item 3 "4th   :  01/04/08 to 30/06/08"
click ReportQtr.Command1(1)
)"},
    {"ReportYearAsOpened", "the first year, selected as the list opens", kPropertyYear, R"(
click ReportYear.Command1(0)
expect ReportQtr.List1 item 3 "4th   :  01/04/09 to 30/06/09"
click ReportQtr.Command1(1)
)"},
    {"ReportYearDoubleClick", "the year double-clicked, as OK", kPropertyYear, R"(
dblselect ReportYear.List1 "30/6/2007"
expect ReportYear loaded false
expect ReportQtr.List1 item 0 "1st   :  01/07/06 to 30/09/06"
click ReportQtr.Command1(1)
)"},
    {"ReportYearCancel", "nothing: no report, the menus back", kPropertyYear, R"(
click ReportYear.Command1(1)
expect ReportYear loaded false
expect Property loaded false
expect menu mnuReports enabled true
)"},
    {"ReportYearCloseBox", "nothing, as Cancel", kPropertyYear, R"(
close ReportYear
expect ReportYear loaded false
expect Property loaded false
expect menu mnuReports enabled true
)"},

    // The report quarter: OK and a double click hand the quarter chosen to the property report;
    // Cancel builds nothing and closes the report. It has no close box.
    {"ReportQuarterOk", "the quarter selected", kPropertyQuarter, R"(
select ReportQtr.List1 #1
click ReportQtr.Command1(0)
expect ReportQtr loaded false
expect Property caption " PROPERTY REPORT for quarter ended 31 DECEMBER 2007"
)"},
    {"ReportQuarterAsOpened", "the first quarter, selected as the list opens", kPropertyQuarter,
     R"(
click ReportQtr.Command1(0)
expect Property caption " PROPERTY REPORT for quarter ended 30 SEPTEMBER 2007"
)"},
    {"ReportQuarterDoubleClick", "the quarter double-clicked, as OK", kPropertyQuarter, R"(
dblselect ReportQtr.List1 #3
expect ReportQtr loaded false
expect Property caption " PROPERTY REPORT for quarter ended 30 JUNE 2008"
)"},
    {"ReportQuarterCancel", "nothing: the report closes, the menus back", kPropertyQuarter, R"(
click ReportQtr.Command1(1)
expect ReportQtr loaded false
expect Property loaded false
expect menu mnuReports enabled true
)"},

    // The recalculation question: OK (Enter, its default button) and the close box alike hand
    // back the option selected: the holdings as they stand, or recalculated to the date.
    {"RecalculationOkCurrent", "the current holdings", kRecalculation, R"(
click OldPort.Command1
message "Show totals only for equity holdings on report ?" No
expect OldPort loaded false
expect COStatus caption "Portfolio Valuation @ 31/12/24"
)"},
    {"RecalculationOkRecalculate", "the holdings recalculated", kRecalculation, R"(
click OldPort.Option1(1)
click OldPort.Command1
message "Show totals only for equity holdings on report ?" No
expect COStatus caption "Recalculated Portfolio Valuation @ 31/12/24"
)"},
    {"RecalculationEnter", "the option selected, as OK", kRecalculation, R"(
click OldPort.Option1(1)
press {ENTER}
message "Show totals only for equity holdings on report ?" No
expect COStatus caption "Recalculated Portfolio Valuation @ 31/12/24"
)"},
    {"RecalculationCloseBoxRecalculate", "the option selected, as OK", kRecalculation, R"(
click OldPort.Option1(1)
close OldPort
message "Show totals only for equity holdings on report ?" No
expect OldPort loaded false
expect COStatus caption "Recalculated Portfolio Valuation @ 31/12/24"
)"},
    {"RecalculationCloseBoxUntouched", "the current holdings", kRecalculation, R"(
close OldPort
message "Show totals only for equity holdings on report ?" No
expect COStatus caption "Portfolio Valuation @ 31/12/24"
)"},

    // The codes list for share entry with its code box empty: the close box and File > Close
    // hand back the row the list stands at, its first, as a double click would.
    {"CodesBlankCloseBox", "the first row, untouched: code, name, class, today's date", kCodesBlank,
     R"(
close ASXList
expect ASXList loaded false
expect PFData.Text1 text "AMP"
expect PFData.Label4 caption "AMP LIMITED"
expect PFData.Label3 caption "010"
expect PFData.Text2 text "14/7/03"
)"},
    {"CodesBlankCloseMenu", "the first row, as the close box; the list hidden", kCodesBlank, R"(
menu axClose
expect ASXList visible false
expect PFData.Text1 text "AMP"
expect PFData.Label3 caption "010"
)"},

    // The group last clicked stays the current one when the windows are opened again: a right
    // click straight after opening picks into it.
    {"GroupsRightClickAfterReopening", "the class into the group clicked before the close",
     kReportGroups, R"(
cell ReportGPS.SS2 2 1 click
close ReportGPS
menu mnuIndCls
cell IndClassQEL.SS1 1 1 rightclick
expectcell ReportGPS.SS2 2 2 "010"
expectcell ReportGPS.SS2 1 3 ""
)"},

    // The S.R.N list: a double click on a row without an S.R.N hands back its empty S.R.N.
    {"SrnDoubleClickBlankRow", "the empty S.R.N of the row double-clicked, and the list closes",
     kSrn, R"(
menu SRNO.mnAdd
cell SRNO.SS1 3 1 dblclick
expect SRNO loaded false
expect SrnAsker.Text15 text ""
)"},
};

class PickerHandBack : public testing::TestWithParam<Row> {};

TEST_P(PickerHandBack, AsThePickerGives) {
  const Row& row = GetParam();
  // An opening may name the scenario whose home it starts from ("#home NAME").
  std::string start = row.start;
  std::string home = "picker_handback";
  const std::string mark = "#home ";
  if (const auto at = start.find(mark); at != std::string::npos) {
    const auto end = start.find('\n', at);
    home = start.substr(at + mark.size(), end - at - mark.size());
  }
  const std::filesystem::path script = std::filesystem::path(ZERB_SOURCE_DIR) / "tests" /
                                       "scenarios" / (home + ".scn");
  const auto failure = scenario::runScriptText(SystemProgram(), start + row.script, script);
  EXPECT_FALSE(failure) << row.name << " should hand back " << row.gives << "; line "
                        << failure->line << ": " << failure->message;
}

INSTANTIATE_TEST_SUITE_P(EveryClose, PickerHandBack, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
