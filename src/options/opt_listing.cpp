/*
 * Draws the options grid on a printer line by line, in one of two layouts: grouped by code with a
 * notes line above each transaction's figures, or a plain run of eight columns in date order. Both
 * build a Listing, call setUp() for fonts, margins and line height, print a page heading and then
 * walk the grid rows. The Listing's line counter places the next text and tells when the page is
 * full.
 */
#include "options/opt_listing.h"

#include <cmath>

#include "core/lookups.h"
#include "core/state.h"
#include "framework/page_setup.h"
#include "framework/report_format.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "platform/ui/printer.h"

namespace options {

namespace {

// Ties a grid column to a place across the printed width, given as a fraction of it. With `starts`
// the text begins there; without it the text ends there, which lines figures up on the right.
struct Stop {
  int col;
  double fraction;
  bool starts;
};
constexpr Stop kCodeStops[] = {
    {3, 0.001, true},  {4, 0.065, false}, {8, 0.105, false}, {9, 0.17, false},
    {10, 0.25, false}, {11, 0.31, false}, {12, 0.37, false}, {13, 0.44, false},
    {14, 0.51, false}, {15, 0.58, false}, {16, 0.65, false}, {17, 0.72, false},
    {18, 0.79, false}, {19, 0.86, false}, {20, 0.93, false}, {23, 1.0, false}};
// The brief report in date order has eight columns; the eighth ends at the right edge.
constexpr Stop kDateStops[] = {{1, 0.001, true}, {2, 0.07, true}, {3, 0.15, true}, {4, 0.2, false},
                               {5, 0.7, false},  {6, 0.8, true},  {7, 0.9, false}, {8, 1.0, false}};

class Listing {
 public:
  Listing(ui::Printer& p, const core::State& s) : p_(p), s_(s) {}

  // Must run before the first heading, which needs these sizes. The right and bottom margins are
  // factors of the page while left and top are lengths: a page 11000 wide with right 0.95 and left
  // 500 gives a width of 10450 - 500 = 9950.
  void setUp() {
    p_.setOrientation(s_.PageOrientation == 1 ? 1 : 2);
    p_.setFontName(rt::trim(s_.Font2Name));
    p_.setFontSize(rt::val(s_.Font2Size));
    p_.setFontBold(s_.Font1Bold);
    p_.setFontItalic(s_.Font1Italic);
    baseBold_ = s_.Font1Bold;
    const reports::PageMargins m = reports::MarginsInForce(s_);
    left_ = m.left;
    top_ = m.top;
    width_ = rt::roundEven(p_.scaleWidth() * m.right - m.left);
    height_ = rt::roundEven(p_.scaleHeight() * m.bottom - m.top);
    p_.setScaleLeft(-m.left);
    p_.setScaleTop(-m.top);
    // A line is the height of an R plus a tenth, so 200 gives 220. With zero, go() could not move
    // down the page, hence the error.
    line_ = static_cast<long long>(rt::roundEven(rt::roundEven(p_.TextHeight("R")) * 1.1));
    if (line_ <= 0) throw rt::Error(rt::Error::DivisionByZero, "Division by zero");
  }

  double stop(double fraction) const { return left_ + width_ * fraction; }
  // The width is measured in the font now set, so the font has to be chosen first. A text 400 wide
  // that ends at 3000 begins at 2600.
  void at(const Stop& st, const std::string& text) {
    const double x = stop(st.fraction);
    p_.setCurrentX(st.starts ? x : x - p_.TextWidth(text));
    p_.Print(text, false);
  }
  void go() { p_.setCurrentY(top_ + static_cast<double>(counter_ * line_)); }
  bool pageFull(int extra) const {
    return static_cast<double>(line_ * counter_) >=
           height_ - static_cast<double>((extra + s_.BottomMarginLines) * line_);
  }

  // The caller raises page_ first, since from 2 on this begins a new sheet. The counter is set
  // here: 4 after the title block, or 6 when the two column heading rows follow.
  void heading(const std::string& title, const ui::Grid* headings) {
    if (page_ >= 2) p_.NewPage();
    if (!baseBold_) p_.setFontBold(true);
    p_.setCurrentY(top_);
    const auto centred = [&](const std::string& text) {
      return static_cast<double>(
          static_cast<long long>(rt::roundEven(width_ - p_.TextWidth(text))) / 2);
    };
    p_.setCurrentX(centred(title));
    p_.Print(title + "    " + rt::formatDate(rt::today(), "dd/mm/yyyy"), false);
    p_.setCurrentX(width_ - 2 * p_.TextWidth("XXXXXXXXXX"));
    p_.Print("Page  " + std::string(" ") + std::to_string(page_), true);
    p_.setCurrentX(centred(s_.CurrentPortfolio));
    p_.Print(s_.CurrentPortfolio, true);
    p_.setCurrentX(stop(0.001));
    p_.Print(" ", true);
    if (!baseBold_) p_.setFontBold(false);
    if (!headings) {
      counter_ = 4;
      go();
      return;
    }
    p_.setFontBold(true);
    for (int r = 1; r <= 2; ++r) {
      for (const Stop& st : kCodeStops) {
        const std::string t = rt::trim(headings->textRC(r, st.col));
        if (!t.empty()) at(st, t);
      }
      p_.Print({}, true);
    }
    p_.setFontBold(baseBold_);
    counter_ = 6;
    go();
  }

