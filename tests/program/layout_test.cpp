// Every window of the system as it is laid out: no two visible controls that sit in the same
// container overlap (labels may lie on frames and shapes; a frame holds what is inside it), and
// what every visible control shows (a box, a face, a caption as far as its text) lies within
// the window's inner area; and no caption is cut off: each
// label's, check box's, option button's and command button's text, each frame's heading and
// each grid column heading a window sets as it lays its grids out fits its box in the font
// it is drawn in. (The texts of reports a grid shows, and their headings, are data.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "banks/banks_list_window.h"
#include "banks/banks_statement_window.h"
#include "cashbook/bankrec_window.h"
#include "cashbook/coa_window.h"
#include "cashbook/glentry_window.h"
#include "cashbook/glsplit_window.h"
#include "entry/buylist_window.h"
#include "entry/inst_list_window.h"
#include "entry/inst_type.h"
#include "entry/pfdata_window.h"
#include "entry/shorts_window.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/old_port.h"
#include "framework/page_setup.h"
#include "framework/period_dialogs.h"
#include "framework/pfonts.h"
#include "framework/print_dialog.h"
#include "framework/report_format.h"
#include "framework/single_date.h"
#include "framework/zoom.h"
#include "lists/brokers_window.h"
#include "lists/codes_tools.h"
#include "lists/codes_window.h"
#include "lists/divheads_window.h"
#include "lists/hin_window.h"
#include "lists/industry_classes.h"
#include "lists/new_code.h"
#include "lists/report_groups.h"
#include "lists/srn_window.h"
#include "lists/stoploss_window.h"
#include "marketvalues/keyboard_entry.h"
#include "marketvalues/metastock_window.h"
#include "marketvalues/mv_delete.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/mv_picker.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/static_window.h"
#include "marketvalues/text_window.h"
#include "marketvalues/update_window.h"
#include "marketvalues/vekpath.h"
#include "options/optbuys_window.h"
#include "options/optdata_window.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/text_metrics.h"
#include "program/solid_controls.h"
#include "reports/current/bkginx.h"
#include "reports/current/costatus.h"
#include "reports/status/status_window.h"
#include "scenario/test_host.h"
#include "services/boxes.h"
#include "services/recalc.h"
#include "services/system.h"
#include "shell/about.h"
#include "shell/finyear_window.h"
#include "shell/folder_windows.h"
#include "shell/main_window.h"
#include "shell/password.h"
#include "shell/pfselection.h"
#include "shell/portlist.h"
#include "shell/preferences.h"
#include "shell/remlocks.h"
#include "shell/startup.h"
#include "txnlist/chooser.h"
#include "txnlist/list_window.h"
#include "upkeep/adjlist_window.h"
#include "upkeep/adjust_window.h"
#include "upkeep/code_change_window.h"
#include "upkeep/confirm_div_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/gains_window.h"
#include "upkeep/index_window.h"
#include "upkeep/trans_edit.h"

