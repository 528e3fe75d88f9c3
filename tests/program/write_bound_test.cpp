// A window's save runs within what it read: while it writes, the file layer refuses a change to
// another portfolio's file. Each row drives a save whose portfolio is no longer the one selected;
// as the save flushes its folder, a stray write into the selected portfolio's file is tried, as a
// save that strays would make it: it is refused, naming the file, and the row's own files are as
// the save alone leaves them.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

struct StrayRow {
  program_test::SystemRow row;
  const char* stray;  // the file of the portfolio selected now the stray write tries
};

const StrayRow kRows[] = {
    {{"SRNO", "another portfolio selected: Save writes Growth's list, a stray write is refused",
      kSrnBesideIncome,
      SRN_TYPED SELECT_INCOME_BY(
          BY_MENU) "menu SRNO.mnSave\n"
                   "advance 600\n"
                   "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W2_HEX "\"\n"
                   "expect file root/didered/pfdata/Income.SRN missing\n"},
     "Income.SRN"},
};

class WriteBoundRows : public testing::TestWithParam<StrayRow> {};

TEST_P(WriteBoundRows, AStrayWriteWithinTheSaveIsRefusedNamingTheFile) {
  const StrayRow& r = GetParam();
  std::string refusal;
  bool inside = false;
  files::setFlushFault([&](std::string_view folder) {
    // Only within a piece of work that set a bound, and never within the stray write itself.
    if (inside || !files::writeBound()) return 0;
    inside = true;
    std::string f(folder);
    if (f.back() != '/') f += '/';
    try {
      files::writeFileAtomic(f + r.stray, "stray");
    } catch (const files::OutsideBound& e) {
      refusal = e.what();
    }
    inside = false;
    return 0;
  });
  program_test::ExpectRowHolds(r.row);
  files::setFlushFault(nullptr);
  EXPECT_NE(refusal.find(r.stray), std::string::npos) << "no bound refused the stray write";
  EXPECT_NE(refusal.find("Growth"), std::string::npos) << refusal;
}

std::string Name(const testing::TestParamInfo<StrayRow>& info) {
  return std::string(info.param.row.window) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteBoundRows, testing::ValuesIn(kRows), Name);

}  // namespace
