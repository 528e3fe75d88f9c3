#pragma once
// TransEdit ("Edit Equity Transactions"): one row of the transaction list editor edited in a
// dialog of labelled boxes. Leaving a box checks it and works out the dependent boxes again;
// "Save and Update Changes" hands the changed cells back to the list (and, in cash-book mode,
// the audit-list items whose date or amount followed the edit, each as its panel stands);
// "Close" discards the edit.
// Nothing is written to a file here: the list editor saves the lists and the audit list
// together, all or nothing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/currency.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "services/belonging.h"
#include "txnlist/row_edit.h"
#include "upkeep/trans_edit_audit.h"

namespace core {
struct State;
}
namespace services {
class System;
}
namespace reports {
class ChartNames;
}

namespace upkeep {

// The number a box's text stands for in a recalculation: the text itself when it is a number,
// else the number it starts with ("2O" stands for 2, "abc" for 0).
std::string LeadingNumber(const std::string& text);

inline constexpr int kTransEditBoxes = 35;

// It belongs to the list it was opened from, whatever is selected as it opens: its handlers run
// within that list's portfolio.
class TransEdit : public ui::Form, public services::KeepsBelonging {
 public:
  explicit TransEdit(services::System& sys);

  const services::Belonging* belonging() const override { return listFiles_.belongs; }

  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1, 2}};
  ui::ControlArray<ui::Label> Label1{*this, "Label1", {}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {}};
  ui::Line Line1{*this, "Line1"};
  ui::ControlArray<ui::Label> Label5{*this, "Label5", {0, 1}};
  ui::ControlArray<ui::TextBox> Text2{*this, "Text2", {0, 1, 2, 3, 4, 5}};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1, 2, 3}};
  ui::ControlArray<ui::Label> Label4{*this, "Label4", {0, 1, 2, 3, 4, 5, 6}};
  ui::ControlArray<ui::TextBox> Text3{*this, "Text3", {0, 1, 2, 3, 4, 5}};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};

  // The list editor's side: names, fills, disables and hides the boxes for the row, and
  // where the outcome goes when the dialog closes.
  void Fill(const txnlist::RowEdit& edit, txnlist::RowEditOutcome* outcome);

  // Checks the box left and works out what depends on it (the dialog's MkChanges).
  void MkChanges(int index);

 private:
  using Money = rt::Currency;
  // The trading boxes as numbers, read afresh for every recalculation.
  struct Values {
    Money units, buyCosts, buyGst, inst2Costs, inst2Gst, inst3Costs, inst3Gst, buyTotal;
    float buyPrice = 0, inst2Price = 0, inst3Price = 0, sellPrice = 0;
    double buyAuc = 0, sellAuc = 0;
    Money sellCosts, sellGst, sellTotal, capitalGain, gainLoss;
  };
  // One audit item the dialog may rewrite: what was found, and what the edit carried into
  // its panel.
  struct AuditItem {
    AuditFind find;
    bool changed = false;
    bool blanked = false;  // its panel emptied by "Delete Sale"
  };

  void layout();
  void activate();
  void keyPress(int index, int& key);
  void leaveBox(int index);
  bool trading() const { return kind_ == txnlist::ListKind::Trading; }
  std::string typeLetter() const;

  // MkChanges by the kind of list.
  void tradingChanges(int index);
  void dividendChanges(int index);
  bool readValues(Values& v);
  void writeValues(const Values& v, char type);
  // What a recalculation does besides the values: the boxes it greys, the audit panels
  // whose amount follows the totals.
  struct Effects {
    std::vector<int> grey;
    bool buyAmount = false, sellAmount = false;
  };
  void unitsChanged(Values& v, char type, Effects& e);
  void priceChanged(int index, Values& v, char type, Effects& e);
  void totalChanged(int index, Values& v, char type, Effects& e);
  void buyTotalFromParts(Values& v) const;
  void sellTotalFromParts(Values& v) const;
  void pricesFromTotals(Values& v, bool sale) const;
  void gains(Values& v) const;
  void grey(std::initializer_list<int> boxes);
  void auditAmount(AuditItem& item, int panel, Money total);
  void auditDate(AuditItem& item, int panel, int box);
  static bool usable(const AuditItem& item) { return item.find.found() && !item.find.ambiguous(); }
  bool checkedDate(int index, bool blankAllowed);
  // A box's text that is not a number at all is refused with "Data must be numeric."; with
  // `leading`, as the recalculation reads it, it stands for the number it starts with (0 when
  // none) and only an amount beyond the limit is refused.
  bool numberRefused(int index, bool leading = false);

  // The audit panels.
  void findAuditItems();
  void showItem(int panel, const AuditFind& find, const reports::ChartNames& names);
  void deleteSale();

  // "Save and Update Changes".
  void save();
  bool entriesValid();
  bool panelsValid();
  void collectOutcome();
  core::AuditListEntry panelEntry(int panel, const core::AuditListEntry& before);

  services::System& sys_;
  core::State& state_;
  txnlist::ListKind kind_ = txnlist::ListKind::Trading;
  std::vector<std::string> cells_;  // the row as the list showed it
  txnlist::ListFiles listFiles_;    // whose audit list and chart the row's items are in
  // The extended dividend headings (caption, add-to-total flag) of the list's portfolio.
  std::array<std::array<std::string, 2>, 10> headings_{};
  std::vector<std::string> filled_;  // each box's text as it was filled
  txnlist::RowEditOutcome* outcome_ = nullptr;
  bool boxChanged_ = false;
  bool searched_ = false;
  AuditItem buy_, sell_;
};

// Opens the dialog on the row, modally, and returns what the person did.
txnlist::RowEditOutcome EditRow(services::System& sys, const txnlist::RowEdit& edit);

}  // namespace upkeep
