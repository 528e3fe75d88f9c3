/*
 * Prints a portfolio's adjustments log and opens it for viewing on the desktop. PrintAdjustments
 * settles the printer, the dialog and the font size, then calls PrintAdjustmentLog once per copy,
 * where a LogPrintout lives for just that document. The font settings travel through core::State:
 * the size question writes them there and the printout reads them as it starts. Without a log
 * handed in, path and portfolio name come from the state at the time of the call.
 */
#include "txnlist/adjustments_log.h"

#include <cmath>

#include "core/filetests.h"
#include "core/state.h"
#include "framework/page_setup.h"
#include "framework/print_dialog.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/files/text_file.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/host.h"
#include "platform/ui/printer.h"
#include "services/system.h"
#include "services/tasks.h"

namespace txnlist {

namespace {

class LogPrintout {
 public:
  LogPrintout(ui::Printer& p, const core::State& s, AdjustmentLog log)
      : p_(p), s_(s), log_(std::move(log)) {}

  void run() {
    p_.setOrientation(s_.PageOrientation);
    p_.setFontName(s_.Font2Name);
    p_.setFontSize(rt::val(s_.Font2Size));
    const reports::PageMargins m = reports::MarginsInForce(s_);
    // Right and bottom margins are factors of the page extent, left and top are lengths: width
    // 10000, right 0.95 and left 500 give 9000. Moving the scale origin below makes 0 the left and
    // top margin for all later positions.
    w_ = rt::roundEven(p_.scaleWidth() * m.right - m.left);
    h_ = rt::roundEven(p_.scaleHeight() * m.bottom - m.top);
    p_.setScaleLeft(-m.left);
    p_.setScaleTop(-m.top);
    // Row pitch is 1.3 times the text height, so the font must be set before this: a height of 200
    // gives 260.
    l_ = static_cast<long long>(rt::roundEven(rt::roundEven(p_.TextHeight("R")) * 1.3));
    body();
    page_ = 1;
    heading();
    body();
    const std::string& path = log_.path;
    // A look that was refused fails the print as an unreadable log does: it is no empty log.
    if (!files::fileIsThere(path) || files::fileSize(path) == 0) {
      p_.Print();
      p_.Print("There are no adjustments for this portfolio");
    } else {
      const double e = rt::roundEven(p_.TextWidth("E"));
      const double wide = rt::roundEven(p_.TextWidth("W"));
      files::TextReader log(path);
      while (!log.eof()) {
        const std::string line = log.readLine();
        if (!rt::trim(line).empty()) {
          for (std::size_t j = 1; j <= line.size(); ++j) {
            const std::string ch(1, line[j - 1]);
            const double t = p_.TextWidth(ch);
            const double c = (ch == "W" || ch == "w") ? wide : e;
            // Centres the character in cell j, which ends at j * e. With e 100, t 60 and j 3 it
            // starts at 220 and ends at 280. A W uses its own width as the cell, so it ends at the
            // cell's right edge and spills leftwards.
            p_.setCurrentX(static_cast<double>(j) * e - t - (c - t) / 2);
            p_.Print(ch, false);
          }
        }
        p_.Print();
        // Blank lines take a row too, which keeps the log's vertical spacing.
        ++line_;
        // With a pitch of 260, h_ 13000 and two bottom lines the limit is 12480, so the page turns
        // when line_ reaches 48.
        if (static_cast<double>(line_ * l_) >=
            h_ - static_cast<double>(l_) * s_.BottomMarginLines) {
          ++page_;
          heading();
        }
        // Sets the row by count, overriding the printer's own line advance, which follows the font
        // and not l_.
        p_.setCurrentY(static_cast<double>(line_ * l_));
      }
    }
    p_.EndDoc();
  }

 private:
  void body() {
    p_.setFontBold(false);
    p_.setFontItalic(false);
  }

