#include "scenario/engine.h"

#include "platform/ui/printer_recording.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"

namespace fs = std::filesystem;

namespace scenario {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isInt(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  return i < s.size() && std::all_of(s.begin() + i, s.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c));
         });
}

int toInt(const std::string& s) {
  if (!isInt(s)) throw ScriptError("not a whole number: " + s);
  return std::stoi(s);
}

bool toBool(const std::string& s) {
  std::string l = lower(s);
  if (l == "true" || l == "yes" || l == "1" || l == "-1") return true;
  if (l == "false" || l == "no" || l == "0") return false;
  throw ScriptError("not true or false: " + s);
}

std::string boolText(bool b) { return b ? "true" : "false"; }

std::string number(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// "MS Sans Serif 8.25 bold": the name, the size and the weight as expectstyle writes them.
std::string fontText(const ui::Font& f) {
  std::string weight = f.bold && f.italic ? "bolditalic"
                       : f.bold           ? "bold"
                       : f.italic         ? "italic"
                                          : "plain";
  if (f.underline) weight += "+underline";
  if (f.strikethrough) weight += "+strikeout";
  return f.name + " " + number(f.size) + " " + weight;
}

// A label's, text box's, check box's or panel's alignment; "" for a control without one.
std::string alignText(const ui::Control& c) {
  std::optional<ui::Align> a;
  switch (c.kind()) {
    case ui::Kind::Label: a = static_cast<const ui::Label&>(c).alignment(); break;
    case ui::Kind::TextBox: a = static_cast<const ui::TextBox&>(c).alignment(); break;
    case ui::Kind::CheckBox: a = static_cast<const ui::CheckBox&>(c).alignment(); break;
    case ui::Kind::StatusPanel: a = static_cast<const ui::StatusPanel&>(c).alignment(); break;
    default: break;
  }
  if (!a) return "";
  return *a == ui::Align::Center ? "centre" : *a == ui::Align::Right ? "right" : "left";
}

// 0 none, 1 fixed single; -1 for a control without a border style.
int borderOf(const ui::Control& c) {
  switch (c.kind()) {
    case ui::Kind::Label: return static_cast<const ui::Label&>(c).borderStyle();
    case ui::Kind::TextBox: return static_cast<const ui::TextBox&>(c).borderStyle();
    case ui::Kind::Frame: return static_cast<const ui::Frame&>(c).borderStyle();
    case ui::Kind::PictureBox: return static_cast<const ui::PictureBox&>(c).borderStyle();
    default: return -1;
  }
}

void need(const Line& l, std::size_t n, const char* usage) {
  if (l.args.size() < n) throw ScriptError(std::string("usage: ") + usage);
}

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw ScriptError("file " + p.string() + " does not exist");
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

// The main text of a control, as a person reads it.
std::string textOf(ui::Control& c) {
  using K = ui::Kind;
  switch (c.kind()) {
    case K::TextBox: return static_cast<ui::TextBox&>(c).text();
    case K::Label: return static_cast<ui::Label&>(c).caption();
    case K::ComboBox: return static_cast<ui::ComboBox&>(c).text();
    case K::ListBox: return static_cast<ui::ListBox&>(c).text();
    case K::StatusPanel: return static_cast<ui::StatusPanel&>(c).caption();
    case K::CommandButton: return static_cast<ui::CommandButton&>(c).caption();
    case K::CheckBox: return static_cast<ui::CheckBox&>(c).caption();
    case K::OptionButton: return static_cast<ui::OptionButton&>(c).caption();
    case K::Frame: return static_cast<ui::Frame&>(c).caption();
    case K::FileList: return static_cast<ui::FileListBox&>(c).fileName();
    case K::DirList: return static_cast<ui::DirListBox&>(c).path();
    case K::DriveList: return static_cast<ui::DriveListBox&>(c).drive();
    case K::TabStrip: return static_cast<ui::TabStrip&>(c).selectedKey();
    default: throw ScriptError(c.name() + " has no text");
  }
}

std::string valueOf(ui::Control& c) {
  using K = ui::Kind;
  switch (c.kind()) {
    case K::CheckBox: return std::to_string(static_cast<ui::CheckBox&>(c).value());
    case K::OptionButton: return boolText(static_cast<ui::OptionButton&>(c).value());
    case K::ProgressBar: return number(static_cast<ui::ProgressBar&>(c).value());
    case K::DateBox: {
      auto& d = static_cast<ui::DateBox&>(c);
      if (!d.hasDate()) return "";
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.yearPart(), d.monthPart(), d.dayPart());
      return buf;
    }
    case K::TabStrip: return std::to_string(static_cast<ui::TabStrip&>(c).selectedIndex());
    default: return textOf(c);
  }
}

