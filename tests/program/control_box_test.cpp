// The windows that have no control box each declare none: the desktop then shows no close,
// minimise or maximise button in their frames, and their own buttons alone close them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "entry/buylist_window.h"
#include "entry/pfdata_window.h"
#include "framework/period_dialogs.h"
#include "framework/pfonts.h"
#include "framework/single_date.h"
#include "framework/zoom.h"
#include "lists/divheads_window.h"
#include "lists/hin_window.h"
#include "maintenance/backup_window.h"
#include "maintenance/combine_window.h"
#include "marketvalues/metastock_window.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_window.h"
#include "marketvalues/update_window.h"
#include "marketvalues/vekpath.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"
#include "services/boxes.h"
#include "services/recalc.h"
#include "services/system.h"
#include "shell/password.h"
#include "shell/pfselection.h"
#include "shell/portlist.h"
#include "shell/startup.h"
#include "txnlist/chooser.h"
#include "upkeep/gains_window.h"

namespace {

// One row of the table below. Holding a factory rather than a finished form lets the loop build
// the windows one at a time, and lets constructors with different arguments sit in the same array.
struct Window {
  const char* name;  // as the program registers it
  // The caller owns the form it gets back and deletes it through ui::Form.
  std::function<std::unique_ptr<ui::Form>(services::System&)> make;
};

// F can't be deduced from the arguments, so each row names it. It must derive from ui::Form and
// have a constructor that accepts a services::System&.
template <class F>
Window window(const char* name) {
  return {name, [](services::System& sys) { return std::make_unique<F>(sys); }};
}

}  // namespace

TEST(ControlBox, EveryWindowWithoutOneDeclaresNone) {
  // The order matters: app is built on host and sys on app, and they are destroyed in reverse.
  scenario::TestHost host;
  ui::Application app{host};
  services::System sys{app};
  // Logo and TaskBox have their own lambdas because their constructors take other arguments than
  // the lone System& that window<F> passes.
  const Window windows[] = {
      {"Logo", [](services::System& s) { return std::make_unique<shell::Logo>(s, std::string()); }},
      {"TaskBox", [](services::System&) { return std::make_unique<services::TaskBox>(); }},
      window<services::Recalc>("Recalc"),
      window<shell::Password>("Password"),
      window<shell::PortList>("PortList"),
      window<shell::PFSelection>("PFSelection"),
      window<lists::BrokerH>("BrokerH"),
      window<lists::Broker1>("Broker1"),
      window<lists::DivHeads>("DivHeads"),
      window<entry::PFData>("PFData"),
      window<entry::BuyList>("BuyList"),
      window<txnlist::TLType>("TLType"),
      window<txnlist::TranCode>("TranCode"),
      window<marketvalues::MVMsg>("MVMsg"),
      window<marketvalues::MVUpdat1>("MVUpdat1"),
      window<marketvalues::MVText>("MVText"),
      window<marketvalues::MVNelro>("MVNelro"),
      window<marketvalues::VekPath>("VekPath"),
      window<marketvalues::SMPath>("SMPath"),
      window<reports::PFonts>("PFonts"),
      window<reports::F1Size>("F1Size"),
      window<reports::FinYear>("FinYear"),
      window<reports::ReportQtr>("ReportQtr"),
      window<reports::GetDate>("GetDate"),
      window<reports::StatDt>("StatDt"),
      window<upkeep::IndexUp>("IndexUp"),
      window<maintenance::PFBak>("PFBak"),
      window<maintenance::Combine>("combine"),
  };
  for (const Window& w : windows) {
    // The form is built but not shown here, so the checks see the state its constructor leaves. It
    // is destroyed before the next row's form is made.
    std::unique_ptr<ui::Form> f = w.make(sys);
    // This catches a row whose name and class don't match. Case counts, hence "combine" in small
    // letters.
    EXPECT_EQ(f->name(), w.name);
    // EXPECT lets the loop go on after a failure, so one run reports every offending window; the
    // name tells them apart.
    EXPECT_FALSE(f->controlBox()) << w.name << " has a control box";
  }
}
