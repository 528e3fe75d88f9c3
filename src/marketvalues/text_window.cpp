/*
 * Turns a chosen file into the settings of a text price update. The lists put a path in Label1 and
 * the shared state; select() checks that path and passes the text to detect() or ChkJDFile(),
 * which record the layout name in FileExtension and reveal the boxes that layout needs. update()
 * then checks the boxes, stores date, divisor and any columns in the shared state, closes the
 * window, saves the choices and presses the update window's button. A change of file or folder
 * hides the boxes and UPDATE again, so the entries belong to the file last analysed.
 */
#include "marketvalues/text_window.h"

#include <algorithm>
#include <optional>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/settings.h"
#include "core/state.h"
#include "marketvalues/just_data.h"
#include "marketvalues/text_layout.h"
#include "marketvalues/update_window.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {

constexpr int kHelpContext = 720;
constexpr const char* kSection = "MVText";
// These index both Text1 and Label3. The two column boxes must stay below kDateBox, because
// showEntries() uses that border to leave them out for a JUST DATA file.
constexpr int kCodeBox = 0, kPriceBox = 1, kDateBox = 2, kFactorBox = 3;

// A key stored as "unknown" and a read that fails with rt::Error both come back empty, so callers
// have one test for "nothing saved".
std::string setting(const char* key) {
  try {
    std::string value = rt::trim(core::ReadSharedIni(kSection, key));
    return value == "unknown" ? std::string() : value;
  } catch (const rt::Error&) {
    return {};
  }
}

// The folder list's form of a folder: without its final separator (the top folder keeps it).
std::string listFolder(std::string folder) {
  // The length test protects "/", which would otherwise become an empty path.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// A saved number proposed in its box when it lies in (0, most]; any value above 0 when most
// is 0.
void propose(ui::TextBox& box, const std::string& saved, int most) {
  // A saved number no box could hold (a factor past a float, "1E400") proposes nothing.
  const auto number = core::FieldNumber(saved, core::NumberField::Single);
  if (!number) return;
  const double value = *number;
  // With 6 fields in the sample, a saved column 3 is proposed and a saved 7 leaves the box as it
  // was.
  if (value > 0 && (most == 0 || value <= most)) box.setText(rt::toText(value));
}

}  // namespace

// Only the count of separators decides wellFormed. "3/7" has one and is turned down; a text with
// two that is still no date passes unchanged and is left for update() to refuse.
TypedDate DateOnLeaving(const std::string& typed) {
  const auto separators = std::count_if(typed.begin(), typed.end(),
                                        [](char c) { return c == '/' || c == '-'; });
  if (separators != 2) return {false, typed};
  const std::optional<rt::Date> day = rt::parseDate(typed);
  return {true, day ? core::ShortDate(*day) : typed};
}

