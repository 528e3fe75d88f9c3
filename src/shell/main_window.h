#pragma once
// The main window: the frame of every task window, its menu bar (the main loop of the
// program), the status panel that names the selected portfolio, and the switching of the
// menus off while a task runs and on again. Other windows reach it only through
// services::Frame (services/tasks.h); only the menu wiring includes this header. Commands
// whose windows belong to other subsystems run what System::commands holds under the item's
// name.
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "services/tasks.h"

namespace services {
class System;
}

namespace shell {

using services::System;

class Main : public ui::Form, public services::Frame {
 public:
  explicit Main(System& sys);

  // The status panel's colours: the selected portfolio, and no portfolio.
  static constexpr ui::Color kSelectedColor = services::kSelectedColor;
  static constexpr ui::Color kNoneColor = services::kNoneColor;

  // What the services need of the main window.
  ui::Form& window() override { return *this; }
  void switchMenusOff() override;
  void switchMenusOn() override;
  bool menusOff() override;
  void showModeMenus() override;
  void showStatus(const std::string& caption, ui::Color color) override;
  services::Room room() override;
  int statusHeight() override { return SSPanel1.height(); }
  ui::ProgressBar* progressBar() override { return &ProgressBar1; }

  ui::StatusPanel SSPanel1{*this, "SSPanel1"};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};

  // File
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu muOpen{mnuFile, "muOpen", "&Open"};
  ui::Menu mnuSelPort{muOpen, "mnuSelPort", "&Portfolio", {ui::key::F2}};
  ui::Menu mnuSep5{muOpen, "mnuSep5", "-"};
  ui::Menu mnuASX{muOpen, "mnuASX", "&ASX Codes List", {ui::key::F3}};
  ui::Menu mnuMiscCodes{muOpen, "mnuMiscCodes", "&Miscellaneous Codes List"};
  ui::Menu mnuIndCls{muOpen, "mnuIndCls", "&Industry Classifications"};
  ui::Menu mnuBanklist{muOpen, "mnuBanklist", "&Bank Accounts List", {ui::key::F4}};
  ui::Menu mnuSRNLst{muOpen, "mnuSRNLst", "&S.R.N List (current portfolio)"};
  ui::Menu mnuHIN{muOpen, "mnuHIN", "&H.I.N List"};
  ui::Menu mnuBrok{muOpen, "mnuBrok", "Bro&ker Details"};
  ui::Menu mnSep1{mnuFile, "mnSep1", "-"};
  ui::Menu mnuDPaths{mnuFile, "mnuDPaths", "&Folder Locations"};
  ui::Menu mnuSep3{mnuFile, "mnuSep3", "-"};
  ui::Menu mnuPage{mnuFile, "mnuPage", "Pa&ge Setup"};
  ui::Menu mnuPrinter{mnuFile, "mnuPrinter", "&Printer Setup"};
  ui::Menu mnuSep2{mnuFile, "mnuSep2", "-"};
  ui::Menu mnuBU{mnuFile, "mnuBU", "&Backup Portfolio Data"};
  ui::Menu mnuRd{mnuFile, "mnuRd", "&Restore Data From Backup"};
  ui::Menu mnuSep1{mnuFile, "mnuSep1", "-"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "&Exit"};

