#include "platform/qt/icons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>

#include "platform/qt/convert.h"

namespace qtview {

namespace {

QPixmap programPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x00, 0x00, 0x80));
  p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
  // The line of a rising share price.
  QPainterPath rise;
  rise.moveTo(s * 0.12, s * 0.80);
  rise.lineTo(s * 0.38, s * 0.56);
  rise.lineTo(s * 0.55, s * 0.68);
  rise.lineTo(s * 0.88, s * 0.24);
  p.setPen(QPen(QColor(0x4C, 0xD9, 0x64), std::max(1.5, s * 0.09), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rise);
  if (size >= 32) {
    QFont f;
    f.setBold(true);
    f.setPixelSize(static_cast<int>(s * 0.42));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(s * 0.10, s * 0.04, s * 0.5, s * 0.5), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Z"));
  }
  return pm;
}

}  // namespace

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(programPicture(size));
  return icon;
}

QIcon pictureIcon(const std::string& picture) {
  if (picture.empty()) return {};
  // Without a desktop that names its icon theme (a bare window manager, or no screen at
  // all) Qt looks in no icon folder; the freedesktop icons most systems install are used then.
  static const bool themeFound = [] {
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
      const QString icons = data + QStringLiteral("/icons");
      if (!paths.contains(icons) && QDir(icons).exists()) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
      for (const QString& dir : paths)
        if (QDir(dir + QStringLiteral("/Adwaita")).exists()) {
          QIcon::setThemeName(QStringLiteral("Adwaita"));
          break;
        }
    return true;
  }();
  (void)themeFound;
  const QString name = qstr(picture);
  if (QFileInfo::exists(name)) return QIcon(name);
  struct Purpose {
    const char* picture;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  static const Purpose purposes[] = {
      {"browse", "folder-open", QStyle::SP_DirOpenIcon},
      {"list", "format-justify-fill", QStyle::SP_FileDialogListView},
      {"edit", "accessories-text-editor", QStyle::SP_FileDialogDetailedView},
      {"password", "dialog-password", QStyle::SP_DialogApplyButton},
      {"stoploss", "go-down", QStyle::SP_ArrowDown},
      {"fonts", "preferences-desktop-font", QStyle::SP_FileDialogInfoView},
      {"calendar", "x-office-calendar", QStyle::SP_FileDialogContentsView},
      {"tool", "preferences-system", QStyle::SP_ComputerIcon},
  };
  for (const Purpose& p : purposes)
    if (picture == p.picture) {
      const QIcon fallback = QApplication::style()->standardIcon(p.fallback);
      return QIcon::fromTheme(QString::fromLatin1(p.theme), fallback);
    }
  return {};
}

}  // namespace qtview
