// Every event some window of the program handles, for every kind of control it handles it on,
// reaches the window on a real desktop: one row a kind and event, driven by the X server's own
// clicks, double clicks and keys (xdotool) on a window that notes each event it hears. Run on a
// virtual X display with openbox and without a window manager (see CMakeLists.txt); all rows
// share one start of the program and one window.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"

namespace {

// Feeds real mouse and key input to one window and compares the event names its handlers noted
// with a table. The fixture lays out temporary folders and a two-drive lister first, then the test
// shows the main window and the probe window and walks the rows. For each row it runs `before`
// through the host, waits, clears `heard`, runs `does` and compares. The rows share one Probe, so
// the focus, values and folders one row leaves are where the next begins. The driving code and the
// window live in one process, so waiting must keep the event loop running.
struct Frame : ui::Form {
  Frame() : ui::Form("Main") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
  }
};

// A window with one control of each kind, noting every event the program's windows handle on
// that kind ("Text1.DblClick"), and its own ("Form.Click").
struct Probe : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  // The "TextBox LostFocus" row presses Tab in Text1 and expects the focus here, so Text2 must
  // stay next after Text1 in the tab order.
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label1{*this, "Label1"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ListBox List1{*this, "List1"};
  ui::FileListBox File1{*this, "File1"};
  ui::DirListBox Dir1{*this, "Dir1"};
  ui::DriveListBox Drive1{*this, "Drive1"};
  ui::PictureBox Picture1{*this, "Picture1"};
  ui::TabStrip TabStrip1{*this, "TabStrip1"};
  ui::Grid Grid1{*this, "Grid1"};
  // Names in order of arrival, repeats included. The test empties it just before each row's
  // action, so events caused by getting the row ready are not counted.
  std::vector<std::string> heard;

  Probe() : ui::Form("Probe") {
    setCaption("Events");
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 9600, 7200);
    Text1.move(240, 240, 1800, 315);
    Text1.setText("alpha beta");
    Text2.move(240, 720, 1800, 315);
    Label1.move(240, 1200, 1800, 315);
    Label1.setCaption("Double click here");
    Option1.move(240, 1680, 1800, 315);
    Option1.setCaption("First");
    Option2.move(240, 2040, 1800, 315);
    Option2.setCaption("Second");
    Check1.move(240, 2520, 1800, 315);
    Check1.setCaption("Ticked");
    Command1.move(240, 3000, 1800, 375);
    Command1.setCaption("Press");
    Combo1.move(240, 3600, 1800, 315);
    for (const char* item : {"One", "Two", "Three"}) Combo1.AddItem(item);
    List1.move(240, 4200, 1800, 1200);
    // The rows click items 1 and 2, counted from 0, so the list needs at least three.
    for (const char* item : {"First line", "Second line", "Third line"}) List1.AddItem(item);
    Picture1.move(240, 5640, 1800, 900);
    Picture1.setBorderStyle(1);
    File1.move(2400, 240, 2400, 1500);
    Dir1.move(2400, 1920, 2400, 1800);
    Drive1.move(2400, 3960, 2400, 315);
    TabStrip1.move(2400, 4560, 2400, 900);
    TabStrip1.AddTab("a", "Shares");
    // The "TabStrip Click" row clicks tab 1, counted from 0, so there must be a second tab.
    TabStrip1.AddTab("b", "Options");
    // The grid ends 240 + 3000 = 3240 down, and the controls left of it end at most 2400 + 2400 =
    // 4800 across. That leaves the lower right of the 9600 by 7200 window free for emptyArea(); a
    // control placed there would take the clicks of the Form rows.
    Grid1.move(5160, 240, 4080, 3000);
    Grid1.setMaxRow(5);
    Grid1.setMaxCol(3);
    // The empty area at the window's foot right is the window's own.

    auto note = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
    // Each name must match the table's spelling exactly, since the test compares strings: a
    // handler noting a misspelt name would look like an event that never came.
    Text1.Click = note("Text1.Click");
    Text1.DblClick = note("Text1.DblClick");
    Text1.GotFocus = note("Text1.GotFocus");
    Text1.LostFocus = note("Text1.LostFocus");
    // KeyPress gets the key by reference. The handler leaves it unchanged, so noting the key does
    // not alter what is typed, and the Change row can still see the text change.
    Text1.KeyPress = [this](int&) { heard.push_back("Text1.KeyPress"); };
    Text1.Change = note("Text1.Change");
    Text2.GotFocus = note("Text2.GotFocus");
    Text2.LostFocus = note("Text2.LostFocus");
    Label1.Click = note("Label1.Click");
    Label1.DblClick = note("Label1.DblClick");
    Option1.Click = note("Option1.Click");
    Option1.DblClick = note("Option1.DblClick");
    Option2.Click = note("Option2.Click");
    Option2.DblClick = note("Option2.DblClick");
    Check1.Click = note("Check1.Click");
    Check1.KeyPress = [this](int&) { heard.push_back("Check1.KeyPress"); };
    Check1.LostFocus = note("Check1.LostFocus");
    Command1.Click = note("Command1.Click");
    Combo1.Click = note("Combo1.Click");
    Combo1.KeyPress = [this](int&) { heard.push_back("Combo1.KeyPress"); };
    List1.Click = note("List1.Click");
    List1.DblClick = note("List1.DblClick");
    File1.Click = note("File1.Click");
    File1.DblClick = note("File1.DblClick");
    Dir1.Click = note("Dir1.Click");
    Dir1.Change = note("Dir1.Change");
    Drive1.Change = note("Drive1.Change");
    Picture1.Click = note("Picture1.Click");
    TabStrip1.Click = note("TabStrip1.Click");
    Grid1.GotFocus = note("Grid1.GotFocus");
    Grid1.LostFocus = note("Grid1.LostFocus");
    // The window's own handlers. Many rows list these names under `never`, to show that a click on
    // a control does not reach the window beneath it as well.
    Click = note("Form.Click");
    DblClick = note("Form.DblClick");
    MouseDown = [this](int, int, double, double) { heard.push_back("Form.MouseDown"); };
    MouseUp = [this](int, int, double, double) { heard.push_back("Form.MouseUp"); };
  }
};

