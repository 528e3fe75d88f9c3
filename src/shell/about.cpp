/*
 * Builds a fixed-border child window of labels over a white panel, laid out once in the
 * constructor. The Load handler then places it at the top left and sets the final texts, and the
 * Unload handler leaves a help context in the shared state.
 */
#include "shell/about.h"

#include "core/state.h"
#include "services/placement.h"
#include "shell/services.h"

namespace shell {

namespace {

constexpr ui::Color kDarkBlue = 0x800000;

}  // namespace

AbtZerb::AbtZerb(System& sys) : ui::Form("AbtZerb"), sys_(sys) {
  setCaption("About ZERB");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4935, 5190);
  Label1.setCaption("ZERB INVESTOR SOFTWARE");
  Label1.setAlignment(ui::Align::Center);
  Label1.setFont(ui::Font{.size = 12, .bold = true});
  Label1.move(120, 120, 4575, 375);
  Shape1.setBorderStyle(0);
  Shape1.setFillStyle(0);
  Shape1.setFillColor(0xFFFFFF);
  // The panel spans 720 to 1380 down, just holding Label2 (720 to 1020) and Label3 (1080 to 1380),
  // whose white back colours blend into it.
  Shape1.move(120, 720, 4575, 660);
  Label2.setCaption("ZERB PORTFOLIO MANAGER");
  Label2.setAlignment(ui::Align::Center);
  Label2.setFont(ui::Font{.size = 9.75, .bold = true});
  Label2.setForeColor(kDarkBlue);
  Label2.setBackColor(0xFFFFFF);
  Label2.move(120, 720, 4575, 300);
  Label3.setCaption("* * Version 8 * *  ");
  Label3.setAlignment(ui::Align::Center);
  Label3.setForeColor(kDarkBlue);
  Label3.setBackColor(0xFFFFFF);
  Label3.move(120, 1080, 4575, 300);
  Label6.setWordWrap(true);
  Label6.move(240, 1680, 4335, 2880);
  Load = [this] {
    setTop(0);
    setLeft(0);
    Label3.setCaption("* * Version 8    * * ");
    Label6.setCaption(
        "ZERB software has been designed as a tool only. Any information provided by the "
        "software is not suitable to be acted on as investment advice.\r\nWe recommend that "
        "you obtain independent advice from your broker, investment adviser or accountant "
        "before making any investment decisions relying on the information.");
  };
  // The int argument is left untouched, so this handler does not itself hold the window open.
  Unload = [this](int&) { sys_.state.HelpContextId = "99"; };
}

}  // namespace shell
