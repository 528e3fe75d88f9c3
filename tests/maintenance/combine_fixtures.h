#pragma once
// The combine's portfolios, records laid out by hand (clearance_images.h): Alpha with three
// lots and two dividends, Beta with two lots (one marked "X"), an option and half a record at
// the end of its trading file, spelt "Beta.EQU"; and what Total must hold after combining
// them, in key order (code, then date, then the lot number; dividends by code and date).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/files/testing.h"

#include "maintenance/clearance_images.h"
#include "platform/files/temp_folder.h"

namespace combine_test {

using namespace clearance_test;

inline Lot lot(const char* code, std::int16_t no, const char* buy, const char* status = " ") {
  return Lot{.status = status, .code = code, .no = no, .buy = buy};
}
inline Opt option() {
  return Opt{.code = "XYZKO1",
             .date = "20040301",
             .type = "CB",
             .contractNo = "C1001",
             .open = 10,
             .contracts = 10,
             .price = 250,
             .total = 2500,
             .link = 1};
}

inline std::string alphaEqu() {
  return file<Lot>(
      {lot("CBA", 1, "20040101"), lot("ABC", 1, "20030301"), lot("ABC", 2, "20020101")});
}
inline std::string alphaDiv() {
  return file<Div>({{.code = "NAB", .date = "20040301", .franked = 40},
                    {.code = "ANZ", .date = "20040601", .franked = 55}});
}
inline std::string betaEqu() {
  return file<Lot>({lot("BHP", 1, "20050101"), lot("AAA", 1, "20010101", "X")}) +
         image(lot("WOW", 1, "20060101")).substr(0, 144);
}
inline std::string betaOpt() { return image(option()); }

// Alpha and Beta combined.
inline std::string totalEqu() {
  return file<Lot>({lot("ABC", 2, "20020101"), lot("ABC", 1, "20030301"), lot("BHP", 1, "20050101"),
                    lot("CBA", 1, "20040101")});
}
inline std::string totalDiv() {
  return file<Div>({{.code = "ANZ", .date = "20040601", .franked = 55},
                    {.code = "NAB", .date = "20040301", .franked = 40}});
}

// Alpha and Beta in `dir` (ending in "/").
inline void writeSources(const std::string& dir) {
  files_test::writeBytes(dir + "Alpha.Equ", alphaEqu());
  files_test::writeBytes(dir + "Alpha.Div", alphaDiv());
  files_test::writeBytes(dir + "Beta.EQU", betaEqu());
  files_test::writeBytes(dir + "Beta.Opt", betaOpt());
}

// Another copy's save of these files killed once its commit record is in place, before its
// renames: the files are still the old ones, and the save is made (the folder's next user
// finishes it).
inline void killedPastItsCommit(const std::vector<files::FileBytes>& save) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    files::setCommitHook([](std::size_t step) {
      if (step == 1) ::raise(SIGKILL);
    });
    files::AtomicWrites w;
    for (const files::FileBytes& f : save) w.add(f.path, f.bytes);
    w.commit();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace combine_test
