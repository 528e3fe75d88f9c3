#pragma once
// The font dialog the windows ask for: the toolkit's own cannot be told which fonts to list or
// which sizes to offer, so it is put together here from the toolkit's font parts. It lists the
// families the choice asks for (all of them, only those that scale, only western character
// sets), only the sizes from the smallest to the largest asked, and starts from the preset
// font: a preset name it does not list selects no family and is handed back unchanged, and the
// preset weight, slant and effects stay as they were unless the person changes them.
#include <QDialog>
#include <QStringList>

#include "platform/ui/host.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qtview {

class FontPicker : public QDialog {
  Q_OBJECT

 public:
  FontPicker(const ui::FontChoice& choice, QWidget* parent);
  // The font as chosen (name, size, bold, italic, underline, strikethrough).
  ui::Font chosen() const { return font_; }
  // The families and sizes listed, for a check of what the dialog offers.
  static QStringList familiesFor(const ui::FontChoice& choice);
  static QStringList sizesFor(const ui::FontChoice& choice);

  void accept() override;

 private:
  void showSample();

  ui::FontChoice choice_;
  ui::Font font_;
  QLineEdit* familyEdit_;
  QListWidget* families_;
  QListWidget* styles_;
  QLineEdit* sizeEdit_;
  QListWidget* sizes_;
  QCheckBox* strikeout_ = nullptr;
  QCheckBox* underline_ = nullptr;
  QLabel* sample_;
};

}  // namespace qtview
