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
//   Enter presses the Default button and Esc the Cancel button, F1 opens the help.
#include <string>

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
// Lists: a click on item i (ListBox, FileListBox), a double click, a choice in a combo's
// drop-down, a double click on a folder, a tab, a date picked on the calendar.
void clickItem(ListBox& l, int i);
void dblClickItem(ListBox& l, int i);
void clickItem(FileListBox& l, int i);
void dblClickItem(FileListBox& l, int i);
void chooseItem(ComboBox& c, int i);
void openFolder(DirListBox& d, int i);
void clickTab(TabStrip& t, int index);
void pickDate(DateBox& d, int year, int month, int day);
}  // namespace input
}  // namespace ui
