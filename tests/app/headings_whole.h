#pragma once
// The headings a window sets on a grid's columns, each whole at the width the screen gives its
// column, by the heading strip's own measure of what its text needs.
#include <QHeaderView>
#include <QTableView>

#include <string>
#include <vector>

#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/ui/grid.h"

namespace apptest {

inline std::vector<std::string> headingsCut(qtview::QtHost& host, ui::Grid& g) {
  host.flush();
  qtview::FormView* v = host.view(g.form());
  auto* sheet = v ? qobject_cast<QTableView*>(v->widget(g)) : nullptr;
  if (!sheet) return {g.name() + " is not on the screen"};
  std::vector<std::string> out;
  QHeaderView* h = sheet->horizontalHeader();
  for (int c = 1; c <= g.maxCol() && c <= h->count(); ++c) {
    const std::string text = g.colText(c);
    // Column letters are the strip's own; a column narrowed to nothing is hidden.
    if (g.colHidden(c) || text.empty() || text == ui::Grid::columnLetters(c) ||
        h->sectionSize(c - 1) == 0)
      continue;
    if (h->sectionSizeHint(c - 1) > h->sectionSize(c - 1))
      out.push_back(g.form().name() + "." + g.name() + " column " + std::to_string(c) + " \"" +
                    text + "\" needs " + std::to_string(h->sectionSizeHint(c - 1)) + " px, has " +
                    std::to_string(h->sectionSize(c - 1)));
  }
  return out;
}

}  // namespace apptest
