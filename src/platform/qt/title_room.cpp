#include "platform/qt/title_room.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>

namespace qtview {

QFont titleBarFont() {
  QFont font(QStringLiteral("sans"));
  font.setPointSizeF(8);
  font.setBold(true);
  return font;
}

int titleBarRoom(const QString& title) {
  const QFontMetrics fm(titleBarFont());
  // Window managers draw the title a few percent wider than Qt measures it; each square of
  // the bar is about the title's height and its padding.
  const int text = static_cast<int>(std::ceil(fm.horizontalAdvance(title) * 1.06));
  const int square = std::max(20, fm.height() + 8);
  return text + 6 * square;
}

void widenForTitle(QMessageBox& box) {
  int room = titleBarRoom(box.windowTitle());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    room = std::min(room, screen->availableGeometry().width() * 9 / 10);
  // The box fixes its own size from its layout when it is shown: a spacer as wide as the
  // title needs, across its whole width, makes the layout that wide. The frame's sides are
  // counted generously.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(room - 12, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace qtview
