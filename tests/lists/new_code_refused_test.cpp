// A new code whose save fails part way: the class list that cannot be read, a write of the codes
// list that is refused. The code goes into the list once or not at all, however often SAVE is
// pressed again.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "lists/codes_test_support.h"
#include "lists/codes_window.h"
#include "lists/lists_test_support.h"
#include "lists/new_code.h"
#include "platform/files/testing.h"
#include "platform/runtime/strings.h"
#include "platform/ui/input.h"
#include "services/system.h"

namespace lists {
namespace {

using lists_test::asx;
using lists_test::readBytes;
using lists_test::writeBytes;
namespace input = ui::input;

TEST(NewCodeFailureTest, TheCodeIsWrittenOnceOrNotAtAll) {
  struct Case {
    const char* what;
    const char* classes;  // the class list, "IndClass.dat"
    const char* cls;      // typed into the class box
    int failedWrite;      // that write of the codes list fails (0 none)
    const char* told;     // at each SAVE ("" nothing: the dialog closes)
  };
  const Case cases[] = {
      // The class 014 is looked for past the last line, which holds no name.
      {"a class list that cannot be read to its end", "012,Mining\r\n013", "14", 0,
       "There is an unexpected error - Input past end of file Error 62"},
      {"a second write of the codes list refused", "012,Mining\r\n013,Gold\r\n", "012,Mining", 2,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lists_test::Desk d;
    d.app.define<lists_test::EntryStandIn>("EntryStandIn");
    writeBytes(d.program("IndClass.dat"), c.classes);
    const std::string before = asx("AMP", "AMP LTD", "007") + asx("BHP", "BHP BILLITON", "005");
    writeBytes(d.data("ASXCodes.lst"), before);
    int writes = 0;
    files::setWorkWriteFault([&](std::string_view name) {
      if (rt::upper(std::string(name)).find("ASXCODES.LST") == std::string::npos) return 0;
      return ++writes == c.failedWrite ? ENOSPC : 0;
    });
    bool keptOpen = false;
    d.host.onModal("NewASX", [&](ui::Form& f) {
      auto& n = static_cast<NewASX&>(f);
      input::type(n.Text2, "ANZ Banking");
      input::type(n.Combo1, c.cls);
      if (!*c.told) {
        input::click(n.Command1);
        return;
      }
      for (int press = 0; press < 2; ++press) {
        d.host.expectMessage(c.told);
        input::click(n.Command1);
        d.host.verifyDone();
        EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), before);
      }
      keptOpen = d.app.loaded<NewASX>();
      input::click(n.Command2);
    });
    auto& e = d.app.form<lists_test::EntryStandIn>();
    e.show();
    AskForNewCode(*d.sys, 1, "anz",
                  CodeBoxesTarget(e, {&e.Text1, &e.Label4, &e.Label3, nullptr}, false));
    files::setWorkWriteFault({});
    EXPECT_FALSE(d.app.loaded<NewASX>());
    if (*c.told) {
      EXPECT_TRUE(keptOpen);
      EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), before);
      EXPECT_EQ(e.Text1.text(), "");
    } else {
      EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), asx("AMP", "AMP LTD", "007") +
                                                       asx("ANZ", "ANZ Banking", "012") +
                                                       asx("BHP", "BHP BILLITON", "005"));
      EXPECT_EQ(e.Text1.text(), "ANZ");
      EXPECT_EQ(e.Label3.caption(), "Mining");
    }
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace lists
