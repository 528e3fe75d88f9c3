#include "upkeep/findinv_window.h"

#include <algorithm>
#include <limits>

#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/state.h"
#include "framework/page_setup.h"
#include "framework/print_dialog.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/portfolio_list.h"
#include "upkeep/blanket.h"
#include "upkeep/search.h"

namespace upkeep {

namespace {

constexpr const char* kHelpContext = "1050";
constexpr const char* kBlanketMode = "BlanketDividends";
constexpr const char* kBlanketTitle = "Blanket Dividend Allocation";

// The price is money: taken to four places before it multiplies a holding; a text that is no
// number is 0. A number past money's range is no price: an infinity, so that every value made
// from it, of no units too, is past the range, never shown and told as one is.
double priceOf(const std::string& text) {
  if (core::PastMoneyRange(text)) return std::numeric_limits<double>::infinity();
  const std::optional<double> price = core::TypedNumber(text, core::NumberField::Money);
  return price ? rt::ccur(*price).toDouble() : 0;
}

}  // namespace

FindInv::FindInv(services::System& sys) : ui::Form("FindInv"), sys_(sys), state_(sys.state) {
  setCaption("Search All Portfolios");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  move(0, 0, 11000, 6000);
  Label1.setCaption("Code");
  Label1.setAlignment(ui::Align::Right);
  Label1.move(135, 90, 420, 240);
  Text1.move(630, 45, 870, 330);
  Command1.setCaption("Find");
  Command1.setDefault(true);
  Command1.move(1530, 45, 735, 330);
  Label2[0].setAlignment(ui::Align::Right);
  Label2[0].move(2295, 90, 1725, 285);
  Text2[0].move(4095, 45, 1095, 330);
  Label2[1].setCaption("Date");
  Label2[1].setAlignment(ui::Align::Right);
  Label2[1].move(3465, 405, 555, 240);
  Text2[1].move(4095, 360, 1095, 285);
  Command2.setCaption("Recalculate");
  Command2.move(5490, 45, 1230, 330);
  Command3.setCaption("Refresh");
  Command3.move(5490, 45, 1140, 330);
  Text3.move(6885, 45, 510, 330);
  Label3.setCaption("Franking %");
  Label3.move(7470, 90, 915, 285);
  Command4.setCaption("WRITE DIVIDENDS");
  Command4.move(8820, 45, 1950, 330);
  Command4.setVisible(false);
  ProgressBar1.move(135, 405, 2445, 240);
  ProgressBar1.setVisible(false);
  // The blanket dividend controls share their places with the search's until Load shows them.
  for (ui::Control* c : {static_cast<ui::Control*>(&Command3), static_cast<ui::Control*>(&Text3),
                         static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&Label2[1]),
                         static_cast<ui::Control*>(&Text2[1])})
    c->setVisible(false);
  SS1.move(135, 675, 10500, 4500);