int listIndexOf(ui::Control& c) {
  using K = ui::Kind;
  switch (c.kind()) {
    case K::ComboBox: return static_cast<ui::ComboBox&>(c).listIndex();
    case K::ListBox: return static_cast<ui::ListBox&>(c).listIndex();
    case K::FileList: return static_cast<ui::FileListBox&>(c).listIndex();
    case K::DirList: return static_cast<ui::DirListBox&>(c).listIndex();
    case K::TabStrip: return static_cast<ui::TabStrip&>(c).selectedIndex();
    default: throw ScriptError(c.name() + " is not a list");
  }
}

int listCountOf(ui::Control& c) {
  using K = ui::Kind;
  switch (c.kind()) {
    case K::ComboBox: return static_cast<ui::ComboBox&>(c).listCount();
    case K::ListBox: return static_cast<ui::ListBox&>(c).listCount();
    case K::FileList: return static_cast<ui::FileListBox&>(c).listCount();
    case K::DirList: return static_cast<ui::DirListBox&>(c).listCount();
    case K::TabStrip: return static_cast<ui::TabStrip&>(c).tabCount();
    default: throw ScriptError(c.name() + " is not a list");
  }
}

std::string itemOf(ui::Control& c, int i) {
  using K = ui::Kind;
  switch (c.kind()) {
    case K::ComboBox: return static_cast<ui::ComboBox&>(c).List(i);
    case K::ListBox: return static_cast<ui::ListBox&>(c).List(i);
    case K::FileList: return static_cast<ui::FileListBox&>(c).List(i);
    case K::DirList: return static_cast<ui::DirListBox&>(c).List(i);
    case K::TabStrip: return static_cast<ui::TabStrip&>(c).tab(i).caption;
    default: throw ScriptError(c.name() + " is not a list");
  }
}

// An item named in a script: "#n" is its index, anything else its text (for tabs: key or
// caption; for folders: the last part of the name).
int findItem(ui::Control& c, const std::string& spec) {
  if (spec.size() > 1 && spec[0] == '#' && isInt(spec.substr(1))) return std::stoi(spec.substr(1));
  int n = listCountOf(c);
  bool tabs = c.kind() == ui::Kind::TabStrip;
  for (int i = tabs ? 1 : 0; i < (tabs ? n + 1 : n); ++i) {
    if (tabs && static_cast<ui::TabStrip&>(c).tab(i).key == spec) return i;
    std::string item = itemOf(c, i);
    if (item == spec) return i;
    if (c.kind() == ui::Kind::DirList && fs::path(item).filename().string() == spec) return i;
  }
  throw ScriptError("no item " + quote(spec) + " in " + c.form().name() + "." + c.name());
}

std::string targetName(const ui::Control& c) {
  return c.form().name() + "." + c.name() +
         (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
}

void splitTarget(const std::string& t, std::string& form, std::string& name, int& index) {
  std::size_t dot = t.find('.');
  form = dot == std::string::npos ? "" : t.substr(0, dot);
  name = dot == std::string::npos ? t : t.substr(dot + 1);
  index = -1;
  std::size_t open = name.find('(');
  if (open != std::string::npos) {
    if (name.back() != ')') throw ScriptError("bad target " + t);
    index = toInt(name.substr(open + 1, name.size() - open - 2));
    name = name.substr(0, open);
  }
}

ui::Menu* findMenuIn(const std::vector<ui::Menu*>& list, const std::string& name, int index) {
  for (ui::Menu* m : list) {
    if (m->name() == name && m->index() == index) return m;
    if (ui::Menu* f = findMenuIn(m->items(), name, index)) return f;
  }
  return nullptr;
}

// The test printer refusing its document where a real one can: as its first page starts (the
// printer gone, its spooler refusing) or as the document ends (the spooler refusing the job).
class FailingPrinter : public ui::RecordingPrinter {
 public:
  enum class At { Start, End };
  explicit FailingPrinter(At at) : at_(at) {}
  void beginPage(int orientation, int paperSize) override {
    if (at_ == At::Start) throw rt::Error(ui::Printer::kPrinterError, "Printer error");
    RecordingPrinter::beginPage(orientation, paperSize);
  }
  void endDoc() override {
    if (at_ == At::End) throw rt::Error(ui::Printer::kPrinterError, "Printer error");
    RecordingPrinter::endDoc();
  }

 private:
  At at_;
};

}  // namespace

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    if (words.empty() && line[i] == '#') break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\' || i >= line.size()) {
          w += c;
          continue;
        }
        char e = line[i++];
        switch (e) {
          case 'r': w += '\r'; break;
          case 'n': w += '\n'; break;
          case 't': w += '\t'; break;
          case 'x':
            if (i + 2 > line.size()) throw ScriptError("bad \\x escape");
            w += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
            i += 2;
            break;
          default: w += e;
        }
      }
      if (!closed) throw ScriptError("unclosed quote");
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

Engine::Engine(ui::Application& app, TestHost& host, fs::path home, fs::path scriptDir)
    : app_(&app), host_(host), home_(std::move(home)), scriptDir_(std::move(scriptDir)) {
  host_.setResponder(this);
  addCellCommands(*this);
  addHostCommands(*this);
  addSettingsCommands(*this);
  addInputCommands(*this);
  variables_["HOME"] = home_.string();
}

