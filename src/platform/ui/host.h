#pragma once
// The one door between the system and a person. Windows never talk to the screen, the mouse
// or other programs except through the Host; the Qt host serves people and the test host
// serves tests (tests/scenario/test_host.h).
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class Form;
class Menu;

// Message box buttons, icons and default button, added together as the original's style.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512
};
// Message box answers.
enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7
};

// Parts of a message box style.
inline int msgBoxButtons(int style) { return style & 7; }
inline int msgBoxIcon(int style) { return style & 0x70; }
inline int msgBoxDefault(int style) { return (style & 0x300) >> 8; }  // 0-based button
// The answers a style offers, in button order; "OK", "Yes" ... as text for the scripts.
std::vector<int> msgBoxAnswers(int style);
const char* msgBoxAnswerName(int answer);
int msgBoxAnswerOf(const std::string& name);  // 0 when not a name
// The answer Escape gives, as on the system's message box: Cancel where the box has it, OK
// where OK is its only button; 0 (Escape does nothing) on a question without Cancel.
int msgBoxEscapeAnswer(int style);

// Mouse pointers (the original's numbers).
enum MousePointer : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

// Font dialog: the font and its colour in and out, and what the dialog offers.
struct FontChoice {
  Font font;
  Color color = 0;
  std::string title;
  bool printerFonts = false;     // offer the printer's fonts
  bool scalableOnly = false;     // only fonts that scale on both screen and printer
  bool ansiOnly = false;         // only fonts with a western character set
  bool effects = false;          // underline, strikethrough and colour can be chosen
  int minSize = 0, maxSize = 0;  // sizes offered; 0: no limit
};

// Printer set-up and print dialogs.
struct PrinterChoice {
  std::string deviceName;
  int orientation = 1;  // 1 portrait, 2 landscape
  int copies = 1;
  int paperSize = 9;  // 9 A4
  bool allPages = true;
  int fromPage = 0, toPage = 0;
};

// An external program to run: the program and its arguments as separate words (no shell).
struct ProgramRun {
  std::vector<std::string> argv;
  std::string workingFolder;  // empty: the current folder
  bool wait = false;          // wait until it ends
  // The program's file and its working folder as the caller walked to them and holds them open
  // until the run has started (-1: none): what is started is that very file, in that very
  // folder, whatever the names in argv and workingFolder lead to by then. argv and
  // workingFolder still name them.
  int programFd = -1;
  int folderFd = -1;
};
struct ProgramResult {
  bool started = false;
  int exitCode = 0;   // when waited for
  std::string error;  // why it did not start
};

struct ScreenSize {
  int width = 0, height = 0;  // twips
};

// How a form changed for the host (the view creates, shows and drops its windows on these).
enum class FormEvent { Loaded, Shown, Hidden, Unloaded, Activated, Changed };

class Host {
 public:
  virtual ~Host() = default;

  // The original's MsgBox: returns vbOK, vbYes, ...
  virtual int msgBox(const std::string& prompt, int style, const std::string& title) = 0;
  // The original's InputBox: the typed text, "" on Cancel.
  virtual std::string inputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // Runs `form` modally: returns when the form is hidden or unloaded (form.modalDone()).
  virtual void runModal(Form& form) = 0;
  // Shows `menu`'s items as a pop-up menu over `form`; returns the chosen item or null.
  virtual Menu* popupMenu(Form& form, Menu& menu) = 0;
  // Drops down `top`, one of the top menus on `form`'s menu bar, as the keyboard opens it (Alt
  // with its access key, F10): the person then chooses in it. Returns at once.
  virtual void openMenu(Form& /*form*/, Menu& /*top*/) {}
  // Lets queued input and painting happen (the original's DoEvents).
  virtual void doEvents() {}

  // Common dialogs: false when the person cancels (the choice is then unchanged).
  virtual bool fontDialog(FontChoice& choice) = 0;
  virtual bool printerSetupDialog(PrinterChoice& choice) = 0;
  virtual bool printDialog(PrinterChoice& choice) = 0;

  virtual void setMousePointer(int pointer) = 0;
  virtual void beep() = 0;
  virtual void bringToTop(Form& form) = 0;
  virtual ProgramResult runProgram(const ProgramRun& run) = 0;
  // Opens a document with the desktop's viewer; false when that fails.
  virtual bool openDocument(const std::string& path) = 0;
  // The clipboard's picture, opaque to this layer (the chart's picture type travels in it).
  virtual void setClipboardPicture(std::any picture) = 0;
  virtual std::any clipboardPicture() = 0;
  virtual void clearClipboard() = 0;
  // The clipboard's text as the desktop holds it (UTF-8, so a character the system cannot
  // hold is still seen, and refused, when it is pasted); "" when it holds none.
  virtual void setClipboardText(const std::string& utf8) = 0;
  virtual std::string clipboardText() = 0;
  // Opens the help file at a context id (0: the contents).
  virtual void showHelp(const std::string& helpFile, int contextId) = 0;
  virtual ScreenSize screenSize() = 0;
  // True when another copy of the program named `key` already runs (this copy then ends).
  virtual bool anotherInstanceRunning(const std::string& key) = 0;

  // Form life and state, for the view.
  virtual void formEvent(Form& form, FormEvent e) = 0;
};

}  // namespace ui
