#pragma once
// The state that outlives one window: the constants, folders, settings, the open portfolio,
// the window protocol (a caller sets some members, shows a window and reads others after it
// closes), the report requests, the entry variables and the record counts. The application
// owns one State and hands it to every window and shared procedure that needs it; members
// keep the names the windows know them by.
//
// Kinds: texts are Windows-1252 std::string; fixed-point amounts are rt::Currency; whole
// numbers are int (never 16-bit limited) or std::int32_t where the value is a 32-bit one.
// Members that the original holds as variants have the one type all their users treat them as
// (noted at each). Folder members hold local paths ending in "/" (the files layer maps the
// Windows places), or the text "unknown" when a setting is missing.
#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/currency.h"

namespace core {

struct State {
  // ---- Program constants (set at start-up)
  std::string CrLf = "\r\n";  // variant text
  std::string RegAppName = "ZERB Investor Software";
  std::string RegSection = "ZERB Portfolio Manager";

  // ---- Folders and shared files
  std::string SystemFolder;
  std::string PortfolioDataFolder;
  std::string ChartDataFolder;
  std::string TempFolder;
  std::string BackupFolder;
  std::string MarketValuesFolder;
  std::string DownloadPath;
  std::string DownloadSystemFolder;
  std::string DownloadInFolder;
  std::string DownloadOutFolder;
  int DataService = 0;
  std::string MetastockFolder;
  std::string WindowsFolder;
  std::string InstallDrive;
  std::string ExcelFolder;
  std::string BrokersFile;

  // ---- The open portfolio
  std::string CurrentPortfolio;  // blank: none selected
  std::string EquityFileName;
  std::string DividendFileName;
  std::string OptionFileName;
  std::string DepositFileName;
  std::string PropertyFileName;
  std::string AdjustmentFileName;
  std::string CashBookFileName;
  std::string HinFileName;
  int ExtendedDividends = 0;  // 1 when the ten extended dividend amounts are in use
  // Rows 0 to 9: (i, 0) the heading, (i, 1) the include flag as text ("1", " 1", "0", " 0");
  // every user takes the flag's numeric value. Kept as text so a copy writes what was read.
  std::array<std::array<std::string, 2>, 10> ExtendedDividendHeadings{};
  int StopLoss = 0;
  rt::Currency CapitalGainDiscount;
  std::string ThisComputerName;
  std::string LockHolder;  // variant text
  std::string TargetPortfolio;
  // The 29 spare bytes of the S.R.N record buffer: no reader sets them and every S.R.N record
  // written carries them, so they are the spare bytes of the last S.R.N record read (zero bytes
  // until one is read). Kept so a list written back keeps the bytes a list of the original had.
  std::string SrnSpare = std::string(29, '\0');

  // ---- Modes and settings
  int CashBookMode = 0;  // -1 cash-book mode, 0 off
  bool BankOn = false;
  int LimitBanks = 0;  // -1 one set of bank files for all portfolios, 0 a set per portfolio
  int BankCount = 0;
  int AutoMV = 0;           // -1 on, 0 off
  bool AutoMVDone = false;  // the daily market value file was attempted in this run
  int CentsPerform = 0;     // -1 on, 0 off
  int FinYearType = 0;      // 0 to 11
  // Variant texts "dd/mm/yyyy".
  std::string FinYearStart;
  std::string FinYearEnd;
  std::string LastFinYearStart;
  std::string LastFinYearEnd;
  bool FiveDecimals = false;
  int PlainDownload = 0;  // -1 with the start-up switch M
  int MetDivideBy = 0;    // variant number: 1 or 100
  bool NoPrinter = false;
  // The print dialog of the listings: what the caller and the dialog agree on.
  std::int16_t PrintRange = 0;  // 0 every row, 1 the selected rows
  double PrintCopies = 0;       // variant number: copies asked, fractions kept
  bool PrintCancelled = false;
  std::string SavedPanelCaption;
  // The date of the market values in use ("d/m/yy"), and the one-date dialogs' answer
  // (StartDateText "yyyymmdd", EndDateText "dd/mm/yyyy").
  std::string ValuationDate;
  std::string StartDateText;
  std::string EndDateText;
  // A market values update: its source ("KBA", "TXT", "CHD", "SVC", "CHP", "MET"), the
  // keyboard's scope (0 every portfolio, 6 the current one), 9 while a particular date is
  // wanted of a charting or MetaStock source, and the price of the code in hand.
  std::string UpdateSource;
  std::int32_t KeyboardScope = 0;
  std::int32_t PickingCode = 0;
  // The code last looked up in or picked from the ASX codes list, by any window: where the list
  // opens next when no asker names a code. What a pick hands back travels by the picker
  // service, never by this.
  std::string PickedCode;
  rt::Currency PriceFound;

  // ---- Printing and display settings
  double GridZoom = 0;      // variant number: 50 to 200
  int PageOrientation = 2;  // variant number: 1 portrait, 2 landscape
  std::string Font1Name;    // variant: the texts as stored ("unknown" when missing)
  std::string Font1Size;
  bool Font1Bold = false;
  bool Font1Italic = false;
  std::string Font2Name;
  std::string Font2Size;
  std::int32_t MarginTop = 0;
  std::int32_t MarginLeft = 0;
  float MarginBottom = 0;
  float MarginRight = 0;
  int BottomMarginLines = 0;
  std::string ReportGraphs;  // variant: the text as stored