void Engine::setVariable(const std::string& name, std::string value) {
  variables_[name] = std::move(value);
}

Engine::~Engine() { host_.setResponder(nullptr); }

void Engine::addCommand(const std::string& verb, Command c) {
  commands_[lower(verb)] = std::move(c);
}

std::string Engine::bytes(const std::string& s) { return rt::fromUtf8(s); }

fs::path Engine::homePath(const std::string& p) const {
  fs::path path(p);
  return path.is_absolute() ? path : home_ / path;
}

ui::Form& Engine::loadedForm(const std::string& name) const {
  ui::Form* f = app_->find(name);
  if (!f) fail("form " + name + " is not loaded");
  return *f;
}

ui::Control& Engine::control(const std::string& target) const {
  std::string form, name;
  int index;
  splitTarget(target, form, name, index);
  if (form.empty()) fail("name the form: Form." + name);
  ui::Control* c = loadedForm(form).control(name, index);
  if (!c) fail("no control " + target);
  return *c;
}

ui::Menu& Engine::menu(const std::string& target) const {
  std::string form, name;
  int index;
  splitTarget(target, form, name, index);
  ui::Menu* m = nullptr;
  if (!form.empty()) {
    m = loadedForm(form).menu(name, index);
  } else {
    std::vector<ui::Form*> order;
    if (ui::Form* a = app_->activeForm()) order.push_back(a);
    for (ui::Form* f : app_->forms())
      if (f->isMdiFrame()) order.push_back(f);
    for (ui::Form* f : app_->forms()) order.push_back(f);
    for (ui::Form* f : order)
      if ((m = findMenuIn(f->menus(), name, index))) break;
  }
  if (!m) fail("no menu item " + target);
  return *m;
}

const Line* Engine::peek(const std::string& verb) const {
  if (next_ < lines_.size() && lines_[next_].verb == verb) return &lines_[next_];
  return nullptr;
}

std::optional<Failure> Engine::run(const std::string& script) {
  lines_.clear();
  next_ = 0;
  failure_.reset();
  std::istringstream in(script);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    try {
      auto words = splitWords(text);
      if (words.empty()) continue;
      for (auto& word : words)
        for (const auto& [name, value] : variables_)
          for (std::size_t at = 0; (at = word.find("${" + name + "}", at)) != std::string::npos;
               at += value.size())
            word.replace(at, name.size() + 3, value);
      Line l{number, lower(words[0]), {words.begin() + 1, words.end()}, text};
      lines_.push_back(std::move(l));
    } catch (const std::exception& e) {
      return Failure{number, e.what()};
    }
  }
  std::size_t hostFailures = host_.failures().size();
  while (next_ < lines_.size()) {
    const Line& l = lines_[next_++];
    try {
      execute(l);
    } catch (const std::exception& e) {
      if (!failure_) failure_ = Failure{current_, e.what()};
    }
    // A box that came as a sent key ran at the end of the line's event is the line's, as any
    // other: held there, out of the destructor that ran the key, and its failure told now.
    try {
      app_->throwHeld();
    } catch (const std::exception& e) {
      if (!failure_) failure_ = Failure{l.number, e.what()};
    }
    if (!failure_ && host_.failures().size() > hostFailures)
      failure_ = Failure{l.number, host_.failures()[hostFailures]};
    if (failure_) return failure_;
  }
  return std::nullopt;
}