// Two drives, so that the drive list has another to change to.
class TwoDrives : public ui::LocalFolderLister {
 public:
  explicit TwoDrives(std::string second) : second_(std::move(second)) {}
  // "/" stands first and is the drive the test selects at the start, so one Down in the open drive
  // list moves to the second.
  std::vector<std::string> drives() override { return {"/", second_}; }
  // A drive's name doubles as its folder, which works because both names are absolute paths.
  std::string driveFolder(const std::string& drive) override { return drive; }

 private:
  std::string second_;
};

// The X server's mouse and keyboard, the program running meanwhile.
void xdotool(const QStringList& args) {
  QProcess p;
  // Started without blocking: the window must go on handling events while xdotool runs, and
  // waiting for the process in one blocking call would stop it.
  p.start(QStringLiteral("xdotool"), args);
  // A failed ASSERT here leaves only this helper, not the test; the row loop checks for that
  // around each action.
  ASSERT_TRUE(p.waitForStarted()) << "xdotool is needed";
  while (p.state() != QProcess::NotRunning) qttest::settle(10);
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // When xdotool exits, its input has gone to the X server, but the program may not have handled
  // it yet.
  qttest::settle(150);
}
QStringList at(QPoint p) {
  // With --sync the pointer has arrived before the next command in the same call runs, so a click
  // appended to this list lands at the point. For (300, 200) the arguments are mousemove --sync
  // 300 200.
  return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
          QString::number(p.y())};
}
void clickAt(QPoint p) {
  xdotool(at(p) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
}
// Two clicks well within the desktop's double-click time, at one place.
void doubleClickAt(QPoint p) {
  // Both clicks come from one xdotool process, 80 ms apart. Two clickAt() calls would have the 150
  // ms wait and the start of a second process between them.
  xdotool(at(p) + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                              QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                              QStringLiteral("1")});
}
void key(const char* k) {
  // Modifiers still held down are lifted for the key, so a plain Tab is not taken for Shift+Tab.
  xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(k)});
}
void typed(const char* text) {
  xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
           QString::fromLatin1(text)});
}

