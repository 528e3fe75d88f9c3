// The GST paid report over 50,000 trading, 20,000 option and 5,000 property records against
// reading the three files once; the bank balances report over 200 banks of 5,000 items each
// against reading the statements once.
#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "report_fixture.h"
#include "reports/current/bank_report.h"
#include "reports/current/gst_report.h"

namespace {

// A grid that starts with one row. The GST report, its baseline and the bank report each make a
// new one for every iteration, so no run finds the rows of the run before.
struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  explicit Sheet(int cols) : ui::Form("Sheet") {
    SS1.setMaxCol(cols);
    SS1.setMaxRow(1);
  }
};

// Both fixtures call this while they are built, so all the styles are set before a report or
// FormatRow is handed the state.
void styles(core::State& s) {
  for (auto& e : s.ReportStyleTable) e = {"Arial", "10", "False", "False", "False", "False", "0"};
}

// Writes the three record files when constructed and keeps the state that names them. The scale
// multiplies all three record counts and is part of the folder's name (gstrep1, gstrep2), so the
// two sizes lie side by side without overwriting each other.
struct Gst {
  core::State state;
  std::string folder;
  explicit Gst(unsigned scale = 1) {
    folder = bench::workFolder() + "gstrep" + std::to_string(scale) + "/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.EquityFileName = "Big.Equ";
    state.OptionFileName = "Big.Opt";
    state.PropertyFileName = "Big.Pro";
    state.AllTransactions = true;
    styles(state);
    std::string bytes;
    for (unsigned i = 0; i < 50000 * scale; ++i) {
      core::TradingRecord t;
      t.Code = "C" + std::to_string(i % 500);
      // Every third record is a sale, 16,667 of the 50,000 at scale 1; the baseline lays two rows
      // for each of those.
      t.TransType = i % 3 == 0 ? "S" : "B";
      t.BuyDate = "20070315";
      t.SellDate = "20080101";
      t.Units = rt::Currency::fromInt(1000);
      t.BuyGST = t.SellGST = rt::Currency::fromDouble(1.81);
      bytes += t.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    // One buffer serves the three files in turn. Without the clearing, the option file would begin
    // with all the trading records.
    bytes.clear();
    for (unsigned i = 0; i < 20000 * scale; ++i) {
      core::OptionRecord o;
      o.OptCode = "XYZKO1";
      o.OptType = i % 2 ? "CB" : "EC";
      o.ContractDate = "20070801";
      o.Contracts = rt::Currency::fromInt(10);
      o.GST = rt::Currency::fromDouble(3);
      bytes += o.write();
    }
    files::writeFileAtomic(folder + state.OptionFileName, bytes);
    bytes.clear();
    for (unsigned i = 0; i < 5000 * scale; ++i) {
      core::PropertyRecord p;
      p.PropertyCode = "PROP1";
      p.TransDate = "20071001";
      p.ProType = "E";
      p.Details = "Rates";
      p.Expenses = rt::Currency::fromInt(1100);
      p.GST = rt::Currency::fromInt(100);
      bytes += p.write();
    }
    files::writeFileAtomic(folder + state.PropertyFileName, bytes);
  }
};

// A bank list in Big.BNK and a statement file for each account, Big.b1 to Big.b200. The 200 stands
// in BankCount, in the loop here and in the baseline's loop, and has to change in all three
// together.
struct Banks {
  core::State state;
  std::string folder;
  Banks() {
    folder = bench::workFolder() + "bankrep/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.CurrentPortfolio = "Big";
    state.LimitBanks = 0;
    state.BankCount = 200;
    styles(state);
    std::string list;
    for (int b = 1; b <= 200; ++b) {
      core::BankListRecord r;
      r.AccountNo = std::to_string(b);
      r.AccountName = "Account " + std::to_string(b);
      list += r.write();
      std::string items;
      for (int i = 0; i < 5000; ++i) {
        core::BankItemRecord item;
        item.ItemDate = "20080101";
        // Over 5,000 items the credits add up to 14,995 and the debits to 10,000, so the items of
        // each account net to 4,995.
        item.Credit = rt::Currency::fromInt(i % 7);
        item.Debit = rt::Currency::fromInt(i % 5);
        items += item.write();
      }
      files::writeFileAtomic(folder + "Big.b" + std::to_string(b), items);
    }
    files::writeFileAtomic(folder + "Big.BNK", list);
  }
};

// lazily is given only a type, so the double size needs a type whose default constructor passes
// the 2.
struct TwiceGst : Gst {
  TwiceGst() : Gst(2) {}
};

// Makes a body that runs the report on the fixture gst returns. The fixture is fetched ahead of
// the timing loop, so building its files is not measured; gst is captured by value because the
// body outlives this call.
bench::Body gstReport(std::function<std::shared_ptr<Gst>()> gst) {
  return [gst](benchmark::State& st) {
    auto f = gst();
    bench::QuietErrors errors;
    for (auto _ : st) {
      Sheet sheet(3);
      benchmark::DoNotOptimize(reports::ShowGSTReport(f->state, errors, sheet.SS1));
    }
  };
}

const bool registered = [] {
  auto gst = bench::lazily<Gst>();
  auto twiceGst = bench::lazily<TwiceGst>();
  // The report is measured against itself: work that grows in line with the records gives a ratio
  // near 2, work that grows with their square one near 4.
  bench::pair("GST paid report at twice the size", "the same report at the first size",
              gstReport([twiceGst] { return std::static_pointer_cast<Gst>(twiceGst()); }),
              gstReport(gst));
  bench::pair(
      "GST paid report (50,000 trading, 20,000 option, 5,000 property records)",
      "reading the three files once and filling a grid with the same rows",
      [gst](benchmark::State& st) {
        auto f = gst();
        bench::QuietErrors errors;
        for (auto _ : st) {
          Sheet sheet(3);
          benchmark::DoNotOptimize(reports::ShowGSTReport(f->state, errors, sheet.SS1));
        }
      },
      [gst](benchmark::State& st) {
        auto f = gst();
        for (auto _ : st) {
          // The files read and every record decoded, and a grid filled with as many rows of
          // texts of the same kind, each row styled once.
          Sheet sheet(3);
          // Row 1 stays blank, since lay raises the number first and grows the grid before it
          // styles and writes the row. One iteration lays 50,000 + 16,667 + 10,000 + 5,000 =
          // 81,667 rows and ends at row 81,668.
          int row = 1;
          auto lay = [&](const char* particulars) {
            sheet.SS1.setMaxRow(++row);
            reports::FormatRow(f->state, sheet.SS1, row, 5);
            sheet.SS1.setTextRC(row, 1, "15/3/07");
            sheet.SS1.setTextRC(row, 2, particulars);
            sheet.SS1.setTextRC(row, 3, "1.81");
          };
          const std::string equ = files::readFile(f->folder + f->state.EquityFileName);
          // The step has to equal the length of a written record, as do 212 and 128 below. The
          // loop's test drops a shorter tail and lets an empty file give no rows.
          for (std::size_t at = 0; at + 288 <= equ.size(); at += 288) {
            const auto t = core::TradingRecord::read(std::string_view(equ).substr(at, 288));
            lay("Bought 1000  C1");
            if (t.TransType == "S") lay("Sold 1000  C1");
          }
          const std::string opt = files::readFile(f->folder + f->state.OptionFileName);
          for (std::size_t at = 0; at + 212 <= opt.size(); at += 212) {
            const auto o = core::OptionRecord::read(std::string_view(opt).substr(at, 212));
            if (o.OptType == "CB") lay("Call Bought 10  XYZKO1");
          }
          const std::string pro = files::readFile(f->folder + f->state.PropertyFileName);
          for (std::size_t at = 0; at + 128 <= pro.size(); at += 128) {
            // No decoded field is used here, so DoNotOptimize keeps the decoding from being
            // dropped.
            benchmark::DoNotOptimize(
                core::PropertyRecord::read(std::string_view(pro).substr(at, 128)));
            lay("Rates PROP1");
          }
        }
      });
  auto banks = bench::lazily<Banks>();
  bench::pair(
      "bank balances report (200 banks of 5,000 items)", "reading and decoding the statements once",
      [banks](benchmark::State& st) {
        auto f = banks();
        bench::QuietErrors errors;
        for (auto _ : st) {
          Sheet sheet(23);
          benchmark::DoNotOptimize(reports::ShowBanks(f->state, errors, sheet.SS1));
        }
      },
      [banks](benchmark::State& st) {
        auto f = banks();
        // This side fills no grid, so the ratio also carries what the report spends on its sheet.
        for (auto _ : st)
          for (int b = 1; b <= 200; ++b) {
            const std::string items = files::readFile(f->folder + "Big.b" + std::to_string(b));
            for (std::size_t at = 0; at + 64 <= items.size(); at += 64)
              benchmark::DoNotOptimize(
                  core::BankItemRecord::read(std::string_view(items).substr(at, 64)));
          }
      });
  return true;
}();

}  // namespace