  // Prints at the current height, so go() comes first. Black is set because the last cell drawn
  // may have left its own colour.
  void footer() {
    const double size = p_.fontSize();
    const bool bold = p_.fontBold(), italic = p_.fontItalic();
    const ui::Color colour = p_.foreColor();
    p_.setFontSize(7);
    p_.setFontBold(true);
    p_.setFontItalic(true);
    p_.setForeColor(0);
    p_.setCurrentX(stop(0.001));
    p_.Print("ZERB Investor Software", true);
    p_.setFontSize(size);
    p_.setFontBold(bold);
    p_.setFontItalic(italic);
    p_.setForeColor(colour);
  }

  ui::Printer& p_;
  const core::State& s_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  long long line_ = 0;
  long long counter_ = 0;
  int page_ = 1;
  bool baseBold_ = false;
};

}  // namespace

void PrintOptionListing(ui::Printer& printer, const core::State& state, const ui::Grid& grid,
                        const ListingRange& range, const core::CodesList& codes) {
  Listing l(printer, state);
  l.setUp();
  const std::string title = "CALL and PUT TRANSACTION LISTING ";
  l.heading(title, &grid);
  const auto roomFor = [&](int k) {
    if (!l.pageFull(k)) return;
    ++l.page_;
    l.counter_ = 1;
    l.heading(title, &grid);
  };
  // Kept across total rows and page breaks, so a code that runs on over a new page gets no second
  // code heading.
  std::string lastCode;
  for (int row = 3; row <= grid.maxRow() - 1; ++row) {
    if (range.selectedOnly && (row < range.first || row > range.last)) continue;
    // The transactions print plain, whatever weight font 1 gives the headings.
    printer.setFontBold(false);
    printer.setFontItalic(false);
    const std::string label = rt::trim(grid.textRC(row, 3));
    const bool total = label == "Total:" || label == "TOTALS";
    // The second empty row that ends a list of one code is no transaction: nothing prints.
    if (!total && rt::trim(grid.textRC(row, 1)).empty()) continue;
    if (total) {
      printer.setFontBold(true);
      printer.setFontItalic(true);
    } else {
      const std::string code = rt::upper(rt::trim(grid.textRC(row, 2)));
      if (code != lastCode) {
        // Three lines are asked for here and two before the notes. When three fit, two fit as
        // well, so no page break can part the code heading from the notes that share its line.
        roomFor(3);
        const std::string name = codes.FindCompanyName(code);
        printer.setFontBold(true);
        printer.setCurrentX(l.stop(0.001));
        printer.Print(code + "  " + rt::trim(name) + "   STRIKE $ " +
                          rt::trim(grid.textRC(row, 6)) + "   EXPIRES " +
                          rt::trim(grid.textRC(row, 5)),
                      false);
        printer.setFontBold(false);
        lastCode = code;
      }
      std::string notes;
      const auto part = [&](int col) { return rt::trim(grid.textRC(row, col)); };
      if (!part(24).empty()) notes += "Broker " + part(24) + "   ";
      if (!part(7).empty()) notes += "Contract No: " + part(7) + "  ";
      notes += part(25);
      if (part(4) == "BC" || part(4) == "BP") notes += " Cancels out " + part(27);
      roomFor(2);
      if (!rt::trim(notes).empty()) {
        printer.setCurrentX(l.stop(0.31));
        printer.Print(notes, true);
      } else {
        printer.Print({}, true);
      }
      // The line is closed with or without notes, as the code heading may have left it open; the
      // figures go one line lower.
      ++l.counter_;
      l.go();
    }
    for (const Stop& st : kCodeStops) {
      const std::string& t = grid.textRC(row, st.col);
      if (!t.empty()) l.at(st, t);
    }
    // A total takes a second line as a gap. The page is checked after the row, so the next row or
    // the footer starts where there is room.
    l.counter_ += total ? 2 : 1;
    if (l.pageFull(0)) {
      ++l.page_;
      l.counter_ = 1;
      l.heading(title, &grid);
    }
    l.go();
  }
  l.go();
  l.footer();
  printer.EndDoc();
}

// Grid row 1 holds the column titles and is followed by an empty line. Later pages repeat just the
// title block, since no headings are passed. The line height stays as setUp() measured it,
// whichever font a row uses.
void PrintDateListing(ui::Printer& printer, const core::State& state, ui::Grid& grid) {
  Listing l(printer, state);
  l.setUp();
  const std::string title = "CALL and PUT TRANSACTION LISTING (Date Sequence)";
  l.heading(title, nullptr);
  for (int row = 1; row <= grid.maxRow(); ++row) {
    reports::SetPrinterFont(state, printer, row == 1 ? 4 : 5);
    for (const Stop& st : kDateStops) {
      if (st.col > grid.maxCol()) continue;
      printer.setForeColor(reports::GetCellColor(grid, row, st.col));
      const std::string& t = grid.textRC(row, st.col);
      if (!t.empty()) l.at(st, t);
    }
    if (row == 1) {
      printer.Print({}, true);
      ++l.counter_;
    }
    ++l.counter_;
    if (l.pageFull(0)) {
      ++l.page_;
      l.counter_ = 1;
      l.heading(title, nullptr);
    }
    l.go();
  }
  l.go();
  printer.Print({}, true);
  l.footer();
  printer.EndDoc();
}

}  // namespace options
