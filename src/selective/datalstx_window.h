#pragma once
// DataLstX: the read-only selective lists window. By the list type it is opened for it shows
// the open portfolio's trading events as a history in code order or in date order, or its
// parcels grouped by broker, and beside them its dividends; the lists are built once, while it
// loads, and Show Dividends swaps the two grids without building either again.
//
// The window lays out both grids and their heading rows and decides which work files feed
// them; the rows below the headings come from the builders it is handed.
#include <functional>
#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "selective/list_run.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace selective {

// The trading builders the window calls, each a plain function over the run; one that is not
// given builds nothing.
struct TradingBuilders {
  std::function<void(ListRun&)> BuildTradingEvents;
  std::function<void(ListRun&)> LoadTradingEvents;
  std::function<void(ListRun&)> LoadTradingByBroker;
};

// The list titles by list type ("History", "ByBroker", "DateSeq").
std::string TradingTitle(const std::string& listType);
std::string DividendTitle(const std::string& listType);

class DataLstX : public ui::Form {
 public:
  static constexpr const char* kName = "DataLstX";
  // What it records in OpenFormName while it is open.
  static constexpr const char* kTask = "DatalstX";
  DataLstX(services::System& sys, TradingBuilders builders);

  ui::Label Label7{*this, "Label7"};
  ui::Label Label6{*this, "Label6"};
  ui::ControlArray<ui::Grid> SS1{*this, "SS1", {0, 1}};

  ui::Menu dlFile{*this, "dlFile", "&File"};
  ui::Menu dlExcel{dlFile, "dlExcel", "Save as &EXCEL file", {'E', ui::kCtrlMask}};
  ui::Menu dlSep1{dlFile, "dlSep1", "-"};
  ui::Menu dlPrint{dlFile, "dlPrint", "&Print", {ui::key::F12, ui::kCtrlMask}};
  ui::Menu dlSep2{dlFile, "dlSep2", "-"};
  ui::Menu dlExit{dlFile, "dlExit", "&Close", {'X', ui::kCtrlMask}};
  ui::Menu dlDisp{*this, "dlDisp", "&Display"};
  ui::Menu dlShowDivs{*this, "dlShowDivs", "&Show Dividends"};

  const ListRun& run() const { return run_; }

 private:
  void open();
  void layOutGrids();
  void build();
  void switchLists();
  void placeNotice();
  void zoom();
  void saveAsExcel();
  void print();
  void closing();

  services::System& sys_;
  core::State& state_;
  TradingBuilders builders_;
  ListRun run_;
  // The period the lists were built for, kept for the page header.
  bool allTransactions_ = true;
  std::string startKey_, endKey_;
};

}  // namespace selective
