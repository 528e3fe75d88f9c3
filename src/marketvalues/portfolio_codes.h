#pragma once
// The codes the portfolios hold, handed to the market prices window, the update window, the
// automatic daily file and the codes list tools through the work file "PFCodes.tmp": one
// 8-byte record per code, the code in capitals followed by its kind letter "E", blank-padded
// (an 8-character code fills the record alone).
#include <string>
#include <vector>

namespace core {
struct State;
}

namespace marketvalues {

// Rewrites "PFCodes.tmp" in TempFolder and returns the codes in the order written (trimmed,
// in capitals, without kind letter, never cut), each once: by portfolio in the order of
// "PList.tmp", within one at its first record that passes. `allRecordTypes` false takes only
// held parcels (types "B", "1", "2", "3"). `currentOnly` lists CurrentPortfolio alone, and a
// failure to read its trading file goes to the caller; otherwise "PList.tmp" is rewritten
// first (a failure there goes to the caller) and a trading file that cannot be read adds
// nothing, but a look or read refused (core::tellsARefusal: another account's link on the way),
// one that met the data folder not there (renamed away for a moment) or a read that missed a
// file the look had just found goes to the caller. Records marked for removal and blank codes
// list nothing.
std::vector<std::string> ListPortfolioCodes(const core::State& state, bool allRecordTypes,
                                            bool currentOnly);

}  // namespace marketvalues
