// The notice at the main window's foot shows its whole text at any size of the window.
#include <QFontMetrics>
#include <QLabel>

#include "menu_sheet.h"
#include "platform/qt/widgets.h"
#include "platform/ui/menu.h"
#include "qt_support.h"

namespace {

using ViewTest = qttest::ViewTest;

using qttest::MainMenus;

}  // namespace

// The notice after a print names the file whole at any width of the main window: a text
// wider than the room goes on to more lines, broken after a blank or a folder's separator, a
// folder's name wider than the whole room anywhere; the lines lie within the main window, and
// the main window made narrower while the notice is up lays it out again.
TEST_F(ViewTest, ThePrintNoticeShowsItsWholeTextAtAnyWidth) {
  const QString deep = QStringLiteral(
      "Printed to /home/person/Documents/a-folder-name-far-wider-than-a-narrow-window-can-show/"
      "Bank Reconcilliation - 101 Cheque Account.pdf");
  const QString shallow = QStringLiteral(
      "Printed to /home/person/Bank Reconcilliation - 101 Cheque Account.pdf");
  struct Size {
    int width;
    const QString& text;
  };
  const Size sizes[] = {{1200, shallow}, {640, deep}, {420, deep}, {220, deep}};
  auto& main = app.form<MainMenus>();
  main.show();
  qttest::settle();
  qtview::MainWindow* window = host.mainWindow();
  ASSERT_TRUE(window);
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.width);
    window->resize(s.width, 600);
    qttest::settle();
    host.showNotice(s.text);
    qttest::settle();
    auto* notice = window->findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_TRUE(notice && notice->isVisible());
    EXPECT_EQ(host.notice(), s.text);
    const QStringList lines = notice->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.join(QString()), s.text) << "the notice leaves something out";
    const QRect at(notice->mapTo(window, QPoint(0, 0)), notice->size());
    EXPECT_TRUE(window->rect().contains(at)) << "the notice reaches out of the main window";
    const QFontMetrics fm(notice->font());
    const int room = notice->contentsRect().width() - 2 * notice->margin();
    for (const QString& line : lines)
      EXPECT_LE(fm.horizontalAdvance(line.trimmed()), room) << line.toStdString() << " is cut";
    if (s.width == 1200) {
      EXPECT_EQ(lines.size(), 1) << "a notice with room enough is broken";
    }
    if (s.width == 640) {
      // The name has room on a line of its own: it is not broken.
      EXPECT_TRUE(lines.contains(QStringLiteral("Bank Reconcilliation - 101 Cheque Account.pdf")))
          << notice->text().toStdString();
    }
  }
  // Narrower while it is up: laid out again, whole and within the window.
  window->resize(640, 600);
  qttest::settle();
  host.showNotice(deep);
  qttest::settle();
  window->resize(300, 600);
  qttest::settle();
  auto* notice = window->findChild<QLabel*>(QStringLiteral("notice"));
  ASSERT_TRUE(notice);
  EXPECT_TRUE(window->rect().contains(QRect(notice->mapTo(window, QPoint(0, 0)), notice->size())));
  EXPECT_EQ(notice->text().remove(QLatin1Char('\n')), deep);
}