  Load = [this] {
    state_.HelpContextId = kHelpContext;
    services::RecordTask(sys_, *this, "FindInv");
    if (state_.ChildFormHeight > 0 && state_.ChildFormWidth > 0)
      move(0, 0, static_cast<int>(state_.ChildFormWidth), static_cast<int>(state_.ChildFormHeight));
    else move(0, 0, width(), height());
    SS1.move(135, 675, static_cast<int>(0.99 * width()), std::max(600, scaleHeight() - 2 * 675));
    SS1.setMaxCol(6);
    SS1.setMaxRow(1);
    SS1.setColText(1, "Portfolio");
    SS1.setColText(2, "Security");
    SS1.setColText(3, "Holding");
    const bool b = blanket();
    if (b) {
      SS1.setMaxCol(7);
      SS1.setAllowInCellEditing(true);
      setCaption("ALLOCATION OF BLANKET DIVIDENDS");
      SS1.setColText(4, "Unfranked");
      SS1.setColText(5, "Franked");
      SS1.setColText(6, "Imputed Credit");
      SS1.setColText(7, "Total Div");
      Label2[0].setCaption("Div Amount per Share");
      Text2[1].setText(core::ShortDate(rt::today()));
      Text3.setText("100");
    } else {
      SS1.setAllowInCellEditing(false);
      SS1.setColText(4, "Ave.Cost");
      SS1.setColText(5, "Total Cost");
      SS1.setColText(6, "Market Value");
      Label2[0].setCaption("Price");
    }
    Command2.setVisible(!b);
    Command2.setEnabled(!b);
    for (ui::Control* c :
         {static_cast<ui::Control*>(&Command3), static_cast<ui::Control*>(&Text3),
          static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&Label2[1]),
          static_cast<ui::Control*>(&Text2[1])}) {
      c->setVisible(b);
      c->setEnabled(b);
    }
    // The portfolio takes four units and every other column one and four tenths, whatever
    // its heading: the blanket dividend's seven columns then fit in the grid too.
    const int unit = SS1.width() / 13;
    SS1.setColWidthTwips(1, 4 * unit);
    for (int c = 2; c <= SS1.maxCol(); ++c)
      SS1.setColWidthTwips(c, static_cast<int>(rt::roundEven(1.4 * unit)));
    app().setMousePointer(ui::vbDefault);
  };
  Activate = [this] { Text1.SetFocus(); };
  Text1.Change = [this] { Command1.setDefault(true); };
  for (int i : {0, 1})
    Text2[i].Change = [this] { (blanket() ? Command3 : Command2).setDefault(true); };
  Command1.Click = [this] { find(); };
  Command2.Click = [this] { recalculate(); };
  Command3.Click = [this] { CheckValues(); };
  Command4.Click = [this] { writeDividends(); };
  // Enter starts the edit of an amount; during the edit it is the edit's own, and ends it.
  SS1.GridKeyPress = [this](int& key) {
    if (key == 13 && blanket() && !SS1.editing() && SS1.col() >= 3 && SS1.col() <= 6) {
      key = 0;
      SS1.StartCellEdit(false);
    }
  };
  SS1.EditEnd = [this](std::string&, bool&) {
    if (blanket() && SS1.editCol() >= 3 && SS1.editCol() <= 5) CheckValues();
  };
  mnuDelete.Click = [this] { deleteRows(); };
  mnuDisplay.Click = [this] {
    sys_.showModal("F1Size");
    if (state_.GridZoom > 0) SS1.setViewScale(static_cast<int>(state_.GridZoom));
    SS1.Refresh();
  };
  mnuPageSetup.Click = [this] { sys_.showForm("QELPage"); };
  mnuPrint.Click = [this] { printReport(); };
  mnuClose.Click = [this] {
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    unload();
    state_.ReportType.clear();
  };
  QueryUnload = [this](int&, int) {
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.FindInvMode.clear();
    state_.HelpContextId = "99";
  };
}

bool FindInv::blanket() const { return state_.FindInvMode == kBlanketMode; }

void FindInv::find() {
  code_ = rt::upper(rt::trim(Text1.text()));
  Text1.setText(code_);
  if (code_.empty()) return;
  SearchPortfolios();
  Text1.SetFocus();
}

