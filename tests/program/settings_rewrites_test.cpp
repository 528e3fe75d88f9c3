// The settings a command saves in one settings file are one rewrite of it: Folder Locations'
// SAVE ("zerb.ini"), the preferences' close ("zerb.ini", and the portfolio's deduction in
// "QEL.ini"), the dividend headings' SAVE ("QEL.ini"), the printer fonts' OK, the page set-up's
// close, the font a printout asks for and the MetaStock folder's OK ("zerb.ini"), the market values
// service window's close, the main window's size and Check Portfolios' marks (the registry
// store). A rewrite that fails leaves its file
// wholly as it was and is told once, naming the file; the values in use and the window go on as
// each window gives them. One row a command and a failure: the bytes before and after, what was
// told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "framework/page_setup.h"
#include "framework/pfonts.h"
#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "framework/zoom.h"
#include "lists/brokers_window.h"
#include "lists/divheads_window.h"
#include "lists/windows.h"
#include "marketvalues/metastock_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_window.h"
#include "marketvalues/windows.h"
#include "platform/files/registry.h"
#include "platform/files/testing.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "services/boxes.h"
#include "shell/check_portfolios.h"
#include "shell/folder_windows.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/preferences.h"
#include "shell/shell_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace input = ui::input;
using shell_test::readBytes;
using shell_test::writeBytes;

// Every message is answered OK; the host keeps what was shown.
struct AnswerOK : scenario::Responder {
  std::optional<int> msgBox(const std::string&, int, const std::string&) override {
    return ui::vbOK;
  }
};

class SettingsRewrites : public shell_test::ShellTest {
 protected:
  AnswerOK answers;
  void SetUp() override {
    host.setResponder(&answers);
    ui::printer().setDevice(std::make_shared<ui::RecordingPrinter>());
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) {
      lists::DefineListWindows(s);
      reports::DefineFrameworkWindows(s);
      marketvalues::DefineMarketValuesWindows(s);
    };
    boot(options);
    touch("Growth.Equ");
    app.advance(3000);
    auto& sel = *app.find<shell::PFSelection>();
    input::clickItem(sel.List1, 0);
    input::click(sel.Command1[0]);
    ASSERT_EQ(state().CurrentPortfolio, "Growth");
    // The preferences open only once the printer fonts are chosen.
    state().Font2Name = "Arial";
    state().Font2Size = "10";
    ASSERT_TRUE(core::WritePortfolioIni(state(), "Growth", "Div0", "Old, 1"));
  }
  void TearDown() override { ui::printer().setDevice(nullptr); }
  std::string shared() const { return home.windowsDir() + "zerb.ini"; }
  shell::Main& main() { return app.form<shell::Main>(); }
};

// How the file's rewrite fails.
enum class Failing {
  FolderInPlace,  // a folder stands in the file's place
  Rewrite,        // the work copy cannot be written (a full disk): the file is never replaced
  AfterTheFirst,  // every rewrite but the command's first fails: one rewrite takes it all
};

struct Row {
  const char* what;
  std::vector<std::string> failing;  // the files whose rewrite fails ("zerb.ini", "QEL.ini")
  Failing how;
  // The command, done as a person does it, calling `failNow` just before its last click; then
  // what must hold of the values in use and the windows.
  std::function<void(const std::function<void()>& failNow)> command;
  std::function<void()> after;
  bool savedNotice;  // the window shows "SAVED" after a whole save
  // Each file's settings the command saves, as "section/key=value", when it is written.
  std::vector<std::pair<std::string, std::vector<std::string>>> written;
  bool tells = true;  // false where the window's writes report nothing
};

}  // namespace

