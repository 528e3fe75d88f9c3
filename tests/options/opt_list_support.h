/*
 * Supplies the options list tests with a form, a state and sample data, each built fresh on every
 * call so that no test sees another's changes. The records from smallPortfolio pass through
 * optFile to become the bytes of an option file, and listState names the file and portfolio they
 * belong to. The sales and buybacks agree in their figures with the openings they close, so
 * changing one record means reworking its partner.
 */
#pragma once
// The options list's fixtures: a bare window with the list grid, the state the list reads, and
// the four records of a small portfolio (a call bought and partly sold, a call written and
// partly bought back) made field by field.
#include <string>
#include <vector>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "options/options_test_support.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"

namespace options_test {

class GridForm : public ui::Form {
 public:
  GridForm() : ui::Form("GridForm") {
    move(0, 0, 12000, 8000);
    SS1.move(0, 300, 11800, 7500);
  }
  // Built after the Form base and before the constructor body, which is why the body can already
  // move it.
  ui::Grid SS1{*this, "SS1"};
};

inline core::State listState() {
  core::State s;
  s.CurrentPortfolio = "Growth";
  s.OptionFileName = "Growth.Opt";
  s.Font1Name = "Arial";
  s.Font1Size = "10";
  s.Font2Name = "Arial";
  s.Font2Size = "10";
  s.GridZoom = 100;
  core::SetNumberFormats(s);
  s.AllTransactions = true;
  s.SelectedCodeOnly = false;
  return s;
}

// Scenario portfolio: strike 4.50, expiry 30/6/08.
inline std::vector<Opt> smallPortfolio() {
  Opt cb;
  cb.code = "XYZKO1";
  cb.date = "20070702";
  cb.type = "CB";
  cb.expiry = "30/6/08";
  cb.strike = 4.5;
  cb.contractNo = "C100";
  // 10 bought less the 4 sold by the next record.
  cb.open = 6;
  cb.contracts = 10;
  cb.price = 250;
  cb.commission = 30;
  cb.total = 2530;
  cb.avgContract = 253;
  cb.perContract = 1000;
  cb.units = 10000;
  cb.avgUnit = 0.253f;
  cb.broker = "2";
  cb.memo = "first buy";
  cb.link = 1;
  cb.bank = "101";
  cb.mark = "7";
  // Copied from the purchase, so the commission of 30, broker, link, bank and mark carry over
  // unless set below.
  Opt cs = cb;
  cs.type = "CS";
  cs.date = "20070810";
  cs.contractNo = "C101";
  cs.open = 0;
  cs.contracts = 4;
  cs.price = 310;
  cs.gst = 3;
  // 4 x 310 less 30 commission and 3 GST; the profit is this less the cost closed, 4 x 253 = 1012,
  // giving 195.
  cs.total = 1207;
  cs.avgContract = 301.75f;
  cs.units = 4000;
  cs.avgUnit = 0.30175f;
  cs.origNo = "C100";
  cs.costClosed = 1012;
  cs.profit = 195;
  cs.origDate = "20070702";
  cs.memo = "";
  Opt wc;
  wc.code = "XYZKP4";
  wc.date = "20070901";
  wc.type = "WC";
  wc.expiry = "30/6/08";
  wc.strike = 4.5;
  wc.contractNo = "W200";
  wc.open = 3;
  wc.contracts = 5;
  wc.price = 205;
  wc.commission = 25;
  wc.total = 1000;
  wc.avgContract = 200;
  wc.perContract = 1000;
  wc.units = 5000;
  wc.avgUnit = 0.2f;
  wc.link = 1;
  wc.bank = "0";
  wc.mark = "7";
  Opt bc = wc;
  bc.code = "XYZKQ2";
  bc.type = "BC";
  bc.date = "20071015";
  bc.contractNo = "B300";
  bc.open = 0;
  bc.contracts = 2;
  bc.price = 140;
  bc.commission = 20;
  bc.total = 300;
  bc.avgContract = 150;
  bc.units = 2000;
  bc.avgUnit = 0.15f;
  bc.origNo = "W200";
  bc.costClosed = 400;
  // 2 x 200 received when written, less the 300 paid to buy back.
  bc.profit = 100;
  bc.origDate = "20070901";
  bc.origCode = "XYZKP4";
  return {cb, cs, wc, bc};
}

// Joins the images in the order given with nothing between them; no records give an empty string.
inline std::string optFile(const std::vector<Opt>& records) {
  std::string out;
  for (const Opt& o : records) out += optImage(o);
  return out;
}

}  // namespace options_test
