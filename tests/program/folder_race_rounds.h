// Rounds of the race table's exchange rows (tests/program/exchanged_folder_windows_test.cpp)
// that the hostile rows drive again under the rename, or beside rounds of their own.
#pragma once

#include <string>
#include <vector>

#include "program/folder_race.h"

namespace folder_race {

// Every entry under `folder` (links not followed), with its mode and, for a file, its bytes.
std::vector<std::string> contentsOf(const std::string& folder);
// The trimmed code of a trading record's bytes.
std::string codeOfLot(const std::string& bytes);
// The codes list of the data folder, naming BHP of class 005.
std::string codesList();

// The data folder alone set: a portfolio deleted, renamed or added from the selection window,
// portfolios combined.
void renameSetUp(Desk& d, const std::string& folder);
Outcome portfolioDeleted(Desk& d, int round);
Outcome combined(Desk& d, int round);
// A code changed in the ASX Code Changed window.
void codeChangeSetUp(Desk& d, const std::string& folder);
Outcome codeChanged(Desk& d, int round);
// A report's grid exported to a workbook in the folder asked for.
void exportSetUp(Desk& d, const std::string& folder);
Outcome exported(Desk& d, int round);
// A backup or restore with the data folder, or the backup folder, the one raced.
void dataExchangedSetUp(Desk& d, const std::string& folder, bool restore);
void backupExchangedSetUp(Desk& d, const std::string& folder, bool restore);
// The bytes a round gives a file of the backup's run.
std::string roundBytes(const std::string& name, int round);
// The S.R.N list's window at work.
void srnSetUp(Desk& d, const std::string& folder);
std::string srnRecord(const std::string& code, const std::string& srn);

}  // namespace folder_race