namespace {

using layout_test::solid;

bool shown(const ui::Control& c) {
  for (const ui::Control* p = &c; p; p = p->container())
    if (!p->visible()) return false;
  return true;
}

// Overlaps the windows' own layouts give, each hiding no text: the other control's caption
// or text stands clear of the part covered.
struct LaidOver {
  const char* form;
  const char* a;
  const char* b;
};
constexpr LaidOver kLaidOver[] = {
    // The list picture's right end under the centred "List" caption's empty left end.
    {"PFData", "Picture1", "Label40"},
    // The first figure's box, 285 high, over the top border of the box below it.
    {"PFData", "Text4", "Text5"},
    // The details heading's foot, below its one line, over the tops of the code box, its list
    // picture and the code's name.
    {"PFData", "Label16", "Text1"},
    {"PFData", "Label16", "Picture1"},
    {"PFData", "Label16", "Label4"},
    // The type heading's foot, below its two lines, over the top of the type letter's box.
    {"PFData", "Label29", "Label30"},
    // The S.R.N caption's right end, beside its centred lines, over the list picture's left
    // edge; the foot of its second line, below the letters, under the memo box's top border.
    {"PFData", "Label33", "Picture4"},
    {"PFData", "Label33", "Text3"},
    // The ratio caption's right end, past its text, under the right-hand box's left border.
    {"Adjust", "Label2", "Text2"},
    // "RATIO" and its left-hand box: the caption's right end, past its text, under the box's
    // left border; the right-hand box's right border over the left edge of "held".
    {"Adjust", "Label1", "Text1"},
    {"Adjust", "Text2", "Label3"},
    // The Call option's right end, far past its short caption, under the left edge of "RATIO".
    {"Adjust", "Option1(3)", "Label1"},
    // The holdings grid's foot over the top border of the totals strip below it.
    {"Adjust", "SS1", "SS2"},
    // The running totals' captions reach under the right-aligned figures' empty left ends.
    {"Adjust", "Label13", "Label11"},
    {"Adjust", "Label14", "Label12"},
    {"Adjust", "Label15", "Label16"},
    // The date box's top border under the foot of the price box above it.
    {"FindInv", "Text2(0)", "Text2(1)"},
};

bool laidOver(const ui::Form& f, const std::string& a, const std::string& b) {
  for (const LaidOver& o : kLaidOver)
    if (f.name() == o.form && ((a == o.a && b == o.b) || (a == o.b && b == o.a))) return true;
  return false;
}

std::vector<std::string> faults(const ui::Form& f) {
  std::vector<std::string> out;
  const auto& cs = f.controls();
  auto name = [](const ui::Control* c) {
    return c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
  };
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const ui::Control* a = cs[i];
    if (!shown(*a) || a->kind() == ui::Kind::Timer || a->kind() == ui::Kind::StatusPanel) continue;
    // What a control shows lies within the inner area; its empty space may be cut.
    if (!a->container() && !f.isMdiFrame() &&
        (ui::shownRight(*a) > f.scaleWidth() || ui::shownBottom(*a) > f.scaleHeight()))
      out.push_back(name(a) + " shows something past the window's inner area");
    for (std::size_t j = i + 1; j < cs.size(); ++j) {
      const ui::Control* b = cs[j];
      if (!shown(*b) || a->container() != b->container()) continue;
      if (!(solid(*a) && solid(*b)) && !(solid(*a) && b->kind() == ui::Kind::Label) &&
          !(a->kind() == ui::Kind::Label && solid(*b)) &&
          !(a->kind() == ui::Kind::Label && b->kind() == ui::Kind::Label))
        continue;
      const bool apart = a->left() + a->width() <= b->left() ||
                         b->left() + b->width() <= a->left() ||
                         a->top() + a->height() <= b->top() || b->top() + b->height() <= a->top();
      if (!apart && !laidOver(f, name(a), name(b))) out.push_back(name(a) + " overlaps " + name(b));
    }
  }
  return out;
}

std::string twips(double t) { return std::to_string(static_cast<long>(t + 0.999)); }

// The desktop places and sizes controls in whole pixels, 15 twips at its 96 dots an inch.
double drawn(double t) { return static_cast<double>(std::lround(t / 15)) * 15; }

// The desktop draws a font at a whole number of pixels (at 96 dots an inch 8.25 and 8 points
// both take 11 pixels, 10 points 13): the size a caption is measured at.
ui::Font drawnFont(ui::Font font) {
  const double size = font.size > 0 ? font.size : 8.25;
  font.size = static_cast<double>(std::lround(size * 96 / 72)) * 72 / 96;
  return font;
}

// The lines of a caption: a line break (CR LF, or LF alone) ends a line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == '\n') out.emplace_back();
    else if (ch != '\r') out.back() += ch;
  }
  return out;
}

