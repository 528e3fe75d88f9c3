// A portfolio's own bank statement saved after another portfolio was selected: its lock is held
// while its file is read and written, and given back before anyone is asked or told anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "bank_desk.h"
#include "services/locks.h"

namespace banks {
namespace {

using namespace bank_desk;

// Answers No to a question, OK to a message, and keeps the lock marks "QEL.ini" held as each box came up.
struct LocksWhileAsked : scenario::Responder {
  core::State* state = nullptr;
  std::vector<std::string> prompts;
  std::vector<std::vector<std::string>> marks;
  std::optional<int> msgBox(const std::string& prompt, int style, const std::string&) override {
    prompts.push_back(prompt);
    std::vector<std::string> lines = services::LockSectionLines(*state);
    if (!lines.empty()) lines.erase(lines.begin());  // the section's header
    marks.push_back(lines);
    return (style & 7) == ui::vbYesNo ? ui::vbNo : ui::vbOK;
  }
};

TEST(BankStatementLock, NoPortfolioLockIsHeldWhileASaveAsksOrTells) {
  const std::string four = item("20080701", "Deposit", 0, 10000000) +
                           item("20080703", "Cheque 1", 2505000, 0);
  const std::string theirs = four + item("20080710", "Theirs", 100000, 0);
  struct Case {
    const char* what;
    bool appended;  // another computer appends an item; else the file cannot be written
    std::string prompt;
  } cases[] = {
      {"changed on disk", true, BankAC::kChangedOnDisk},
      {"cannot be written", false,
       "There is a file access problem. Check paths in Folder Locations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    d.state->LimitBanks = 0;
    writeBytes(d.data("Growth.BNK"), kThree);
    writeBytes(d.data("Growth.b2"), four);
    auto& w = d.statement(2);
    EXPECT_TRUE(w.SS1.editCell(1, 2, "Mine"));
    // Another portfolio is selected meanwhile: the save takes Growth's lock for its write.
    d.state->CurrentPortfolio = "Income";
    if (c.appended) writeBytes(d.data("Growth.b2"), theirs);
    else ::chmod(d.data("Growth.b2").c_str(), 0444);
    LocksWhileAsked asked;
    asked.state = d.state;
    d.host.setResponder(&asked);
    ui::input::choose(w.bmSave);
    d.host.setResponder(nullptr);
    ::chmod(d.data("Growth.b2").c_str(), 0644);
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0].substr(0, c.prompt.size()), c.prompt);
    EXPECT_TRUE(asked.marks[0].empty()) << asked.marks[0][0];
    EXPECT_EQ(readBytes(d.data("Growth.b2")), c.appended ? theirs : four);
    EXPECT_TRUE(w.changed());
    EXPECT_TRUE(services::LockSectionLines(*d.state).size() <= 1u);
  }
}

}  // namespace
}  // namespace banks