void FindInv::SearchPortfolios() {
  app().setMousePointer(ui::vbHourglass);
  ProgressBar1.setMin(1);
  ProgressBar1.setMax(100);
  ProgressBar1.setVisible(true);
  SS1.ClearRange(1, 1, SS1.maxRow(), SS1.maxCol(), 3);
  SS1.setMaxRow(1);
  bool unlisted = false;
  const std::vector<std::string> portfolios = shell::ListedPortfolios(sys_, &unlisted);
  searched_.emplace(sys_);
  app().DoEvents();
  if (!portfolios.empty()) ProgressBar1.setMax(static_cast<double>(portfolios.size()));
  // A step for each portfolio read; a bar that starts at its first value ends at its last.
  // Holdings that add up past the money range are no figures: none is shown, and the overflow
  // is told once when the window stands as after the search.
  SearchResult result;
  std::vector<GridRow> grid;
  bool pastRange = false;
  try {
    result = SearchHoldings(state_, portfolios, code_, [this] {
      ProgressBar1.setValue(std::min(ProgressBar1.value() + 1, ProgressBar1.max()));
    });
    if (!result.holdings.empty()) state_.ExportSuffix = "0";
    grid = SearchRows(result, code_, priceOf(Text2[0].text()), !blanket());
  } catch (const rt::Error& e) {
    if (e.number() != rt::Error::Overflow) throw;
    pastRange = true;
  }
  // A data folder that could not be listed was told as its problem: no portfolio was checked.
  if (unlisted || pastRange) grid.clear();
  SS1.setMaxRow(std::max<int>(1, static_cast<int>(grid.size())));
  for (std::size_t r = 0; r < grid.size(); ++r)
    for (std::size_t c = 0; c < grid[r].size(); ++c)
      SS1.setTextRC(static_cast<int>(r) + 1, static_cast<int>(c) + 1, grid[r][c]);
  ProgressBar1.setVisible(false);
  SS1.SetSelection(1, 1, SS1.maxRow(), 1);
  SS1.SetAlignment(2, false, 3);
  SS1.SetSelection(1, 2, SS1.maxRow(), SS1.maxCol());
  SS1.SetAlignment(4, false, 3);
  app().setMousePointer(ui::vbDefault);
  if (!Text1.text().empty()) {
    Text1.setSelStart(0);
    Text1.setSelLength(static_cast<int>(Text1.text().size()));
  }
  SS1.SetSelection(1, 1, 1, 1);
  if (pastRange || ValuesPastRange(grid)) tellValuesPastRange();
  if (!result.unreadable.empty()) {
    app().MsgBox(
        "The trading files of these portfolios could not be read: " + JoinNames(result.unreadable) +
            (result.whyUnreadable.empty() ? "" : "\r\n" + result.whyUnreadable),
        ui::vbOKOnly, "Search All Portfolios");
  }
}

std::vector<std::vector<std::string>> FindInv::rows() const {
  std::vector<std::vector<std::string>> out;
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    std::vector<std::string> row;
    for (int c = 1; c <= SS1.maxCol(); ++c) row.push_back(SS1.textRC(r, c));
    out.push_back(std::move(row));
  }
  return out;
}

void FindInv::recalculate() {
  const double price = priceOf(Text2[0].text());
  auto grid = rows();
  RecalculateValues(grid, price);
  for (std::size_t r = 0; r < grid.size(); ++r)
    if (grid[r].size() >= 6 && !rt::trim(grid[r][0]).empty())
      SS1.setTextRC(static_cast<int>(r) + 1, 6, grid[r][5]);
  if (ValuesPastRange(grid)) tellValuesPastRange();
}

// A market value past the money range is shown as no figure and told once, through the
// shared error message.
void FindInv::tellValuesPastRange() {
  bool ok = true;
  core::ShowError(sys_.errors, core::Failure{rt::Error::Overflow, "Overflow"}, ok);
}

void FindInv::CheckValues() {
  const std::string perShare = Text2[0].text();
  // The amount is money: one past its range is no amount either.
  const std::optional<double> amount = core::TypedNumber(perShare, core::NumberField::Money);
  if (!amount) {
    app().MsgBox("Dividend amount is not valid", ui::vbOKOnly, kBlanketTitle);
    return;
  }
  // The percentage is rounded to money: one past its range is refused, not overflowed; a text
  // that starts with no number still reads as 0.
  const std::optional<double> franking = core::FieldNumber(Text3.text(), core::NumberField::Money);
  if (!franking) {
    app().MsgBox(std::string(core::kNumberTooLarge), ui::vbOKOnly, kBlanketTitle);
    return;
  }
  const rt::Currency d = rt::ccur(*amount);
  // A row whose amounts would reach the limit is emptied, so that no amounts of an earlier
  // split are written for it; the refusal is told once.
  // The total row, with no code, is never written: only past the money range is it refused.
  bool tooLarge = false;
  bool pastRange = false;
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    const bool written = !rt::trim(SS1.textRC(r, 1)).empty() && !rt::trim(SS1.textRC(r, 2)).empty();
    auto split = SplitDividend(SS1.textRC(r, 3), d, *franking, written);
    // A holding row whose holding is now nothing gets no dividend: the amounts of a split made
    // before are never left beside it to be written.
    if (!split && written) split = NoDividendSplit(*franking);
    if (!split) continue;
    (written ? tooLarge : pastRange) |= split->tooLarge;
    SS1.setTextRC(r, 4, split->unfranked);
    SS1.setTextRC(r, 5, split->franked);
    SS1.setTextRC(r, 6, split->imputed);
    SS1.setTextRC(r, 7, split->total);
  }
  if (tooLarge) app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, kBlanketTitle);
  if (pastRange) tellValuesPastRange();
  Command4.setVisible(true);
}

