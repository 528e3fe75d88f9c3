#include "lists/brokers_print.h"

#include <algorithm>
#include <string>

#include "core/settings.h"
#include "core/state.h"
#include "framework/font_dialog.h"
#include "framework/page_setup.h"
#include "framework/print_dialog.h"
#include "lists/brokers_window.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/system.h"

namespace lists {

namespace {
constexpr int kColumns = 6;
constexpr float kShares[kColumns] = {0.001f, 0.08f, 0.2f, 0.35f, 0.57f, 0.8f};
constexpr const char* kHeadings[kColumns] = {"Code",    "Advisor", "Phone No",
                                             "Company", "Address", "City/Postcode"};
}  // namespace

void PrintBrokerList(ui::Printer& p, const core::State& s, ui::Grid& grid) {
  p.setOrientation(s.PageOrientation);
  p.setFontName(s.Font1Name);
  p.setFontSize(rt::val(s.Font1Size));
  const reports::PageMargins m = reports::MarginsInForce(s);
  const double w = rt::roundEven(p.scaleWidth() * m.right - m.left);
  p.setScaleLeft(-m.left);
  p.setScaleTop(-m.top);
  // Every copy starts at the top margin, wherever the last document left the print position.
  p.setCurrentY(0);
  // The left margin counts twice: once in the moved origin and once in each position.
  float x[kColumns];
  for (int c = 0; c < kColumns; ++c)
    x[c] = static_cast<float>(m.left + w * static_cast<double>(kShares[c]));
  const auto line = [&](auto textOf, int columns) {
    for (int c = 0; c < columns; ++c) {
      p.setCurrentX(x[c]);
      p.Print(textOf(c), c == columns - 1);
    }
  };
  p.Print();
  p.Print();
  p.setCurrentX(x[0]);
  p.Print("BROKER LIST");
  p.Print();
  p.setFontBold(true);
  line([](int c) { return std::string(kHeadings[c]); }, kColumns);
  p.Print();
  p.setFontBold(false);
  // Columns past the sixth have no place on paper.
  const int columns = std::min(grid.maxCol(), kColumns);
  for (int r = 1; r <= grid.maxRow(); ++r)
    line([&](int c) { return grid.textRC(r, c + 1); }, columns);
  // The cells are read through the active cell, which is left on the last one.
  if (grid.maxRow() >= 1 && grid.maxCol() >= 1) {
    grid.setRow(grid.maxRow());
    grid.setCol(grid.maxCol());
  }
  p.EndDoc();
}

void Broker3::printCommand() {
  state_.PrintCancelled = false;
  sys_.showModal("PrintZerb");
  // A cancelled print leaves the menus as they were: a task window may still be open.
  if (state_.PrintCancelled) return;
  if (!reports::FontChosen(state_.Font1Name)) {
    ui::FontChoice choice = reports::fontDialogOf(reports::FontOffer::PrinterFonts, "", 5, 12);
    reports::ShowFontDialog(app(), choice);
    state_.Font1Name = choice.font.name;
    state_.Font1Size = rt::toTextSingle(static_cast<float>(choice.font.size));
    // The choice holds for this print even when it cannot be stored for the next.
    (void)core::WriteSettings(core::SharedIniPath(), {{"QELFonts", "PFont1", state_.Font1Name},
                                                      {"QELFonts", "PFont1Sz", state_.Font1Size},
                                                      {"QELFonts", "PFont2", state_.Font2Name},
                                                      {"QELFonts", "PFont2Sz", state_.Font2Size}});
    state_.Font1Bold = false;
    state_.Font1Italic = false;
  }
  const int copies = reports::CopiesToPrint(state_.PrintCopies);
  for (int i = 0; i < copies; ++i) BrokerPrint();
}

void Broker3::BrokerPrint() {
  if (!reports::FontChosen(state_.Font1Name)) {
    services::ShowProgress(sys_, "PRINTING  -  WAIT", "Brokers List");
    app().setMousePointer(ui::vbHourglass);
    app().MsgBox("Font1 has to be set before the report can be printed." + state_.CrLf +
                     "Select Fonts for both Font1 and Font2 then retry.",
                 ui::vbOKOnly, "Font1");
    services::CloseProgress(sys_);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  reports::PrintWithProgress(sys_, "Brokers List",
                             [this] { PrintBrokerList(ui::printer(), state_, SS1); });
}

}  // namespace lists