// The headings a window gives a grid's columns when it lays the grid out: the texts of the
// heading strip, and of heading rows (the frozen rows at the top) where the window writes
// them. The heading strip draws each column's heading centred, unwrapped, two pixels (30
// twips) in from each side of its section and from the strip's top and bottom; a heading
// row's cell wraps its text between words within three pixels (45 twips) of each side.
std::vector<std::string> headingsClipped(const ui::Grid& g) {
  std::vector<std::string> out;
  auto across = [&](int col, const std::string& text, double needed) {
    out.push_back("column " + std::to_string(col) + " heading \"" + text + "\" needs " +
                  twips(needed) + " twips across, has " + twips(g.colWidthTwips(col)));
  };
  if (g.showColHeading()) {
    const ui::CellStyle& style = g.colHeadingStyle();
    const ui::Font font = drawnFont(style.hasFont ? style.font : g.defaultFont());
    for (int col = 1; col <= g.maxCol(); ++col) {
      const std::string text = g.colText(col);
      // A column without a heading of the window's shows its letters.
      if (g.colHidden(col) || text == ui::Grid::columnLetters(col)) continue;
      const std::vector<std::string> lines = linesOf(text);
      double widest = 0;
      for (const std::string& line : lines) widest = std::max(widest, ui::textWidth(font, line));
      if (widest > 0 && widest + 60 > drawn(g.colWidthTwips(col))) across(col, text, widest + 60);
      // One line stands in the strip's middle whatever its height; more lines share it.
      const double down = static_cast<double>(lines.size()) * ui::lineHeight(font) + 60;
      if (lines.size() > 1 && down > drawn(g.headingHeight()))
        out.push_back("column " + std::to_string(col) + " heading \"" + text + "\" needs " +
                      twips(down) + " twips down, the headings have " + twips(g.headingHeight()));
    }
  }
  for (int row = 1; row <= std::min(g.fixedRows(), g.maxRow()); ++row)
    for (int col = 1; col <= g.maxCol(); ++col) {
      const std::string text = g.textRC(row, col);
      if (g.colHidden(col) || text.empty()) continue;
      const ui::Font font = drawnFont(g.cellFont(row, col));
      const double room = drawn(g.colWidthTwips(col)) - 90;
      double widest = 0;
      std::string word;
      for (char ch : text + " ") {
        if (ch != ' ' && ch != '\r' && ch != '\n') {
          word += ch;
          continue;
        }
        widest = std::max(widest, ui::textWidth(font, word));
        word.clear();
      }
      // The desktop wraps every cell's text, whatever the cell's own setting.
      const double down = ui::wrappedLines(font, text, room, true) * ui::lineHeight(font);
      if (widest > room) across(col, text, widest + 90);
      else if (down > drawn(g.rowHeight(row)))
        out.push_back("row " + std::to_string(row) + " column " + std::to_string(col) +
                      " heading \"" + text + "\" needs " + twips(down) + " twips down, has " +
                      twips(g.rowHeight(row)));
    }
  return out;
}

std::vector<std::string> clipped(const ui::Form& f) {
  std::vector<std::string> out;
  auto name = [](const ui::Control* c) {
    return c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
  };
  for (const ui::Control* c : f.controls()) {
    if (!shown(*c)) continue;
    if (c->kind() == ui::Kind::Label) {
      const auto& l = static_cast<const ui::Label&>(*c);
      const ui::Font font = drawnFont(l.font());
      const std::string text = ui::plainCaption(l.caption());
      if (l.autoSize() || text.empty()) continue;  // an auto-size label grows to its text
      // A border takes a pixel (15 twips) on each side.
      const double inset = l.borderStyle() ? 30 : 0;
      const double width = l.width() - inset, height = l.height() - inset;
      // The view wraps a label that does not size itself between words, as the original
      // did; a word wider than the box is cut off.
      double widest = 0;
      std::string word;
      for (char ch : text + " ") {
        if (ch != ' ' && ch != '\r' && ch != '\n') {
          word += ch;
          continue;
        }
        widest = std::max(widest, ui::textWidth(font, word));
        word.clear();
      }
      const int lines = ui::wrappedLines(font, text, width, true);
      if (widest > width)
        out.push_back(name(c) + " \"" + text + "\" needs " + twips(widest + inset) +
                      " twips across, has " + twips(l.width()));
      else if (lines * ui::lineHeight(font) > height)
        out.push_back(name(c) + " \"" + text + "\" needs " +
                      twips(lines * ui::lineHeight(font) + inset) + " twips down, has " +
                      twips(l.height()));
    } else if (c->kind() == ui::Kind::CheckBox || c->kind() == ui::Kind::OptionButton) {
      // The caption stands on one line beside the tick box or the round button and the gap
      // after it (20 pixels, 300 twips).
      const ui::Font font = drawnFont(c->font());
      const std::string text = ui::plainCaption(
          c->kind() == ui::Kind::CheckBox ? static_cast<const ui::CheckBox&>(*c).caption()
                                          : static_cast<const ui::OptionButton&>(*c).caption());
      const double needed = ui::textWidth(font, text) + 300;
      if (!text.empty() && needed > c->width())
        out.push_back(name(c) + " \"" + text + "\" needs " + twips(needed) + " twips across, has " +
                      twips(c->width()));
    } else if (c->kind() == ui::Kind::CommandButton) {
      // The desktop's button draws its caption centred within its frame, a pixel (15 twips)
      // in from each edge, and cuts off what does not fit there; the caption is not wrapped.
      const std::string text = ui::plainCaption(
          static_cast<const ui::CommandButton&>(*c).caption());
      if (text.empty()) continue;
      const ui::Font font = drawnFont(c->font());
      const std::vector<std::string> lines = linesOf(text);
      double widest = 0;
      for (const std::string& line : lines) widest = std::max(widest, ui::textWidth(font, line));
      const double down = static_cast<double>(lines.size()) * ui::lineHeight(font);
      if (widest + 30 > drawn(c->width()))
        out.push_back(name(c) + " \"" + text + "\" needs " + twips(widest + 30) +
                      " twips across, has " + twips(c->width()));
      else if (down + 30 > drawn(c->height()))
        out.push_back(name(c) + " \"" + text + "\" needs " + twips(down + 30) +
                      " twips down, has " + twips(c->height()));
    } else if (c->kind() == ui::Kind::Grid) {
      for (const std::string& fault : headingsClipped(static_cast<const ui::Grid&>(*c)))
        out.push_back(name(c) + " " + fault);
    } else if (c->kind() == ui::Kind::Frame) {
      // The heading sits on the top border, half a character in from each corner.
      const ui::Font font = drawnFont(c->font());
      const std::string text = ui::plainCaption(static_cast<const ui::Frame&>(*c).caption());
      const double needed = ui::textWidth(font, text) +
                            (text.empty() ? 0 : 2 * ui::textWidth(font, "n"));
      if (needed > c->width())
        out.push_back(name(c) + " heading \"" + text + "\" needs " + twips(needed) +
                      " twips across, has " + twips(c->width()));
    }
  }
  return out;
}