void Engine::execute(const Line& l) {
  int saved = current_;
  current_ = l.number;
  try {
    auto it = commands_.find(l.verb);
    if (it != commands_.end()) {
      it->second(*this, l);
    } else {
      const std::string& v = l.verb;
      if (v == "show" || v == "load") {
        need(l, 1, "show Form [modal]");
        ui::Form* f = app_->form(l.args[0]);
        if (!f) fail("no form class named " + l.args[0]);
        ui::Application::UserEvent e(*app_);
        if (v == "load") f->load();
        else if (l.args.size() > 1 && lower(l.args[1]) == "modal") f->showModal();
        else f->show();
      } else if (v == "menu") {
        need(l, 1, "menu [Form.]mnuName");
        ui::Menu& m = menu(l.args[0]);
        if (!m.reachable()) fail("menu item " + l.args[0] + " is hidden or disabled");
        ui::input::choose(m);
      } else if (v == "click" || v == "dblclick" || v == "focus" || v == "leave" || v == "type") {
        need(l, v == "type" ? 2 : 1,
             "click|dblclick|focus|leave Form.Control; type Form.Control \"text\"");
        ui::Control& c = control(l.args[0]);
        if (!c.form().visible()) fail("form " + c.form().name() + " is not shown");
        if (!c.visible()) fail(targetName(c) + " is not visible");
        if (!c.enabled()) fail(targetName(c) + " is disabled");
        if (v == "click") ui::input::click(c);
        else if (v == "dblclick") ui::input::dblClick(c);
        else if (v == "focus") ui::input::focus(c);
        else if (v == "leave") ui::input::leave(c);
        else ui::input::typeUtf8(c, l.args[1]);  // the script's UTF-8 is the desktop's text
      } else if (v == "select" || v == "dblselect") {
        need(l, 2, "select Form.Control item|#index");
        ui::Control& c = control(l.args[0]);
        if (!c.form().visible() || !c.visible() || !c.enabled())
          fail(targetName(c) + " cannot be used now");
        std::string spec = bytes(l.args[1]);
        using K = ui::Kind;
        bool dbl = v == "dblselect";
        switch (c.kind()) {
          case K::ListBox:
            if (dbl) ui::input::dblClickItem(static_cast<ui::ListBox&>(c), findItem(c, spec));
            else ui::input::clickItem(static_cast<ui::ListBox&>(c), findItem(c, spec));
            break;
          case K::FileList:
            if (dbl) ui::input::dblClickItem(static_cast<ui::FileListBox&>(c), findItem(c, spec));
            else ui::input::clickItem(static_cast<ui::FileListBox&>(c), findItem(c, spec));
            break;
          case K::ComboBox:
            ui::input::chooseItem(static_cast<ui::ComboBox&>(c), findItem(c, spec));
            break;
          case K::TabStrip:
            ui::input::clickTab(static_cast<ui::TabStrip&>(c), findItem(c, spec));
            break;
          case K::DirList:
            ui::input::openFolder(static_cast<ui::DirListBox&>(c), findItem(c, spec));
            break;
          case K::DateBox: {
            int y, m, d;
            if (std::sscanf(spec.c_str(), "%d-%d-%d", &y, &m, &d) != 3)
              fail("dates are written yyyy-mm-dd");
            ui::input::pickDate(static_cast<ui::DateBox&>(c), y, m, d);
            break;
          }
          default: fail(targetName(c) + " has no items to select");
        }
      } else if (v == "tick") {
        need(l, 2, "tick Form.Control item|#index");
        ui::Control& c = control(l.args[0]);
        if (!c.form().visible() || !c.visible() || !c.enabled())
          fail(targetName(c) + " cannot be used now");
        if (c.kind() != ui::Kind::ListBox || !static_cast<ui::ListBox&>(c).checkboxes())
          fail(targetName(c) + " has no check boxes");
        ui::input::clickCheckBox(static_cast<ui::ListBox&>(c), findItem(c, bytes(l.args[1])));
      } else if (v == "clickat" || v == "dblclickat") {
        need(l, 3, "clickat|dblclickat Form.Control X Y");
        ui::Control& c = control(l.args[0]);
        if (!c.form().visible() || !c.visible() || !c.enabled())
          fail(targetName(c) + " cannot be used now");
        if (c.kind() != ui::Kind::ListBox) fail(targetName(c) + " is not a list box");
        auto& list = static_cast<ui::ListBox&>(c);
        // The entry drawn under the point, twips from the list's corner: its box or its text.
        bool onBox = false;
        const int i = list.itemAt(toInt(l.args[1]), toInt(l.args[2]), &onBox);
        if (i < 0) ui::input::focus(list);
        else if (v == "dblclickat") ui::input::dblClickItem(list, i);
        else if (onBox) ui::input::clickCheckBox(list, i);
        else ui::input::clickItem(list, i);
      } else if (v == "set") {
        need(l, 2, "set Form.Control value");
        ui::Control& c = control(l.args[0]);
        std::string val = bytes(l.args[1]);
        ui::Application::UserEvent e(*app_);
        using K = ui::Kind;
        switch (c.kind()) {
          case K::TextBox: static_cast<ui::TextBox&>(c).setText(val); break;
          case K::Label: static_cast<ui::Label&>(c).setCaption(val); break;
          case K::StatusPanel: static_cast<ui::StatusPanel&>(c).setCaption(val); break;
          case K::CheckBox: static_cast<ui::CheckBox&>(c).setValue(toInt(val)); break;
          case K::OptionButton: static_cast<ui::OptionButton&>(c).setValue(toBool(val)); break;
          case K::CommandButton: static_cast<ui::CommandButton&>(c).setValue(toBool(val)); break;
          case K::ComboBox: static_cast<ui::ComboBox&>(c).setText(val); break;
          case K::ListBox: static_cast<ui::ListBox&>(c).setListIndex(toInt(val)); break;
          case K::TabStrip: static_cast<ui::TabStrip&>(c).select(findItem(c, val)); break;
          case K::ProgressBar: static_cast<ui::ProgressBar&>(c).setValue(std::stod(val)); break;
          case K::DirList: static_cast<ui::DirListBox&>(c).setPath(homePath(val).string()); break;
          case K::FileList: static_cast<ui::FileListBox&>(c).setPath(homePath(val).string()); break;
          case K::DriveList: static_cast<ui::DriveListBox&>(c).setDrive(val); break;
          default: fail("set does not know " + targetName(c));
        }
      } else if (v == "press") {
        need(l, 1, "press KEYS");
        ui::Form* f = app_->activeForm();
        if (!f) fail("no window is active to take the keys");
        // The words as written, one blank between them: "{TAB 3}" is a repeat count.
        std::string keys;
        for (auto& a : l.args) keys += (keys.empty() ? "" : " ") + bytes(a);
        ui::input::keys(*f, keys);
      } else if (v == "close") {
        need(l, 1, "close Form");
        ui::Form& f = loadedForm(l.args[0]);
        if (!f.controlBox()) fail("form " + f.name() + " has no close box");
        ui::input::closeBox(f);
      } else if (v == "printer") {
        need(l, 1, "printer recording|none|failing start|end");
        if (lower(l.args[0]) == "recording") {
          ui::printer().setDevice(std::make_shared<ui::RecordingPrinter>());
        } else if (lower(l.args[0]) == "failing") {
          need(l, 2, "printer failing start|end");
          const std::string at = lower(l.args[1]);
          if (at != "start" && at != "end") fail("printer failing start|end");
          ui::printer().setDevice(std::make_shared<FailingPrinter>(
              at == "start" ? FailingPrinter::At::Start : FailingPrinter::At::End));
        } else {
          ui::printer().setDevice(nullptr);
        }
      } else if (v == "mouse") {
        need(l, 4, "mouse Form down|move|up X Y");
        ui::Form& f = loadedForm(l.args[0]);
        const std::string what = lower(l.args[1]);
        const double x = std::stod(l.args[2]), y = std::stod(l.args[3]);
        if (what == "down") ui::input::mouseDown(f, x, y);
        else if (what == "move") ui::input::mouseMove(f, x, y);
        else if (what == "up") ui::input::mouseUp(f, x, y);
        else fail("mouse Form down|move|up X Y");
      } else if (v == "advance" || v == "wait") {
        need(l, 1, "advance MILLISECONDS");
        app_->advance(toInt(l.args[0]));
      } else if (v == "restart") {
        if (!restarter_) fail("this program cannot be restarted");
        std::string commandLine;
        for (const auto& a : l.args) commandLine += (commandLine.empty() ? "" : " ") + bytes(a);
        if (app_->activeForm() && app_->activeForm()->isModal())
          fail("restart while modal form " + app_->activeForm()->name() + " is open");
        restarter_(commandLine);
      } else if (v == "doevents") {
        ui::Application::UserEvent e(*app_);
        app_->DoEvents();
      } else if (v == "copy") {
        need(l, 2, "copy FIXTURE DESTINATION");
        fs::path from = fs::path(l.args[0]).is_absolute() ? fs::path(l.args[0])
                                                          : scriptDir_ / l.args[0];
        fs::path to = homePath(l.args[1]);
        if (l.args[1].back() == '/' || fs::is_directory(to)) to /= from.filename();
        fs::create_directories(to.parent_path());
        std::error_code ec;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) fail("cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
      } else if (v == "remove") {
        // Another program takes the file away.
        need(l, 1, "remove FILE");
        std::error_code ec;
        if (!fs::remove(homePath(l.args[0]), ec)) fail("cannot remove " + l.args[0]);
      } else if (v == "mkdir") {
        need(l, 1, "mkdir FOLDER");
        fs::create_directories(homePath(l.args[0]));
      } else if (v == "write") {
        need(l, 2, "write FILE \"text\"");
        fs::path p = homePath(l.args[0]);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes(l.args[1]);
      } else if (v == "expect") {
        expect(l);
      } else if (v == "message") {
        fail("a message box was expected here and none came");
      } else if (v == "input") {
        fail("an input box was expected here and none came");
      } else if (v == "popup") {
        fail("a pop-up menu was expected here and none came");
      } else if (v == "dialog") {
        fail("a dialog was expected here and none came");
      } else {
        fail("unknown command " + l.verb);
      }
    }
  } catch (const std::exception& e) {
    if (!failure_) failure_ = Failure{l.number, e.what()};
    throw;
  }
  current_ = saved;
}

