#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/form.h"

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
