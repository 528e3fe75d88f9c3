#pragma once
// The check of every portfolio in the data folder that sets each trading parcel's industry
// class from the ASX codes list (Tools > Check Portfolios, after its question).
//
// Each portfolio is rewritten only under its lock: a portfolio that another computer holds is
// left alone and named when the check ends; a lock taken for the check is given back after
// it, one this computer held already (the selected portfolio) is kept. A portfolio that cannot
// be checked (its trading file or lock cannot be had) stays as it was and is named beside those
// checked; the check is then not marked as run.
namespace services {
class System;
}

namespace shell {

using services::System;

void CheckPortfolios(System& sys);

}  // namespace shell