TEST_F(SettingsRewrites, ACommandsSettingsAreOneRewriteOfEachFile) {
  using FailNow = std::function<void()>;
  const auto folders = [this](const FailNow& failNow) {
    input::choose(main().mnuDPaths);
    ASSERT_TRUE(app.find<shell::PFPath>());
    auto& w = *app.find<shell::PFPath>();
    w.Text1[4].setText(home.dir() + "charts/");
    w.Text1[3].setText(home.dir() + "backup/");
    failNow();
    input::click(w.Command1);
  };
  const auto foldersAfter = [this] {
    EXPECT_FALSE(app.loaded<shell::PFPath>());
    EXPECT_EQ(state().ChartDataFolder, home.dir() + "charts/");
    EXPECT_EQ(state().BackupFolder, home.dir() + "backup/");
  };
  const auto preferences = [this](const FailNow& failNow) {
    input::choose(main().mnuPref);
    ASSERT_TRUE(app.find<shell::Pref>());
    auto& p = *app.find<shell::Pref>();
    p.Check1[0].setValue(1);
    p.Check1[4].setValue(1);
    p.Text1.setText("40");
    failNow();
    input::click(p.Command1);
  };
  const auto preferencesAfter = [this] {
    EXPECT_FALSE(app.loaded<shell::Pref>());
    EXPECT_EQ(state().AutoMV, -1);
    EXPECT_EQ(state().CentsPerform, -1);
    EXPECT_EQ(state().CapitalGainDiscount, rt::Currency::fromInt(40));
  };
  const auto headings = [this](const FailNow& failNow) {
    host.onModal("DivHeads", [&failNow](ui::Form& f) {
      auto& w = static_cast<lists::DivHeads&>(f);
      w.Text1[0].setText("Rent");
      w.Text1[5].setText("Levy");
      failNow();
      input::click(w.Command1);
    });
    app.form<lists::DivHeads>().showModal();
  };
  const auto headingsAfter = [this] {
    EXPECT_FALSE(app.loaded<lists::DivHeads>());
    EXPECT_EQ(state().ExtendedDividendHeadings[0][0], "Rent");
    EXPECT_EQ(state().ExtendedDividendHeadings[5][0], "Levy");
  };
  const auto fonts = [this](const FailNow& failNow) {
    auto& w = app.form<reports::PFonts>();
    w.show();
    failNow();
    input::click(w.Command3);
  };
  const auto fontsAfter = [this] {
    EXPECT_FALSE(app.loaded<reports::PFonts>());
    EXPECT_EQ(state().Font1Name, "Times New Roman");
    EXPECT_EQ(state().Font2Size, "10");
  };
  const auto page = [this](const FailNow& failNow) {
    auto& w = app.form<reports::QELPage>();
    w.show();
    input::mouseDown(w, 130, 110);  // takes the left line
    input::mouseMove(w, 900, 500);
    input::mouseUp(w, 900, 500);
    failNow();
    input::closeBox(w);
  };
  const auto pageAfter = [this] {
    EXPECT_FALSE(app.loaded<reports::QELPage>());
    EXPECT_EQ(state().MarginTop, 360);
    EXPECT_EQ(state().MarginLeft, 2700);
  };
  const auto printFont = [this](const FailNow& failNow) {
    state().Font2Name = "";
    host.answerFontDialog(true, [](ui::FontChoice& c) { c.font = {"Courier New", 7, false}; });
    host.onModal("PrintZerb", [&failNow](ui::Form& f) {
      failNow();
      input::click(static_cast<reports::PrintZerb&>(f).Command1);
    });
    reports::PreparePrint(*sys, true);
  };
  const auto printFontAfter = [this] {
    EXPECT_EQ(state().Font2Name, "Courier New");
    EXPECT_EQ(state().Font2Size, "7");
    state().Font2Name = "Arial";
    state().Font2Size = "10";
  };
  const auto metastock = [this](const FailNow& failNow) {
    std::filesystem::create_directories(home.dir() + "ms");
    host.onModal("SMPath", [this, &failNow](ui::Form& f) {
      auto& w = static_cast<marketvalues::SMPath&>(f);
      w.Text2.setText(home.dir() + "ms/");
      input::click(w.Check1);
      failNow();
      input::click(w.Command1);
    });
    app.form<marketvalues::SMPath>().showModal();
  };
  const auto metastockAfter = [this] {
    EXPECT_FALSE(app.loaded<marketvalues::SMPath>());
    EXPECT_EQ(state().MetastockFolder, home.dir() + "ms/");
    EXPECT_EQ(state().MetDivideBy, 1);
  };
  const auto textUpdate = [this](const FailNow& failNow) {
    const std::string folder = home.dir() + "in";
    std::filesystem::create_directories(folder);
    writeBytes(folder + "/prices.csv", "BHP,1.25\r\n");
    auto& w = app.form<marketvalues::MVText>();
    w.show();
    w.Dir1.setPath(folder);
    input::clickItem(w.File1, 0);
    input::click(w.Command1);
    w.Text1[0].setText("1");
    w.Text1[1].setText("2");
    w.Text1[2].setText("1/7/08");
    w.Text1[3].setText("4");
    failNow();
    input::click(w.Command4);
  };
  const auto textUpdateAfter = [this] {
    EXPECT_FALSE(app.loaded<marketvalues::MVText>());
    EXPECT_EQ(state().PriceDivisionFactor, 4.0F);
  };
  const auto zoom = [this](const FailNow& failNow) {
    auto& w = app.form<reports::F1Size>();
    w.show();
    input::click(w.Option1[6]);
    failNow();
    input::click(w.Command1);
  };
  const auto zoomAfter = [this] {
    EXPECT_FALSE(app.loaded<reports::F1Size>());
    EXPECT_EQ(state().GridZoom, 150);
    state().GridZoom = 100;
  };
  const std::vector<std::string> zoomKeys = {"QELSForms/Zoom=150"};
  const std::vector<std::string> textKeys = {"MVText/Code=1", "MVText/Price=2", "MVText/Factor=4"};
  const auto brokersPrint = [this](const FailNow& failNow) {
    input::choose(main().mnuBrok);
    ASSERT_TRUE(app.find<lists::Broker3>());
    state().Font1Name = "";
    host.answerFontDialog(true, [](ui::FontChoice& c) { c.font = {"Courier New", 7, false}; });
    host.onModal("PrintZerb", [&failNow](ui::Form& f) {
      failNow();
      input::click(static_cast<reports::PrintZerb&>(f).Command1);
    });
    input::choose(app.find<lists::Broker3>()->blPrint);
  };
  const auto brokersPrintAfter = [this] {
    EXPECT_EQ(state().Font1Name, "Courier New");
    EXPECT_EQ(state().Font1Size, "7");
    app.unload<lists::Broker3>();
  };
  // The registry store's keys, "-" standing for any section.
  const auto service = [this](const FailNow& failNow) {
    auto& w = app.form<marketvalues::MVNelro>();
    w.show();
    input::click(w.Option1);
    w.Combo1.setListIndex(1);
    failNow();
    input::click(w.Command2);
  };
  const auto serviceAfter = [this] { EXPECT_FALSE(app.loaded<marketvalues::MVNelro>()); };
  const std::vector<std::string> serviceKeys = {"-/mvVek=1", "-/mvVekPath=1"};
  const auto check = [this](const FailNow& failNow) {
    core::SaveSetting(state(), "Ver7", "True");
    core::DeleteSetting(state(), "Ver8");
    failNow();
    shell::CheckPortfolios(*sys);  // as Tools > Check Portfolios runs it, once asked
  };
  const auto checkAfter = [] {};
  const std::vector<std::string> checkKeys = {"-/Ver8=True", "-/Ver7="};
  const auto resize = [this](const FailNow& failNow) {
    state().ScaledScreen = false;
    failNow();
    main().move(main().left(), main().top(), 8000, 6000);
  };
  const auto resizeAfter = [] {};
  const std::vector<std::string> sizeKeys = {"-/AAHeight=6000", "-/AAWidth=8000"};
  const std::vector<std::string> brokersKeys = {"QELFonts/PFont1=Courier New",
                                                "QELFonts/PFont1Sz=7", "QELFonts/PFont2=Arial",
                                                "QELFonts/PFont2Sz=10"};
  const std::vector<std::string> fontKeys = {"QELFonts/PFont1=Times New Roman",
                                             "QELFonts/PFont1Sz=9", "QELFonts/PFont2=Arial",
                                             "QELFonts/PFont2Sz=10", "QELFonts/ReportGraphs=False"};
  const std::vector<std::string> pageKeys = {"QELPage/PPTop=360", "QELPage/PPLft=2700",
                                             "QELPage/Orient=2"};
  const std::vector<std::string> printFontKeys = {
      "QELFonts/PFont1=Times New Roman", "QELFonts/PFont1Sz=9", "QELFonts/PFont2=Courier New",
      "QELFonts/PFont2Sz=7"};
  const std::vector<std::string> metastockKeys = {"ZerbPaths/Metastock=" + home.dir() + "ms/",
                                                  "MetastockData/MetDivideBy=1"};
  const std::vector<std::string> folderKeys = {"ZerbPaths/QELBackUp=" + home.dir() + "backup/",
                                               "ZerbPaths/ChtData=" + home.dir() + "charts/"};
  const std::vector<std::string> prefKeys = {"QELDefault/AutoMV=True",
                                             "QELDefault/CentsPerform=True"};
  const std::vector<std::string> deduction = {"Growth/CGDeduct=40"};
  const std::vector<std::string> headingKeys = {"Growth/Div0=Rent, 1", "Growth/Div5=Levy, 1"};
  const Row rows[] = {
      {"Folder Locations, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       folders,
       foldersAfter,
       false,
       {{"zerb.ini", folderKeys}}},
      {"Folder Locations, zerb.ini's rewrite failing",
       {"zerb.ini"},
       Failing::Rewrite,
       folders,
       foldersAfter,
       false,
       {{"zerb.ini", folderKeys}}},
      {"Folder Locations, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       folders,
       foldersAfter,
       false,
       {{"zerb.ini", folderKeys}}},
      {"Preferences, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       preferences,
       preferencesAfter,
       false,
       {{"zerb.ini", prefKeys}, {"QEL.ini", deduction}}},
      {"Preferences, zerb.ini's rewrite failing",
       {"zerb.ini"},
       Failing::Rewrite,
       preferences,
       preferencesAfter,
       false,
       {{"zerb.ini", prefKeys}, {"QEL.ini", deduction}}},
      {"Preferences, QEL.ini's rewrite failing",
       {"QEL.ini"},
       Failing::Rewrite,
       preferences,
       preferencesAfter,
       false,
       {{"zerb.ini", prefKeys}, {"QEL.ini", deduction}}},
      {"Preferences, both rewrites failing",
       {"zerb.ini", "QEL.ini"},
       Failing::Rewrite,
       preferences,
       preferencesAfter,
       false,
       {{"zerb.ini", prefKeys}, {"QEL.ini", deduction}}},
      {"Preferences, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       preferences,
       preferencesAfter,
       false,
       {{"zerb.ini", prefKeys}, {"QEL.ini", deduction}}},
      {"Dividend headings, a folder in QEL.ini's place",
       {"QEL.ini"},
       Failing::FolderInPlace,
       headings,
       headingsAfter,
       true,
       {{"QEL.ini", headingKeys}}},
      {"Dividend headings, QEL.ini's rewrite failing",
       {"QEL.ini"},
       Failing::Rewrite,
       headings,
       headingsAfter,
       true,
       {{"QEL.ini", headingKeys}}},
      {"Dividend headings, every rewrite but the first failing",
       {"QEL.ini"},
       Failing::AfterTheFirst,
       headings,
       headingsAfter,
       true,
       {{"QEL.ini", headingKeys}}},
      // The printer fonts, the page set-up and the font a printout asks for tell a failed
      // write; the MetaStock folder window's writes report nothing.
      {"Printer fonts, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       fonts,
       fontsAfter,
       false,
       {{"zerb.ini", fontKeys}}},
      {"Printer fonts, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       fonts,
       fontsAfter,
       false,
       {{"zerb.ini", fontKeys}}},
      {"Page set-up, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       page,
       pageAfter,
       false,
       {{"zerb.ini", pageKeys}}},
      {"Page set-up, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       page,
       pageAfter,
       false,
       {{"zerb.ini", pageKeys}}},
      {"A printout's font, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       printFont,
       printFontAfter,
       false,
       {{"zerb.ini", printFontKeys}}},
      {"A printout's font, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       printFont,
       printFontAfter,
       false,
       {{"zerb.ini", printFontKeys}}},
      {"MetaStock folder, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       metastock,
       metastockAfter,
       false,
       {{"zerb.ini", metastockKeys}},
       false},
      {"MetaStock folder, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       metastock,
       metastockAfter,
       false,
       {{"zerb.ini", metastockKeys}},
       false},
      {"Text price update, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       textUpdate,
       textUpdateAfter,
       false,
       {{"zerb.ini", textKeys}},
       false},
      {"Text price update, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       textUpdate,
       textUpdateAfter,
       false,
       {{"zerb.ini", textKeys}},
       false},
      {"Spreadsheet display, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       zoom,
       zoomAfter,
       false,
       {{"zerb.ini", zoomKeys}}},
      {"Spreadsheet display, zerb.ini's rewrite failing",
       {"zerb.ini"},
       Failing::Rewrite,
       zoom,
       zoomAfter,
       false,
       {{"zerb.ini", zoomKeys}}},
      {"Brokers list printout's font, a folder in zerb.ini's place",
       {"zerb.ini"},
       Failing::FolderInPlace,
       brokersPrint,
       brokersPrintAfter,
       false,
       {{"zerb.ini", brokersKeys}},
       false},
      {"Brokers list printout's font, every rewrite but the first failing",
       {"zerb.ini"},
       Failing::AfterTheFirst,
       brokersPrint,
       brokersPrintAfter,
       false,
       {{"zerb.ini", brokersKeys}},
       false},
      {"Market values service window's close, every rewrite but the first failing",
       {"registry.ini"},
       Failing::AfterTheFirst,
       service,
       serviceAfter,
       false,
       {{"registry.ini", serviceKeys}},
       false},
      {"The main window's size, every rewrite but the first failing",
       {"registry.ini"},
       Failing::AfterTheFirst,
       resize,
       resizeAfter,
       false,
       {{"registry.ini", sizeKeys}},
       false},
      {"Check Portfolios' marks, every rewrite but the first failing",
       {"registry.ini"},
       Failing::AfterTheFirst,
       check,
       checkAfter,
       false,
       {{"registry.ini", checkKeys}},
       false},
  };
  const auto pathOf = [&](const std::string& file) {
    return file == "zerb.ini" ? shared() : file == "QEL.ini" ? qel() : files::registryFile();
  };
  const std::map<std::string, std::string> baseline = {{"zerb.ini", readBytes(shared())},
                                                       {"QEL.ini", readBytes(qel())}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from the same files and the same values in use.
    std::map<std::string, std::string> before = baseline;
    for (const auto& [file, bytes] : baseline) {
      if (fs::is_directory(pathOf(file))) fs::remove_all(pathOf(file));
      writeBytes(pathOf(file), bytes);
    }
    state().AutoMV = 0;
    state().CentsPerform = 0;
    state().CapitalGainDiscount = rt::Currency::fromInt(50);
    state().Font1Name = "Times New Roman";
    state().Font1Size = "9";
    state().ReportGraphs = "False";
    state().PageOrientation = 2;
    state().MarginTop = state().MarginLeft = 0;  // no margins stored: the lines stand unset
    state().MarginBottom = state().MarginRight = 0;
    state().NoPrinter = false;
    state().MetDivideBy = 100;
    const auto fails = [&](const std::string& file) {
      return std::find(row.failing.begin(), row.failing.end(), file) != row.failing.end();
    };
    std::map<std::string, int> rewrites;
    const auto failNow = [&] {
      if (row.how == Failing::FolderInPlace) {
        for (const std::string& file : row.failing) {
          fs::remove(pathOf(file));
          fs::create_directory(pathOf(file));
        }
        return;
      }
      files::setWorkWriteFault([&](std::string_view name) {
        for (const std::string& file : row.failing)
          if (name.rfind("." + file + ".", 0) == 0)
            return row.how == Failing::Rewrite || rewrites[file]++ > 0 ? ENOSPC : 0;
        return 0;
      });
    };
    const std::size_t told = host.messages().size();
    row.command(failNow);
    files::setWorkWriteFault({});
    row.after();

    std::vector<std::string> notSaved;
    for (const std::string& file : row.failing)
      if (row.how != Failing::AfterTheFirst) notSaved.push_back(pathOf(file));
    std::string message;
    if (!notSaved.empty() && row.tells) {
      // A folder in the file's place is named, as every refusal of what stands there is.
      message = row.how == Failing::FolderInPlace
                    ? "There is a file access problem. Check paths in Folder Locations\r\n" +
                          row.failing[0] + " is not an ordinary file"
                    : "There is an unexpected error - Disk full Error 61";
      message += "\r\nThese settings were not saved: " + notSaved[0] +
                 (notSaved.size() > 1 ? " and " + notSaved[1] + " are as they were."
                                      : " is as it was.");
    }
    std::vector<std::string> shown;
    for (std::size_t i = told; i < host.messages().size(); ++i)
      shown.push_back(host.messages()[i].prompt);
    EXPECT_EQ(shown,
              message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
    EXPECT_EQ(app.loaded<services::RecSav>(), row.savedNotice && message.empty());
    if (app.loaded<services::RecSav>()) app.unload<services::RecSav>();

    for (const auto& [file, settings] : row.written) {
      SCOPED_TRACE(file);
      const std::string path = pathOf(file);
      if (fails(file) && row.how == Failing::FolderInPlace) {
        EXPECT_TRUE(fs::is_directory(path));
        fs::remove_all(path);
        writeBytes(path, before[file]);
        continue;
      }
      if (fails(file) && row.how == Failing::Rewrite) {
        EXPECT_EQ(readBytes(path), before[file]);
        continue;
      }
      for (const std::string& setting : settings) {
        const std::string section = setting.substr(0, setting.find('/'));
        const std::string entry = setting.substr(setting.find('/') + 1);
        const std::string key = entry.substr(0, entry.find('='));
        const std::string value = entry.substr(entry.find('=') + 1);
        const std::string stored =
            file == "zerb.ini"  ? core::ReadSharedIni(section, key)
            : file == "QEL.ini" ? core::ReadPortfolioIniThere(state(), section, {key}).front()
                                : core::GetSetting(state(), key);
        EXPECT_EQ(stored, value) << setting;
      }
    }
  }
  EXPECT_TRUE(host.failures().empty());
}
