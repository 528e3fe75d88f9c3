/*
 * Shows a folder list as indented rows: the levels of the open path, then its sub-folders. Both
 * content and pick build the rows with dirRows, so a row number from the widget finds its folder
 * as long as the control has not changed in between. A single click selects a sub-folder; a double
 * click opens one or goes to a folder of the path.
 */
#include <QListWidget>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

// The rows of a folder list: the open folder's ancestors down to itself, then its sub-folders.
struct DirRow {
  std::string path;  // an ancestor (or the open folder) to open
  int sub = -1;      // else a sub-folder index
  QString label;
};
// For the path /usr/lib the rows are /, /usr and /usr/lib, labelled with their last part after 0,
// 2 and 4 spaces; the sub-folders follow at 6.
std::vector<DirRow> dirRows(const ui::DirListBox& d) {
  std::vector<DirRow> rows;
  const std::string& p = d.path();
  std::string acc;
  int depth = 0;
  std::size_t i = 0;
  if (!p.empty() && (p[0] == '/' || p[0] == '\\')) {
    acc = p.substr(0, 1);
    rows.push_back({acc, -1, qstr(acc)});
    i = 1;
    ++depth;
  }
  while (i < p.size()) {
    std::size_t j = p.find_first_of("/\\", i);
    std::string part = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
    // A doubled or final separator gives an empty part, which adds neither a row nor a level of
    // indent.
    if (!part.empty()) {
      // The separator is taken from the path itself, so either kind of slash is kept. After a root
      // row acc already ends in one and gets no second.
      if (!acc.empty() && acc.back() != '/' && acc.back() != '\\') acc += p[i - 1];
      acc += part;
      rows.push_back({acc, -1, QString(depth * 2, QLatin1Char(' ')) + qstr(part)});
      ++depth;
    }
    if (j == std::string::npos) break;
    i = j + 1;
  }
  for (int s = 0; s < d.listCount(); ++s) {
    std::string name = d.List(s);
    std::size_t k = name.find_last_of("/\\");
    // A name ending in a separator stays whole, since the cut would leave an empty label.
    if (k != std::string::npos && k + 1 < name.size()) name = name.substr(k + 1);
    rows.push_back({{}, s, QString(depth * 2, QLatin1Char(' ')) + qstr(name)});
  }
  return rows;
}

class DirListBinder : public ListBinder {
 public:
  void content(Site&, Bound& b) const override {
    auto& k = as<ui::DirListBox>(*b.control);
    auto* q = static_cast<QListWidget*>(b.widget);
    auto rows = dirRows(k);
    QStringList items;
    int current = -1, openRow = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      items << rows[i].label;
      // Ends on the last row of the path, the open folder, which is selected when no sub-folder
      // is.
      if (rows[i].sub < 0) openRow = static_cast<int>(i);
      if (rows[i].sub >= 0 && rows[i].sub == k.listIndex()) current = static_cast<int>(i);
    }
    syncItems(q, items);
    q->setSelectionMode(QAbstractItemView::SingleSelection);
    q->clearSelection();
    int sel = current >= 0 ? current : openRow;
    if (sel >= 0) q->item(sel)->setSelected(true);
  }

 protected:
  std::function<void(ui::Control&)> pick(ui::Control& c, int row, bool dbl) const override {
    auto rows = dirRows(as<ui::DirListBox>(c));
    if (row >= static_cast<int>(rows.size())) return [](ui::Control&) {};
    // Copied by value, as the rows end with this call and the action runs after it.
    DirRow r = rows[static_cast<std::size_t>(row)];
    return [r, dbl](ui::Control& k) {
      auto& d = as<ui::DirListBox>(k);
      ui::input::focus(k);
      // The pick is dropped when the control did not become the active one, so neither its index
      // nor its path changes.
      if (d.form().activeControl() != &k) return;
      if (r.sub >= 0) {
        if (dbl) ui::input::openFolder(d, r.sub);
        else d.setListIndex(r.sub);
      } else if (dbl && r.path != d.path()) {
        d.setPath(r.path);
      }
    };
  }
};

}  // namespace

const Binder& dirListBinder() {
  static const DirListBinder b;
  return b;
}

}  // namespace qtview
