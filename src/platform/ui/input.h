#pragma once
// A person's actions, as the view reports them and as tests perform them. Each runs as one
// user event (see Application::UserEvent), so the focus, key and click rules are the same
// for a person at the screen and for a test:
// - click: the focus moves to the control first (LostFocus on the old one, then GotFocus),
//   and the click happens only when the control then holds the focus (a LostFocus handler
//   that sends the focus back to its box stops the click); controls that never take the
//   focus (labels, images, frames) are clicked at once;
// - a key goes through the form's menu shortcuts (visible, enabled items only), then
//   KeyDown, KeyPress (which may change or cancel the character) and the control's own
//   handling (the text takes the character, then Change); Tab and Shift+Tab move the focus,
//   Enter presses the Default button and Esc the Cancel button where the window names one
//   (and nothing else: no button is guessed from its caption, Esc closes no window), F1 opens
//   the help;
// - a character that Windows-1252 cannot hold is refused with a beep, as a box refuses a key;
// - in a text box, and in the text of a combo box, the clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V,
//   Ctrl+A, Ctrl+Insert,
//   Shift+Insert, Shift+Delete) are edit commands: KeyDown sees them, KeyPress does not, so a
//   window's key filter cannot swallow a paste; the pasted characters each go through KeyPress
//   and the text as typed ones do.
#include <string>
#include <string_view>

#include "platform/ui/keys.h"

namespace ui {

class Control;
class Form;
class Menu;
class ListBox;
class ComboBox;
class FileListBox;
class DirListBox;
class TabStrip;
class DateBox;

namespace input {

void click(Control& c);
void dblClick(Control& c);
// Gives the control the focus as a click or Tab would (no Click).
void focus(Control& c);
// Types text into the control: focus, then each character as a key.
void type(Control& c, const std::string& text);
// The same for text as the desktop gives it (UTF-8): characters outside Windows-1252 beep.
void typeUtf8(Control& c, std::string_view utf8);
// One key to the form's focused control (or the form when nothing has the focus).
void key(Form& f, KeyStroke k);
// Keys in send-keys notation, run now.
void keys(Form& f, const std::string& keys);
// Leaves the control as Tab does: the focus moves to the next control in tab order.
void leave(Control& c);
// Chooses a menu item as with the mouse: the menus above it open (their Click runs) and the
// item's Click runs; nothing happens when the item cannot be reached.
void choose(Menu& m);
// The close box of a form.
void closeBox(Form& f);
// The left button pressed, the mouse moved with it held, and released, over the form's own
// area at (x, y) twips.
void mouseDown(Form& f, double x, double y);
void mouseMove(Form& f, double x, double y);
void mouseUp(Form& f, double x, double y);
// Lists: a click on item i (ListBox, FileListBox), a double click, a choice in a combo's
// drop-down, a double click on a folder, a tab, a date picked on the calendar.
void clickItem(ListBox& l, int i);
void dblClickItem(ListBox& l, int i);
// A click on the check box of item i, in a list with check boxes.
void clickCheckBox(ListBox& l, int i);
void clickItem(FileListBox& l, int i);
void dblClickItem(FileListBox& l, int i);
void chooseItem(ComboBox& c, int i);
void openFolder(DirListBox& d, int i);
void clickTab(TabStrip& t, int index);
void pickDate(DateBox& d, int year, int month, int day);

// The edit commands of a text box (or of a combo box's editable text), as its keys and its
// right-click menu give them. Copy and
// cut take the selection to the host's clipboard (never from a password box); paste brings
// the clipboard's text in character by character through KeyPress, as typing does, with a
// single-line box taking the text up to its first line break; a locked box only copies.
enum class Edit { Cut, Copy, Paste, Delete, SelectAll };
void edit(Control& c, Edit command);
// Whether the command would do anything now (the view greys the menu item otherwise).
bool canEdit(Control& c, Edit command);
}  // namespace input
}  // namespace ui
