/*
 * Makes the bytes of stored records from plain structs and opens the windows that read them. Pro,
 * Dep and Misc lay their fields out through one image builder, and File joins the results, so the
 * same structs give both the file a test starts from and the file it expects after a save. Desk
 * boots the system, keeps a pointer to its state and fills in the settings the windows need. A
 * test sets the state and writes its files first, then calls property() or deposits(), because a
 * window reads them as it is shown.
 */
#pragma once
// Hand-made images of the property, deposit and miscellaneous-code records, and the system
// booted on the test host with the property and deposits windows, portfolio "Growth" selected.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "core/record_image.h"
#include "core/state.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "platform/ui/application.h"
#include "property/list_window.h"
#include "property/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace property_test {

using files_test::readBytes;
using files_test::writeBytes;

// Money is stored as ten-thousandths of a dollar: 125.5 becomes 1255000. Rounding keeps a product
// that falls just under a whole number from losing a unit.
inline std::int64_t raw(double v) { return std::llround(v * 10000); }

// One property record, field by field in stored order; amounts in dollars.
struct Pro {
  std::string status = " ", code = "P1", date = "20070701", type = "A", details = "";
  double purchase = 0, sale = 0, loan = 0, reserved = 0, expenses = 0, income = 0, gst = 0;
  // Below 0 means not set, so a negative stored value cannot be given here.
  std::int64_t rawPurchase = -1;  // when set, the purchase's stored value as it stands
  std::string mark = "8", spare = "";

  // A record is 128 bytes: 46 of text, seven amounts of 8, then 1 and 25.
  std::string bytes() const {
    core_test::Image i;
    i.text(status, 1).text(code, 6).text(date, 8).text(type, 1).text(details, 30);
    i.fixed(rawPurchase >= 0 ? rawPurchase : raw(purchase)).fixed(raw(sale)).fixed(raw(loan));
    i.fixed(raw(reserved)).fixed(raw(expenses)).fixed(raw(income)).fixed(raw(gst));
    i.text(mark, 1).text(spare, 25);
    return i.bytes();
  }
};

// One deposit record.
struct Dep {
  std::string status = " ", code = "TD1", date = "20070301", type = "C", details = "";
  double deposit = 0;
  float rate = 0;
  std::int16_t period = 0;
  double interest = 0, expenses = 0, gst = 0;
  std::string mark = "8", spare = "";

  // A record is 96 bytes: 46 of text, then 8 + 4 + 2, three amounts of 8, then 1 and 11.
  std::string bytes() const {
    core_test::Image i;
    i.text(status, 1).text(code, 6).text(date, 8).text(type, 1).text(details, 30);
    i.fixed(raw(deposit)).single(rate).i16(period);
    i.fixed(raw(interest)).fixed(raw(expenses)).fixed(raw(gst));
    i.text(mark, 1).text(spare, 11);
    return i.bytes();
  }
};

inline std::string Misc(const std::string& code, const std::string& name) {
  core_test::Image i;
  i.text(code, 6).text(name, 30).text("", 1).text("", 27);
  return i.bytes();
}

// Records follow one another with no header or separator.
template <class R>
std::string File(const std::vector<R>& records) {
  std::string out;
  for (const R& r : records) out += r.bytes();
  return out;
}

struct Desk : shell_test::Booted {
  core::State* st = nullptr;

  Desk() {
    st = &boot(
        [](services::System& s) {
          lists::DefineListWindows(s);
          reports::DefineFrameworkWindows(s);
          property::DefinePropertyWindows(s);
        },
        "Growth");
    core::State& s = *st;
    s.PropertyFileName = "Growth.Pro";
    s.DepositFileName = "Growth.Dep";
    s.Font1Name = "Arial";
    s.Font1Size = "10";
    s.Font2Name = "Arial";
    s.Font2Size = "10";
    s.GridZoom = 100;
    core::SetNumberFormats(s);
    s.AllTransactions = true;
    s.ListMode = "T";
    std::filesystem::create_directories(s.PortfolioDataFolder);
    std::filesystem::create_directories(s.TempFolder);
  }
  core::State& state() { return *st; }
  std::string data(const std::string& name) const { return st->PortfolioDataFolder + name; }
  // Takes yyyymmdd and sets both forms of each date: "20070701" also gives "01/07/2007".
  void range(const std::string& start, const std::string& end) {
    core::State& s = *st;
    s.AllTransactions = false;
    s.ReportStartDate = start;
    s.ReportEndDate = end;
    s.StartDateText = start.substr(6, 2) + "/" + start.substr(4, 2) + "/" + start.substr(0, 4);
    s.EndDateText = end.substr(6, 2) + "/" + end.substr(4, 2) + "/" + end.substr(0, 4);
  }
  property::Property& property() {
    auto& w = app.form<property::Property>();
    w.show();
    return w;
  }
  property::Deposits& deposits(const std::string& mode) {
    // Set before the window is shown, as it decides between the editable list and the report.
    st->ListMode = mode;
    auto& w = app.form<property::Deposits>();
    w.show();
    return w;
  }
};

}  // namespace property_test