void FindInv::writeDividends() {
  std::string dateKey;
  if (const auto refusal = BlanketDateKey(Text2[1].text(), dateKey)) {
    app().MsgBox(*refusal, ui::vbOKOnly, kBlanketTitle);
    return;
  }
  // Each dividend goes into the portfolio whose holding the grid shows, under the name it has
  // now, in the data folder it was found in; never into a portfolio deleted since, nor into
  // another folder's portfolio of the same name.
  if (!searched_) searched_.emplace(sys_);
  if (!searched_->folderInUse(sys_)) {
    app().MsgBox(
        "The data folder has changed since the holdings were found.\r\nNo dividends "
        "were written.",
        ui::vbOKOnly, kBlanketTitle);
    return;
  }
  // The write is whole: an amount no record can hold stops it before any portfolio is written.
  {
    std::vector<BlanketRow> shown;
    for (int r = 1; r <= SS1.maxRow(); ++r)
      shown.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2), SS1.textRC(r, 4), SS1.textRC(r, 5),
                       SS1.textRC(r, 6)});
    if (const auto past = PortfoliosWithAmountsPastTheLimit(shown); !past.empty()) {
      app().MsgBox(std::string(core::kAmountTooLarge) + ". Typed past it for: " + JoinNames(past) +
                       "\r\nNo dividends were written.",
                   ui::vbOKOnly, kBlanketTitle);
      return;
    }
  }
  std::vector<BlanketRow> toWrite;
  std::vector<std::string> deleted;
  std::vector<std::pair<std::string, std::string>> renamed;  // the name now, the grid's name
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    BlanketRow row{SS1.textRC(r, 1), SS1.textRC(r, 2), SS1.textRC(r, 4), SS1.textRC(r, 5),
                   SS1.textRC(r, 6)};
    if (!rt::trim(row.portfolio).empty()) {
      const services::Belonging::Target own = searched_->targetOf(sys_, row.portfolio);
      if (!own.why.empty()) {
        if (std::find(deleted.begin(), deleted.end(), rt::trim(row.portfolio)) == deleted.end())
          deleted.push_back(rt::trim(row.portfolio));
        continue;
      }
      if (own.portfolio != rt::trim(row.portfolio)) {
        renamed.emplace_back(own.portfolio, rt::trim(row.portfolio));
        row.portfolio = own.portfolio;
      }
    }
    toWrite.push_back(std::move(row));
  }
  // Each portfolio written brings its own notice: one still up from the last is replaced.
  const BlanketOutcome outcome = WriteBlanketDividends(state_, toWrite, dateKey,
                                                       [this](const std::string&) {
                                                         app().DoEvents();
                                                         app().unload<services::RecSav>();
                                                         services::ShowSaved(sys_, false);
                                                       });
  std::string message = BlanketOutcomeMessage(outcome);
  if (!deleted.empty()) {
    if (message.empty() && !outcome.written.empty())
      message = "Written: " + JoinNames(outcome.written) + "\r\n";
    else if (!message.empty()) message += "\r\n";
    message += "Not written, deleted since the holdings were found: " + JoinNames(deleted);
  }
  // The portfolios written leave the grid, so that the retry of the rest writes none twice.
  if (!message.empty() && !outcome.written.empty()) {
    std::vector<std::string> written = outcome.written;
    for (std::string& name : written)
      for (const auto& [now, shown] : renamed)
        if (name == now) name = shown;
    const auto left = RowsLeftToWrite(rows(), written);
    SS1.ClearRange(1, 1, SS1.maxRow(), SS1.maxCol(), 3);
    SS1.setMaxRow(std::max<int>(1, static_cast<int>(left.size())));
    for (std::size_t r = 0; r < left.size(); ++r)
      for (std::size_t c = 0; c < left[r].size(); ++c)
        SS1.setTextRC(static_cast<int>(r) + 1, static_cast<int>(c) + 1, left[r][c]);
  }
  if (!message.empty()) app().MsgBox(message, ui::vbOKOnly, kBlanketTitle);
  Command4.setVisible(false);
}

