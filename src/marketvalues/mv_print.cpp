#include "marketvalues/mv_print.h"

#include "core/state.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/ui/printer.h"
#include "reports/framework/page_setup.h"

namespace marketvalues {

namespace {

constexpr const char* kProgramName = "ZERB Portfolio Manager";

class MarketValuesPrintout {
 public:
  MarketValuesPrintout(ui::Printer& p, const core::State& s, const std::string& title)
      : p_(p), s_(s), title_(title) {}

  void run(const std::vector<PriceRow>& rows) {
    p_.setOrientation(s_.PageOrientation);
    p_.setFontName(s_.Font2Name);
    p_.setFontItalic(s_.Font1Italic);
    p_.setFontSize(rt::val(s_.Font2Size));

    const reports::PageMargins m = reports::MarginsInForce(s_);
    const double w = rt::roundEven(p_.scaleWidth() * m.right - m.left);
    p_.setScaleLeft(-m.left);
    const double h = rt::roundEven(p_.scaleHeight() * m.bottom - m.top);
    p_.setScaleTop(-m.top);
    lh_ = static_cast<long long>(rt::roundEven(rt::roundEven(p_.TextHeight("R")) * 1.3));
    if (lh_ <= 0) throw rt::Error(rt::Error::DivisionByZero, "Division by zero");
    lpp_ = static_cast<long long>(h) / lh_ - s_.BottomMarginLines;
    for (int i = 0; i < 6; ++i) x_[i] = rt::roundEven(w * kColumns[i]);

    page_ = 1;
    line_ = 1;
    heading();
    bool left = true;
    for (const PriceRow& r : rows) {
      if (left) {
        at(x_[0], r.code);
        at(x_[1], r.price);
      } else {
        at(x_[2], r.code);
        at(x_[3], r.price);
        ++line_;
        p_.setCurrentY(static_cast<double>(line_ * lh_));
      }
      left = !left;
      // The foot of the page keeps its free lines twice over, as it always has.
      if (line_ >= lpp_ - s_.BottomMarginLines) {
        p_.NewPage();
        ++page_;
        heading();
      }
    }
    p_.EndDoc();
  }

 private:
  static constexpr double kColumns[6] = {0.1, 0.25, 0.5, 0.65, 0.78, 0.88};

  void at(double x, const std::string& text, bool lineEnd = false) {
    p_.setCurrentX(x);
    p_.Print(text, lineEnd);
  }

  double centredOnX6(const std::string& text) {
    const long long width = static_cast<long long>(rt::roundEven(p_.TextWidth(text)));
    return static_cast<double>((static_cast<long long>(x_[5]) - width) / 2);
  }

  void heading() {
    p_.setFontBold(true);
    p_.setCurrentY(0);
    at(centredOnX6(kProgramName), kProgramName);
    at(x_[4], "Page  " + rt::str(page_), true);
    at(centredOnX6(title_), title_, true);
    p_.Print();
    at(x_[0], "Code");
    at(x_[1], "Price");
    at(x_[2], "Code");
    at(x_[3], "Price");
    line_ = 4;
    p_.setCurrentY(static_cast<double>(line_ * lh_));
    p_.setFontBold(false);
  }

  ui::Printer& p_;
  const core::State& s_;
  const std::string& title_;
  long long lh_ = 0, lpp_ = 0, line_ = 0;
  int page_ = 1;
  double x_[6] = {};
};

}  // namespace

void PrintMarketValues(ui::Printer& printer, const core::State& state, const std::string& title,
                       const std::vector<PriceRow>& rows) {
  MarketValuesPrintout(printer, state, title).run(rows);
}

}  // namespace marketvalues