// Answers every question a window asks while it loads with nothing on file: a message with
// its first button, an input with nothing, a pop-up or a dialog by leaving it.
struct FirstAnswers : scenario::Responder {
  std::optional<int> msgBox(const std::string&, int style, const std::string&) override {
    return ui::msgBoxAnswers(style).front();
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::string();
  }
  bool runModal(ui::Form& f) override {
    f.hide();
    return true;
  }
  std::optional<ui::Menu*> popupMenu(ui::Form&, ui::Menu&) override { return nullptr; }
  std::optional<bool> dialog(const std::string&) override { return false; }
};

struct Layout : ::testing::Test {
  scenario::TestHost host;
  ui::Application app{host};
  services::System sys{app};
  template <class F, class... A>
  void check(A&&... args) {
    F f(std::forward<A>(args)...);
    for (const std::string& fault : faults(f)) ADD_FAILURE() << f.name() << ": " << fault;
    for (const std::string& fault : clipped(f)) ADD_FAILURE() << f.name() << ": " << fault;
    // A caller that places the window (centres it, say) moves it whole: its inside, and so
    // what the form places in it, stays.
    const int w = f.scaleWidth(), h = f.scaleHeight();
    f.move(f.left() + 240, f.top() + 240, f.width(), f.height());
    EXPECT_EQ(f.scaleWidth(), w) << f.name() << " loses its inner width when moved";
    EXPECT_EQ(f.scaleHeight(), h) << f.name() << " loses its inner height when moved";
  }
  // Most windows head their grids' columns when they load: each is loaded, and its headings
  // checked as the load left them.
  template <class F, class... A>
  void checkHeadingsLoaded(A&&... args) {
    F f(std::forward<A>(args)...);
    checkHeadings(f, [&] { static_cast<ui::Form&>(f).load(); });
  }
  // Headings the check knows to be cut off, each with why it is left so.
  struct Known {
    const char* form;
    const char* grid;
    int column;
    const char* why;
    int last;  // the last column of a run alike; 0: the one column
  };
  static constexpr Known kKnown[] = {
      {"BankList", "SS1", 1,
       "the original's default widths, at which the list also prints; the screen widens them", 0},
      {"BankList", "SS1", 2,
       "the original's default widths, at which the list also prints; the screen widens them", 0},
      {"BankList", "SS1", 3,
       "the original's default widths, at which the list also prints; the screen widens them", 0},
      {"BankList", "SS1", 4,
       "the original's default widths, at which the list also prints; the screen widens them", 0},
      {"IndClassQEL", "SS1", 1,
       "the class id's column is 1280 units when no layout is stored, as its window gives it; the "
       "person widens it and the layout is kept",
       0},
      {"ReportGPS", "SS2", 1,
       "the groups' columns are 768 and 256 units when no layout is stored, as their window "
       "gives them; the person widens them and the layout is kept",
       20},
      {"ASXList", "SS1", 2,
       "without a stored layout the columns fit the codes listed, not the headings, as the "
       "window gives it",
       0},
      {"ConfirmDiv", "SS1", 1,
       "the code's column is two twentieths of the grid less 1000 twips, as its window gives "
       "it: \"ASXCode\" in the bold report font is cut there",
       0},
      {"FindInv", "SS1", 6,
       "every column after the portfolio's is one and four tenths of a thirteenth of the grid, "
       "whatever its heading: \"Market Value\" and \"Imputed Credit\" measure wider here; the "
       "desktop's heading font shows them whole",
       0},
  };
  // Which of them were met: one no longer met is struck from the list.
  std::vector<bool> met = std::vector<bool>(std::size(kKnown));
  bool known(const ui::Form& f, const ui::Control& grid, const std::string& fault) {
    for (std::size_t i = 0; i < std::size(kKnown); ++i) {
      if (f.name() != kKnown[i].form || grid.name() != kKnown[i].grid) continue;
      for (int c = kKnown[i].column; c <= std::max(kKnown[i].column, kKnown[i].last); ++c)
        if (fault.starts_with("column " + std::to_string(c) + " heading")) return met[i] = true;
    }
    return false;
  }
  // With nothing on file a load may stop at its list; the headings come before it.
  void checkHeadings(ui::Form& f, const std::function<void()>& open) {
    try {
      open();
      // Shown, a window takes its size: some fit their columns to it then.
      f.Resize();
    } catch (const std::exception&) {
    }
    int headed = 0;
    for (const ui::Control* c : f.controls()) {
      if (c->kind() != ui::Kind::Grid) continue;
      const auto& g = static_cast<const ui::Grid&>(*c);
      for (int col = 1; col <= g.maxCol(); ++col)
        if (g.colText(col) != ui::Grid::columnLetters(col) ||
            (g.fixedRows() > 0 && !g.textRC(1, col).empty()))
          ++headed;
      for (const std::string& fault : headingsClipped(g))
        if (!known(f, *c, fault)) ADD_FAILURE() << f.name() << ": " << c->name() << " " << fault;
    }
    EXPECT_GT(headed, 0) << f.name() << " heads no grid column";
  }
};

}  // namespace

