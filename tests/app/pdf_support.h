#pragma once
// What pdftotext (Debian poppler-utils) finds in a PDF file that the real program printed:
// the lines and words, with their boxes in points from the page's top-left corner.
#include <QString>
#include <QStringList>

#include <vector>

namespace apptest {

struct Box {
  double xMin, yMin, xMax, yMax;
};

struct PdfText {
  std::vector<Box> lines;
  QStringList words;
};

PdfText readPdf(const QString& file);

}  // namespace apptest