void Engine::expect(const Line& l) {
  need(l, 1, "expect ...");
  const std::string& what = l.args[0];
  auto compare = [&](const std::string& seen, const std::string& wanted,
                     const std::string& subject) {
    if (seen != wanted) fail(subject + " is " + quote(seen) + ", expected " + quote(wanted));
  };
  if (what == "file") {
    need(l, 3, "expect file PATH text \"...\" | hex HEX | same FIXTURE | exists | missing");
    fs::path p = homePath(l.args[1]);
    std::string kind = lower(l.args[2]);
    if (kind == "missing") {
      if (fs::exists(p)) fail("file " + l.args[1] + " exists");
      return;
    }
    std::string content = readFile(p);
    if (kind == "exists") return;
    need(l, 4, "expect file PATH text \"...\" | hex HEX");
    if (kind == "text") {
      compare(content, bytes(l.args[3]), "file " + l.args[1]);
    } else if (kind == "hex") {
      std::string wanted;
      for (std::size_t i = 3; i < l.args.size(); ++i)
        for (char c : l.args[i])
          if (!std::isspace(static_cast<unsigned char>(c)))
            wanted += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::string seen = hexOf(content);
      if (seen != wanted) fail("file " + l.args[1] + " holds " + seen + ", expected " + wanted);
    } else if (kind == "same") {
      // A fixture file made by hand beside the script: the two byte for byte.
      const std::string wanted = readFile(scriptDir_ / l.args[3]);
      std::size_t at = 0;
      while (at < content.size() && at < wanted.size() && content[at] == wanted[at]) ++at;
      if (content != wanted)
        fail("file " + l.args[1] + " differs from " + l.args[3] + " at byte " + std::to_string(at) +
             " (" + std::to_string(content.size()) + " bytes, expected " +
             std::to_string(wanted.size()) + ")");
    } else {
      fail("expect file: text, hex, same, exists or missing");
    }
    return;
  }
  if (what == "active") {
    need(l, 2, "expect active Form");
    ui::Form* a = app_->activeForm();
    compare(a ? a->name() : "(none)", l.args[1], "the active window");
    return;
  }
  if (what == "program") {
    need(l, 2, "expect program \"words\"");
    for (auto& run : host_.programs()) {
      std::string joined;
      for (auto& a : run.argv) joined += (joined.empty() ? "" : " ") + a;
      if (joined.find(bytes(l.args[1])) != std::string::npos) return;
    }
    fail("no program started with " + quote(l.args[1]));
  }
  if (what == "menu") {
    need(l, 4, "expect menu [Form.]mnuName caption|visible|enabled|checked VALUE");
    ui::Menu& m = menu(l.args[1]);
    std::string prop = lower(l.args[2]);
    std::string seen = prop == "caption"   ? m.caption()
                       : prop == "visible" ? boolText(m.visible())
                       : prop == "enabled" ? boolText(m.enabled())
                       : prop == "checked" ? boolText(m.checked())
                                           : (fail("unknown menu property " + prop), "");
    std::string wanted = prop == "caption" ? bytes(l.args[3]) : boolText(toBool(l.args[3]));
    compare(seen, wanted, "menu " + l.args[1] + " " + prop);
    return;
  }
  need(l, 2, "expect Form[.Control] property value");
  if (what.find('.') == std::string::npos) {
    std::string prop = lower(l.args[1]);
    ui::Form* f = app_->find(what);
    if (prop == "loaded") {
      need(l, 3, "expect Form loaded true|false");
      compare(boolText(f != nullptr), boolText(toBool(l.args[2])), what + " loaded");
      return;
    }
    if (!f) fail("form " + what + " is not loaded");
    need(l, 3, "expect Form visible|caption VALUE");
    if (prop == "visible")
      compare(boolText(f->visible()), boolText(toBool(l.args[2])), what + " visible");
    else if (prop == "caption") compare(f->caption(), bytes(l.args[2]), what + " caption");
    else fail("unknown form property " + prop);
    return;
  }
  ui::Control& c = control(what);
  std::string prop = lower(l.args[1]);
  std::string subject = targetName(c) + " " + prop;
  if (prop == "focus") {
    if (app_->activeForm() != &c.form() || c.form().activeControl() != &c) {
      ui::Control* has = app_->activeControl();
      fail(targetName(c) + " does not have the focus (" +
           (has ? targetName(*has) : std::string("nothing")) + " has)");
    }
    return;
  }
  need(l, 3, "expect Form.Control property value");
  const std::string& val = l.args[2];
  if (prop == "text" || prop == "caption") compare(textOf(c), bytes(val), subject);
  else if (prop == "value")
    compare(valueOf(c), c.kind() == ui::Kind::OptionButton ? boolText(toBool(val)) : bytes(val),
            subject);
  else if (prop == "visible") compare(boolText(c.visible()), boolText(toBool(val)), subject);
  else if (prop == "enabled") compare(boolText(c.enabled()), boolText(toBool(val)), subject);
  else if (prop == "listindex") compare(std::to_string(listIndexOf(c)), val, subject);
  else if (prop == "listcount") compare(std::to_string(listCountOf(c)), val, subject);
  else if (prop == "ticked") {
    if (c.kind() != ui::Kind::ListBox || !static_cast<ui::ListBox&>(c).checkboxes())
      fail(targetName(c) + " has no check boxes");
    const auto& list = static_cast<ui::ListBox&>(c);
    std::string ticked;
    for (int i = 0; i < list.listCount(); ++i)
      if (list.Selected(i)) ticked += (ticked.empty() ? "" : " ") + std::to_string(i);
    compare(ticked, bytes(val), subject);
  } else if (prop == "columns" || prop == "scrollbar") {
    if (c.kind() != ui::Kind::ListBox || static_cast<ui::ListBox&>(c).columns() <= 0)
      fail(targetName(c) + " has no columns");
    const auto& list = static_cast<ui::ListBox&>(c);
    std::string seen;
    if (prop == "scrollbar") {
      seen = list.scrollBarShown() ? "horizontal" : "none";
    } else {
      // The entries of each column shown, first to last.
      const int rows = list.rowsPerColumn();
      for (int col = list.firstColumn();
           col < list.firstColumn() + list.columns() && col * rows < list.listCount(); ++col) {
        const int from = col * rows, to = std::min(list.listCount(), from + rows) - 1;
        seen += (seen.empty() ? "" : " ") + std::to_string(from) +
                (to > from ? "-" + std::to_string(to) : "");
      }
    }
    compare(seen, bytes(val), subject);
  } else if (prop == "item") {
    need(l, 4, "expect Form.Control item INDEX \"text\"");
    compare(itemOf(c, toInt(val)), bytes(l.args[3]), subject + " " + val);
  } else if (prop == "range") {
    if (c.kind() != ui::Kind::ProgressBar) fail(targetName(c) + " has no range");
    const auto& bar = static_cast<ui::ProgressBar&>(c);
    compare(number(bar.min()) + " " + number(bar.max()), bytes(val), subject);
  } else if (prop == "forecolor") compare(std::to_string(c.foreColor()), val, subject);
  else if (prop == "backcolor") compare(std::to_string(c.backColor()), val, subject);
  else if (prop == "font") compare(fontText(c.font()), bytes(val), subject);
  else if (prop == "alignment") {
    const std::string seen = alignText(c);
    if (seen.empty()) fail(targetName(c) + " has no alignment");
    compare(seen, val, subject);
  } else if (prop == "border") {
    const int seen = borderOf(c);
    if (seen < 0) fail(targetName(c) + " has no border style");
    compare(std::to_string(seen), val, subject);
  } else if (prop == "fixedrows" || prop == "fixedcols" || prop == "maxrow" || prop == "maxcol" ||
             prop == "colwidth" || prop == "colhidden") {
    if (c.kind() != ui::Kind::Grid) fail(targetName(c) + " is not a grid");
    const auto& g = static_cast<const ui::Grid&>(c);
    if (prop == "fixedrows") {
      compare(std::to_string(g.fixedRows()), val, subject);
    } else if (prop == "fixedcols") {
      compare(std::to_string(g.fixedCols()), val, subject);
    } else if (prop == "maxrow") {
      compare(std::to_string(g.maxRow()), val, subject);
    } else if (prop == "maxcol") {
      compare(std::to_string(g.maxCol()), val, subject);
    } else {
      need(l, 4, "expect Form.Grid colwidth|colhidden COL VALUE");
      const int col = toInt(val);
      if (prop == "colwidth")
        compare(std::to_string(g.colWidth(col)), l.args[3], subject + " " + val);
      else compare(boolText(g.colHidden(col)), boolText(toBool(l.args[3])), subject + " " + val);
    }
  } else fail("unknown property " + prop);
}