class DesktopEvents : public qttest::ViewTest {
 public:
  void SetUp() override {
    // xdotool talks to an X server, so under another Qt platform plugin its clicks and keys would
    // not reach these windows.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "run through with_window_manager (CMakeLists.txt)";
    ASSERT_TRUE(folders.isValid());
    QDir root(folders.path());
    // "one" and "two" become the last rows of Dir1, and "drive" is the folder behind the second
    // drive.
    ASSERT_TRUE(root.mkpath(QStringLiteral("files")) && root.mkpath(QStringLiteral("tree/one")) &&
                root.mkpath(QStringLiteral("tree/two")) && root.mkpath(QStringLiteral("drive")));
    // The FileListBox rows click rows 0 and 1, so two files are needed; opening each for writing
    // is enough to create it empty.
    for (const char* name : {"a.txt", "b.txt"}) {
      QFile f(root.filePath(QStringLiteral("files/") + QLatin1String(name)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    drives = std::make_unique<TwoDrives>(root.filePath(QStringLiteral("drive")).toStdString());
    // Set before the test body makes the Probe, so its drive list has both drives to offer.
    app.setFolderLister(*drives);
  }
  QTemporaryDir folders;
  std::unique_ptr<TwoDrives> drives;

  // Needs the control's form to have a view already, so call it only after the form has been
  // shown.
  QWidget* widget(const ui::Control& c) { return host.view(c.form())->widget(c); }
  // The middle of a control, on the screen.
  QPoint middle(const ui::Control& c) {
    QWidget* w = widget(c);
    return w->mapToGlobal(w->rect().center());
  }
  // The middle of row `row` of a list.
  QPoint rowOf(const ui::Control& c, int row) {
    auto* list = qobject_cast<QListWidget*>(widget(c));
    // (-1, -1) stands for a control that is not a list widget or a row that does not exist.
    if (!list || !list->item(row)) return {-1, -1};
    // Item rectangles are in the viewport's coordinates, so the viewport, not the list, maps them
    // to the screen.
    return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
  }
  // A place on the window's own area, where no control stands.
  QPoint emptyArea() {
    QWidget* canvas = host.view(*app.find<Probe>())->canvas();
    // 40 pixels in from the right edge and 30 up from the bottom: on a canvas of 640 by 480 that
    // is (600, 450).
    return canvas->mapToGlobal(QPoint(canvas->width() - 40, canvas->height() - 30));
  }
  // A drop-down's arrow, which drops its list.
  QPoint arrowOf(const ui::Control& c) {
    QWidget* w = widget(c);
    // 6 pixels in from the right edge at half height: in a box of 120 by 21 that is (114, 10).
    return w->mapToGlobal(QPoint(w->width() - 6, w->height() / 2));
  }
};

struct Row {
  const char* kindAndEvent;
  // Made ready through the program, not the desktop: the focus, a value.
  std::function<void(Probe&)> before;
  // What the person does on the desktop.
  std::function<void(DesktopEvents&, Probe&)> does;
  // The events the window hears, in this order, each as often as here; and events it must not.
  std::vector<std::string> heard;
  // Empty by default, so a row with nothing to rule out can leave it off.
  std::vector<std::string> never = {};
};

TEST_F(DesktopEvents, EveryEventAWindowHandlesArrivesFromTheDesktop) {
  auto& frame = app.form<Frame>();
  host.dispatch([&] { frame.show(); });
  // Gives up after 50 waits of 100 ms, about 5 s, without failing; the assertion that counts is
  // the one on the probe's window below.
  for (int wait = 0; wait < 50 && !host.mainWindow()->isActiveWindow(); ++wait) qttest::settle(100);
  auto& p = app.form<Probe>();
  host.dispatch([&] {
    p.show();
    p.File1.setPath((folders.path() + QStringLiteral("/files")).toStdString());
    p.Dir1.setPath((folders.path() + QStringLiteral("/tree")).toStdString());
    // Starts the drive list on its first entry, so that the "DriveListBox Change" row has a real
    // change to make.
    p.Drive1.setDrive("/");
  });
  QWidget* window = host.view(p)->window();
  for (int wait = 0; wait < 50 && !window->isActiveWindow(); ++wait) qttest::settle(100);
  // Keys go to the active window, so without this every key row would fail for a reason that has
  // nothing to do with its event.
  ASSERT_TRUE(window->isActiveWindow());

  // Makes a `before` out of a control. The function returned keeps a reference to it, so the
  // control must live until the rows have run.
  auto focus = [](ui::Control& c) { return [&c](Probe&) { c.SetFocus(); }; };
  using D = DesktopEvents;
  // A null `before` takes the window as the preceding row left it. The OptionButton rows first
  // choose the other button, so that the click makes a change. An event named in neither list is
  // not checked, only printed when a comparison fails.
  const std::vector<Row> rows = {
      {"TextBox Click",
       [](Probe& w) { w.Text1.SetFocus(); },
       [](D& t, Probe& w) { clickAt(t.middle(w.Text1)); },
       {"Text1.Click"},
       {"Form.Click"}},
      {"TextBox DblClick",
       [](Probe& w) { w.Text1.SetFocus(); },
       [](D& t, Probe& w) { doubleClickAt(t.middle(w.Text1)); },
       {"Text1.Click", "Text1.DblClick"},
       {"Form.Click", "Form.DblClick"}},
      {"TextBox GotFocus",
       [](Probe& w) { w.Text2.SetFocus(); },
       [](D& t, Probe& w) { clickAt(t.middle(w.Text1)); },
       {"Text2.LostFocus", "Text1.GotFocus"}},
      {"TextBox LostFocus",
       [](Probe& w) { w.Text1.SetFocus(); },
       [](D&, Probe&) { key("Tab"); },
       {"Text1.LostFocus", "Text2.GotFocus"}},
      {"TextBox KeyPress",
       [](Probe& w) { w.Text1.SetFocus(); },
       [](D&, Probe&) { typed("x"); },
       {"Text1.KeyPress"}},
      {"TextBox Change",
       [](Probe& w) { w.Text1.SetFocus(); },
       [](D&, Probe&) { typed("y"); },
       {"Text1.Change"}},
      {"Label Click",
       nullptr,
       [](D& t, Probe& w) { clickAt(t.middle(w.Label1)); },
       {"Label1.Click"},
       {"Form.MouseDown", "Form.MouseUp", "Form.Click"}},
      {"Label DblClick",
       nullptr,
       [](D& t, Probe& w) { doubleClickAt(t.middle(w.Label1)); },
       {"Label1.Click", "Label1.DblClick"},
       {"Form.Click", "Form.DblClick"}},
      {"OptionButton Click",
       [](Probe& w) { w.Option1.setValue(true); },
       [](D& t, Probe& w) { clickAt(t.middle(w.Option2)); },
       {"Option2.Click"},
       {"Form.Click"}},
      // The second press of a double click is no second click.
      {"OptionButton DblClick",
       [](Probe& w) { w.Option2.setValue(true); },
       [](D& t, Probe& w) { doubleClickAt(t.middle(w.Option1)); },
       {"Option1.Click", "Option1.DblClick"},
       {"Form.Click", "Form.DblClick"}},
      {"CheckBox Click",
       nullptr,
       [](D& t, Probe& w) { clickAt(t.middle(w.Check1)); },
       {"Check1.Click"},
       {"Form.Click"}},
      {"CheckBox KeyPress",
       [](Probe& w) { w.Check1.SetFocus(); },
       [](D&, Probe&) { key("space"); },
       {"Check1.KeyPress", "Check1.Click"}},
      {"CheckBox LostFocus",
       [](Probe& w) { w.Check1.SetFocus(); },
       [](D&, Probe&) { key("Tab"); },
       {"Check1.LostFocus"}},
      {"CommandButton Click",
       nullptr,
       [](D& t, Probe& w) { clickAt(t.middle(w.Command1)); },
       {"Command1.Click"},
       {"Form.Click"}},
      {"ComboBox Click",
       nullptr,
       [](D& t, Probe& w) {
         // The click drops the list, Down moves within it and Return accepts; the whole sequence
         // must give exactly one Combo1.Click.
         clickAt(t.arrowOf(w.Combo1));
         key("Down");
         key("Return");
       },
       {"Combo1.Click"}},
      {"ComboBox KeyPress",
       [](Probe& w) { w.Combo1.SetFocus(); },
       [](D&, Probe&) { typed("T"); },
       {"Combo1.KeyPress"}},
      {"ListBox Click",
       nullptr,
       [](D& t, Probe& w) { clickAt(t.rowOf(w.List1, 1)); },
       {"List1.Click"}},
      {"ListBox DblClick",
       nullptr,
       [](D& t, Probe& w) { doubleClickAt(t.rowOf(w.List1, 2)); },
       {"List1.DblClick"}},
      {"FileListBox Click",
       nullptr,
       [](D& t, Probe& w) { clickAt(t.rowOf(w.File1, 1)); },
       {"File1.Click"}},
      {"FileListBox DblClick",
       nullptr,
       [](D& t, Probe& w) { doubleClickAt(t.rowOf(w.File1, 0)); },
       {"File1.DblClick"}},
      // The sub-folders follow the open folder's ancestors; the last two rows are "one" and
      // "two".
      {"DirListBox Click",
       nullptr,
       [](D& t, Probe& w) {
         auto* list = qobject_cast<QListWidget*>(t.widget(w.Dir1));
         // How many ancestors stand above depends on where the temporary folder lies, so the row
         // is counted from the end. With 6 rows, count - 1 = 5 is "two".
         clickAt(t.rowOf(w.Dir1, list->count() - 1));
       },
       {"Dir1.Click"}},
      {"DirListBox Change",
       nullptr,
       [](D& t, Probe& w) {
         auto* list = qobject_cast<QListWidget*>(t.widget(w.Dir1));
         // With 6 rows, count - 2 = 4 is "one". Opening it changes what the list holds, so a row
         // added after this one cannot count on "one" and "two" being last.
         doubleClickAt(t.rowOf(w.Dir1, list->count() - 2));
       },
       {"Dir1.Change"}},
      {"DriveListBox Change",
       nullptr,
       [](D& t, Probe& w) {
         clickAt(t.arrowOf(w.Drive1));
         key("Down");
         key("Return");
       },
       {"Drive1.Change"}},
      {"PictureBox Click",
       nullptr,
       [](D& t, Probe& w) { clickAt(t.middle(w.Picture1)); },
       {"Picture1.Click"},
       {"Form.Click"}},
      {"TabStrip Click",
       nullptr,
       [](D& t, Probe& w) {
         // The tab's rectangle is in the tab bar's coordinates, so the bar does the mapping and
         // not the tab widget around it.
         QTabBar* bar = static_cast<QTabWidget*>(t.widget(w.TabStrip1))->tabBar();
         clickAt(bar->mapToGlobal(bar->tabRect(1).center()));
       },
       {"TabStrip1.Click"}},
      {"Grid GotFocus",
       focus(p.Text2),
       [](D& t, Probe& w) {
         auto* sheet = static_cast<QTableView*>(t.widget(w.Grid1));
         // Model indexes count from 0, so (1, 1) is the second row and second column, a cell and
         // not a header.
         clickAt(sheet->viewport()->mapToGlobal(
             sheet->visualRect(sheet->model()->index(1, 1)).center()));
       },
       {"Text2.LostFocus", "Grid1.GotFocus"}},
      {"Grid LostFocus",
       focus(p.Grid1),
       [](D& t, Probe& w) { clickAt(t.middle(w.Text2)); },
       {"Grid1.LostFocus", "Text2.GotFocus"}},
      {"Form MouseDown", nullptr, [](D& t, Probe&) { clickAt(t.emptyArea()); }, {"Form.MouseDown"}},
      {"Form MouseUp", nullptr, [](D& t, Probe&) { clickAt(t.emptyArea()); }, {"Form.MouseUp"}},
      {"Form Click",
       nullptr,
       [](D& t, Probe&) { clickAt(t.emptyArea()); },
       {"Form.MouseDown", "Form.MouseUp", "Form.Click"}},
      // As on the original's desktop: down, up, click, double click, up.
      {"Form DblClick",
       nullptr,
       [](D& t, Probe&) { doubleClickAt(t.emptyArea()); },
       {"Form.MouseDown", "Form.MouseUp", "Form.Click", "Form.DblClick", "Form.MouseUp"}},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.kindAndEvent);
    // Runs through the host as the program's own code would. The events it causes, such as a
    // GotFocus from SetFocus(), are wiped by the clear below.
    if (row.before) host.dispatch([&] { row.before(p); });
    host.flush();
    // Apart from the last row's clicks by more than the desktop's double-click time.
    qttest::settle(QApplication::doubleClickInterval() + 100);
    // Cleared after the wait, so that late events from the last row or from `before` are dropped
    // too.
    p.heard.clear();
    // Stops the test if xdotool could not start or failed; otherwise each later row would report
    // its events as missing.
    ASSERT_NO_FATAL_FAILURE(row.does(*this, p));
    qttest::settle(150);
    // Keeps only the names the row expects, with their order and repeats. A click on the empty
    // area gives down, up and click: the "Form MouseDown" row keeps just the first, while "Form
    // Click" compares all three. A second Option1.Click in a double click would stay in and fail
    // the comparison.
    std::vector<std::string> mine;
    for (const std::string& e : p.heard)
      if (std::find(row.heard.begin(), row.heard.end(), e) != row.heard.end()) mine.push_back(e);
    std::string all;
    for (const std::string& e : p.heard) all += e + " ";
    // EXPECT and not ASSERT, so one failing row does not hide the results of the rows after it.
    EXPECT_EQ(mine, row.heard) << "heard: " << all;
    // Looks in the full list, since `mine` has already dropped the names the row does not expect.
    for (const std::string& e : row.never)
      EXPECT_EQ(std::count(p.heard.begin(), p.heard.end(), e), 0) << e << "; heard: " << all;
  }
}

}  // namespace