TEST_F(Layout, NoWindowHasOverlappingControlsOrClippedCaptions) {
  check<shell::Main>(sys);
  check<shell::Logo>(sys, std::string());
  check<services::TaskBox>();
  check<services::RecSav>();
  check<shell::AbtZerb>(sys);
  check<shell::DefFY>(sys);
  check<shell::PFPath>(sys);
  check<shell::Locate>(sys);
  check<shell::Password>(sys);
  check<shell::PFSelection>(sys);
  check<shell::PortList>(sys);
  check<shell::Pref>(sys);
  check<services::Recalc>(sys);
  check<services::Instruct>(sys);
  check<shell::RemLocks>(sys);
  check<lists::DivHeads>(sys);
  check<lists::BrokerH>(sys);
  check<lists::Broker1>(sys);
  check<lists::SRNO>(sys);
  check<lists::SpLoss>(sys);
  check<entry::PFData>(sys);
  check<entry::InstType>(sys);
  check<entry::BuyList>(sys);
  check<entry::Shorts>(sys);
  check<entry::InstList>(sys);
  check<options::OptData>(sys);
  check<options::OptBuys>(sys);
  check<lists::Broker3>(sys);
  check<lists::IndClassQEL>(sys);
  check<lists::ReportGPS>(sys);
  check<marketvalues::MPrice>(sys);
  check<marketvalues::MVMsg>(sys);
  check<marketvalues::OpenZerb>(sys);
  check<marketvalues::SaveZerb>(sys);
  check<marketvalues::StaticMV>(sys);
  check<marketvalues::MVSel>(sys);
  check<marketvalues::MVDelete>(sys);
  check<marketvalues::MVUpdat1>(sys);
  check<marketvalues::MVKB>(sys);
  check<marketvalues::SMPath>(sys);
  check<marketvalues::MVText>(sys);
  check<marketvalues::MVNelro>(sys);
  check<marketvalues::VekPath>(sys);
  check<lists::ASXList>(sys);
  check<lists::MasterUp>(sys);
  check<lists::NewASX>(sys);
  check<reports::PFonts>(sys);
  check<reports::PrintZerb>(sys);
  check<reports::F1Size>(sys);
  check<reports::QELPage>(sys);
  check<reports::GetDate>(sys);
  check<reports::SelectDate>(sys);
  check<reports::ReportForm>(sys);
  check<reports::OldPort>(sys);
  check<reports::RFormat>(sys);
  check<reports::SaveExl>(sys);
  check<reports::FinYear>(sys);
  check<reports::ReportYear>(sys);
  check<reports::ReportQtr>(sys);
  check<reports::StatDt>(sys);
  check<reports::DateRange>(sys);
  check<upkeep::Adjust>(sys);
  check<upkeep::AdjList>(sys);
  check<upkeep::FindInv>(sys);
  check<upkeep::CodeChg>(sys);
  check<upkeep::ConfirmDiv>(sys);
  check<upkeep::IndexNos>(sys);
  check<upkeep::IndexUp>(sys);
  check<upkeep::TransEdit>(sys);
  check<reports::Status>(sys);
  check<reports::COStatus>(sys);
  check<reports::BkgInx>(sys);
  check<txnlist::TLType>(sys);
  check<txnlist::TranCode>(sys);
  check<txnlist::DataList>(sys);
}

