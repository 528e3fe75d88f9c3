#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/text_metrics.h"

namespace {

struct Recorder : ui::FormListener {
  std::vector<std::pair<std::string, ui::Prop>> seen;
  void changed(ui::Control& c, ui::Prop p) override { seen.emplace_back(c.name(), p); }
};

struct Demo : ui::Form {
  Demo() : ui::Form("Demo") {}
  ui::Control Label1{*this, ui::Kind::Label, "Label1"};
  ui::Control Text1_0{*this, ui::Kind::TextBox, "Text1", 0};
  ui::Control Text1_2{*this, ui::Kind::TextBox, "Text1", 2};
};

}  // namespace

TEST(Form, ListsControlsInOrderAndFindsArrayMembersAcrossGaps) {
  Demo d;
  ASSERT_EQ(d.controls().size(), 3u);
  EXPECT_EQ(d.controls()[0], &d.Label1);
  EXPECT_EQ(d.control("Text1", 2), &d.Text1_2);
  EXPECT_EQ(d.control("Text1", 1), nullptr);
  EXPECT_EQ(d.control("Text1"), nullptr);
}

TEST(Form, ReportsOnlyRealChangesToItsView) {
  Recorder r;  // a form's listener outlives it: it hears of its controls' going too
  Demo d;
  d.setListener(&r);
  d.Label1.setVisible(false);
  d.Label1.setVisible(false);
  d.Text1_0.move(120, 240, 1200, 285);
  d.Text1_0.setTop(240);
  ASSERT_EQ(r.seen.size(), 2u);
  EXPECT_EQ(r.seen[0], std::make_pair(std::string("Label1"), ui::Prop::Visible));
  EXPECT_EQ(r.seen[1], std::make_pair(std::string("Text1"), ui::Prop::Geometry));
}

// A window's Width and Height are its outside, frame included; its inside is what the frame
// leaves. Designed by its inside, the outside is that inside and the frame (120 across, 405 down
// until the frame is measured); a frame measured otherwise moves the outside of a window designed
// by its inside and the inside of one designed by its outside; a new size makes the outside
// govern again.
TEST(Form, TheOutsideHoldsTheFrameRoundTheInside) {
  struct Case {
    const char* what;
    std::function<void(ui::Form&)> make;
    int width, height, inWidth, inHeight;
  } cases[] = {
      {"the design's outside", [](ui::Form& f) { f.move(0, 0, 6600, 4200); }, 6600, 4200, 6480,
       3795},
      {"the design's inside", [](ui::Form& f) { f.setClientSize(3135, 5805); }, 3255, 6210, 3135,
       5805},
      {"the inside in a frame measured",
       [](ui::Form& f) {
         f.setClientSize(3135, 5805);
         f.setFrameSize(90, 720);
       },
       3225, 6525, 3135, 5805},
      {"the outside in a frame measured",
       [](ui::Form& f) {
         f.move(0, 0, 6600, 4200);
         f.setFrameSize(90, 720);
       },
       6600, 4200, 6510, 3480},
      {"the inside, then a size",
       [](ui::Form& f) {
         f.setClientSize(3135, 5805);
         f.move(10, 20, 5000, 4000);
         f.setFrameSize(90, 720);
       },
       5000, 4000, 4910, 3280},
      {"the inside, then a move keeping the size",
       [](ui::Form& f) {
         f.setClientSize(3135, 5805);
         f.move(10, 20, 3255, 6210);
         f.setFrameSize(90, 720);
       },
       3225, 6525, 3135, 5805},
      // Designed by its outside, a window grows only by what its frame would cut of a shown
      // control of its own that starts within the inside, and no more.
      {"the outside holding its controls",
       [](ui::Form& f) {
         static_cast<Demo&>(f).Label1.move(90, 90, 1000, 255);
         f.setOuterSize(4000, 3000);
       },
       4000, 3000, 3880, 2595},
      {"the outside, a box past its foot and one beyond its right",
       [](ui::Form& f) {
         auto& d = static_cast<Demo&>(f);
         d.Label1.move(90, 90, 1000, 255);
         d.Text1_0.move(120, 2500, 1200, 285);
         d.Text1_2.move(3900, 100, 600, 285);
         f.setOuterSize(4000, 3000);
       },
       4000, 2785 + 405, 3880, 2785},
      {"the outside, a box past its right edge",
       [](ui::Form& f) {
         static_cast<Demo&>(f).Label1.move(90, 90, 3900, 255);
         f.setOuterSize(4000, 3000);
       },
       3990 + 120, 3000, 3990, 2595},
      {"the outside, a hidden box past its foot",
       [](ui::Form& f) {
         auto& d = static_cast<Demo&>(f);
         d.Label1.move(90, 90, 1000, 255);
         d.Text1_0.move(120, 2500, 1200, 285);
         d.Text1_0.setVisible(false);
         f.setOuterSize(4000, 3000);
       },
       4000, 3000, 3880, 2595},
      // The frame the view draws, measured once the window was sized, cuts otherwise than the
      // frame thought: the outside is worked again from the size given, round that frame.
      {"the outside, a box past its right edge, in a frame measured",
       [](ui::Form& f) {
         static_cast<Demo&>(f).Text1_2.move(3900, 100, 600, 285);
         f.setOuterSize(4000, 3000);
         f.setFrameSize(90, 375);
       },
       4500 + 90, 3000, 4500, 2625},
      {"the outside, in a frame measured that cuts nothing",
       [](ui::Form& f) {
         static_cast<Demo&>(f).Text1_2.move(3870, 100, 30, 285);
         f.setOuterSize(4000, 3000);
         f.setFrameSize(90, 375);
       },
       4000, 3000, 3910, 2625},
      {"the outside, then a size, in a frame measured",
       [](ui::Form& f) {
         static_cast<Demo&>(f).Text1_2.move(3900, 100, 600, 285);
         f.setOuterSize(4000, 3000);
         f.move(0, 0, 5000, 3000);
         f.setFrameSize(90, 375);
       },
       5000, 3000, 4910, 2625},
  };
  for (const Case& c : cases) {
    Demo d;
    c.make(d);
    EXPECT_EQ(d.width(), c.width) << c.what;
    EXPECT_EQ(d.height(), c.height) << c.what;
    EXPECT_EQ(d.scaleWidth(), c.inWidth) << c.what;
    EXPECT_EQ(d.scaleHeight(), c.inHeight) << c.what;
  }
}