// --- answers read from the lines that follow ---

std::optional<int> Engine::msgBox(const std::string& prompt, int style, const std::string& title) {
  // Checks written between the line that brought the box up and its answer look at the work
  // paused under the box.
  while (next_ < lines_.size() && lines_[next_].verb.rfind("expect", 0) == 0) {
    const Line& check = lines_[next_++];
    try {
      execute(check);
    } catch (const std::exception& e) {
      if (!failure_) failure_ = Failure{check.number, e.what()};
      throw ScriptError(failure_->message);
    }
  }
  const Line* l = peek("message");
  if (!l) return std::nullopt;
  ++next_;
  current_ = l->number;
  if (!l->args.empty() && l->args[0] != "*" && bytes(l->args[0]) != prompt) {
    failure_ = Failure{l->number, "message box " + quote(prompt) + " came where " +
                                      quote(bytes(l->args[0])) + " was expected"};
    throw ScriptError(failure_->message);
  }
  // `title "..."` after the text (and the answer) checks the box's title too.
  std::vector<std::string> words(l->args.begin() + (l->args.empty() ? 0 : 1), l->args.end());
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (lower(words[i]) != "title") continue;
    if (i + 1 >= words.size()) {
      failure_ = Failure{l->number, "usage: message \"text\" [ANSWER] [title \"title\"]"};
      throw ScriptError(failure_->message);
    }
    if (bytes(words[i + 1]) != title) {
      failure_ = Failure{l->number, "message box " + quote(prompt) + " is titled " + quote(title)};
      throw ScriptError(failure_->message);
    }
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  // `Esc` first: the person presses Escape; a box that takes no answer from it stays up for the
  // answer named after it.
  if (!words.empty() && lower(words[0]) == "esc") {
    const int escape = ui::msgBoxEscapeAnswer(style);
    words.erase(words.begin());
    if (escape && !words.empty()) {
      failure_ = Failure{l->number, "message box " + quote(prompt) + " answered Escape with " +
                                        ui::msgBoxAnswerName(escape)};
      throw ScriptError(failure_->message);
    }
    if (escape) return escape;
    if (words.empty()) {
      failure_ = Failure{l->number, "message box " + quote(prompt) +
                                        " takes no answer from Escape: name the answer after it"};
      throw ScriptError(failure_->message);
    }
  }
  int answer = ui::vbOK;
  if (!words.empty()) {
    answer = ui::msgBoxAnswerOf(words[0]);
    if (!answer) {
      failure_ = Failure{l->number, "unknown answer " + words[0]};
      throw ScriptError(failure_->message);
    }
  } else if (ui::msgBoxButtons(style) != ui::vbOKOnly) {
    failure_ = Failure{l->number,
                       "message box " + quote(prompt) + " asks a question: name the answer"};
    throw ScriptError(failure_->message);
  }
  return answer;
}

