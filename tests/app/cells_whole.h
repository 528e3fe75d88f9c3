#pragma once
// The texts of a grid's cells, each whole as the sheet draws it: a text that runs on over
// empty cells within that run on one line, any other within its own cell on its own lines (cut
// at the cell's right edge: "Cash Management Acc"), or wrapped at its blanks where its alignment
// lets it wrap, with the row tall enough for the lines; and the rows' numbers in the row
// heading strip, each whole in its row (a spacer row lower than the strip's font shows the
// middle of its digits).
#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/form_view.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/host.h"
#include "platform/ui/grid.h"

namespace apptest {

// `rows` bounds the rows looked at, from the first: a report may hold thousands.
inline std::vector<std::string> cellsCut(const QTableView& sheet, const std::string& name,
                                         int rows = 400) {
  std::vector<std::string> out;
  const QAbstractItemModel* m = sheet.model();
  if (!m) return out;
  const int margin = sheet.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &sheet) + 1;
  for (int r = 0; r < std::min(rows, m->rowCount()); ++r) {
    if (sheet.isRowHidden(r) || sheet.rowHeight(r) <= 0) continue;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (sheet.isColumnHidden(c) || sheet.columnWidth(c) <= 0) continue;
      const QModelIndex at = m->index(r, c);
      QString text = at.data(Qt::DisplayRole).toString();
      text.remove(QLatin1Char('\r'));
      if (text.trimmed().isEmpty()) continue;
      const QVariant f = at.data(Qt::FontRole);
      const QFontMetrics fm(f.isValid() ? f.value<QFont>() : sheet.font());
      const qtview::CellTextRoom room = qtview::cellTextRoom(sheet, r, c);
      const int width = room.rect.width() - 2 * margin, height = room.rect.height();
      int across = 0, down = 0;
      const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
      if (room.oneLine) {
        across = fm.horizontalAdvance(text);
      } else if (!room.wraps) {
        for (const QString& line : text.split(QLatin1Char('\n')))
          across = std::max(across, fm.horizontalAdvance(line));
        // A line of its own in a low row is a rule or a spacer's, drawn so by design.
        if (lines > 1) down = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).height();
      } else {
        for (const QString& line : text.split(QLatin1Char('\n')))
          for (const QString& word :
               line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            across = std::max(across, fm.horizontalAdvance(word));
        const QRect wrapped = fm.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                              Qt::TextWordWrap, text);
        // A line of its own in a low row is a rule or a spacer's, drawn so by design; a text
        // the cell wraps, or one of several lines, needs them all.
        if (lines > 1 || wrapped.height() > fm.height() * lines) down = wrapped.height();
      }
      const std::string where = name + " row " + std::to_string(r + 1) + " column " +
                                std::to_string(c + 1) + " \"" + text.toStdString() + "\" needs ";
      if (across > width)
        out.push_back(where + std::to_string(across) + " px across, has " + std::to_string(width));
      else if (down > height)
        out.push_back(where + std::to_string(down) + " px down, has " + std::to_string(height));
    }
  }
  // The row headings' numbers, each whole in its row, in the font the strip draws it in.
  const QHeaderView* rowsStrip = sheet.verticalHeader();
  if (rowsStrip && rowsStrip->isVisible())
    for (int r = 0; r < std::min(rows, m->rowCount()); ++r) {
      if (sheet.isRowHidden(r) || sheet.rowHeight(r) <= 0) continue;
      const QString number = m->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
      if (number.isEmpty()) continue;
      const QVariant f = m->headerData(r, Qt::Vertical, Qt::FontRole);
      const QFontMetrics fm(f.isValid() ? f.value<QFont>() : rowsStrip->font());
      if (fm.height() > sheet.rowHeight(r) || fm.horizontalAdvance(number) > rowsStrip->width())
        out.push_back(name + " row heading \"" + number.toStdString() + "\" needs " +
                      std::to_string(fm.horizontalAdvance(number)) + " x " +
                      std::to_string(fm.height()) + " px, has " +
                      std::to_string(rowsStrip->width()) + " x " +
                      std::to_string(sheet.rowHeight(r)));
    }
  return out;
}

inline std::vector<std::string> cellsCut(qtview::QtHost& host, ui::Grid& g, int rows = 400) {
  host.flush();
  qtview::FormView* v = host.view(g.form());
  auto* sheet = v ? qobject_cast<QTableView*>(v->widget(g)) : nullptr;
  if (!sheet) return {g.name() + " is not on the screen"};
  return cellsCut(*sheet, g.form().name() + "." + g.name(), rows);
}

}  // namespace apptest