// Lays out the controls and connects their events. Folders and saved settings are not read until
// Load runs open().
MVText::MVText(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption("Update Market Values from Miscellaneous TEXT Data");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  Drive1.move(120, 120, 2295, 315);
  Label1.setBorderStyle(1);
  // Two lines for the chosen file's path, longer here than a drive's: the lists and the filter
  // start a little lower.
  Label1.move(2520, 30, 3855, 495);
  Dir1.move(120, 540, 2295, 1515);
  File1.move(2520, 540, 2295, 1515);
  Label2.setCaption("File type - Filter");
  Label2.move(4920, 540, 1455, 255);
  Combo1.move(4920, 800, 1455, 315);
  Command1.setCaption("Select ");
  Command1.move(4920, 1200, 1455, 375);
  Command4.setCaption("UPDATE");
  ui::Font bold = Command4.font();
  bold.bold = true;
  Command4.setFont(bold);
  // Beside the boxes it takes its entries from, clear of Select, which stays for a JUST DATA
  // file.
  Command4.move(4920, 4110, 1455, 375);
  Command2.setCaption("Cancel");
  Command2.move(4920, 1680, 1455, 375);
  Label4.setCaption("Sample of selected text data :");
  Label4.move(120, 2160, 3000, 255);
  Shape1.move(120, 2430, 6255, 735);
  SS1.move(180, 2475, 6135, 645);
  const char* captions[] = {"Enter column number for CODE", "Enter column number for PRICE",
                            "Enter DATE of data ( d/m/yy ) ",
                            "Enter Price division factor (if any)"};
  // Each caption and its box share a row 300 below the one before: the captions stand at 3300,
  // 3600, 3900 and 4200.
  for (int i = 0; i < 4; ++i) {
    Label3[i].setCaption(captions[i]);
    Label3[i].move(120, 3300 + 300 * i, 3255, 255);
    Text1[i].move(3480, 3270 + 300 * i, 1095, 285);
  }
  // This 0 stays unless a saved factor above 0 or the JUST DATA starting value replaces it.
  Text1[kFactorBox].setText("0");
  Command4.setVisible(false);
  SS1.setVisible(false);
  showEntries(false, true);
  setOuterSize(6585, 5145);

  Load = [this] { open(); };
  Drive1.Change = [this] { Dir1.setPath(app().folderLister().driveFolder(Drive1.drive())); };
  Dir1.Change = [this] { folderChanged(); };
  // Saved columns belong to the saved folder, so a click in the folder list stops showSample()
  // from proposing them.
  Dir1.Click = [this] { folderFromSettings_ = false; };
  File1.Click = [this] { fileClicked(); };
  // fileClicked() goes first because select() takes its path from Label1.
  File1.DblClick = [this] {
    fileClicked();
    select();
  };
  Combo1.Click = [this] { filterChosen(); };
  Combo1.KeyPress = [this](int& key) {
    if (key == 13) filterChosen();
  };
  // Enter acts as Tab in the code, price and date boxes, and the key is cleared so that the box
  // does not also handle it. The factor box is left out.
  Text1.on(&ui::TextBox::KeyPress, [this](int index, int& key) {
    if (key != 13 || index == kFactorBox) return;
    key = 0;
    app().SendKeys("{TAB}");
  });
  Text1.on(&ui::TextBox::LostFocus, [this](int index) {
    if (index == kDateBox) dateLeft();
  });
  Command1.Click = [this] { select(); };
  Command4.Click = [this] { update(); };
  // Turns back on the menus that open() turned off.
  Command2.Click = [this] {
    unload();
    services::MenusOn(sys_);
  };
  Unload = [this](int&) { sys_.state.HelpContextId = "99"; };
}

void MVText::open() {
  core::State& s = sys_.state;
  s.HelpContextId = std::to_string(kHelpContext);
  folderFromSettings_ = false;
  std::string textPath = setting("TextPath");
  savedCode_ = setting("Code");
  savedPrice_ = setting("Price");
  savedFactor_ = setting("Factor");
  // Without a saved folder the saved columns and factor have no file to describe, so they are
  // forgotten together.
  if (textPath.empty()) savedCode_.clear(), savedPrice_.clear(), savedFactor_.clear();
  try {
    // A remembered folder that has since gone falls back to the portfolio folder, and the flag
    // stays false so that no saved columns are proposed.
    if (!textPath.empty() && files::folderExists(textPath)) {
      folderFromSettings_ = true;
      Dir1.setPath(listFolder(textPath));
    } else {
      Dir1.setPath(listFolder(s.PortfolioDataFolder));
    }
    File1.setPattern("*.*");
    File1.setPath(Dir1.path());
    if (File1.listCount() > 0) File1.setListIndex(0);
    Combo1.AddItem("*.* ");
    Combo1.AddItem("*.txt");
    Combo1.setListIndex(0);
    Combo1.setToolTipText("Filter to display files of selected extension");
    Label1.setCaption("The file selected");
    // Comes last in the try block, so a failure above leaves the menus as they were.
    services::MenusOff(sys_);
  } catch (const rt::Error& e) {
    app().MsgBox("Error No " + rt::str(e.number()) + " " + e.description(), ui::vbOKOnly,
                 "Text File");
  } catch (const std::runtime_error&) {
    app().MsgBox("Error No  76 Path not found", ui::vbOKOnly, "Text File");
  }
}

