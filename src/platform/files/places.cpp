#include "platform/files/places.h"

#include <cstdlib>

#include "platform/files/fileops.h"
#include "platform/runtime/encoding.h"

namespace files {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? rt::fromUtf8(v) : std::string();
}

std::string withoutFinalSlash(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

std::string home() { return withoutFinalSlash(env("HOME")); }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string windowsDir() {
  std::string base = withoutFinalSlash(env("XDG_CONFIG_HOME"));
  if (base.empty()) base = home() + "/.config";
  std::string dir = base + "/zerb/";
  if (!folderExists(dir)) {
    try {
      createFolder(dir);
    } catch (...) {
      // Reported by whatever then fails to use the folder.
    }
  }
  return dir;
}

std::string rootDir() {
  std::string root = env("ZERB_ROOT");
  if (root.empty()) return home() + "/zerb";
  return withoutFinalSlash(root);
}

std::string toLocalPath(std::string_view stored) {
  std::string out;
  std::string_view rest = stored;
  if (rest.size() >= 2 && isLetter(rest[0]) && rest[1] == ':') {
    out = rootDir();
    rest.remove_prefix(2);
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') out += '/';
  }
  for (char c : rest) out += c == '\\' ? '/' : c;
  return out;
}

}  // namespace files
