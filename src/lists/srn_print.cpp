// The S.R.N list printout: two entries to a line, under a heading repeated on every page.
#include "core/state.h"
#include "framework/line_page.h"
#include "lists/srn.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/printer.h"

namespace lists {

namespace {

// Prints one document per object: run() sets the printer up, then line_ follows the position on
// the page, and heading() sets it back at each new page.
class SrnPrintout {
 public:
  SrnPrintout(ui::Printer& p, const core::State& s) : p_(p), s_(s) {}

  void run(const std::vector<SrnRow>& rows) {
    p_.setOrientation(s_.PageOrientation);
    p_.setFontName(s_.Font2Name);
    p_.setFontBold(s_.Font1Bold);
    p_.setFontItalic(s_.Font1Italic);
    p_.setFontSize(rt::val(s_.Font2Size));
    boldSet_ = s_.Font1Bold;
    p_.setDrawStyle(0);
    p_.setDrawWidth(1);

    const reports::LinePage page = reports::SetUpLinePage(p_, s_);
    lh_ = page.lineHeight;
    lpp_ = page.linesPerPage;
    // Fractions of the page width become positions: a width of 10000 gives 1000, 2000, 5000, 6000
    // and 7000. The first four hold the two entries, the last the page number.
    for (int i = 0; i < 5; ++i) x_[i] = rt::roundEven(page.width * kColumns[i]);

    page_ = 1;
    heading();
    for (std::size_t j = 0; j < rows.size(); j += 2) {
      const SrnRow& left = rows[j];
      // With an odd number of rows, blanks fill the right half, so the last cell still ends the
      // line.
      const SrnRow right = j + 1 < rows.size() ? rows[j + 1] : SrnRow{" ", " "};
      at(x_[0], left.code, false);
      at(x_[1], left.srn, false);
      at(x_[2], right.code, false);
      at(x_[3], right.srn, true);
      ++line_;
      p_.setCurrentY(static_cast<double>(line_ * lh_));
      if (line_ >= lpp_ - s_.BottomMarginLines) {
        p_.NewPage();
        ++page_;
        heading();
      }
    }
    p_.EndDoc();
  }

 private:
  static constexpr double kColumns[5] = {0.1, 0.2, 0.5, 0.6, 0.7};

  void at(double x, const std::string& text, bool lineEnd) {
    p_.setCurrentX(x);
    p_.Print(text, lineEnd);
  }

  void heading() {
    // Bold is switched on for the heading, and off after it, only when the entries are not bold
    // themselves.
    if (!boldSet_) p_.setFontBold(true);
    p_.setCurrentY(0);
    at(x_[0], "ZERB Portfolio Manager", false);
    at(x_[4], "Page  " + rt::str(page_), true);
    at(x_[0], rt::trim(s_.CurrentPortfolio) + " - S.R.N LIST", true);
    p_.Print();
    if (!boldSet_) p_.setFontBold(false);
    line_ = 5;
    p_.setCurrentY(static_cast<double>(line_ * lh_));
  }

  ui::Printer& p_;
  const core::State& s_;
  bool boldSet_ = false;
  long long lh_ = 0, lpp_ = 0, line_ = 0;
  int page_ = 1;
  double x_[5] = {};
};

}  // namespace

void PrintSrnList(ui::Printer& printer, const core::State& state, const std::vector<SrnRow>& rows) {
  SrnPrintout(printer, state).run(rows);
}

}  // namespace lists