// With visible false all four rows are hidden, whatever columns says. With visible true and
// columns false only the date and factor rows show.
void MVText::showEntries(bool visible, bool columns) {
  for (int i = 0; i < 4; ++i) {
    const bool shown = visible && (columns || i >= kDateBox);
    Label3[i].setVisible(shown);
    Text1[i].setVisible(shown);
  }
}

void MVText::dropAnalysis() {
  showEntries(false, true);
  SS1.setVisible(false);
  Command4.setVisible(false);
  // showSample() hides Select once a sample is up; this brings it back for the next file.
  Command1.setVisible(true);
}

void MVText::folderChanged() {
  dropAnalysis();
  // This is the folder update() saves as TextPath, taken here so that it follows the folder list.
  rememberedFolder_ = Dir1.path();
  try {
    File1.setPath(Dir1.path());
    // A blank filter is replaced by "*.*", so the list shows every file and the box says so.
    if (rt::trim(Combo1.text()).empty()) {
      Combo1.setText("*.*");
      File1.setPattern("*.*");
    } else {
      File1.setPattern(Combo1.text());
    }
  } catch (const std::exception&) {
    // A folder that will not list shows no files.
  }
}

void MVText::fileClicked() {
  const std::string folder = File1.path();
  // Adds a slash only where the folder lacks one: "/" and "a.txt" give "/a.txt", "/data" and
  // "a.txt" give "/data/a.txt".
  sys_.state.ImportFilePath = folder + (!folder.empty() && folder.back() == '/' ? "" : "/") +
                              rt::trim(File1.fileName());
  Label1.setCaption(sys_.state.ImportFilePath);
  dropAnalysis();
}

void MVText::filterChosen() {
  try {
    File1.setPattern(Combo1.text());
  } catch (const std::exception&) {
    return;
  }
  // A filter that matches nothing leaves the earlier path and any analysis in place.
  if (File1.listCount() == 0) return;
  // When row 0 is already current, fileClicked() is called directly, so the path follows the file
  // now at the top of the filtered list.
  if (File1.listIndex() != 0) File1.setListIndex(0);
  else fileClicked();
}

void MVText::select() {
  core::State& in = sys_.state;
  Label4.setCaption("Sample of selected text data :");
  app().setMousePointer(ui::vbHourglass);
  showEntries(false, true);
  SS1.setVisible(false);
  in.ImportFilePath = Label1.caption();
  in.ImportFileName = File1.fileName();
  // Puts the normal pointer back before the message, so the hourglass does not stay up while the
  // box waits.
  auto refuse = [this](const std::string& message, const std::string& title) {
    app().setMousePointer(ui::vbDefault);
    app().MsgBox(message, ui::vbOKOnly, title);
  };
  if (in.ImportFilePath.empty())
    return refuse("Path must be entered and File must be selected", "Text Data");
  if (rt::trim(in.ImportFileName).empty())
    return refuse("No file selected", "Update Market Values");
  // A look that was refused is told as the failure it is, never said to be no file.
  const std::optional<bool> there = core::FileThereOrTold(sys_.errors, in.ImportFilePath);
  if (!there) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  if (!*there) return refuse("File or directory does not exist.", "Update Market Values");
  const std::string extension = SelectExtension(in.ImportFilePath);
  if (RefusedExtension(extension)) return refuse("File is not suitable", "Market values");
  // This kind has its own check and no choice of columns, so it must leave before the layout
  // detection below.
  if (extension == kJustDataLayout) {
    ChkJDFile();
    app().setMousePointer(ui::vbDefault);
    return;
  }
  std::string text;
  try {
    text = files::readFile(in.ImportFilePath);
  } catch (...) {
    app().setMousePointer(ui::vbDefault);
    sys_.ShowError();
    return;
  }
  detect(text);
  app().setMousePointer(ui::vbDefault);
}

