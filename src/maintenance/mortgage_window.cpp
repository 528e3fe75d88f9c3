/*
 * Lays out two independent loan calculators side by side and runs them from their own Calculate
 * buttons. Text boxes 0 to 2 feed the payment panel and 3 to 5 the months panel. A click reads the
 * boxes in order, stops at the first that is not numeric, passes the figures to the functions of
 * maintenance/mortgage.h and writes the answer into that panel's result labels. Entering a box
 * clears its panel's results, so an old answer does not stand beside figures being changed.
 */
#include "maintenance/mortgage_window.h"

#include "maintenance/mortgage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace maintenance {

namespace {
constexpr ui::Color kGrey = 0x808080, kResultBlue = 0xC00000;
}

Mortgage::Mortgage(services::System& sys) : ui::Form("Mortgage"), sys_(sys) {
  setCaption("Mortgage Calculator");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  // The inside holds the whole layout.
  for (ui::Shape* s : {&Shape1, &Shape2}) {
    s->setBorderColor(kGrey);
    s->setBorderWidth(2);
  }
  Shape1.move(90, 90, 3555, 3015);
  Shape2.move(4590, 90, 3375, 3015);
  for (ui::Label* l : {&Label3, &Label5}) {
    l->setAlignment(ui::Align::Center);
    l->setBorderStyle(1);
    l->setWordWrap(true);
  }
  Label3.setCaption(
      "Calculates the monthly payment required to pay off a loan over a specified period at a "
      "fixed interest rate.");
  Label3.move(180, 135, 3375, 855);
  Label5.setCaption(
      "Calculates the number of monthly payments required to pay off a loan at a fixed "
      "interest rate and fixed monthly payment.");
  Label5.move(4680, 135, 3195, 855);
  struct Place {
    int index;
    const char* caption;
    int left, top;
  };
  // The caption indexes do not follow the text boxes: Label1[7], [6] and [4] stand beside
  // Text1[3], [4] and [5].
  for (const Place& p :
       {Place{0, "Total amount of loan", 270, 1080}, Place{1, "Interest rate %", 270, 1395},
        Place{2, "Term (years)", 270, 1710}, Place{3, "Monthly Payment", 270, 2205},
        Place{7, "Total amount of loan", 4815, 1035}, Place{6, "Interest rate %", 4815, 1350},
        Place{4, "Monthly Payment", 4815, 1665}}) {
    Label1[p.index].setCaption(p.caption);
    Label1[p.index].move(p.left, p.top, 1815, 255);
  }
  const int boxLeft[] = {2160, 2160, 2160, 6570, 6570, 6570};
  const int boxTop[] = {1035, 1350, 1665, 990, 1305, 1620};
  // Each panel's boxes are numbered consecutively, with its Calculate button (7 or 19) after them,
  // because Enter moves through the boxes by tab order.
  const int boxTab[] = {4, 5, 6, 11, 12, 13};
  for (int i = 0; i < 6; ++i) {
    Text1[i].move(boxLeft[i], boxTop[i], 1320, 285);
    Text1[i].setTabIndex(boxTab[i]);
  }
  ui::Font result;
  result.size = 9.75;
  result.underline = true;
  for (ui::Label* l : {&Label2, &Label4, &Label6}) {
    l->setFont(result);
    l->setForeColor(kResultBlue);
  }
  Label2.move(2205, 2160, 1320, 285);
  Label4.move(6570, 1980, 1320, 255);
  Label6.move(6570, 2250, 1320, 255);
  const char* buttons[] = {"Calculate", "Close", "Calculate"};
  const int buttonLeft[] = {810, 3735, 5355};
  const int buttonTab[] = {7, 9, 19};
  for (int i = 0; i < 3; ++i) {
    Command1[i].setCaption(buttons[i]);
    Command1[i].move(buttonLeft[i], 2700, i == 1 ? 810 : 1215, 375);
    Command1[i].setTabIndex(buttonTab[i]);
  }
  setOuterSize(8055, 3270);

  Load = [this] { move(0, 0, width(), height()); };
  // Indexes 0 and 2 calculate; 1 is Close, which gives the menus back before unloading.
  Command1.on(&ui::CommandButton::Click, [this](int i) {
    if (i == 0) {
      paymentOverTerm();
    } else if (i == 2) {
      monthsAtPayment();
    } else {
      services::MenusOn(sys_);
      unload();
    }
  });
  Text1.on(&ui::TextBox::GotFocus, [this](int i) {
    ui::TextBox& box = Text1[i];
    // Selects the whole entry so that typing replaces it; a blank box is left alone.
    if (!rt::trim(box.text()).empty()) {
      box.setSelStart(0);
      box.setSelLength(static_cast<int>(box.text().size()));
    }
    if (i <= 2) {
      Label2.setCaption("");
    } else {
      Label4.setCaption("");
      Label6.setCaption("");
    }
  });
  Text1.on(&ui::TextBox::KeyPress, [this](int i, int& key) {
    if (key != 13) return;
    // Zeroing the key keeps Enter from reaching the box as a character, even when the text is
    // refused with a beep and the focus stays.
    key = 0;
    if (!rt::isNumericWithCurrency(Text1[i].text())) {
      app().Beep();
      return;
    }
    if (ui::Control* next = nextInTabOrder(&Text1[i])) next->SetFocus();
  });
}

