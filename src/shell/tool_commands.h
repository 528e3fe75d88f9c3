#pragma once
// The main-menu commands that do work of their own before, or instead of, opening a window:
// the data download and the snapshot (other programs, waited for), the help contents, the
// printer set-up, the preparation of the backup and restore window, sorting every file of the
// open portfolio, the question before the check of all portfolios, combining portfolios, the
// MetaStock list update and the guard before duplicating a portfolio.
//
// WireToolCommands defines the folder windows (PFPath, Locate) and the destination picker
// (PortList), and puts these commands in System::commands under their names. Windows of
// other subsystems are reached by their registered names ("PFBak", "combine", "PFCopy",
// "SMPath"); the MetaStock list is built by the command "BuildMetaStockList" when that
// subsystem registers it. Until a window is defined its command opens nothing.
#include <string>
#include <vector>

namespace services {
class System;
}

namespace shell {

using services::System;

void WireToolCommands(System& sys);

// Starts `program` (looked up without regard to case in `folder`) with `args` as its argument
// vector, never through a shell, with `folder` as its current folder, and waits for its end;
// the windows stay painted meanwhile. When the program is not there or cannot be started, a
// message titled `title` says so and the answer is false.
bool RunAndWait(System& sys, const std::string& folder, const std::string& program,
                const std::vector<std::string>& args, const std::string& title);

// The commands, by menu item.
void DataDownload(System& sys);         // mnuVek
void Snapshot(System& sys);             // msSnap
void HelpContents(System& sys);         // mnuHplCon
void PrinterSetup(System& sys);         // mnuPrinter
void BackupData(System& sys);           // mnuBU
void RestoreData(System& sys);          // mnuRd
void SortTransactions(System& sys);     // mnuTransSort
void AskCheckPortfolios(System& sys);   // mnuCPF
void CombinePortfolios(System& sys);    // mnuCombine
void UpdateMetastockList(System& sys);  // mnSMML
void DuplicatePortfolio(System& sys);   // pmDupPF

// The snapshot program's folder for the download folder: the download program's folder when
// the download folder is its standard output folder, the charting product's folder when it is
// that product's text folder (both under the root that stands for the install drive, letter
// case ignored); empty otherwise.
std::string SnapshotFolder(const std::string& downloadPath);

}  // namespace shell
