/*
 * Builds lists of KeyStroke values from a single Windows-1252 byte, from UTF-8 text or from
 * send-keys notation. strokeForChar serves the other two: strokesForText converts each character
 * to Windows-1252 and hands it the bytes, and parseKeys uses it for plain and braced single
 * characters, while key names go through namedKey and strokeForKey. parseKeys gathers Shift, Ctrl
 * and Alt as it reads and lays them on the next stroke with withShift. Nothing is kept between
 * calls, and malformed notation ends in an exception, not a partial list.
 */
#include "platform/ui/keys.h"

#include "platform/runtime/encoding.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace ui {

// The character itself stays in ascii; the branches add the key and Shift state it would take: 'a'
// gives key code 65 without Shift, 'A' gives 65 with it and '!' gives 49 ('1') with it. A byte
// found nowhere here, such as 0xE9, keeps key code 0 and still types.
KeyStroke strokeForChar(unsigned char c) {
  KeyStroke k;
  k.ascii = c;
  if (c >= 'a' && c <= 'z') {
    k.keyCode = c - 'a' + 'A';
  } else if (c >= 'A' && c <= 'Z') {
    k.keyCode = c;
    k.shift = kShiftMask;
  } else if (c >= '0' && c <= '9') {
    k.keyCode = c;
  } else {
    // The US layout's keys for the usual punctuation; other characters come without a key.
    static const std::pair<char, int> keysOf[] = {
        {' ', key::Space}, {'\r', key::Return}, {'\t', key::Tab}, {'\b', key::Back},
        {27, key::Escape}, {',', 188},          {'.', 190},       {'/', 191},
        {'-', 189},        {'=', 187},          {';', 186},       {'\'', 222},
        {'[', 219},        {']', 221},          {'\\', 220},      {'`', 192}};
    static const std::pair<char, std::pair<int, int>> shifted[] = {
        {'!', {'1', 0}}, {'@', {'2', 0}}, {'#', {'3', 0}}, {'$', {'4', 0}}, {'%', {'5', 0}},
        {'^', {'6', 0}}, {'&', {'7', 0}}, {'*', {'8', 0}}, {'(', {'9', 0}}, {')', {'0', 0}},
        {'<', {188, 0}}, {'>', {190, 0}}, {'?', {191, 0}}, {'_', {189, 0}}, {'+', {187, 0}},
        {':', {186, 0}}, {'"', {222, 0}}, {'{', {219, 0}}, {'}', {221, 0}}, {'|', {220, 0}},
        {'~', {192, 0}}};
    for (auto& [ch, code] : keysOf)
      if (static_cast<unsigned char>(ch) == c) k.keyCode = code;
    for (auto& [ch, code] : shifted)
      if (static_cast<unsigned char>(ch) == c) {
        k.keyCode = code.first;
        k.shift = kShiftMask;
      }
  }
  return k;
}

std::vector<KeyStroke> strokesForText(std::string_view utf8) {
  std::vector<KeyStroke> out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t len = b < 0x80           ? 1
                      : (b >> 5) == 0x6  ? 2
                      : (b >> 4) == 0xE  ? 3
                      : (b >> 3) == 0x1E ? 4
                                         : 1;
    // A lead byte can promise more bytes than are left when the text ends inside a character. The
    // length stays at least 1, so the loop always moves on.
    len = std::min(len, utf8.size() - i);
    std::string_view one = utf8.substr(i, len);
    i += len;
    // One character at a time through the runtime's own conversion, which marks a character
    // it cannot hold as "?": a real "?" is the only "?" that is typed.
    std::string held = rt::fromUtf8(one);
    if (held == "?" && one != "?") {
      out.push_back(KeyStroke{0, 0, kUnheldChar});
      continue;
    }
    // Malformed bytes come back as the Windows-1252 bytes they are, as everywhere else.
    for (char c : held) out.push_back(strokeForChar(static_cast<unsigned char>(c)));
  }
  return out;
}

namespace {

// Expects the name in upper case and returns 0 for an unknown one, which parseKeys turns into an
// exception. F-keys are worked out, not listed: "F5" gives 112 + 5 - 1 = 116, and numbers up to 16
// are taken.
int namedKey(const std::string& n) {
  static const std::pair<const char*, int> names[] = {
      {"TAB", key::Tab},       {"ENTER", key::Return},  {"RETURN", key::Return},
      {"DOWN", key::Down},     {"UP", key::Up},         {"LEFT", key::Left},
      {"RIGHT", key::Right},   {"HOME", key::Home},     {"END", key::End},
      {"PGUP", key::PageUp},   {"PGDN", key::PageDown}, {"DEL", key::Delete},
      {"DELETE", key::Delete}, {"INS", key::Insert},    {"INSERT", key::Insert},
      {"BS", key::Back},       {"BKSP", key::Back},     {"BACKSPACE", key::Back},
      {"ESC", key::Escape},    {"ESCAPE", key::Escape}, {"SPACE", key::Space}};
  for (auto& [name, code] : names)
    if (n == name) return code;
  if (n.size() >= 2 && n[0] == 'F') {
    int f = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return 0;
      f = f * 10 + (n[i] - '0');
    }
    if (f >= 1 && f <= 16) return key::F1 + f - 1;
  }
  return 0;
}

