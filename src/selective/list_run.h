#pragma once
// What the selective lists window hands its builders and loaders: its two grids and the
// form-level values they read and set. The window owns one for as long as it is loaded; the
// builders and loaders are plain functions over it, so a test runs them without the window.
#include <string>

namespace ui {
class Grid;
}
namespace services {
class System;
}

namespace selective {

struct ListRun {
  services::System& sys;
  ui::Grid& trading;    // SS1(0)
  ui::Grid& dividends;  // SS1(1)
  // "History", "ByBroker" or "DateSeq".
  std::string ListType;
  // TempFolder & "Temp.Wk3" for every kind of list.
  std::string TradingWorkFile;
  // The portfolio's dividend file ("History", "ByBroker") or TempFolder & "Temp.Wk4"
  // ("DateSeq").
  std::string DividendSourceFile;
  // "Trading" or "Dividends": the list the window shows.
  std::string ShownList = "Trading";
  // True while the window builds its lists (the loaders drive the main window's progress bar).
  bool LoadingList = false;
  // 1 once "No trading data for " / "No Dividend data for " has been shown by this window.
  int NoTradingDataShown = 0;
  int NoDividendDataShown = 0;
  // Height of the total rows and the broker heading rows (1.5 x row 1 of the dividend grid).
  int TotalRowHeight = 0;
};

}  // namespace selective
