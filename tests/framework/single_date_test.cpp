/*
 * Checks the step back to the last weekday and the two modal date dialogs behind AskValuationDate
 * and AskPriceDate. Each dialog test fixes today's date and hands the host a function before
 * asking; that function plays the user while the dialog is open. The outcome is then read from the
 * returned date and the state's text fields. For GetDate the stored "MvKbDt" setting matters too,
 * since it decides which option the next dialog starts with.
 */
#include "framework/single_date.h"

#include <gtest/gtest.h>

#include "framework_test_support.h"
#include "platform/files/registry.h"
#include "platform/ui/input.h"

namespace reports {
namespace {

namespace input = ui::input;

// The result of fromYmd is dereferenced unchecked, so pass only days that exist.
rt::Date day(int y, int m, int d) { return *rt::Date::fromYmd(y, m, d); }

struct SingleDateTest : ::testing::Test, framework_test::Booted {
  std::string mvKbDt() {
    return files::getSetting(state->RegAppName, state->RegSection, "MvKbDt", "missing");
  }
};

TEST(LastWeekday, GoesBackToTheWeekdayBefore) {
  struct Case {
    rt::Date today, shown;
  } cases[] = {{day(2008, 7, 9), day(2008, 7, 8)},    // Wednesday: Tuesday
               {day(2008, 7, 8), day(2008, 7, 7)},    // Tuesday: Monday
               {day(2008, 7, 7), day(2008, 7, 4)},    // Monday: Friday
               {day(2008, 7, 6), day(2008, 7, 4)},    // Sunday: Friday
               {day(2008, 7, 5), day(2008, 7, 4)},    // Saturday: Friday
               {day(2008, 3, 1), day(2008, 2, 29)}};  // across a leap day
  for (const Case& c : cases) EXPECT_EQ(LastWeekdayBefore(c.today), c.shown) << rt::toKey(c.today);
}

TEST_F(SingleDateTest, GetDateStartsFromTheRememberedChoiceAndStoresTheDayTyped) {
  rt::FixedToday fixed(day(2008, 7, 7));  // a Monday: yesterday is Sunday
  host.onModal("GetDate", [](ui::Form& f) {
    auto& d = static_cast<GetDate&>(f);
    // No choice is stored yet, so the dialog starts with option 1, yesterday. That is the calendar
    // day, Sunday 6 July, and not the last weekday.
    EXPECT_TRUE(d.Option1[1].value());
    EXPECT_EQ(d.Text1.text(), "6/7/08");
    // The whole text "6/7/08" is selected, so typing replaces it.
    EXPECT_EQ(d.Text1.selLength(), 6);
    // Read with the day first: 2 October 1993, kept in the state as "2/10/93".
    d.Text1.setText("02/10/1993");
    input::click(d.Command1);
  });
  EXPECT_EQ(AskValuationDate(*sys), day(1993, 10, 2));
  EXPECT_EQ(state->ValuationDate, "2/10/93");
  EXPECT_EQ(mvKbDt(), "1");

  // With 0 stored, the dialog starts from today instead.
  files::saveSetting(state->RegAppName, state->RegSection, "MvKbDt", "0");
  host.onModal("GetDate", [](ui::Form& f) {
    auto& d = static_cast<GetDate&>(f);
    EXPECT_TRUE(d.Option1[0].value());
    EXPECT_EQ(d.Text1.text(), "7/7/08");
    input::click(d.Command1);
  });
  EXPECT_EQ(AskValuationDate(*sys), day(2008, 7, 7));
  EXPECT_EQ(mvKbDt(), "0");
  host.verifyDone();
}

TEST_F(SingleDateTest, SelectDateAnswersThePickedDayOrNothing) {
  rt::FixedToday fixed(day(2008, 7, 9));
  host.onModal("SelectDate", [](ui::Form& f) {
    auto& d = static_cast<SelectDate&>(f);
    // 8 July 2008 counts 39635 days after 1 January 1900.
    EXPECT_EQ(d.ctDate1.dayNumber(), 39635);
    input::pickDate(d.ctDate1, 2008, 3, 5);
    input::click(d.Command1[0]);
  });
  EXPECT_EQ(AskPriceDate(*sys), day(2008, 3, 5));
  // The picked day is kept in two forms, year first and day first.
  EXPECT_EQ(state->StartDateText, "20080305");
  EXPECT_EQ(state->EndDateText, "05/03/2008");

  const std::function<void(SelectDate&)> ways[] = {
      [](SelectDate& d) { input::click(d.Command1[1]); },
      [](SelectDate& d) { input::closeBox(d); }};
  for (const auto& way : ways) {
    // Reset each time, so that the 12 below must come from this way of leaving.
    state->DialogCode = 0;
    host.onModal("SelectDate", [&](ui::Form& f) { way(static_cast<SelectDate&>(f)); });
    EXPECT_EQ(AskPriceDate(*sys), std::nullopt);
    EXPECT_EQ(state->StartDateText, "");
    EXPECT_EQ(state->DialogCode, 12);
  }

  // A calendar with nothing picked is refused and the dialog stays.
  host.onModal("SelectDate", [&](ui::Form& f) {
    auto& d = static_cast<SelectDate&>(f);
    d.ctDate1.ResetCalendar();
    host.expectMessage("No date selected");
    input::click(d.Command1[0]);
    EXPECT_TRUE(d.loaded());
    // The refused dialog is still open and must be cancelled, or the question would not return.
    input::click(d.Command1[1]);
  });
  EXPECT_EQ(AskPriceDate(*sys), std::nullopt);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
}  // namespace reports
