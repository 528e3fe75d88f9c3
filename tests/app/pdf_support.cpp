/*
 * Runs pdftotext on a PDF and picks its markup apart in two separate passes, first the line boxes
 * and then the words, so the two lists in the result do not match index by index.
 */
#include "app/pdf_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace apptest {

PdfText readPdf(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), file, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000)) << "pdftotext (poppler-utils) could not be run";
  EXPECT_EQ(p.exitCode(), 0);
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  PdfText t;
  static const QRegularExpression line(QStringLiteral(
      R"re(<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re"));
  for (auto m = line.globalMatch(out); m.hasNext();) {
    const auto g = m.next();
    t.lines.push_back({g.captured(1).toDouble(), g.captured(2).toDouble(), g.captured(3).toDouble(),
                       g.captured(4).toDouble()});
  }
  // The box attributes are skipped; the text is kept as the markup has it, entities included.
  static const QRegularExpression word(QStringLiteral(R"re(<word [^>]*>([^<]*)</word>)re"));
  for (auto m = word.globalMatch(out); m.hasNext();) t.words << m.next().captured(1);
  return t;
}

}  // namespace apptest
