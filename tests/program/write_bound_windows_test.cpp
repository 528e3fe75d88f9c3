// Every window the program's subsystems define (program::DefineWindows) is accounted for by what it may write: rows of the table
// of stray writes (write_bound_test.cpp), a line saying it writes nothing, a line saying its work
// writes beyond one portfolio (it sets a wide bound where it starts), or a line saying its writes
// are not yet held by a bound. A window added later fails this test until it is given its line
// here, and rows there where it saves into the files it read.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "program/program.h"
#include "scenario/test_host.h"
#include "services/system.h"

namespace {

enum class Writes {
  Rows,     // its save holds a bound, and rows of the stray writes drive it
  Bound,    // its save holds a bound (services::HoldToWrite); rows still to be written
  Nothing,  // it writes no portfolio's file and no market value file
  Wide,     // its work writes beyond one portfolio
  Unbound,  // its writes are not yet held by a bound
};

struct Line {
  const char* window;
  Writes writes;
};

const Line kLines[] = {
    {"SRNO", Writes::Rows},           {"BrokerH", Writes::Unbound},
    {"Broker1", Writes::Unbound},     {"DivHeads", Writes::Unbound},
    {"SpLoss", Writes::Unbound},      {"Broker3", Writes::Unbound},
    {"IndClassQEL", Writes::Unbound}, {"ReportGPS", Writes::Unbound},
    {"ASXList", Writes::Unbound},     {"MasterUp", Writes::Unbound},
    {"NewASX", Writes::Unbound},      {"PFData", Writes::Unbound},
    {"BuyList", Writes::Unbound},     {"Shorts", Writes::Unbound},
    {"InstList", Writes::Unbound},    {"InstType", Writes::Unbound},
    {"StaticMV", Writes::Unbound},    {"MVSel", Writes::Unbound},
    {"MVDelete", Writes::Unbound},    {"PFonts", Writes::Nothing},
    {"PrintZerb", Writes::Nothing},   {"F1Size", Writes::Nothing},
    {"QELPage", Writes::Nothing},     {"GetDate", Writes::Nothing},
    {"SelectDate", Writes::Nothing},  {"ReportForm", Writes::Unbound},
    {"RFormat", Writes::Nothing},     {"SaveExl", Writes::Unbound},
    {"FinYear", Writes::Nothing},     {"ReportYear", Writes::Nothing},
    {"ReportQtr", Writes::Nothing},   {"StatDt", Writes::Nothing},
    {"DateRange", Writes::Nothing},   {"OldPort", Writes::Unbound},
    {"MPrice", Writes::Unbound},      {"MVMsg", Writes::Nothing},
    {"OpenZerb", Writes::Unbound},    {"SaveZerb", Writes::Unbound},
    {"MVUpdat1", Writes::Unbound},    {"MVKB", Writes::Unbound},
    {"SMPath", Writes::Unbound},      {"MVText", Writes::Unbound},
    {"MVNelro", Writes::Unbound},     {"VekPath", Writes::Unbound},
    {"Adjust", Writes::Unbound},      {"AdjList", Writes::Bound},
    {"FindInv", Writes::Unbound},     {"CodeChg", Writes::Wide},
    {"ConfirmDiv", Writes::Wide},     {"IndexNos", Writes::Wide},
    {"IndexUp", Writes::Wide},        {"TransEdit", Writes::Unbound},
    {"Status", Writes::Unbound},      {"COStatus", Writes::Unbound},
    {"BkgInx", Writes::Unbound},      {"OptData", Writes::Unbound},
    {"OptBuys", Writes::Unbound},     {"OptTrans", Writes::Bound},
    {"COA", Writes::Bound},           {"GLEntry", Writes::Unbound},
    {"GLSplit", Writes::Unbound},     {"CBBankList", Writes::Unbound},
    {"BankRecon", Writes::Unbound},   {"BankAC", Writes::Bound},
    {"BankList", Writes::Unbound},    {"TLType", Writes::Unbound},
    {"TranCode", Writes::Unbound},    {"DataList", Writes::Bound},
    {"Clearance", Writes::Unbound},   {"PFFiles", Writes::Unbound},
    {"PFBak", Writes::Wide},          {"Mortgage", Writes::Unbound},
    {"combine", Writes::Wide},        {"PFCopy", Writes::Unbound},
    {"Property", Writes::Unbound},    {"Deposits", Writes::Unbound},
    {"PropExpList", Writes::Unbound}, {"THType", Writes::Unbound},
    {"DataLstX", Writes::Unbound},
};

TEST(WriteBoundWindows, EveryRegisteredWindowHasItsLine) {
  scenario::TestHost host;
  ui::Application app(host);
  services::System sys(app);
  program::DefineWindows(sys);
  // The form registry holds every window, those the system registers with their sizing and the
  // rest the application alone defines.
  std::set<std::string> registered, listed;
  for (const std::string& name : app.definedNames()) registered.insert(rt::lower(name));
  for (const Line& l : kLines) {
    EXPECT_TRUE(listed.insert(rt::lower(l.window)).second) << l.window << " listed twice";
    EXPECT_TRUE(registered.count(rt::lower(l.window))) << l.window << " is no window";
  }
  for (const std::string& name : app.definedNames())
    EXPECT_TRUE(listed.count(rt::lower(name)))
        << "{\"" << name << "\", Writes::?}: the window has no line";
}

}  // namespace
