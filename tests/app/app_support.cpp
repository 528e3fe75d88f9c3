/*
 * Builds throwaway program homes for tests and fills them with small data and settings files.
 * makeProgramHome comes first: it points the environment at the new home and creates the data
 * folder, which the record writer needs because an ofstream creates no folders. The two settings
 * writers create their config folder themselves.
 */
#include "app/app_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/records.h"
#include "platform/runtime/currency.h"

namespace fs = std::filesystem;

namespace apptest {

fs::path makeProgramHome(const std::string& tag) {
  // The process id keeps test processes running side by side apart; using the same tag twice in
  // one process wipes the first home.
  fs::path home = fs::temp_directory_path() / ("zerb_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(dataFolder(home));
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("ZERB_ROOT", (home / "data" / "zerb").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
  fs::create_directories(home / "run");
  // Qt takes a runtime folder only when it is private; otherwise it falls back to one shared
  // by every test process, where the single-instance lock of another test would be found.
  fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
  return home;
}

fs::path dataFolder(const fs::path& home) { return home / "data" / "zerb" / "didered" / "pfdata"; }

// The purchase agrees with itself: 100 units at 2 make the total of 200.
void writeAHoldingAndADividend(const fs::path& home) {
  core::TradingRecord buy;
  buy.Code = "BHP";
  buy.TransType = "B";
  buy.BuyDate = "20030701";
  buy.Units = rt::Currency::fromInt(100);
  buy.BuyPrice = 2;
  buy.BuyTotal = rt::Currency::fromInt(200);
  std::ofstream(dataFolder(home) / "Growth.Equ", std::ios::binary) << buy.write();
  core::DividendRecord dividend;
  dividend.Code = "BHP";
  dividend.DivDate = "20031001";
  dividend.DivType = "D";
  dividend.Franked = rt::Currency::fromInt(10);
  std::ofstream(dataFolder(home) / "Growth.Div", std::ios::binary) << dividend.write();
}

// Replaces any settings file already there; both folder paths are written with a closing slash.
void writeSettingsWithPrinterFonts(const fs::path& home) {
  const fs::path root = home / "data" / "zerb" / "didered";
  fs::create_directories(home / "config" / "zerb");
  std::ofstream(home / "config" / "zerb" / "zerb.ini", std::ios::binary)
      << "[ZerbPaths]\r\nSystem=" << root.string() << "/\r\nQELData=" << root.string()
      << "/pfdata/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\n"
         "PFont2=Arial\r\nPFont2Sz=8\r\n";
}

// The doubled backslash in the literal puts a single one into the section name.
void writeStoredMainSize(const fs::path& home) {
  fs::create_directories(home / "config" / "zerb");
  std::ofstream(home / "config" / "zerb" / "registry.ini", std::ios::binary)
      << "[ZERB Investor Software\\ZERB Portfolio Manager]\r\nAAHeight=\"9000\"\r\n"
         "AAWidth=\"12000\"\r\n";
}

}  // namespace apptest