// A window grows for what a control shows, not for its empty space: a label without a box shows
// its caption as far as its text reaches (wrapped between words within the label), an option
// its round button, the gap after it (300) and its caption; a label with a border shows its
// box whole. Outside 4000 by 3000, inside 3880 by 2595 in the frame thought.
TEST(Form, GrowsForWhatAControlShowsAndNotItsEmptySpace) {
  struct Shown : ui::Form {
    Shown() : ui::Form("Shown") {}
    ui::Label Label1{*this, "Label1"};
    ui::OptionButton Option1{*this, "Option1"};
  };
  const ui::Font font;
  const int yes = static_cast<int>(std::ceil(ui::textWidth(font, "Yes")));
  const int wide = static_cast<int>(std::ceil(ui::textWidth(font, "Update all names")));
  struct Case {
    const char* what;
    std::function<void(Shown&)> make;
    int width, height;
  } cases[] = {
      {"a label's empty space past the right edge and the foot",
       [](Shown& s) {
         s.Label1.setCaption("Yes");
         s.Label1.move(90, 2300, 3990, 700);
       },
       4000, 3000},
      {"a label without a caption past the right edge",
       [](Shown& s) { s.Label1.move(3000, 90, 1500, 255); }, 4000, 3000},
      {"a bordered label past the right edge and the foot",
       [](Shown& s) {
         s.Label1.setCaption("Yes");
         s.Label1.setBorderStyle(1);
         s.Label1.move(90, 2300, 3990, 700);
       },
       4080 + 120, 3000 + 405},
      {"a label's caption right-aligned at its right edge, past the inside's",
       [](Shown& s) {
         s.Label1.setCaption("Yes");
         s.Label1.setAlignment(ui::Align::Right);
         s.Label1.move(90, 90, 3990, 255);
       },
       4080 + 120, 3000},
      {"an option's empty space past the right edge",
       [](Shown& s) {
         s.Option1.setCaption("Yes");
         s.Option1.move(120, 90, 3990, 255);
       },
       4000, 3000},
      {"an option's caption past the right edge",
       [](Shown& s) {
         s.Option1.setCaption("Update all names");
         s.Option1.move(3000, 90, 3990, 255);
       },
       3000 + 300 + wide + 120, 3000},
  };
  EXPECT_LT(90 + yes, 3880);
  EXPECT_GT(3000 + 300 + wide, 3880);
  for (const Case& c : cases) {
    Shown s;
    c.make(s);
    s.setOuterSize(4000, 3000);
    EXPECT_EQ(s.width(), c.width) << c.what;
    EXPECT_EQ(s.height(), c.height) << c.what;
  }
}
