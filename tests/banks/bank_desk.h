#pragma once
// What the bank window tests share: the bank windows booted in a temporary home, a stand-in
// entry window with its bank box, and the stored records made field by field.
#include <cstdint>
#include <memory>
#include <string>

#include "banks/banks_list_window.h"
#include "banks/banks_statement_window.h"
#include "banks/windows.h"
#include "core/core_test_support.h"
#include "core/record_image.h"
#include "framework/windows.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace banks::bank_desk {

using core_test::Image;
using files_test::readBytes;
using files_test::writeBytes;

struct PFData : ui::Form {
  ui::TextBox Text20{*this, "Text20"};
  PFData() : ui::Form("PFData") {}
};

struct Desk : shell_test::Booted {
  core::State* state = nullptr;
  Desk() {
    boot([](services::System& s) {
      reports::DefineFrameworkWindows(s);
      DefineBankWindows(s);
    });
    app.define<PFData>("PFData");
    state = &sys->state;
    state->CurrentPortfolio = "Growth";
    state->BankOn = true;
    state->BankCount = 10;
    state->LimitBanks = -1;
  }
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }
  BankList& open() {
    auto& w = app.form<BankList>();
    w.show();
    return w;
  }
  // The statement of `bank` as a person opens it: F4's list, a click on its row, Show Account.
  BankAC& statement(int bank) {
    auto& list = open();
    list.SS1.clickCell(bank, 3);
    ui::input::choose(list.blOpen);
    return app.form<BankAC>();
  }
  void expectSaved() {
    host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  }
};

inline std::string bank(const std::string& no, const std::string& name, const std::string& type,
                        char spare = '\0') {
  Image i;
  i.text(no, 20).text(name, 60).text(type, 30);
  return i.bytes() + std::string(50, spare);
}

inline const std::string kThree = bank("111", "Cheque", "Cheque", ' ') +
                                  bank("222", "Savings", "") + bank("333", "Loan", "Fixed", ' ');

inline std::string item(const std::string& date, const std::string& particulars, std::int64_t debit,
                        std::int64_t credit) {
  Image i;
  i.le(0, 1).text(date, 8).text(particulars, 30).fixed(debit).fixed(credit).text("", 9);
  return i.bytes();
}

}  // namespace banks::bank_desk