std::optional<std::string> Engine::inputBox(const std::string& prompt, const std::string&,
                                            const std::string&) {
  const Line* l = peek("input");
  if (!l) return std::nullopt;
  ++next_;
  current_ = l->number;
  if (l->args.size() < 2) {
    failure_ = Failure{l->number, "usage: input \"prompt\"|* \"answer\"|cancel"};
    throw ScriptError(failure_->message);
  }
  if (l->args[0] != "*" && bytes(l->args[0]) != prompt) {
    failure_ = Failure{l->number, "input box " + quote(prompt) + " came where " +
                                      quote(bytes(l->args[0])) + " was expected"};
    throw ScriptError(failure_->message);
  }
  return lower(l->args[1]) == "cancel" &&
                 l->text.find("\"" + l->args[1] + "\"") == std::string::npos
             ? std::string()
             : bytes(l->args[1]);
}

bool Engine::runModal(ui::Form& form) {
  int opener = current_;
  while (!form.modalDone()) {
    if (next_ >= lines_.size()) {
      failure_ = Failure{opener, "the script ended while modal form " + form.name() + " was open"};
      throw ScriptError(failure_->message);
    }
    const Line& l = lines_[next_++];
    execute(l);
    if (failure_) throw ScriptError(failure_->message);
  }
  current_ = opener;
  return true;
}

