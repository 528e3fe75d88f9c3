/*
 * Measures a page for line-by-line printing and prints code and text pairs two to a row. Measuring
 * moves the printer's origin by the margins, so later positions count from the margin corner. A
 * run measures once, turns the column fractions into positions, then fills left and right halves
 * in turn. Its own line counter places the rows and decides when a page ends and the heading is
 * printed again.
 */
#include "framework/line_page.h"

#include "core/state.h"
#include "framework/page_setup.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/ui/printer.h"

namespace reports {

LinePage SetUpLinePage(ui::Printer& printer, const core::State& state) {
  const PageMargins m = MarginsInForce(state);
  LinePage page;
  // The right margin is a fraction and the left one twips: a scale width of 11000 with 0.94 and
  // 500 gives 10340 - 500 = 9840.
  page.width = rt::roundEven(printer.scaleWidth() * m.right - m.left);
  const double height = rt::roundEven(printer.scaleHeight() * m.bottom - m.top);
  printer.setScaleLeft(-m.left);
  printer.setScaleTop(-m.top);
  page.lineHeight = static_cast<long long>(
      rt::roundEven(rt::roundEven(printer.TextHeight("R")) * 1.3));
  if (page.lineHeight <= 0) throw rt::Error(rt::Error::DivisionByZero, "Division by zero");
  // Whole lines only: a height of 14000 at 260 a line gives 53, and 8 bottom lines leave 45.
  page.linesPerPage = static_cast<long long>(height) / page.lineHeight - state.BottomMarginLines;
  return page;
}

namespace {

constexpr const char* kProgramName = "ZERB Portfolio Manager";

// Holds references only, so the printer, state and layout must outlive the run.
class HalvesPrintout {
 public:
  HalvesPrintout(ui::Printer& p, const core::State& s, const HalvesLayout& layout)
      : p_(p), s_(s), layout_(layout) {}

  void run(const std::vector<std::pair<std::string, std::string>>& pairs) {
    const LinePage page = SetUpLinePage(p_, s_);
    lh_ = page.lineHeight;
    lpp_ = page.linesPerPage;
    for (std::size_t i = 0; i < x_.size(); ++i)
      x_[i] = rt::roundEven(page.width * layout_.columns[i]);
    heading();
    bool left = true;
    for (const auto& [code, text] : pairs) {
      if (left) {
        at(x_[0], code);
        at(x_[1], text);
      } else {
        at(x_[2], code);
        at(x_[3], text);
        ++line_;
        p_.setCurrentY(static_cast<double>(line_ * lh_));
      }
      left = !left;
      if (line_ >= lpp_ - s_.BottomMarginLines) {
        p_.NewPage();
        ++page_;
        heading();
      }
    }
    p_.EndDoc();
  }

 private:
  void at(double x, const std::string& text, bool lineEnd = false) {
    p_.setCurrentX(x);
    p_.Print(text, lineEnd);
  }
  // The two roundings can differ by a twip: 9001 less a width of 2401.5 gives 6599 and 3299 with
  // the width rounded first, otherwise 6600 and 3300.
  double centred(const std::string& text) const {
    const long long room = layout_.roundWidthFirst
                               ? static_cast<long long>(x_[5]) -
                                     static_cast<long long>(rt::roundEven(p_.TextWidth(text)))
                               : static_cast<long long>(rt::roundEven(x_[5] - p_.TextWidth(text)));
    return static_cast<double>(room / 2);
  }
  void heading() {
    p_.setFontBold(true);
    p_.setCurrentY(0);
    at(centred(kProgramName), kProgramName);
    at(x_[4], "Page  " + rt::str(page_), true);
    at(centred(layout_.title), layout_.title, true);
    p_.Print();
    at(x_[0], layout_.codeHeading);
    at(x_[1], layout_.textHeading);
    at(x_[2], layout_.codeHeading);
    at(x_[3], layout_.textHeading);
    line_ = 4;
    p_.setCurrentY(static_cast<double>(line_ * lh_));
    p_.setFontBold(false);
  }

  ui::Printer& p_;
  const core::State& s_;
  const HalvesLayout& layout_;
  long long lh_ = 0, lpp_ = 0, line_ = 0;
  int page_ = 1;
  std::array<double, 6> x_{};
};

}  // namespace

void PrintInHalves(ui::Printer& printer, const core::State& state, const HalvesLayout& layout,
                   const std::vector<std::pair<std::string, std::string>>& pairs) {
  HalvesPrintout(printer, state, layout).run(pairs);
}

}  // namespace reports
