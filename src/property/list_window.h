#pragma once
// Property and Deposits: the two windows that show a portfolio's property file and deposit
// file in one grid, built on one frame. The property window shows its transaction list, the
// quarterly property report or the annual property summary; the deposits window shows the
// deposits list ("T") or the interest-bearing deposits report ("R"). Over all transactions the rows are a working
// copy of the file: edits, picked codes and deletions change the grid, Refresh rebuilds the
// totals from the rows through the work file, and Save replaces the file whole. A dated list,
// a report of a period or a list whose build failed is never written back.
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "property/book.h"

namespace services {
class System;
}

namespace property {

// The menu item names of one window.
struct MenuNames {
  const char *file, *save, *excel, *printerSetup, *pageSetup, *print, *exit, *edit, *del, *disp,
      *refresh, *format;
  const char *printerSetupCaption, *exitCaption, *deleteCaption;
};

class ListWindow : public ui::Form {
 public:
  ListWindow(services::System& sys, Kind kind, const char* name);

  ui::Grid SS1{*this, "SS1"};
  const MenuNames& names_;
  ui::Menu mFile{*this, names_.file, "&File"};
  ui::Menu mSave{mFile, names_.save, "&Save", {'S', ui::kCtrlMask}};
  ui::Menu mExcel{mFile, names_.excel, "Save as &EXCEL file", {'E', ui::kCtrlMask}};
  ui::Menu mPrinterSetup{
      mFile, names_.printerSetup, names_.printerSetupCaption, {'P', ui::kCtrlMask}};
  ui::Menu mPageSetup{mFile, names_.pageSetup, "Pa&ge setup", {ui::key::F12}};
  ui::Menu mPrint{mFile, names_.print, "&Print", {ui::key::F12, ui::kCtrlMask}};
  ui::Menu mExit{mFile, names_.exit, names_.exitCaption, {'X', ui::kCtrlMask}};
  ui::Menu mEdit{*this, names_.edit, "&Edit"};
  ui::Menu mDelete{mEdit, names_.del, names_.deleteCaption, {ui::key::Delete, ui::kShiftMask}};
  ui::Menu mDisp{*this, names_.disp, "&Display"};
  ui::Menu mRefresh{*this, names_.refresh, "&Refresh"};
  ui::Menu mFormat{*this, names_.format, "&Report Format"};

  Kind kind() const { return kind_; }
  // Over all transactions and built without failure: the only list that may be changed.
  bool editable() const { return editable_ && !buildFailed_; }
  bool changed() const { return changed_; }
  bool refreshing() const { return refreshing_; }
  const std::string& source() const { return source_; }
  const Book& book() const { return book_; }
  bool report() const { return report_; }
  // The property window showing the quarterly report, and the quarter it shows.
  bool quarterly() const { return quarterly_; }
  Quarter quarter() const { return quarter_; }
  // The property window showing the annual summary.
  bool annual() const { return annual_; }

  // Save: the whole new file replaces the old one; false when nothing was written (reported).
  bool SaveListToFile();
  void DeleteListRows();
  void Refresh();
  void Print();
  // A cell was typed into or picked: shaded, converted at the next save, the list changed.
  void MarkChanged(int row, int col);

 private:
  void open();
  bool serves();
  void build();
  void lay(const BuiltList& built);
  void finish(int fitFrom);
  void applyEditable();
  void reportFormat();
  void closeWindow();
  void pick(int row, int col);
  // The rows are removed or listed again: a code still to come from the codes list left open
  // lands in no cell, since the row that asked may hold another transaction by then.
  void dropPick();
  bool chooseQuarter();
  void openAnnual();
  void attachEditing();
  std::string layoutKey() const;
  std::string portfolioFile() const;

  services::System& sys_;
  Kind kind_;
  const char* name_;
  Book book_;
  bool report_ = false;
  bool quarterly_ = false;
  Quarter quarter_;
  bool annual_ = false;
  AnnualYear year_;
  bool editable_ = false;
  bool buildFailed_ = false;
  bool changed_ = false;
  // Edits the grid shows that the file its builds read does not hold (a Refresh's work file
  // holds those made before it).
  bool editsUnread_ = false;
  bool refreshing_ = false;
  bool loaded_ = false;
  int normalHeight_ = 0;
  std::string source_;
  Period period_;
  // One in-cell edit at a time.
  int editRow_ = 0, editCol_ = 0;
  bool editAllowed_ = false;
  std::string editBefore_;
  CellCheck editCheck_;
  bool reformat_ = false;
};

class Property : public ListWindow {
 public:
  static constexpr const char* kName = "Property";
  explicit Property(services::System& sys) : ListWindow(sys, Kind::Property, kName) {}
};

class Deposits : public ListWindow {
 public:
  static constexpr const char* kName = "Deposits";
  explicit Deposits(services::System& sys) : ListWindow(sys, Kind::Deposits, kName) {}
};

}  // namespace property
