#pragma once
// The rows the quarterly report and the annual summary lay: from sheet row 2 on, six cells
// wide, each row reached by its number or as the next one down.
#include <algorithm>
#include <map>
#include <string>

#include "property/book.h"

namespace property {

class ReportRows {
 protected:
  ReportRows(BuiltList& out, const std::map<std::string, std::string>& names)
      : out_(out), names_(names) {}

  reports::ReportRow& at(int row, int element) {
    maxRow_ = std::max(maxRow_, row);
    if (static_cast<int>(out_.rows.size()) < row - 1) out_.rows.resize(row - 1);
    reports::ReportRow& r = out_.rows[row - 2];
    r.cells.resize(6);
    if (element != reports::kNoElement) r.element = element;
    return r;
  }
  reports::ReportRow& next(int element) { return at(maxRow_ + 1, element); }

  BuiltList& out_;
  const std::map<std::string, std::string>& names_;
  int maxRow_ = 1;
};

}  // namespace property