  // Transactions
  ui::Menu mnuEd{*this, "mnuEd", "&Transactions"};
  ui::Menu mnuUpdate{mnuEd, "mnuUpdate", "&Enter Data (Equity, Deposit, Property) ", {ui::key::F5}};
  ui::Menu mnPCOp{mnuEd, "mnPCOp", "Enter Data (Put and Call &Options) "};
  ui::Menu mnuBnkDiv{mnuEd, "mnuBnkDiv", "Enter &Blanket Dividends"};
  ui::Menu mnuConfBDivs{mnuEd, "mnuConfBDivs", "&Confirm Blanket Dividends"};
  ui::Menu mnuGenLed{mnuEd, "mnuGenLed", "&Cash Book"};
  ui::Menu mnuBnkRec{mnuEd, "mnuBnkRec", "&Bank Reconcilliation"};
  ui::Menu mnuSep6{mnuEd, "mnuSep6", "-"};
  ui::Menu mnuTransList{mnuEd, "mnuTransList", "&Transaction Lists", {ui::key::F6}};
  ui::Menu mnuTransSel{mnuEd, "mnuTransSel", "&Selective Transactions (Equities)"};
  ui::Menu mnuTransCode{mnuTransSel, "mnuTransCode", "by &Code"};
  ui::Menu mnuTransBrok{mnuTransSel, "mnuTransBrok", "by &Broker"};
  ui::Menu mnuTransDate{mnuTransSel, "mnuTransDate", "in &Date Order"};
  ui::Menu mnuTransHist{mnuTransSel, "mnuTransHist", "&History"};
  ui::Menu mnuSTPCO{mnuEd, "mnuSTPCO", "&Put-Call Options Transactions (Brief) "};
  ui::Menu dlOCO{mnuSTPCO, "dlOCO", "Options in Code Order"};
  ui::Menu mnuSTODO{mnuSTPCO, "mnuSTODO", "Options in Date  Order"};
  ui::Menu mnuSep7{mnuEd, "mnuSep7", "-"};
  ui::Menu mnuTransSort{mnuEd, "mnuTransSort", "So&rt Transactions"};
  ui::Menu mnuS7{mnuEd, "mnuS7", "-"};
  ui::Menu mnuAdj{mnuEd, "mnuAdj", "&Adjust for Bonus Issues, Splits, Cap. Returns"};
  ui::Menu mnuSep17{mnuEd, "mnuSep17", "-"};
  ui::Menu mnFindInv{mnuEd, "mnFindInv", "&Search Portfolios for a stock", {'F', ui::kCtrlMask}};

  // Tools
  ui::Menu mnuTools{*this, "mnuTools", "&Tools"};
  ui::Menu mnuCPF{mnuTools, "mnuCPF", "Chec&k Portfolios/add Industry Classifications"};
  ui::Menu mnuCombine{mnuTools, "mnuCombine", "Com&bine Portfolios"};
  ui::Menu pmDupPF{mnuTools, "pmDupPF", "Make &Duplicate Portfolio"};
  ui::Menu mnMortC{mnuTools, "mnMortC", "&Mortgage Calculator"};
  ui::Menu mnuSep14{mnuTools, "mnuSep14", "-"};
  ui::Menu mnuASXChgd{mnuTools, "mnuASXChgd", "&ASX Code Changed"};
  ui::Menu mnuEOY{mnuTools, "mnuEOY", "Data &Clearance"};
  ui::Menu mnuSep9{mnuTools, "mnuSep9", "-"};
  ui::Menu mnuFiles{mnuTools, "mnuFiles", "Display &File Names of Selected Portfolio"};
  ui::Menu mnRemPortLocks{mnuTools, "mnRemPortLocks", "&Network Admin"};
  ui::Menu mnuSep20{mnuTools, "mnuSep20", "-"};
  ui::Menu mnuPref{mnuTools, "mnuPref", "&Preferences"};

  // Market Values
  ui::Menu mnuMkVal{*this, "mnuMkVal", "&Market Values"};
  ui::Menu mnuNewMV{mnuMkVal, "mnuNewMV", "&New Market Value File", {ui::key::F7}};
  ui::Menu mnTMV{mnuMkVal, "mnTMV", "&Edit Market Value File"};
  ui::Menu mnRMV{mnuMkVal, "mnRMV", "&Delete Market Value File"};
  ui::Menu mnaddSMV{mnuMkVal, "mnaddSMV", "Add Static Market Values to MV file"};
  ui::Menu mnGSep1{mnuMkVal, "mnGSep1", "-"};
  ui::Menu mnSMV{mnuMkVal, "mnSMV", "Edit &Static Market Values List"};
  ui::Menu mnNSep1{mnuMkVal, "mnNSep1", "-"};
  ui::Menu mnSMML{mnuMkVal, "mnSMML", "Update ZERB/Metastock master list"};

  // Capital Gains
  ui::Menu mnuCapGn{*this, "mnuCapGn", "&Capital Gains"};
  ui::Menu mnuIndNos{mnuCapGn, "mnuIndNos", "Edit &Index Numbers "};
  ui::Menu mnuAddIndex{mnuCapGn, "mnuAddIndex", "Recalculate Gains_Losses / &Add Index Numbers"};

