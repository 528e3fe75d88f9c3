#pragma once
// A fresh home for one start of the real program on the Qt host: the settings folder, the
// root that stands for the install drive (with an empty data folder) and a private runtime
// folder, named by the environment variables the program reads.
#include <filesystem>
#include <string>

namespace apptest {

std::filesystem::path makeProgramHome(const std::string& tag);

// The data folder of that home.
std::filesystem::path dataFolder(const std::filesystem::path& home);
// Growth holding 100 BHP bought 1/7/2003 at 2.00 and a franked dividend of 10.00 on 1/10/2003:
// the transactions Trans History lists.
void writeAHoldingAndADividend(const std::filesystem::path& home);

// The settings of a home whose folders are set and whose printer fonts are chosen (Arial 10
// and 8), so that the portfolio's commands open their windows. No page margins are stored.
void writeSettingsWithPrinterFonts(const std::filesystem::path& home);
// The main window's size as a person left it at an earlier run, an 800 x 600 screen's size
// (12000 x 9000 twips), so that the larger task windows show whole; with no size stored the
// window opens at 9045 x 6645.
void writeStoredMainSize(const std::filesystem::path& home);

// A home removed when the test is done; a fixture keeps it as its first member, so that the
// program lets go of its files first.
struct RemovedHome {
  std::filesystem::path path;
  ~RemovedHome() { std::filesystem::remove_all(path); }
};

}  // namespace apptest
