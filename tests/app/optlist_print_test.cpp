// The options list in the real program, offscreen: opened from Transactions > Transaction
// Lists with "PUT and CALL OPTIONS" (a picture is kept in build/screenshots/), its listing
// printed to a PDF read back with pdftotext; then the brief report in code order printed by
// Print List, which prints the grid itself.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <fstream>
#include <string>

#include "app/headings_whole.h"
#include "app/pdf_printout.h"
#include "core/records.h"
#include "options/opttrans_window.h"
#include "platform/qt/widgets.h"
#include "shell/main_window.h"
#include "txnlist/chooser.h"

namespace fs = std::filesystem;

namespace {

// Strike price, expiry and units are the same in each record; the arguments are what the test
// tells apart. The contract number is "N" plus the date, so records of one code stay distinct as
// long as their dates differ.
std::string option(const char* code, const char* date, const char* type, int contracts, int open,
                   int total, const char* origCode = "") {
  core::OptionRecord r;
  r.OptCode = code;
  r.ContractDate = date;
  r.OptType = type;
  r.ExpiryDate = "30/6/08";
  r.StrikePrice = rt::Currency::fromDouble(4.5);
  r.ContractNo = std::string("N") + date;
  r.Contracts = rt::Currency::fromInt(contracts);
  r.OpenContracts = rt::Currency::fromInt(open);
  r.TotalAmount = rt::Currency::fromInt(total);
  r.UnitsPerContract = rt::Currency::fromInt(1000);
  r.OrigOptCode = origCode;
  r.BankNo = "0";
  r.FormatMark = "7";
  return r.write();
}

class OptListPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("optlist", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary);
      // The expected figures come from these totals: XYZKO1 nets 2530 - 1207 = 1323, and the 300
      // of XYZKQ2, which names XYZKP4 as its original code, comes off that code's 1000 to give
      // 700, printed as (700.00). Overall that is 1323 - 700 = 623. Change an amount and the texts
      // checked below must change too.
      std::ofstream(data / "Growth.Opt", std::ios::binary)
          << option("XYZKO1", "20070702", "CB", 10, 6, 2530)
          << option("XYZKO1", "20070810", "CS", 4, 0, 1207)
          << option("XYZKP4", "20070901", "WC", 5, 3, 1000)
          << option("XYZKQ2", "20071015", "BC", 2, 0, 300, "XYZKP4");
      // Just this one code gets a name, so "LIMITED" among the printed words can only come from
      // looking XYZKO1 up in this file.
      core::ASXCodeRecord c;
      c.Code = "XYZKO1";
      c.Name = "XYZ LIMITED";
      std::ofstream(data / "ASXCodes.lst", std::ios::binary) << c.write();
    });
  }
};

TEST_F(OptListPrint, TheListFromItsMenuPrintsItsListingAndABriefReportItsGrid) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuTransList); });
  qttest::settle(100);
  auto* chooser = app.find<txnlist::TLType>();
  ASSERT_TRUE(chooser);
  host.dispatch([&] {
    ui::input::click(chooser->Option4);
    ui::input::click(chooser->Command1);
  });
  qttest::settle(200);
  host.flush();
  auto* list = app.find<options::OptTrans>();
  ASSERT_TRUE(list);
  // The trailing space is part of the cell's text; the comparison is exact.
  EXPECT_EQ(list->SS1.textRC(5, 13), "1323.00 ");
  EXPECT_EQ(list->SS1.textRC(9, 3), "TOTALS");
  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(host.mainWindow()->grab().save(folder + QStringLiteral("/options-list-") +
                                                 QGuiApplication::platformName() +
                                                 QStringLiteral(".png"),
                                             "PNG"));

  ASSERT_TRUE(printAnsweringEnter(list->dlPrint));
  const QStringList words = apptest::readPdf(pdf).words;
  for (const char* word : {"CALL", "LISTING", "Growth", "XYZKO1", "LIMITED", "EXPIRES", "1323.00",
                           "(700.00)", "TOTALS", "623.00", "Cancels", "Software"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  // The list has to be gone before the brief report opens, because both are the same window type
  // and the later find could otherwise return this one.
  host.dispatch([&] { ui::input::choose(list->dlExit); });
  qttest::settle(100);
  ASSERT_FALSE(app.find<options::OptTrans>());

  // A file of its own keeps the listing's words out of the second check.
  pdf = QString::fromStdString((home / "brief.pdf").string());
  host.printerDevice()->setPdfFile(pdf);
  host.dispatch([&] {
    options::OpenBriefOptions(*system, options::BriefOrder::Code, txnlist::ListFilter{});
  });
  qttest::settle(200);
  auto* brief = app.find<options::OptTrans>();
  ASSERT_TRUE(brief);
  // Each heading reported as cut becomes a failure of its own, and the test still goes on to
  // print.
  for (const std::string& cut : apptest::headingsCut(host, brief->SS1)) ADD_FAILURE() << cut;
  // Chosen without an answering timer, unlike the listing: this command is expected to print with
  // no dialog to wait for.
  host.dispatch([&] { ui::input::choose(brief->dlPntSpecial); });
  qttest::settle(200);
  const QStringList briefWords = apptest::readPdf(pdf).words;
  // The net of XYZKO1 shows here in brackets, while the listing has it plain; 2530.00 is the first
  // record's own total.
  for (const char* word : {"Options", "Code", "Order", "Growth", "XYZKO1", "(1323.00)", "2530.00"})
    EXPECT_TRUE(briefWords.contains(QString::fromLatin1(word))) << word;
}

}  // namespace