  void heading() {
    if (page_ > 1) p_.NewPage();
    if (!s_.Font1Bold) p_.setFontBold(true);
    p_.setCurrentY(0);
    p_.setCurrentX(w_ - 2 * p_.TextWidth("XXXXXXXXXX"));
    p_.Print("Page  " + rt::str(static_cast<long long>(page_)));
    p_.setCurrentX(std::floor(rt::roundEven(w_ - p_.TextWidth(log_.portfolio)) / 2));
    p_.Print(log_.portfolio);
    p_.setCurrentX(w_ * 0.0001);
    p_.Print("EQUITY ADJUSTMENTS", false);
    if (!s_.Font1Bold) p_.setFontBold(false);
    // Rows 0 to 2 are left to the page number, portfolio name and title; the log starts at row 3.
    line_ = 3;
    p_.setCurrentY(static_cast<double>(line_ * l_));
  }

  ui::Printer& p_;
  const core::State& s_;
  const AdjustmentLog log_;
  double w_ = 0, h_ = 0;
  long long l_ = 0, line_ = 0;
  int page_ = 1;
};

}  // namespace

std::string AdjustmentLogPath(const core::State& state) {
  // The folder is joined as it stands, so it must already end in a separator.
  return state.PortfolioDataFolder + rt::trim(state.AdjustmentFileName);
}

AdjustmentLog AdjustmentLogOf(const core::State& state) {
  return {AdjustmentLogPath(state), state.CurrentPortfolio};
}

void PrintAdjustmentLog(ui::Printer& printer, const core::State& state,
                        const std::optional<AdjustmentLog>& log) {
  LogPrintout(printer, state, log ? *log : AdjustmentLogOf(state)).run();
}

void PrintAdjustments(services::System& sys, const std::optional<AdjustmentLog>& log) {
  core::State& s = sys.state;
  ui::Application& app = sys.app;
  if (s.NoPrinter || !ui::printer().present()) {
    // Without a printer the print dialog is never shown, so its answer would be the last
    // print's: print nothing and say why.
    app.MsgBox("There is no printer to print the adjustments on.", ui::vbOKOnly,
               "Print Adjustments");
    return;
  }
  reports::PreparePrint(sys, true);
  if (s.PrintCancelled) {
    services::MenusOn(sys);
    return;
  }
  const double size = rt::val(s.Font2Size);
  if (size == 0) {
    // An unset or unreadable size becomes 8 without a question; 6 or 10 asks, while 8 or 9 passes.
    // A No keeps the chosen size.
    s.Font2Size = "8";
  } else if (size > 9 || (size >= 1 && size <= 7)) {
    if (app.MsgBox("You have selected a Font size of " + rt::trim(s.Font2Size) +
                       " This report is best printed with a Font size of 9" + s.CrLf +
                       "Do you wish to change the fontsize to 9 ?",
                   ui::vbYesNo, "Font 2") == ui::vbYes)
      s.Font2Size = "9";
  }
  app.DoEvents();
  const int copies = reports::CopiesToPrint(s.PrintCopies);
  for (int copy = 1; copy <= copies; ++copy) {
    const reports::TextInPanel printing(sys);
    app.setMousePointer(ui::vbHourglass);
    if (rt::trim(s.Font2Name).empty()) {
      app.setMousePointer(ui::vbDefault);
      app.MsgBox("Font2 has to be set before the report can be printed." + s.CrLf +
                     "Select Fonts for both Font1 and Font2 then retry.",
                 ui::vbOKOnly, "Font2");
      continue;
    }
    try {
      PrintAdjustmentLog(ui::printer(), s, log);
    } catch (...) {
      // An exception skips EndDoc, so a half-made document may still be open; it is dropped before
      // the next copy starts. The failure may also come before anything was begun, hence the test.
      if (ui::printer().docOpen()) ui::printer().KillDoc();
      sys.ShowError();  // the copies that remain are still tried
    }
    app.setMousePointer(ui::vbDefault);
  }
}

// The log goes to the desktop's text editor, which is not waited for; when there is no log to
// open, or no editor takes it, nothing happens and nothing is said; a look that was refused is
// told.
void ShowAdjustments(services::System& sys, const std::optional<AdjustmentLog>& log) {
  const std::string path = log ? log->path : AdjustmentLogPath(sys.state);
  const auto there = core::FileThereOrTold(sys.errors, path);
  // An empty `there` means the look was refused, false means no log; only true opens it.
  if (there && *there) (void)sys.app.host().openDocument(files::resolvePath(path));
}

}  // namespace txnlist
