#pragma once
// The Smith portfolio of the status report tests, its codes list and its two price files.
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"

namespace status_test {

using reports_test::Lot;

// The Smith portfolio: two ABC parcels held, one part sold, an instalment parcel, a code
// bought and sold within the year and a removed purchase.
inline std::vector<Lot> SmithLots() {
  Lot abc1{.code = "ABC",
           .type = "B",
           .buyDate = "20030701",
           .units = 600,
           .buyPrice = 2.48f,
           .buyCosts = 12,
           .buyTotal = 1500,
           .buyAuc = 2.5f};
  Lot abcSold{.code = "ABC",
              .type = "S",
              .buyDate = "20030701",
              .units = 400,
              .buyPrice = 2.48f,
              .buyCosts = 8,
              .buyTotal = 1000,
              .buyAuc = 2.5f,
              .sellDate = "20050301",
              .sellPrice = 3.02,
              .sellCosts = 8,
              .sellTotal = 1200,
              .gainLoss = 200};
  Lot abc2{.code = "ABC",
           .type = "B",
           .buyDate = "20040901",
           .units = 500,
           .buyPrice = 2.86f,
           .buyCosts = 20,
           .buyTotal = 1450,
           .buyAuc = 2.9f};
  Lot ins{.code = "INS",
          .type = "2",
          .buyDate = "20040301",
          .units = 1000,
          .buyPrice = 1.0f,
          .buyCosts = 20,
          .buyGst = 2,
          .inst2Date = "20050101",
          .inst2Price = 0.5f,
          .inst2Costs = 10,
          .inst2Gst = 1,
          .buyTotal = 1533,
          .buyAuc = 1.533f,
          .buyIndex = 123.4f};
  Lot xyzSold{.code = "XYZ",
              .type = "S",
              .buyDate = "20040801",
              .units = 500,
              .buyPrice = 1.98f,
              .buyCosts = 10,
              .buyTotal = 1000,
              .buyAuc = 2,
              .sellDate = "20050201",
              .sellPrice = 1.82,
              .sellCosts = 10,
              .sellTotal = 900,
              .gainLoss = -100};
  Lot xyzRemoved{.status = "X",
                 .code = "XYZ",
                 .type = "B",
                 .buyDate = "20050101",
                 .units = 100,
                 .buyPrice = 2,
                 .buyTotal = 200,
                 .buyAuc = 2};
  return {abc1, abcSold, abc2, ins, xyzSold, xyzRemoved};
}

inline std::string Images(const std::vector<Lot>& lots) {
  std::string bytes;
  for (const Lot& l : lots) bytes += reports_test::image(l);
  return bytes;
}

// Under `home` (ending in "/"): data/ with the codes list and the trading file, mv/ with
// 01Jul04.mv and 30Jun05.mv; temp/ is made empty.
inline void WriteSmithFiles(const std::string& home) {
  std::filesystem::create_directories(home + "data");
  std::filesystem::create_directories(home + "temp");
  std::filesystem::create_directories(home + "mv");
  files_test::writeBytes(home + "data/ASXCodes.lst",
                         core::ASXCodeRecord{"ABC", "ABC LIMITED", " ", "005", ""}.write() +
                             core::ASXCodeRecord{"INS", "INSTAL GROUP", " ", "005", ""}.write());
  files_test::writeBytes(home + "data/Smith.Equ", Images(SmithLots()));
  files_test::writeBytes(home + "mv/01Jul04.mv", "ABC,2.80\r\nINS,1.10\r\n");
  files_test::writeBytes(home + "mv/30Jun05.mv", "ABC,3.10\r\nINS,1.70\r\n");
}

// Smith's files written under `folder`, and Smith selected with its folders there.
inline void SelectSmith(core::State& state, const std::filesystem::path& folder) {
  WriteSmithFiles(folder.string() + "/");
  state.PortfolioDataFolder = folder / "data/";
  state.TempFolder = folder / "temp/";
  state.MarketValuesFolder = folder / "mv/";
  state.CurrentPortfolio = "Smith";
  state.EquityFileName = "Smith.Equ";
}

}  // namespace status_test