TEST_F(Layout, EveryGridHeadingFitsItsColumnOnceLoaded) {
  FirstAnswers answers;
  host.setResponder(&answers);
  // The windows make and read their files in the folders of the state: a folder of the test's
  // own, not the current folder.
  files_test::TempFolder folder;
  for (std::string* f :
       {&sys.state.SystemFolder, &sys.state.PortfolioDataFolder, &sys.state.ChartDataFolder,
        &sys.state.TempFolder, &sys.state.BackupFolder, &sys.state.MarketValuesFolder})
    *f = folder.dir();
  shell::Main main(sys);
  sys.setFrame([&main]() -> services::Frame& { return main; });
  sys.define<lists::IndClassQEL>({.name = "IndClassQEL"},
                                 [this] { return std::make_unique<lists::IndClassQEL>(sys); });
  checkHeadingsLoaded<lists::Broker3>(sys);
  checkHeadingsLoaded<lists::SRNO>(sys);
  checkHeadingsLoaded<lists::IndClassQEL>(sys);
  checkHeadingsLoaded<lists::ReportGPS>(sys);
  checkHeadingsLoaded<lists::ASXList>(sys);
  checkHeadingsLoaded<entry::BuyList>(sys);
  checkHeadingsLoaded<entry::Shorts>(sys);
  {
    // The open contracts are headed as the list opens, for expiry or for a pick.
    options::OptBuys expiry(sys), pick(sys);
    checkHeadings(expiry, [&] { expiry.OpenForExpiry(""); });
    checkHeadings(pick, [&] { pick.OpenForPick("CS", "BHP", {}, {}); });
  }
  checkHeadingsLoaded<marketvalues::MPrice>(sys);
  checkHeadingsLoaded<marketvalues::StaticMV>(sys);
  checkHeadingsLoaded<upkeep::Adjust>(sys);
  {
    // Report fonts larger than the window's own: the empty grid's headings are still whole.
    const core::State kept = sys.state;
    sys.state.Font1Name = sys.state.Font2Name = "Arial";
    sys.state.Font1Size = sys.state.Font2Size = "10";
    checkHeadingsLoaded<upkeep::Adjust>(sys);
    sys.state.Font1Name = kept.Font1Name;
    sys.state.Font2Name = kept.Font2Name;
    sys.state.Font1Size = kept.Font1Size;
    sys.state.Font2Size = kept.Font2Size;
  }
  checkHeadingsLoaded<upkeep::FindInv>(sys);
  checkHeadingsLoaded<cashbook::GLEntry>(sys);
  checkHeadingsLoaded<cashbook::BankRecon>(sys);
  checkHeadingsLoaded<cashbook::GLSplit>(sys);
  {
    // The chart of accounts is shown beside the cash-book entry, a third of the room for
    // children wide: here the room of a desktop 1024 pixels wide, 15150 twips.
    cashbook::COA coa(sys);
    checkHeadings(coa, [&] {
      coa.load();
      coa.move(0, 0, static_cast<int>(15150 / 3.05), coa.height());
    });
  }
  checkHeadingsLoaded<banks::BankAC>(sys);
  checkHeadingsLoaded<banks::BankList>(sys);
  sys.state.FindInvMode = "BlanketDividends";  // the allocation of a blanket dividend
  checkHeadingsLoaded<upkeep::FindInv>(sys);
  sys.state.FindInvMode.clear();
  checkHeadingsLoaded<upkeep::ConfirmDiv>(sys);
  checkHeadingsLoaded<upkeep::IndexNos>(sys);
  for (std::size_t i = 0; i < std::size(kKnown); ++i)
    EXPECT_TRUE(met[i]) << kKnown[i].form << " column " << kKnown[i].column
                        << " now fits: strike it from the known ones";
  for (const std::string& f : host.failures()) ADD_FAILURE() << f;
}