// FileExtension receives the layout's name, not the file's own extension; the update later cuts
// the lines by it. A refused file leaves the earlier name unchanged.
void MVText::detect(const std::string& text) {
  core::State& s = sys_.state;
  const LayoutVerdict verdict = DetectLayout(text);
  switch (verdict.outcome) {
    case LayoutVerdict::Comma: s.FileExtension = kCommaLayout; break;
    case LayoutVerdict::Tab: s.FileExtension = kTabLayout; break;
    case LayoutVerdict::Space: s.FileExtension = kSpaceLayout; break;
    default: {
      // A refusal that counted no fields keeps the count already in the state.
      if (verdict.fieldCount > 0) sys_.state.TextFieldCount = verdict.fieldCount;
      app().setMousePointer(ui::vbDefault);
      const LayoutMessage message = RefusalMessage(verdict.outcome, s.CrLf);
      app().MsgBox(message.text, ui::vbOKOnly, message.title);
      return;
    }
  }
  // Must be set before showSample(), which sizes the grid from it.
  sys_.state.TextFieldCount = verdict.fieldCount;
  showSample(verdict.sample);
}

void MVText::showSample(const std::vector<std::string>& fields) {
  core::State& s = sys_.state;
  const int count = sys_.state.TextFieldCount;
  SS1.setVisible(true);
  SS1.setMaxRow(1);
  SS1.setMaxCol(count);
  for (int c = 1; c <= count; ++c) {
    SS1.setColWidthTwips(c, 500);
    SS1.setColText(c, " " + std::to_string(c));
  }
  SS1.SetSelection(1, 1, 1, count);
  SS1.SetFont(s.Font2Name, rt::val(s.Font2Size), false, false, false, false, 0);
  SS1.SelectHeadings(false, false, true);
  SS1.SetFont(s.Font2Name, rt::val(s.Font2Size), true, false, false, false, 0);
  SS1.SetAlignment(3, false, 1, 0);
  // Grid columns count from 1 and the vector from 0. A row with fewer fields than the count gets
  // blank cells.
  for (int c = 1; c <= count; ++c)
    SS1.setTextRC(1, c,
                  c <= static_cast<int>(fields.size())
                      ? rt::trim(fields[static_cast<std::size_t>(c) - 1])
                      : std::string());
  // Done after the texts are in, so the widths fit the sample rather than the starting 500 twips.
  SS1.SetColWidthAuto(1, 1, 1, count);
  SS1.setCol(1);
  showEntries(true, true);
  // If the sample's second field reads as a date it is offered as the date of the prices;
  // otherwise the date box is untouched.
  if (count >= 2) {
    if (const std::optional<rt::Date> day = rt::parseDate(SS1.textRC(1, 2)))
      Text1[kDateBox].setText(core::ShortDate(*day));
  }
  // The columns are held to this file's field count; the factor passes 0 as its limit, meaning no
  // upper bound.
  if (folderFromSettings_) {
    propose(Text1[kCodeBox], savedCode_, count);
    propose(Text1[kPriceBox], savedPrice_, count);
    propose(Text1[kFactorBox], savedFactor_, 0);
  }
  Text1[kCodeBox].SetFocus();
  Command1.setVisible(false);
  Command4.setVisible(true);
}

// The counterpart of detect() and showSample() for JUST DATA: no sample is drawn, and the date
// comes from the file itself.
void MVText::ChkJDFile() {
  core::State& s = sys_.state;
  std::string text;
  try {
    text = files::readFile(sys_.state.ImportFilePath);
  } catch (...) {
    app().setMousePointer(ui::vbDefault);
    sys_.ShowError();
    return;
  }
  const JustDataVerdict verdict = CheckJustData(text);
  if (!verdict.suitable) {
    app().setMousePointer(ui::vbDefault);
    app().MsgBox("File is not suitable", ui::vbOKOnly, "Market values");
    return;
  }
  // Set only once the check has passed. update() recognises this name and skips the column boxes.
  s.FileExtension = kJustDataLayout;
  showEntries(true, false);
  Text1[kDateBox].setText(rt::trim(verdict.date));
  Text1[kFactorBox].setText("100");
  Command4.setVisible(true);
  Label4.setCaption("JUST DATA Download File");
}