// Adds to the state the stroke already has, so "^(+a)" ends with both masks, 1 | 2 = 3. The
// character follows: Ctrl or Alt removes it, Shift alone turns 'a' into 'A' (97 - 32 = 65).
KeyStroke withShift(KeyStroke k, int shift) {
  if (!shift) return k;
  k.shift |= shift;
  if (shift & (kCtrlMask | kAltMask)) {
    // Ctrl and Alt combinations type no character (Ctrl+letter is a shortcut).
    if (k.keyCode >= 'a' && k.keyCode <= 'z') k.keyCode -= 32;
    k.ascii = 0;
  } else if ((shift & kShiftMask) && k.ascii >= 'a' && k.ascii <= 'z') {
    k.ascii -= 32;
  } else if ((shift & kShiftMask) && k.ascii == key::Tab) {
    k.ascii = 0;
  }
  return k;
}

KeyStroke strokeForKey(int code) {
  KeyStroke k;
  k.keyCode = code;
  if (code == key::Return) k.ascii = 13;
  else if (code == key::Escape) k.ascii = 27;
  else if (code == key::Back) k.ascii = 8;
  else if (code == key::Space) k.ascii = ' ';
  return k;
}

}  // namespace

std::vector<KeyStroke> parseKeys(const std::string& keys) {
  std::vector<KeyStroke> out;
  int shift = 0;
  std::size_t i = 0;
  // Lays the pending state on every repeat and then drops it, so "+{TAB 2}" is two Shift+Tab
  // strokes and the key after them is plain. A count of 0 adds nothing but still uses the state
  // up.
  auto emit = [&](KeyStroke k, int count = 1) {
    for (int n = 0; n < count; ++n) out.push_back(withShift(k, shift));
    shift = 0;
  };
  while (i < keys.size()) {
    char c = keys[i];
    if (c == '+' || c == '^' || c == '%') {
      shift |= c == '+' ? kShiftMask : c == '^' ? kCtrlMask : kAltMask;
      ++i;
      continue;
    }
    if (c == '(') {
      std::size_t close = keys.find(')', i);
      if (close == std::string::npos) throw std::invalid_argument("unclosed ( in keys: " + keys);
      int held = shift;
      // The group is parsed as a list of its own, so the outer state is set aside and laid over
      // each resulting stroke afterwards. The first ')' ends the group, so groups do not nest.
      shift = 0;
      for (KeyStroke k : parseKeys(keys.substr(i + 1, close - i - 1)))
        out.push_back(withShift(k, held));
      i = close + 1;
      continue;
    }
    if (c == '~') {
      emit(strokeForKey(key::Return));
      ++i;
      continue;
    }
    if (c == '{') {
      // "{}}" and "{{}" name the brace characters.
      std::size_t close = keys.find('}', i + 2);
      if (close == std::string::npos) throw std::invalid_argument("unclosed { in keys: " + keys);
      std::string inner = keys.substr(i + 1, close - i - 1);
      i = close + 1;
      int count = 1;
      std::size_t sp = inner.find(' ');
      // A space in first place is the key itself, so "{ }" types a space; a later one parts the
      // name from the count. std::stoi throws when no number follows.
      if (sp != std::string::npos && sp > 0) {
        count = std::stoi(inner.substr(sp + 1));
        inner = inner.substr(0, sp);
      }
      if (inner.size() == 1) {
        emit(strokeForChar(static_cast<unsigned char>(inner[0])), count);
        continue;
      }
      std::string upper;
      for (char ch : inner)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      int code = namedKey(upper);
      if (!code) throw std::invalid_argument("unknown key {" + inner + "}");
      emit(strokeForKey(code), count);
      continue;
    }
    emit(strokeForChar(static_cast<unsigned char>(c)));
    ++i;
  }
  // A list that ends in "+" has nothing to hold Shift for. The recursion runs the same test, so a
  // group cannot end that way either.
  if (shift) throw std::invalid_argument("shift without a key in: " + keys);
  return out;
}

}  // namespace ui
