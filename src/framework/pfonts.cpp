#include "framework/pfonts.h"

#include <optional>
#include <stdexcept>

#include "core/errors.h"
#include "core/file_number.h"
#include "core/settings.h"
#include "core/state.h"
#include "framework/font_dialog.h"
#include "framework/settings_failure.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace reports {

namespace {
constexpr const char* kHelpContext = "1150";
constexpr ui::Color kWhite = 0xFFFFFF;
constexpr ui::Color kDarkBlue = 0x800000;

// The size of a stored font: a text that is not a number (such as "unknown"), or a number no
// size can be ("1E400"), stops the showing of the stored choice.
double storedSize(const std::string& text) {
  const std::optional<double> size = rt::isNumeric(text)
                                         ? core::FieldNumber(text, core::NumberField::Single)
                                         : std::nullopt;
  if (!size) throw std::invalid_argument("font size");
  return *size;
}

// The size a font dialog is preset with: the stored size's number, none when it has none or one
// no size can be.
double presetSize(const std::string& text) {
  return core::FieldNumber(text, core::NumberField::Single).value_or(0);
}
}  // namespace

PFonts::PFonts(services::System& sys) : ui::Form("PFonts"), sys_(sys) {
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 7080, 5400);
  Label12.setBackColor(kWhite);
  Label12.setForeColor(kDarkBlue);
  Label12.setBorderStyle(1);
  Label12.setAlignment(ui::Align::Center);
  Label12.move(120, 120, 6735, 735);
  Option1.setCaption("List all fonts available");
  Option1.move(240, 960, 4455, 255);
  Option2.setCaption("List only fonts supported by your printer");
  Option2.move(240, 1260, 4455, 255);
  Label2.setAlignment(ui::Align::Center);
  Label2.move(240, 1620, 3135, 495);
  Label1.setAlignment(ui::Align::Center);
  Label1.move(3600, 1620, 3135, 495);
  ui::Font bold;
  bold.bold = true;
  Command1.setCaption("Select Font 1");
  Command1.setFont(bold);
  Command1.move(240, 2220, 3135, 375);
  Command2.setCaption("Select Font 2");
  Command2.setFont(bold);
  Command2.move(3600, 2220, 3135, 375);
  for (ui::Label* box : {&Label8, &Label10, &Label9, &Label11}) {
    box->setBackColor(kWhite);
    box->setBorderStyle(1);
    box->setAlignment(ui::Align::Center);
  }
  Label8.move(240, 2700, 3135, 435);
  Label10.move(3600, 2700, 3135, 435);
  Label9.move(1080, 3240, 1215, 435);
  Label3.setCaption("Current Selections");
  Label3.setAlignment(ui::Align::Center);
  Label3.move(2475, 3330, 1950, 255);
  Label11.move(4560, 3240, 1215, 435);
  Check1.setCaption("Print Report Graphs in colour");
  Check1.move(240, 3840, 4455, 255);
  Command3.setCaption("SAVE");
  Command3.move(1200, 4320, 1695, 435);
  Command4.setCaption("CLOSE");
  Command4.move(3960, 4320, 1695, 435);

  Load = [this] {
    core::State& s = sys_.state;
    services::RecordTask(sys_, *this, "PFonts");
    services::PlaceOverMain(sys_, *this);
    s.HelpContextId = kHelpContext;
    Label12.setCaption("Selects Fonts to be used on printouts and spreadsheets." + s.CrLf +
                       "Click Select Font 1 or 2 to display list of available fonts." + s.CrLf +
                       "Both fonts must be selected.");
    Label2.setCaption("For Portrait Reports." + s.CrLf + "(eg Arial 9 or 10)");
    Label1.setCaption("For Landscape Reports." + s.CrLf + "(eg Arial 6 or 8 )");
    // Over a list window the menus are the list's.
    tookMenus_ = !s.ListFormOpen;
    if (tookMenus_) services::MenusOff(sys_);
    showChoice();
    Option2.setValue(true);
  };
  Command1.Click = [this] { selectFont(1); };
  Command2.Click = [this] { selectFont(2); };
  Command3.Click = [this] { save(); };
  Command4.Click = [this] { unload(); };
  Unload = [this](int&) {
    core::State& s = sys_.state;
    // The name goes back to the window that held it before only while that window is still
    // open (a report that could not be laid out closes itself meanwhile).
    services::ForgetTask(sys_, *this);
    s.HelpContextId = "99";
    // Shown modal, by the preferences, the menus are the caller's to give back as it closes:
    // it holds them off while it is open.
    if (tookMenus_ && !isModal()) services::MenusOn(sys_);
  };
}