void MVText::dateLeft() {
  ui::TextBox& box = Text1[kDateBox];
  // An empty box may be left without a message, so the person can move about the window; update()
  // checks the date again.
  if (rt::trim(box.text()).empty()) return;
  const TypedDate date = DateOnLeaving(box.text());
  if (date.wellFormed) {
    box.setText(date.text);
    box.Refresh();
    return;
  }
  const std::string& crlf = sys_.state.CrLf;
  app().MsgBox("Date not valid." + crlf + "Use format d/m/yy" + crlf + "eg. 3/7/97", ui::vbOKOnly,
               "Incorrect Date Format ");
  box.SetFocus();
}

// Checks one column box and, on refusal, returns the focus to it and leaves value unset.
bool MVText::column(int box, int& value) {
  // 0 (a blank box too) passes: it names no field, so the update finds no price by it.
  // A number past every range is past the file's fields too.
  const double typed = core::ValOrInfinity(Text1[box].text());
  // Halves go to the even number: 2.5 gives column 2 and 3.5 gives column 4.
  const double rounded = rt::roundEven(typed);
  // Tests the number as typed, not as rounded: with 6 fields, 6.4 is refused although it would
  // round to 6. This also keeps infinity away from the cast to int below.
  if (typed < 0 || typed > sys_.state.TextFieldCount) {
    app().MsgBox("Column number not valid", ui::vbOKOnly, "Column Number");
    Text1[box].SetFocus();
    return false;
  }
  value = static_cast<int>(rounded);
  return true;
}

// Every box is checked before the window closes; the first bad one gets a message and the focus,
// and nothing is saved.
void MVText::update() {
  core::State& s = sys_.state;
  core::State& in = sys_.state;
  if (s.FileExtension != kJustDataLayout) {
    int code = 0, price = 0;
    if (!column(kCodeBox, code)) return;
    in.TextCodeColumn = code;
    if (!column(kPriceBox, price)) return;
    in.TextPriceColumn = price;
  }
  const std::optional<rt::Date> day = rt::parseDate(Text1[kDateBox].text());
  if (!day) {
    app().MsgBox("Not a valid date", ui::vbOKOnly, "Date");
    Text1[kDateBox].SetFocus();
    return;
  }
  // The factor is single precision: one past it is refused, never divided by as infinity.
  const std::optional<double> factor = core::FieldNumber(Text1[kFactorBox].text(),
                                                         core::NumberField::Single);
  if (!factor) {
    app().MsgBox("Data must be numeric.", ui::vbOKOnly, "Price Division Factor");
    Text1[kFactorBox].SetFocus();
    return;
  }
  s.ValuationDate = core::ShortDate(*day);
  in.PriceDivisionFactor = static_cast<float>(*factor);
  // Copied before unload(), so the saved path does not depend on the closed window's field.
  const std::string folder = rememberedFolder_;
  unload();
  // Not told, as before; but the file is never left half new.
  (void)core::WriteSettings(core::SharedIniPath(),
                            {{kSection, "TextPath", folder},
                             {kSection, "Code", std::to_string(in.TextCodeColumn)},
                             {kSection, "Price", std::to_string(in.TextPriceColumn)},
                             {kSection, "Factor", rt::toTextSingle(in.PriceDivisionFactor)}});
  // The update window's own button carries on from here. If that window is not loaded no update
  // follows, so the menus are turned back on at once.
  if (app().loaded<MVUpdat1>()) app().form<MVUpdat1>().Command1.Click();
  else services::MenusOn(sys_);
}

}  // namespace marketvalues
