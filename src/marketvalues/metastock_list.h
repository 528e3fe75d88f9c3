#pragma once
// The two lists the MetaStock update needs, built from the folder tree below the MetaStock
// folder: "mspath.txt", every folder one to eight levels down, level by level; "ms2000.txt",
// one "symbol,folder/" line per security of every MetaStock folder among them, sorted.
#include <string>
#include <vector>

namespace services {
class System;
}

namespace marketvalues {

inline constexpr const char* kMetaStockPathFile = "mspath.txt";
inline constexpr int kMetaStockLevels = 8;

struct MetaStockLists {
  std::vector<std::string> folders;  // each ending in "/"
  std::vector<std::string> lines;    // sorted by their bytes
};

// The folders below `top` (never `top` itself), one to eight levels down, level by level.
std::vector<std::string> MetaStockFolders(const std::string& top);
// One "symbol,folder/" line per security of each of `folders` that holds a file "Master" in any
// letter case, in the folders' order; folders whose path holds "MSSMART" in any case are passed
// over.
std::vector<std::string> MetaStockSecurities(const std::vector<std::string>& folders);

// The folders below `top` (never `top` itself) and the securities of those that hold a file
// "Master" in any letter case; folders whose path holds "MSSMART" in any case are passed over
// for the securities.
MetaStockLists CollectMetaStockLists(const std::string& top);

// Writes both lists into `systemFolder`, each replaced whole at once. Without any folder only
// "mspath.txt" is written (empty) and false is answered: the old security list stays.
bool WriteMetaStockLists(const std::string& systemFolder, const MetaStockLists& lists);

// The command "BuildMetaStockList": both lists from `MetastockFolder`, with the progress box
// telling each step as it runs; a failure is reported and ends the build, the old security list
// kept (or, failing in the sort, the list unsorted).
void BuildMetaStockList(services::System& sys);

// The folder window, then "Create ZERB / Metastock File List ?": OK builds both lists;
// Cancel here or in the window sets DialogCode 12.
void AskCreateMetaStockList(services::System& sys);

}  // namespace marketvalues