void PFonts::showChoice() {
  const core::State& s = sys_.state;
  try {
    Label8.setFont({s.Font1Name, storedSize(s.Font1Size)});
    Label9.setFont({s.Font1Name, storedSize(s.Font1Size)});
    Label10.setFont({s.Font2Name, storedSize(s.Font2Size)});
    Label11.setFont({s.Font2Name, storedSize(s.Font2Size)});
    Label8.setCaption(s.Font1Name);
    Label9.setCaption(s.Font1Size);
    Label10.setCaption(s.Font2Name);
    Label11.setCaption(s.Font2Size);
    Check1.setValue(rt::equalsNoCase(rt::trim(s.ReportGraphs), "True") ? 1 : 0);
  } catch (const std::invalid_argument&) {
    // Fonts never chosen: the boxes not yet filled stay empty.
    app().setMousePointer(ui::vbDefault);
  }
}

void PFonts::selectFont(int which) {
  core::State& s = sys_.state;
  const FontOffer offer = Option1.value() ? FontOffer::AllFonts : FontOffer::ScalablePrinter;
  ui::FontChoice choice = fontDialogOf(offer, which == 1 ? "Printer Fonts 1" : "Printer Fonts 2", 5,
                                       12);
  const std::string& name = which == 1 ? s.Font1Name : s.Font2Name;
  const bool preset = which == 1 ? !rt::trim(name).empty() : !name.empty();
  if (preset)
    choice.font = ui::Font{name, presetSize(which == 1 ? s.Font1Size : s.Font2Size), s.Font1Bold,
                           s.Font1Italic};
  // A cancelled dialog hands back its preset, so the fonts stay as they were.
  if (!ShowFontDialog(app(), choice)) return;
  const std::string size = rt::toTextSingle(static_cast<float>(choice.font.size));
  ui::Label& nameBox = which == 1 ? Label8 : Label10;
  ui::Label& sizeBox = which == 1 ? Label9 : Label11;
  if (which == 1) {
    s.Font1Name = choice.font.name;
    s.Font1Size = size;
    s.Font1Bold = choice.font.bold;
    s.Font1Italic = choice.font.italic;
  } else {
    s.Font2Name = choice.font.name;
    s.Font2Size = size;
  }
  const ui::Font shown{choice.font.name, choice.font.size};
  nameBox.setFont(shown);
  sizeBox.setFont(shown);
  nameBox.setCaption(choice.font.name);
  sizeBox.setCaption(size);
}

void PFonts::save() {
  core::State& s = sys_.state;
  s.Font1Name = Label8.caption();
  s.Font1Size = Label9.caption();
  s.Font2Name = Label10.caption();
  s.Font2Size = Label11.caption();
  if (s.Font1Name.empty() || s.Font1Size.empty() || s.Font2Name.empty() || s.Font2Size.empty()) {
    app().MsgBox("Fonts and sizes must be selected for both", ui::vbOKOnly, "Font Selection");
    return;
  }
  s.ReportGraphs = Check1.value() == 1 ? "True" : "False";
  // Said once; the fonts chosen stay in use until the program ends whether or not they could
  // be kept for the next start.
  SaveSharedSettings(sys_, {{"QELFonts", "PFont1", s.Font1Name},
                            {"QELFonts", "PFont1Sz", s.Font1Size},
                            {"QELFonts", "PFont2", s.Font2Name},
                            {"QELFonts", "PFont2Sz", s.Font2Size},
                            {"QELFonts", "ReportGraphs", s.ReportGraphs}});
  unload();
}

}  // namespace reports
