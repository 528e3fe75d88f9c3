// Pictures on the view: picture buttons show the icon of their purpose, so a person can tell
// them from labels, and the program has an icon of its own.
#include <QLabel>
#include <QPushButton>

#include "platform/qt/form_view.h"
#include "platform/qt/icons.h"
#include "platform/ui/controls.h"
#include "qt_support.h"

namespace {

struct Pictures : ui::Form {
  ui::PictureBox Browse{*this, "Browse"};
  ui::PictureBox Unknown{*this, "Unknown"};
  ui::PictureBox Blank{*this, "Blank"};
  ui::CommandButton Command1{*this, "Command1"};
  Pictures() : ui::Form("Pictures") {
    move(0, 0, 4800, 2400);
    Browse.move(120, 120, 435, 315);
    Browse.setPicture("browse");
    Unknown.move(720, 120, 435, 315);
    Unknown.setPicture("no such purpose");
    Blank.move(1320, 120, 435, 315);
    Command1.move(120, 600, 1200, 375);
    Command1.setPicture("list");
  }
};

using IconsTest = qttest::ViewTest;

TEST_F(IconsTest, PictureButtonsShowTheirPurposesIconWithinTheirBox) {
  auto& f = app.form<Pictures>();
  f.show();
  qttest::settle();
  auto label = [&](ui::Control& c) { return qobject_cast<QLabel*>(host.view(f)->widget(c)); };
  ASSERT_TRUE(label(f.Browse) && label(f.Unknown) && label(f.Blank));
  const QPixmap shown = label(f.Browse)->pixmap();
  EXPECT_FALSE(shown.isNull());
  // 435 x 315 twips is 29 x 21 pixels: the icon fits the shorter side less its margin.
  EXPECT_LE(shown.height(), 21);
  EXPECT_GE(shown.height(), 12);
  EXPECT_TRUE(label(f.Unknown)->pixmap().isNull());
  EXPECT_TRUE(label(f.Blank)->pixmap().isNull());
  auto* button = qobject_cast<QPushButton*>(host.view(f)->widget(f.Command1));
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->icon().isNull());
  // A purpose changed from code changes the picture.
  f.Browse.setPicture("");
  host.flush();
  EXPECT_TRUE(label(f.Browse)->pixmap().isNull());
}

TEST_F(IconsTest, TheProgramsIconComesInTheSizesADesktopAsksFor) {
  const QIcon icon = qtview::programIcon();
  for (int size : {16, 32, 48, 256})
    EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
  // Its own picture: the dark blue tile below the rising line, not a blank or a style's icon.
  const QImage big = icon.pixmap(64, 64).toImage();
  EXPECT_EQ(big.pixelColor(32, 60), QColor(0, 0, 0x80));
}

}  // namespace