  // ---- Number formats (SetNumberFormats)
  std::string CostFormat;
  std::string PriceFormat;
  std::string ReportPriceFormat;
  std::string UnitCostFormat;
  std::string SignedAmountFormat;

  // ---- The window protocol
  std::string OpenFormName;  // variant text: the one task window open, empty when none
  std::string HelpContextId;
  int DialogCode = 0;
  int CallerCode = 0;
  std::string CallSource;
  std::string TargetFolder;
  std::string ChosenFileName;  // "NOGOOD" after a cancelled dialog
  int LocateCaller = 0;        // variant number: the folder box the folder picker fills
  std::string FindInvMode;     // variant text
  std::string FileExtension;   // variant text
  // The price file chosen for a text, JUST DATA or data-service update, and what its analysis
  // found.
  std::string ImportFilePath;
  std::string ImportFileName;
  int TextFieldCount = 0;
  int TextCodeColumn = 0;
  int TextPriceColumn = 0;
  float PriceDivisionFactor = 0;
  int ServiceFileFormat = 0;
  bool BrokerPickMode = false;
  std::string BrokerNumber;      // variant text
  std::string DetailBrokerCode;  // variant text
  std::string DetailHin;         // variant text
  int CurrentRow = 0;
  bool ProgramClosing = false;
  bool ProgressBoxOpen = false;
  bool QuietSort = false;
  bool ListFormOpen = false;
  std::string InputValue;  // variant text: what the numeric check is handed
  int ValidInput = 0;      // -1 valid, 0 not; the transaction sorts leave the count they dropped
  bool KeepEntryDetails = false;
  bool DividendReinvest = false;

  // ---- Report and list requests
  std::string ReportType;         // variant text
  std::string ReportStyle = "0";  // variant: the stored text of the style, 0 to 3 when chosen
  // The style in use, elements 0-7 by font name, size, bold, italic, underline, strikethrough,
  // colour, each as text (a stored value that is no number or truth word stays as read).
  std::array<std::array<std::string, 7>, 8> ReportStyleTable{};
  bool ShowGridLines = false;  // the report grid shows its lines on screen
  bool AllTransactions = false;
  // The cash book's last view asked a period for ("Transactions" or "FullAuditList"): while the
  // cash book is open, the period dialog of a report takes its captions from it.
  std::string CashBookView;
  std::string ReportStartDate;  // variant text
  std::string ReportEndDate;    // variant text
  bool SelectedCodeOnly = false;
  std::string SelectedCode;  // the code chooser's choice, blanks trimmed
  // Five quarter ends ("dd/mm/yyyy"): the end of the year before, then the four of the year.
  std::array<std::string, 6> QuarterDates{};
  std::string ListMode;  // variant text: "R" or "T"
  std::string ListType;  // variant text
  // After the base names of default export files; "0" once a search of all portfolios has
  // listed a holding, blank before.
  std::string ExportSuffix;
  bool RevalReport = false;
  bool PerformReport = false;
  bool ValueReport = false;
  bool HoldingsReport = false;
  bool UseCurrentHoldings = false;
  float CpiIndex = 0;               // the CPI index number of the current report
  float SaleBrokeragePercent = 0;   // the sale brokerage of the unrealised gains report
  bool IncludeLosses = false;       // the unrealised gains report shows losses too
  std::string ChartOfAccountsFile;  // the chart the account names are read from
  std::string LastGridDate;         // the cash book's date last confirmed with Enter in its grid

  // ---- Screen and client area (twips)
  bool ScaledScreen = false;
  float ChildFormHeight = 0;  // variant number
  float ChildFormWidth = 0;   // variant number

  // ---- Record counts (each routine that opens a file leaves the count it found)
  std::int32_t TradingRecordCount = 0;
  std::int32_t DividendRecordCount = 0;
  std::int32_t OptionRecordCount = 0;

  // ---- The transaction being entered
  std::string EntryCode;
  std::string EntryIndustry;
  std::string EntryDate;
  std::string EntryType;
  std::string EntryMemo;
  std::string EntryReference;
  std::string EntryBroker;
  std::string EntryBank;
  int EntryTransNo = 0;
  rt::Currency EntryUnits;
  double EntryPrice = 0;
  rt::Currency EntryBrokerage;
  rt::Currency EntryOtherCosts;
  rt::Currency EntryCosts;
  rt::Currency EntryGst;
  rt::Currency EntryTotal;
  double EntryAvgCost = 0;
  float EntryIndex = 0;
  rt::Currency EntryDividendTotal;
  rt::Currency EntryFranked;
  rt::Currency EntryUnfranked;
  rt::Currency EntryImputedCredit;
  rt::Currency EntryWithholdingTax;
  std::array<rt::Currency, 10> EntryExtendedAmounts{};
  rt::Currency EntryDeposit;
  rt::Currency EntryInterest;
  rt::Currency EntryExpenses;
  float EntryInterestRate = 0;
  int EntryPeriodMonths = 0;
  rt::Currency EntryPurchase;
  rt::Currency EntrySale;
  rt::Currency EntryLoan;
  rt::Currency EntryIncome;
  rt::Currency EntryUnitsPerContract;
  rt::Currency EntryStrikePrice;
  rt::Currency EntryTotalUnits;
  double EntryAvgUnitCost = 0;
  std::string EntryExpiryDate;
  std::string EntryOrigContractNo;
  std::string EntryOrigContractDate;
  std::string EntryOrigOptCode;
  rt::Currency SaleParcelUnits;
  rt::Currency CarryAmount;
};

}  // namespace core
