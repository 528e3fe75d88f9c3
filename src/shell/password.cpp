/*
 * Turns passwords into stored text and back, compares them, and runs the window that asks for one
 * or takes a new one. Load reads the stored value and decodes it if it is in the old form;
 * Activate then closes the window by itself when that gives the default. Otherwise leaving the
 * text box or clicking OK goes through pressOK and checkPassword to passwordMatches, and the
 * window unloads or the program ends. In new-password mode, leaving the box writes the new value
 * instead.
 */
#include "shell/password.h"

#include <sodium.h>

#include <array>
#include <optional>

#include "core/file_number.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/keys.h"
#include "services/placement.h"
#include "shell/services.h"

namespace shell {

namespace {

constexpr std::string_view kHashMark = "$zpw1$";
// The limits of the "zpw1" form: Argon2id with libsodium's interactive limits, fixed here so
// that a stored value keeps verifying whatever a later library counts as interactive.
constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 64u * 1024u * 1024u;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 16;
// Part of the stored format: another variant could not read existing values. Unpadded, 16 bytes
// take 22 characters, so a whole value is 6 + 22 + 1 + 22 = 51.
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr ui::Color kDarkBlue = 0x800000;

// crypto_pwhash takes the salt as a bare pointer and reads its own fixed length, so a shorter
// array would be read past its end.
static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kKeyBytes >= crypto_pwhash_BYTES_MIN);

bool sodiumReady() {
  // The static runs sodium_init once and remembers the answer, a failure included. A repeated
  // initialisation returns 1, which also counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The same password, salt and limits give the same key, which is how a typed password is checked.
// False also when the memory the hash needs cannot be had.
bool deriveKey(std::string_view password, const unsigned char* salt, unsigned char* key) {
  return sodiumReady() && crypto_pwhash(key, kKeyBytes, password.data(), password.size(), salt,
                                        kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

std::string toBase64(const unsigned char* bytes, std::size_t n) {
  // The library's length counts the closing NUL: 16 bytes ask for 23 characters, and the resize
  // leaves 22.
  std::string out(sodium_base64_ENCODED_LEN(n, kBase64), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, n, kBase64);
  out.resize(out.find('\0'));
  return out;
}

// Exactly n bytes from base64 text, else false.
bool fromBase64(std::string_view text, unsigned char* bytes, std::size_t n) {
  std::size_t length = 0;
  // With no ignore set and no end pointer, a foreign character or trailing text fails the call.
  // Text too short for n bytes passes it and is caught by the length test.
  return sodium_base642bin(bytes, n, text.data(), text.size(), nullptr, &length, nullptr,
                           kBase64) == 0 &&
         length == n;
}

// Just these two spellings count: "Mirk" is an ordinary password and is hashed.
bool isDefaultPassword(std::string_view password) {
  return password == "mirk" || password == "MIRK";
}

}  // namespace

bool isHashedPassword(std::string_view stored) { return rt::trim(stored).rfind(kHashMark, 0) == 0; }

std::string decodeOldPassword(std::string_view stored) {
  const std::string text = rt::trim(stored);
  std::string decoded;
  std::size_t start = 0;
  // Each pass needs a comma ahead: "77,200,73,82" gives "MI", as 200 is out of range and 82 has no
  // comma after it.
  for (std::size_t comma;
       start < text.size() && (comma = text.find(',', start)) != std::string::npos;
       start = comma + 1) {
    // A number beyond every number ("1E400") is no character, as one out of their range is.
    const std::string_view item = std::string_view(text).substr(start, comma - start);
    const auto number = core::NumberBeyondRange(item) ? std::optional<double>()
                                                      : rt::tryNumber(item);
    if (number && *number >= 33 && *number <= 125) decoded += static_cast<char>(rt::cint(*number));
  }
  return decoded;
}

std::string encodeOldPassword(std::string_view password) {
  std::string out;
  // The cast keeps bytes above 127 from being written as negative numbers. "mirk" becomes
  // "109,105,114,107,", the text isDefaultPasswordValue looks for.
  for (char c : password) out += std::to_string(static_cast<unsigned char>(c)) + ",";
  return out;
}

// A fresh salt makes two stored forms of one password differ, so they cannot be compared as text;
// passwordMatches derives the key again.
std::string storedPasswordForm(std::string_view password) {
  if (isDefaultPassword(password)) return encodeOldPassword(password);
  std::array<unsigned char, kSaltBytes> salt{};
  std::array<unsigned char, kKeyBytes> key{};
  if (!sodiumReady()) return {};
  randombytes_buf(salt.data(), salt.size());
  if (!deriveKey(password, salt.data(), key.data())) return {};
  std::string out = std::string(kHashMark) + toBase64(salt.data(), salt.size()) + "$" +
                    toBase64(key.data(), key.size());
  sodium_memzero(key.data(), key.size());
  return out;
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
  const std::string value = rt::trim(stored);
  const std::string attempt = rt::trim(typed);
  if (!isHashedPassword(value)) {
    const std::string decoded = rt::trim(decodeOldPassword(value));
    // An old value that decodes to nothing matches no attempt, not even a blank one.
    return !decoded.empty() && decoded == attempt;
  }
  const std::string_view rest = std::string_view(value).substr(kHashMark.size());
  const std::size_t dollar = rest.find('$');
  if (dollar == std::string_view::npos) return false;
  std::array<unsigned char, kSaltBytes> salt{};
  std::array<unsigned char, kKeyBytes> want{};
  std::array<unsigned char, kKeyBytes> got{};
  // Both parts are decoded before the slow derivation, so a damaged value is refused without it.
  if (!fromBase64(rest.substr(0, dollar), salt.data(), salt.size()) ||
      !fromBase64(rest.substr(dollar + 1), want.data(), want.size()) ||
      !deriveKey(attempt, salt.data(), got.data()))
    return false;
  const bool same = sodium_memcmp(want.data(), got.data(), kKeyBytes) == 0;
  sodium_memzero(got.data(), got.size());
  return same;
}

// Not the opposite of isDefaultPasswordValue: "abc" holds no comma and decodes to nothing, so both
// return false for it.
bool passwordIsSet(std::string_view stored) {
  const std::string value = rt::trim(stored);
  if (value.empty() || value == "unknown") return false;
  if (isHashedPassword(value)) return true;
  const std::string decoded = rt::trim(decodeOldPassword(value));
  return !decoded.empty() && !isDefaultPassword(decoded);
}

bool isDefaultPasswordValue(std::string_view stored) {
  const std::string t = rt::trim(stored);
  return t == "unknown" || t.empty() || t == encodeOldPassword("mirk") ||
         t == encodeOldPassword("MIRK");
}

Password::Password(System& sys) : ui::Form("Password"), sys_(sys) {
  // A form's caption starts as its name; this box has no title text.
  setCaption("");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  ui::Font bold;
  bold.bold = true;
  bold.size = 8;
  setFont(bold);
  Label2.setFont(bold);
  Label2.setAlignment(ui::Align::Center);
  Label2.setForeColor(kDarkBlue);
  // The title line spans the inside the given outside leaves.
  move(0, 0, 3195, 1515);
  Label2.move(0, 60, scaleWidth(), 255);
  Label1.setFont(bold);
  Label1.setCaption("Password");
  Label1.move(120, 480, 885, 255);
  Text1.setFont(bold);
  Text1.setMaxLength(8);
  Text1.setPasswordChar('*');
  Text1.move(1020, 420, 1215, 315);
  Command2.setFont(bold);
  Command2.setCaption("OK");
  Command2.move(2340, 420, 675, 315);
  setOuterSize(3195, 1515);

  Load = [this] {
    core::State& s = sys_.state;
    app().setMousePointer(ui::vbDefault);
    services::RecordTask(sys_, *this, "Password");
    Label2.setCaption("ZERB Portfolio Manager 8");
    tries_ = 1;
    newPassword_ = false;
    accepted_ = false;
    PlaceOverMain(sys_, *this);
    try {
      stored_ = core::ReadSharedIni("QELDefault", "QELTop");
      if (rt::trim(stored_) == "unknown") stored_.clear();
      if (!rt::trim(stored_).empty() && !isHashedPassword(stored_))
        decoded_ = decodeOldPassword(stored_);
    } catch (...) {
      // The settings file never stops the window.
    }
    if (s.DialogCode == kNewPasswordMode) {
      Text1.setPasswordChar(0);
      Text1.setText("");
      newPassword_ = true;
      Label2.setCaption("ENTER NEW PASSWORD ");
    }
  };
  Activate = [this] {
    const std::string d = rt::trim(decoded_);
    // Catches values that decode to the default without being its exact text, such as
    // "109,105,114,107,9,", where 9 is dropped. A new password must still be asked for when the
    // old one is the default.
    if (!newPassword_ && isDefaultPassword(d)) unload();
  };
  Text1.KeyPress = [this](int& ascii) {
    if (ascii == 13) {
      ascii = 0;
      // Enter is turned into Tab, so both keys take the one path through KeyDown and LostFocus.
      app().SendKeys("{TAB}");
    }
  };
  // Tab (also the one Enter sends) leaves the box from the keyboard: its leaving presses OK.
  Text1.KeyDown = [this](int& code, int) {
    if (code == ui::key::Tab) leftByKey_ = true;
  };
  Text1.LostFocus = [this] {
    if (!newPassword_) {
      // A click on OK takes the focus from the box first: the click itself then presses OK,
      // once, so that each OK counts as one try.
      const bool toOK = activeControl() == &Command2 && !leftByKey_;
      // Cleared after toOK has used it and before pressOK, so the next departure from the box is
      // judged afresh.
      leftByKey_ = false;
      if (!toOK) pressOK();
      return;
    }
    const std::string typed = rt::trim(Text1.text());
    if (typed.empty()) {
      app().MsgBox("Password must be entered", ui::vbOKOnly, "Password");
      return;
    }
    // A hash that could not be made stores nothing: the old password stays in force.
    const std::string value = storedPasswordForm(typed);
    if (!value.empty() && !core::WriteSharedIni("QELDefault", "QELTop", value)) {
      bool ok = true;
      core::ShowError(sys_.errors, {75, "Path/File access error"}, ok);
    }
    unload();
  };
  Command2.Click = [this] { pressOK(); };
  Unload = [this](int&) { services::ForgetTask(sys_, *this); };
}

void Password::pressOK() {
  // Leaving the box may already have closed the window; a later press then does nothing.
  if (!loaded()) return;
  // LostFocus does the storing in this mode, so OK just closes.
  if (newPassword_) {
    unload();
    return;
  }
  // Counting starts at 1, so three presses give 2, 3 and 4, and the third ends the program. This
  // limit matters when there is no password to check against, as a wrong one ends it at once.
  ++tries_;
  checkPassword();
  if (sys_.ended()) return;
  if (accepted_) unload();
  else if (tries_ >= 4) endProgram();
}

void Password::checkPassword() {
  accepted_ = false;
  // Tests the stored value, not the typed text: with no hash and nothing decoded there is nothing
  // to compare.
  if (!isHashedPassword(stored_) && rt::trim(decoded_).empty()) {
    app().MsgBox("Password must be entered", ui::vbOKOnly, "Password");
    return;
  }
  if (!passwordMatches(stored_, Text1.text())) {
    app().MsgBox("ACCESS DENIED", ui::vbOKOnly, "Password");
    endProgram();
    return;
  }
  accepted_ = true;
}

void Password::endProgram() {
  sys_.End();
  unload();
}

}  // namespace shell