void FindInv::deleteRows() {
  const int r1 = SS1.selStartRow();
  const int r2 = SS1.selEndRow() == -1 ? r1 : SS1.selEndRow();
  if (app().MsgBox(r2 != r1 ? "Delete selected rows" : "Delete row", ui::vbOKCancel,
                   "Delete Rows") != ui::vbOK) {
    SS1.SetActiveCell(r1, 1);
    SS1.SetFocus();
    return;
  }
  SS1.DeleteRange(r1, 1, r2, SS1.maxCol(), 3);
  SS1.setMaxRow(std::max(1, SS1.maxRow() - (r2 - r1 + 1)));
}

void FindInv::printReport() {
  if (state_.NoPrinter) return;
  reports::PreparePrint(sys_, false);
  if (state_.PrintCancelled) {
    services::MenusOn(sys_);
    return;
  }
  if (SS1.maxRow() > 0) {
    const int copies = reports::CopiesToPrint(state_.PrintCopies);
    for (int i = 0; i < copies; ++i) {
      try {
        printPage(ui::printer());
      } catch (...) {
        if (ui::printer().docOpen()) ui::printer().KillDoc();
        sys_.ShowError();
        app().setMousePointer(ui::vbDefault);
      }
    }
  }
  services::MenusOn(sys_);
}

void FindInv::printPage(ui::Printer& p) {
  p.setOrientation(state_.PageOrientation);
  p.setFontName(state_.Font1Name);
  p.setFontSize(rt::val(state_.Font1Size) > 0 ? rt::val(state_.Font1Size) : 8.25);
  p.setFontItalic(state_.Font1Italic);
  p.setFontBold(state_.Font1Bold);
  app().setMousePointer(ui::vbHourglass);
  const reports::PageMargins m = reports::MarginsInForce(state_);
  const double w = rt::roundEven(p.scaleWidth() * m.right - m.left);
  p.setScaleLeft(-m.left);
  p.setScaleTop(-m.top);
  p.setCurrentY(0);
  const double stops[7] = {0.01 * w, 0.1 * w, 0.4 * w, 0.55 * w, 0.7 * w, 0.85 * w, w};
  const auto line = [&](auto textOf) {
    for (int c = 0; c < 7; ++c) {
      const std::string text = rt::trim(textOf(c));
      p.setCurrentX(c < 3 ? stops[c] : stops[c] - p.TextWidth(text));
      p.Print(text, c == 6);
    }
  };
  p.setFontBold(true);
  p.setFontUnderline(true);
  p.setCurrentX(0);
  p.Print("Results of Search for " + code_);
  p.Print(core::ShortDate(rt::today()));
  p.Print();
  // A number beyond every number has no figure to print: it stands as typed, as letters do.
  const std::string price = Text2[0].text();
  p.Print("Market Price used $ " + core::FieldText(price, "########.00").value_or(price));
  p.Print();
  line([&](int c) { return c < SS1.maxCol() ? SS1.colText(c + 1) : std::string(); });
  p.Print();
  p.setFontBold(false);
  p.setFontUnderline(false);
  for (int r = 1; r <= SS1.maxRow(); ++r)
    line([&](int c) { return c < SS1.maxCol() ? SS1.textRC(r, c + 1) : std::string(); });
  p.EndDoc();
  app().setMousePointer(ui::vbDefault);
}

}  // namespace upkeep