// Sets `value` only on success. On failure the message is already shown and the focus is on the
// faulty box, so callers just return.
bool Mortgage::read(int box, double& value) {
  const auto number = rt::tryNumberWithCurrency(Text1[box].text());
  if (!number) {
    app().MsgBox("The figures entered must be numeric", ui::vbOKOnly, "Invalid Data");
    Text1[box].SetFocus();
    return false;
  }
  value = *number;
  return true;
}

void Mortgage::unexpected(const std::exception& e) {
  app().MsgBox(std::string("There is an unexpected error - ") + e.what(), ui::vbOKOnly, "Error");
  // One error handler serves both panels, and it writes the months result, whichever panel
  // was calculating: a failed payment leaves its own result empty.
  Label4.setCaption(" Problem ");
}

void Mortgage::paymentOverTerm() {
  try {
    double loan = 0, rate = 0, term = 0;
    if (!read(0, loan)) return;
    // The loan is converted before the rate and term are read, so an amount outside the money
    // range is reported first.
    const rt::Currency amount = rt::ccur(loan);
    if (!read(1, rate) || !read(2, term)) return;
    const rt::Currency payment = MonthlyPayment(amount, rate, rt::cint(term));
    // A loan of 0 gives a zero payment and is shown as a problem, not as an amount.
    Label2.setCaption(payment.isZero() ? " Problem calculating "
                                       : "$ " + rt::format(payment, "########.00"));
  } catch (const rt::Error& e) {
    unexpected(e);
  }
}

void Mortgage::monthsAtPayment() {
  try {
    double loan = 0, rate = 0, payment = 0;
    if (!read(3, loan) || !read(4, rate) || !read(5, payment)) return;
    // For 100000 at 6 % the interest is 500 a month and the minimum 501, so a payment of 500,
    // which would never reduce the loan, is turned away before NumberOfPayments could throw.
    const std::int32_t minimum = MinimumPayment(loan, rate);
    if (payment < minimum) {
      app().MsgBox("Minimum payment possible is " + rt::format(double(minimum), " $ ####0"),
                   ui::vbOKOnly);
      return;
    }
    const double months = NumberOfPayments(loan, rate, payment);
    // Zero months comes from a loan of 0.
    if (months == 0) {
      Label4.setCaption(" Problem ");
      return;
    }
    Label4.setCaption(rt::format(months, "#########") + " months");
    // Years are taken from the unrounded months: 100000 at 6 % with 1000 a month needs about
    // 138.98 months, shown as 139 months and 11.6 years.
    Label6.setCaption(rt::format(months / 12, "##0.#") + " years");
  } catch (const rt::Error& e) {
    unexpected(e);
  }
}

}  // namespace maintenance