std::optional<ui::Menu*> Engine::popupMenu(ui::Form& form, ui::Menu& menu) {
  const Line* l = peek("popup");
  if (!l) return std::nullopt;
  ++next_;
  current_ = l->number;
  if (l->args.empty() || lower(l->args[0]) == "cancel") return static_cast<ui::Menu*>(nullptr);
  ui::Menu* m = form.menu(l->args[0]);
  if (!m || m->parent() != &menu) {
    failure_ = Failure{l->number, "pop-up menu " + menu.name() + " has no item " + l->args[0]};
    throw ScriptError(failure_->message);
  }
  return m;
}

std::optional<bool> Engine::dialog(const std::string& kind) {
  const Line* l = peek("dialog");
  if (!l) return std::nullopt;
  ++next_;
  current_ = l->number;
  if (l->args.empty()) {
    failure_ = Failure{l->number, "usage: dialog ok|cancel (a " + kind + " dialog came)"};
    throw ScriptError(failure_->message);
  }
  return lower(l->args[0]) == "ok";
}

// dialog ok|cancel [NAME SIZE [bold] [italic]] [title "T"] [sizes MIN MAX]: the chosen font
// on OK; `title` and `sizes` check what the dialog was asked to show.
std::optional<bool> Engine::fontDialog(ui::FontChoice& choice) {
  const Line* l = peek("dialog");
  if (!l) return std::nullopt;
  const std::optional<bool> ok = dialog("font");
  auto failLine = [&](const std::string& what) {
    failure_ = Failure{l->number, what};
    throw ScriptError(what);
  };
  ui::Font chosen = choice.font;
  const auto& a = l->args;
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string word = lower(a[i]);
    if (word == "title" && i + 1 < a.size()) {
      if (choice.title != bytes(a[i + 1]))
        failLine("font dialog titled " + quote(choice.title) + ", not " + quote(a[i + 1]));
      ++i;
    } else if (word == "sizes" && i + 2 < a.size()) {
      if (choice.minSize != toInt(a[i + 1]) || choice.maxSize != toInt(a[i + 2]))
        failLine("font dialog offers sizes " + std::to_string(choice.minSize) + " to " +
                 std::to_string(choice.maxSize));
      i += 2;
    } else if (word == "bold") {
      chosen.bold = true;
    } else if (word == "italic") {
      chosen.italic = true;
    } else if (i + 1 < a.size() && i == 1) {
      chosen = ui::Font{bytes(a[i]), std::stod(a[i + 1])};
      ++i;
    } else {
      failLine("usage: dialog ok|cancel [NAME SIZE [bold] [italic]] [title \"T\"] [sizes MIN MAX]");
    }
  }
  if (*ok) choice.font = chosen;
  return ok;
}

}  // namespace scenario