  // Reports
  ui::Menu mnuReports{*this, "mnuReports", "&Reports"};
  ui::Menu mnuCurrStat{mnuReports, "mnuCurrStat", "&Current Status Report"};
  ui::Menu mnuOpStat{mnuReports, "mnuOpStat", "&Options Status Report"};
  ui::Menu mnuSep11{mnuReports, "mnuSep11", "-"};
  ui::Menu mnuBnkAcBal{mnuReports, "mnuBnkAcBal", "&Bank Account Balances"};
  ui::Menu psGrowth{mnuReports, "psGrowth", "&Growth In Value and Investment Income"};
  ui::Menu psDivsRcd{mnuReports, "psDivsRcd", "&Dividends Received"};
  ui::Menu mnuPFPeform{mnuReports, "mnuPFPeform", "Per&formance"};
  ui::Menu psRecPay{mnuReports, "psRecPay", "Receipts and &Payments"};
  ui::Menu psMovements{mnuReports, "psMovements", "&Movements of Investments"};
  ui::Menu psTstDist{mnuReports, "psTstDist", "Trust Distributions "};
  ui::Menu psSumFunds{mnuReports, "psSumFunds", "Return on &Funds "};
  ui::Menu psSumTotAssets{mnuReports, "psSumTotAssets", "Summary of Total Assets"};
  ui::Menu mnuPortInc{mnuReports, "mnuPortInc", "Portfolio &Income"};
  ui::Menu mnuPFVal{mnuReports, "mnuPFVal", "Portfolio &Valuation"};
  ui::Menu mnHld{mnuReports, "mnHld", "Portfolio &Holdings"};
  ui::Menu mnuPFValInd{mnuReports, "mnuPFValInd", "Portfolio Value Summary (by &Industry)"};
  ui::Menu mnuRealCG{mnuReports, "mnuRealCG", "Realised &Capital Gains"};
  ui::Menu mnuVIS{mnuReports, "mnuVIS", "&Unrealised Capital Gains"};
  ui::Menu mnuTR{mnuReports, "mnuTR", "&Transaction Report"};
  ui::Menu csGSTRep{mnuReports, "csGSTRep", "&GST Paid Report"};
  ui::Menu mnuReval{mnuReports, "mnuReval", "&Revaluation"};
  ui::Menu mnsep22{mnuReports, "mnsep22", "-"};
  ui::Menu mnuProp{mnuReports, "mnuProp", "Propert&y Report"};
  ui::Menu mnuProQ{mnuProp, "mnuProQ", "Property Report for &Quarter"};
  ui::Menu mnProA{mnuProp, "mnProA", "&Annual Property Summary"};
  ui::Menu mnuIBDep{mnuReports, "mnuIBDep", "&Interest Bearing Deposits"};
  ui::Menu mnusep16{mnuReports, "mnusep16", "-"};
  ui::Menu mnuRFmts{mnuReports, "mnuRFmts", "&Edit Report Formats"};

  // Communications
  ui::Menu mnuComms{*this, "mnuComms", "&Communications"};
  ui::Menu mnuVek{mnuComms, "mnuVek", "&ZERB Data Download"};
  ui::Menu msSnap{mnuComms, "msSnap", "&Snapshot"};

  // Help
  ui::Menu mnuHlp{*this, "mnuHlp", "&Help"};
  ui::Menu mnuHplCon{mnuHlp, "mnuHplCon", "Help Contents"};
  ui::Menu mnuSep4{mnuHlp, "mnuSep4", "-"};
  ui::Menu mnuAZerb{mnuHlp, "mnuAZerb", "About ZERB"};

  // True when a portfolio is selected and the report fonts are chosen; otherwise says what
  // is missing and opens the window that mends it.
  void CheckPFSelected(bool& ok);
  // Closes every other open window through its own close handling (shut-down).
  // False when a window refused to close (the others up to it are closed).
  bool ULForms();
  // Sets HasTradingRecords and HasDividendRecords for the selected portfolio, with a message
  // for each file that is missing or empty.
  void CheckTransactionFiles();

  // Window-level state.
  bool StartingUp = false;
  bool PortfolioReady = false;
  bool HasTradingRecords = false;
  bool HasDividendRecords = false;

 private:
  // False when a window refused to close: the program goes on.
  bool closeRequest();
  System& sys_;
};

// The main window's help context number.
inline constexpr int kMainHelpContext = 1;

}  // namespace shell
