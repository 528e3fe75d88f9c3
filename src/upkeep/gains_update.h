#pragma once
// The update that writes CPI index numbers into the parcels of a trading file and recomputes
// the nominal and indexed gains of its sold parcels, for one portfolio or all of them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}
namespace reports {
class IndexNumbers;
}

namespace upkeep {

// The trading file's bytes with index numbers and gains brought up to date: purchases ("B",
// "1") and sold parcels ("S") are changed, every other record and any partial record at the
// end keep their bytes. `unindexed` counts the parcels whose quarter the table lacks.
std::string UpdateTradingBytes(std::string_view bytes, const reports::IndexNumbers& table,
                               std::int64_t& unindexed);

struct PortfolioUpdate {
  enum class Outcome { Updated, NoTradingFile, Held, Failed };
  std::string name{};
  Outcome outcome = Outcome::Updated;
  std::string detail{};  // the other computer (Held) or the error's text (Failed)
  std::int64_t unindexed = 0;
};

// Updates one portfolio's trading file under its lock, through a work copy replaced
// atomically. A portfolio without a trading file gets an empty one when `createMissing` (the
// user named it alone) and is otherwise left without one; one none of whose files is there any
// more fails, and nothing is made; one held by another computer is not touched.
PortfolioUpdate UpdatePortfolioGains(core::State& state, const reports::IndexNumbers& table,
                                     const std::string& name, bool createMissing = false);

// The closing message: "<name> Updated" or "All Files Updated" when every portfolio was
// done, else a line for each one passed over and why. A portfolio without a trading file had
// nothing to update and is not named.
std::string GainsUpdateMessage(const std::vector<PortfolioUpdate>& results, bool allPortfolios);

inline constexpr const char* kNoIndexNumbers =
    "There are no index numbers in the Index Numbers List.\r\n"
    "Index Numbers could not be added to transactions.";

// One press of Update: the program folder's index numbers read once, then each portfolio
// named (blank names passed over), `starting` told its name first. Answers false, with
// nothing touched, when the index numbers file has no records. `createMissing` as for
// UpdatePortfolioGains.
bool RunGainsUpdate(core::State& state, const std::vector<std::string>& names,
                    std::vector<PortfolioUpdate>& results,
                    const std::function<void(const std::string&)>& starting = {},
                    bool createMissing = false);

}  // namespace upkeep
