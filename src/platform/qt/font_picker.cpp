/*
 * Builds and runs a font dialog whose lists are cut down to what a choice allows. Two static
 * functions work out the families and sizes, the constructor fills the lists and sets the preset,
 * and list picks and effect boxes write straight into font_ and redraw the sample. Text typed into
 * the family and size boxes is not followed as it is typed: accept() checks it and either keeps
 * the dialog open or closes it. Since font_ changes before OK, a caller must look at the dialog's
 * result before it uses chosen().
 */
#include "platform/qt/font_picker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/convert.h"

namespace qtview {

namespace {

// The row number is a pair of bits: 1 is italic, 2 is bold, so row 3 is both. The constructor and
// the row handler rely on this order.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// A limit of zero or less leaves that end open; one positive limit is enough to count as limited.
bool limited(const ui::FontChoice& c) { return c.minSize > 0 || c.maxSize > 0; }

// Four significant digits without trailing zeros: 12 gives "12", which can match a row of the size
// list, and 8.25 stays "8.25".
QString sizeText(double size) { return QString::number(size, 'g', 4); }

}  // namespace

QStringList FontPicker::familiesFor(const ui::FontChoice& choice) {
  QStringList out;
  for (const QString& family : QFontDatabase::families()) {
    // Private families are the platform's own interface fonts, not meant to be offered to a
    // person.
    if (QFontDatabase::isPrivateFamily(family)) continue;
    if (choice.scalableOnly && !QFontDatabase::isScalable(family)) continue;
    if (choice.ansiOnly) {
      // A western character set, and no symbol font: its letters would be pictures.
      const auto systems = QFontDatabase::writingSystems(family);
      if (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol))
        continue;
    }
    out << family;
  }
  out.removeDuplicates();
  return out;
}

QStringList FontPicker::sizesFor(const ui::FontChoice& choice) {
  QList<int> sizes = QFontDatabase::standardSizes();
  if (limited(choice)) {
    const int lo = choice.minSize > 0 ? choice.minSize : 1;
    // With no upper limit the largest usual size is the end, unless the lower limit lies beyond
    // it: a minimum of 80 over a largest step of 72 makes both ends 80, so the list still holds
    // one size.
    const int hi = choice.maxSize > 0 ? choice.maxSize : std::max(lo, sizes.last());
    // The ends asked are offered too, where the usual steps miss them.
    sizes << lo << hi;
    // Limits of 7 and 13 keep the usual steps from 7 to 12 and the added 13, and drop 14 and
    // above.
    sizes.erase(std::remove_if(sizes.begin(), sizes.end(), [&](int s) { return s < lo || s > hi; }),
                sizes.end());
  }
  // The sort must come first, as unique drops only equal neighbours: an end that is also a usual
  // step is in the list twice by now.
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  QStringList out;
  for (int s : sizes) out << QString::number(s);
  return out;
}

