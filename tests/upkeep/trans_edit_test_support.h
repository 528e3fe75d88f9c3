#pragma once
// What the edit dialog's tests share: audit-list items made by hand, and a box typed over as
// a person does it.
#include <cmath>
#include <string>

#include "core/record_image.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"

namespace trans_edit_test {

// One audit-list item: date key, reference, amount, debit and credit accounts (held as money),
// particulars, reconciled mark, 35 blank spare bytes.
inline std::string auditItem(const std::string& date, double amount, int debit, int credit,
                             const std::string& particulars,
                             const std::string& reference = "direct",
                             const std::string& reconciled = " ") {
  auto money = [](double v) { return static_cast<std::int64_t>(std::llround(v * 10000)); };
  core_test::Image i;
  i.text(date, 8)
      .text(reference, 10)
      .fixed(money(amount))
      .fixed(money(debit))
      .fixed(money(credit))
      .text(particulars, 50)
      .text(reconciled, 1)
      .text("", 35);
  return i.bytes();
}

// Replaces a box's text as a person does (select all, type; Delete for nothing) and leaves it.
inline void retype(ui::TextBox& box, const std::string& text) {
  ui::input::focus(box);
  ui::input::edit(box, ui::input::Edit::SelectAll);
  if (text.empty()) ui::input::keys(box.form(), "{DEL}");
  else ui::input::type(box, text);
  ui::input::leave(box);
}

}  // namespace trans_edit_test