// The check itself, on a window made for it: what the desktop cuts off by a pixel is found,
// what just fits is not. "Save/Close" in MS Sans Serif (Liberation Sans at 11 pixels) is
// 10473 font units, 56.25 pixels, and the button keeps a pixel on each side: 59 pixels (885
// twips) hold it, 58 (870) leave it a quarter pixel short. "Market Value" in the grid's Arial 10 (13 pixels) is 12066
// units, 76.59 pixels, and a heading keeps two on each side: 81 pixels (1215 twips) hold it,
// 80 (1200) do not. Two lines in Arial 10 take 2 x 2288 units, 29.05 pixels, and two more
// above and below: a heading strip of 34 pixels (510 twips) holds them, 33 (495) does not.
TEST_F(Layout, TheCheckFindsWhatTheDesktopCutsOffByAPixel) {
  struct Made : ui::Form {
    Made() : ui::Form("Made") { move(0, 0, 9000, 6000); }
    ui::CommandButton Command1{*this, "Command1"};
    ui::Grid SS1{*this, "SS1"};
  };
  struct Case {
    const char* what;
    int button, column, headings;
    std::size_t faults;
  };
  for (const Case& c :
       {Case{"all whole", 885, 1215, 510, 0}, Case{"the button a pixel narrow", 870, 1215, 510, 1},
        Case{"the column a pixel narrow", 885, 1200, 510, 1},
        Case{"the headings a pixel low", 885, 1215, 495, 1}}) {
    Made f;
    f.Command1.setCaption("&Save/Close");
    f.Command1.move(120, 120, c.button, 375);
    f.SS1.move(120, 600, 6000, 3000);
    f.SS1.setMaxCol(2);
    f.SS1.setColText(1, "Market Value");
    f.SS1.setColWidthTwips(1, c.column);
    f.SS1.setColText(2, "Total\r\n$");
    f.SS1.setHeadingHeight(c.headings);
    const std::vector<std::string> found = clipped(f);
    EXPECT_EQ(found.size(), c.faults) << c.what << (found.empty() ? "" : ": " + found.front());
  }
}

// The data-entry window shows another set of boxes for each type: each set keeps its boxes
// apart and its captions whole.
TEST_F(Layout, EveryDataEntryLayoutKeepsItsControlsApart) {
  sys.define<entry::PFData>({.name = "PFData"},
                            [this] { return std::make_unique<entry::PFData>(sys); });
  sys.define<entry::InstType>({.name = "InstType"},
                              [this] { return std::make_unique<entry::InstType>(sys); });
  sys.state.ExtendedDividends = 1;
  auto& w = app.form<entry::PFData>();
  w.show();
  const int tabs[] = {5, 2, 4};
  for (int strip = 0; strip < 3; ++strip) {
    w.TabStrip1.select(strip + 1);
    for (int tab = 1; tab <= tabs[strip]; ++tab) {
      if (strip == 0 && tab == 2)
        host.onModal("InstType", [](ui::Form& f) {
          static_cast<entry::InstType&>(f).Option1[1].setValue(true);
          static_cast<entry::InstType&>(f).Command1.Click();
        });
      w.TabStrip2[strip].select(tab);
      const std::string layout = w.name() + " " + w.Label30.caption();
      for (const std::string& fault : faults(w)) ADD_FAILURE() << layout << ": " << fault;
      for (const std::string& fault : clipped(w)) ADD_FAILURE() << layout << ": " << fault;
    }
  }
  EXPECT_TRUE(host.failures().empty());
}
