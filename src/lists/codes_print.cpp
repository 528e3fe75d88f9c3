#include "lists/codes_print.h"

#include "core/state.h"
#include "lists/codes_window.h"
#include "lists/line_page.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "reports/framework/print_dialog.h"
#include "services/boxes.h"
#include "services/system.h"

namespace lists {

namespace {

class CodesPrintout {
 public:
  CodesPrintout(ui::Printer& p, const core::State& s, bool misc) : p_(p), s_(s), misc_(misc) {}

  void run(const std::vector<CodeRow>& rows, int first, int last) {
    p_.setOrientation(s_.PageOrientation);
    p_.setFontName(s_.Font1Name);
    p_.setFontBold(s_.Font1Bold);
    p_.setFontItalic(s_.Font1Italic);
    p_.setFontSize(rt::val(s_.Font1Size));

    const LinePage page = SetUpLinePage(p_, s_);
    lh_ = page.lineHeight;
    lpp_ = page.linesPerPage;
    for (int i = 0; i < 6; ++i) x_[i] = rt::roundEven(page.width * kColumns[i]);

    page_ = 1;
    heading();
    bool leftHalf = true;
    for (int r = first; r <= last; ++r) {
      const CodeRow& row = rows[static_cast<std::size_t>(r - 1)];
      if (leftHalf) {
        at(x_[0], row.code);
        at(x_[1], row.name);
      } else {
        at(x_[2], row.code);
        at(x_[3], row.name);
        ++line_;
        p_.setCurrentY(static_cast<double>(line_ * lh_));
      }
      leftHalf = !leftHalf;
      // The bottom-margin lines count twice here, as they always have on these pages.
      if (line_ >= lpp_ - s_.BottomMarginLines) {
        p_.NewPage();
        ++page_;
        heading();
      }
    }
    p_.EndDoc();
  }

 private:
  static constexpr double kColumns[6] = {0.001, 0.1, 0.48, 0.58, 0.78, 0.88};

  void at(double x, const std::string& text, bool lineEnd = false) {
    p_.setCurrentX(x);
    p_.Print(text, lineEnd);
  }
  double centred(const std::string& text) const {
    return static_cast<double>(static_cast<long long>(rt::roundEven(x_[5] - p_.TextWidth(text))) /
                               2);
  }

  void heading() {
    p_.setFontBold(true);
    p_.setCurrentY(0);
    const std::string title = "ZERB Portfolio Manager";
    at(centred(title), title);
    at(x_[4], "Page  " + rt::str(page_), true);
    const std::string list = misc_ ? "MISCELLANEOUS CODES LIST" : "ASX CODES LIST";
    at(centred(list), list, true);
    p_.Print();
    at(x_[0], "Code");
    at(x_[1], "Security");
    at(x_[2], "Code");
    at(x_[3], "Security");
    line_ = 4;
    p_.setCurrentY(static_cast<double>(line_ * lh_));
    p_.setFontBold(false);
  }

  ui::Printer& p_;
  const core::State& s_;
  bool misc_;
  long long lh_ = 0, lpp_ = 0, line_ = 0;
  int page_ = 1;
  double x_[6] = {};
};

}  // namespace

void PrintCodesRows(ui::Printer& printer, const core::State& state, bool misc,
                    const std::vector<CodeRow>& rows, int first, int last) {
  CodesPrintout(printer, state, misc).run(rows, first, last);
}

void ASXList::PrintCodesList() {
  const int selFirst = SS1.selStartRow();
  const int selLast = SS1.selEndRow() == -1 ? selFirst : SS1.selEndRow();
  state_.PrintRange = selFirst != selLast ? 1 : 0;
  if (state_.NoPrinter) return;
  reports::PreparePrint(sys_, false);
  if (state_.PrintCancelled) return;
  const std::vector<CodeRow> list = rows();
  const int copies = reports::CopiesToPrint(state_.PrintCopies);
  for (int copy = 0; copy < copies; ++copy) {
    int first = 1, last = SS1.maxRow();
    if (state_.PrintRange == 1) {
      first = std::max(1, std::min(selFirst, selLast));
      last = std::min(SS1.maxRow(), std::max(selFirst, selLast));
    }
    services::ShowProgress(sys_, "PRINTING  -  WAIT", "ASX Codes List");
    app().setMousePointer(ui::vbHourglass);
    try {
      PrintCodesRows(ui::printer(), state_, misc_, list, first, last);
    } catch (...) {
      try {
        ui::printer().KillDoc();
      } catch (...) {
      }
      services::CloseProgress(sys_);
      sys_.ShowError();
      app().setMousePointer(ui::vbDefault);
      return;
    }
    services::CloseProgress(sys_);
    app().setMousePointer(ui::vbDefault);
  }
}

}  // namespace lists
