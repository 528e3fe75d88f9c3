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

void widenForTitle(QMessageBox& box, int room) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    room = std::min(room, screen->availableGeometry().width() * 9 / 10);
  // The box fixes its own size from its layout when it is shown: a spacer as wide as the
  // title needs, across its whole width, makes the layout that wide.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  grid->addItem(new QSpacerItem(std::max(0, room - margins.left() - margins.right()), 0,
                                QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace qtview