// choice_ keeps the request as it came, for accept() to check against, while font_ starts as the
// preset and takes the changes.
FontPicker::FontPicker(const ui::FontChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice), font_(choice.font) {
  setObjectName("FontPicker");
  setWindowTitle(choice.title.empty() ? tr("Font") : qstr(choice.title));
  auto* grid = new QGridLayout;
  familyEdit_ = new QLineEdit;
  familyEdit_->setObjectName("family");
  families_ = new QListWidget;
  families_->setObjectName("families");
  families_->addItems(familiesFor(choice));
  styles_ = new QListWidget;
  styles_->setObjectName("styles");
  for (const char* s : kStyles) styles_->addItem(tr(s));
  sizeEdit_ = new QLineEdit;
  sizeEdit_->setObjectName("size");
  sizes_ = new QListWidget;
  sizes_->setObjectName("sizes");
  sizes_->addItems(sizesFor(choice));
  // Each label's access key takes the keys to the box under it.
  const struct {
    const char* text;
    QWidget* box;
  } labels[] = {{"&Font:", familyEdit_}, {"Font st&yle:", styles_}, {"&Size:", sizeEdit_}};
  for (int column = 0; column < 3; ++column) {
    auto* label = new QLabel(tr(labels[column].text));
    label->setBuddy(labels[column].box);
    grid->addWidget(label, 0, column);
  }
  grid->addWidget(familyEdit_, 1, 0);
  grid->addWidget(families_, 2, 0);
  grid->addWidget(styles_, 2, 1);
  grid->addWidget(sizeEdit_, 1, 2);
  grid->addWidget(sizes_, 2, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);

  auto* lower = new QHBoxLayout;
  // Without effects both box pointers stay null and font_ keeps the preset's underline and
  // strikeout.
  if (choice.effects) {
    auto* box = new QGroupBox(tr("Effects"));
    auto* v = new QVBoxLayout(box);
    strikeout_ = new QCheckBox(tr("Stri&keout"));
    strikeout_->setObjectName("strikeout");
    underline_ = new QCheckBox(tr("&Underline"));
    underline_->setObjectName("underline");
    // Set before the signals are connected: a toggle heard here would call showSample() while
    // sample_ has no label yet.
    strikeout_->setChecked(font_.strikethrough);
    underline_->setChecked(font_.underline);
    v->addWidget(strikeout_);
    v->addWidget(underline_);
    lower->addWidget(box);
    connect(strikeout_, &QCheckBox::toggled, this, [this](bool on) {
      font_.strikethrough = on;
      showSample();
    });
    connect(underline_, &QCheckBox::toggled, this, [this](bool on) {
      font_.underline = on;
      showSample();
    });
  }
  auto* sampleBox = new QGroupBox(tr("Sample"));
  auto* sv = new QVBoxLayout(sampleBox);
  sample_ = new QLabel(QStringLiteral("AaBbYyZz"));
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumHeight(60);
  sv->addWidget(sample_);
  lower->addWidget(sampleBox, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The widgets above were made without a parent; adding their layouts to the dialog's own layout
  // hands them to the dialog, which deletes them.
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(lower);
  top->addWidget(buttons);

  // The preset: a name the list does not hold is shown as it is and selects nothing.
  familyEdit_->setText(qstr(font_.name));
  // MatchFixedString compares whole names without regard to case, so a preset "arial" selects
  // "Arial".
  const auto found = families_->findItems(qstr(font_.name), Qt::MatchFixedString);
  if (!found.isEmpty()) families_->setCurrentItem(found.first());
  // Bold and italic give 2 + 1, row 3; neither gives row 0.
  styles_->setCurrentRow((font_.bold ? 2 : 0) + (font_.italic ? 1 : 0));
  // A preset without a size leaves the box empty, and accept() then asks for one. A size between
  // the steps shows in the box but selects no row.
  if (font_.size > 0) {
    sizeEdit_->setText(sizeText(font_.size));
    const auto sized = sizes_->findItems(sizeText(font_.size), Qt::MatchExactly);
    if (!sized.isEmpty()) sizes_->setCurrentItem(sized.first());
  }
  // The lists are connected only after the preset is in place, so selecting its rows does not
  // write back into font_.
  connect(families_, &QListWidget::currentTextChanged, this, [this](const QString& f) {
    if (f.isEmpty()) return;
    familyEdit_->setText(f);
    font_.name = cpstr(f);
    showSample();
  });
  connect(styles_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when nothing is current; its bits would read as bold italic.
    if (row < 0) return;
    font_.italic = row & 1;
    font_.bold = (row & 2) != 0;
    showSample();
  });
  connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& s) {
    if (s.isEmpty()) return;
    sizeEdit_->setText(s);
    font_.size = s.toDouble();
    showSample();
  });
  showSample();
  resize(460, 340);
}

// Draws from font_ alone, so a handler has to store its change there before it calls this.
void FontPicker::showSample() {
  QFont f = qfont(font_);
  f.setFamily(qstr(font_.name));
  sample_->setFont(f);
}

// Checks the name first, then the size; the first that fails shows its message, takes the keys to
// its box and returns with the dialog still open.
void FontPicker::accept() {
  const QString typed = familyEdit_->text().trimmed();
  // A listed name is taken in the list's spelling, whatever case was typed. An unlisted one passes
  // only when it is the preset's name, so a document's missing font does not block a change of
  // size.
  const auto found = families_->findItems(typed, Qt::MatchFixedString);
  if (!found.isEmpty()) {
    font_.name = cpstr(found.first()->text());
  } else if (typed.compare(qstr(choice_.font.name).trimmed(), Qt::CaseInsensitive) != 0) {
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    tr("There is no font with that name.\nChoose a font from the list of fonts."),
                    QMessageBox::Ok, this);
    box.exec();
    familyEdit_->setFocus();
    return;
  }
  bool number = false;
  const double size = sizeEdit_->text().trimmed().toDouble(&number);
  // Each end counts only when its limit is positive: with a minimum of 8 and no maximum, 7.5 is
  // refused and 200 passes. Sizes off the list, such as 8.5, are allowed.
  const bool inRange = number && size > 0 && (choice_.minSize <= 0 || size >= choice_.minSize) &&
                       (choice_.maxSize <= 0 || size <= choice_.maxSize);
  if (!inRange) {
    // As the desktop's own font dialog does with a limited size: say so and stay open. An
    // empty box is no size either: it would hand back 0, which no caller can lay out.
    QMessageBox box(QMessageBox::Information, windowTitle(),
                    limited(choice_) ? tr("Size must be between %1 and %2 points.")
                                           .arg(choice_.minSize > 0 ? choice_.minSize : 1)
                                           .arg(choice_.maxSize > 0 ? choice_.maxSize : 999)
                                     : tr("Size must be a number."),
                    QMessageBox::Ok, this);
    box.exec();
    sizeEdit_->setFocus();
    return;
  }
  font_.size = size;
  QDialog::accept();
}

}  // namespace qtview
