// A window centred on the screen of 15360 x 11520 twips stands with its outside, frame
// included, at the screen's middle, whether its design gives its outside or only its inside.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"
#include "services/placement.h"

namespace {

struct Dialog : ui::Form {
  Dialog() : ui::Form("Dialog") {}
};

TEST(Placement, ACentredWindowStandsAtTheScreensMiddleFrameIncluded) {
  struct Case {
    const char* what;
    std::function<void(ui::Form&)> design;
    int left, top;
  } cases[] = {
      // 6600 x 4200 outside: (15360 - 6600) / 2, (11520 - 4200) / 2.
      {"designed by its outside", [](ui::Form& f) { f.move(0, 0, 6600, 4200); }, 4380, 3660},
      // 2565 x 2100 inside, 2685 x 2505 with the frame: 7680 - 1342, 5760 - 1252.
      {"designed by its inside", [](ui::Form& f) { f.setClientSize(2565, 2100); }, 6338, 4508},
      // 3135 x 5805 inside in a frame measured at 90 x 720: 3225 x 6525 outside.
      {"designed by its inside, its frame measured",
       [](ui::Form& f) {
         f.setClientSize(3135, 5805);
         f.setFrameSize(90, 720);
       },
       7680 - 1612, 5760 - 3262},
  };
  for (const Case& c : cases) {
    scenario::TestHost host;
    ui::Application app{host};
    Dialog f;
    c.design(f);
    const int width = f.width(), height = f.height();
    services::CentreForm(f);
    EXPECT_EQ(f.left(), c.left) << c.what;
    EXPECT_EQ(f.top(), c.top) << c.what;
    EXPECT_EQ(f.width(), width) << c.what;
    EXPECT_EQ(f.height(), height) << c.what;
  }
}

}  // namespace
