#pragma once
// Key codes and shift masks as the windows test them in KeyDown/KeyUp (the original's
// vbKey... numbers), and the keystroke lists of "send keys".
#include <string>
#include <string_view>
#include <vector>

namespace ui {

namespace key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
              Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
              F9 = 120, F10 = 121, F11 = 122, F12 = 123;
// Letters and digits are their upper-case character: 'A' .. 'Z', '0' .. '9'.
}  // namespace key

// Shift argument of KeyDown/KeyUp/Mouse events and of shortcuts.
constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

// One key of a keystroke list: the key code with its shift state, and the character it types
// (0 for keys without one, such as arrows and F-keys).
struct KeyStroke {
  int keyCode = 0;
  int shift = 0;
  int ascii = 0;
  bool operator==(const KeyStroke&) const = default;
};

// The character of a key whose character Windows-1252 cannot hold (a Chinese or Greek letter
// from the desktop): no window can take it, so the runtime refuses it with a beep.
constexpr int kUnheldChar = -1;

// The keystroke of one typed character (Windows-1252 byte).
KeyStroke strokeForChar(unsigned char c);

// The keystrokes of text as the desktop gives it (UTF-8), one a character; a character that
// Windows-1252 cannot hold comes as kUnheldChar, so it is refused where it lands rather than
// turned into a "?" that a box would take.
std::vector<KeyStroke> strokesForText(std::string_view utf8);

// Parses the send-keys notation: plain characters type themselves; "+", "^" and "%" hold
// Shift, Ctrl and Alt for the next key or the next "( ... )" group; "~" is Enter; braces name
// a key ("{TAB}", "{ENTER}", "{DOWN}", "{UP}", "{LEFT}", "{RIGHT}", "{HOME}", "{END}",
// "{PGUP}", "{PGDN}", "{DEL}", "{INS}", "{BS}", "{ESC}", "{F1}" .. "{F12}") with an optional
// repeat count ("{TAB 3}"), or a literal character ("{+}", "{{}", "{~}"). Throws
// std::invalid_argument on a malformed list.
std::vector<KeyStroke> parseKeys(const std::string& keys);

}  // namespace ui
