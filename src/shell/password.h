#pragma once
// The start-up password, kept in "zerb.ini" as QELDefault / QELTop.
//
// A password is stored as a salted slow hash (Argon2id with fixed limits) in a compact form
// that even the original's settings reader, which gave back at most 59 characters, read whole:
//   "$zpw1$" + base64 salt (16 bytes) + "$" + base64 derived key (16 bytes)   (51 characters)
// Older installations stored the character codes in decimal, each followed by a comma
// ("abc" as "97,98,99,"); such a value still opens the program and is replaced by the hash the
// next time a password is stored. The default password "mirk" or "MIRK" means no password and
// is kept in that old form, which hides nothing.
#include <string>
#include <string_view>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace services {
class System;
}

namespace shell {

using services::System;

inline constexpr int kNewPasswordMode = 1937;  // DialogCode of the preferences' request

// True when the stored value is in the hashed form.
bool isHashedPassword(std::string_view stored);
// The password an old coded value stands for: each comma-ended token that is a number from
// 33 to 125 gives the character of that code; other tokens and text after the last comma are
// dropped.
std::string decodeOldPassword(std::string_view stored);
// The old coded form of a text.
std::string encodeOldPassword(std::string_view password);
// What storing `password` (already trimmed) writes: the old form for the default password,
// the hashed form for any other. Empty when the hash could not be made.
std::string storedPasswordForm(std::string_view password);
// Whether `typed` (trimmed) is the password of the stored value: checked against the hash, or
// compared with the decoded old form (letter case counts).
bool passwordMatches(std::string_view stored, std::string_view typed);
// True when the stored value asks for a password that can be typed: a hashed value, or an old
// value that decodes to something other than the default password. A missing value
// ("unknown"), the default and an old value that decodes to nothing set none.
bool passwordIsSet(std::string_view stored);
// True when the start-up skips the window: the value is missing or exactly the stored form of
// the default password (blanks around it ignored).
bool isDefaultPasswordValue(std::string_view stored);

// The password window: asks for the start-up password, or (DialogCode 1937, from the
// preferences) takes a new one and stores it.
class Password : public ui::Form {
 public:
  explicit Password(System& sys);

  ui::Label Label2{*this, "Label2"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void pressOK();
  // The start-up check: sets accepted_, or ends the program on a wrong password.
  void checkPassword();
  void endProgram();
  System& sys_;
  std::string stored_;
  std::string decoded_;
  bool newPassword_ = false;
  int tries_ = 1;
  bool accepted_ = false;
  bool leftByKey_ = false;
};

}  // namespace shell
