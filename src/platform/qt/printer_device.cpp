#include "platform/qt/printer_device.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/files/at_path.h"
#include "platform/files/fileops.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/convert.h"
#include "platform/runtime/error.h"

namespace qtview {

namespace {
QPageSize pageSizeOf(int paperSize) {
  return QPageSize(paperSize == ui::Printer::PaperLetter ? QPageSize::Letter : QPageSize::A4);
}
// A PDF has no unprintable edge; keep the quarter inch a printer keeps, so that what fits on
// paper fits in the file.
const QMarginsF kPdfMargins(18, 18, 18, 18);

// A name is taken by any entry, a link that leads nowhere too: a print never writes through one.
// The folder is looked at as the file layer walks to it, so that another account's link put in
// its place, or on the way, is never looked through: a name is never chosen by what another
// folder holds.
bool taken(const QString& path) {
  struct stat st {};
  return files::lookAtPath(cpstr(path), &st);
}
}  // namespace

QtPrinterDevice::QtPrinterDevice()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setFullPage(false);
  if (QPrinterInfo::defaultPrinter().isNull()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageMargins(kPdfMargins, QPageLayout::Point);
  }
  printer_->setPageSize(QPageSize(QPageSize::A4));
}

QtPrinterDevice::~QtPrinterDevice() {
  if (painter_.isActive()) painter_.end();
}

// Qt opens the PDF file by its name, at the name, with the umask's permissions: it is given a
// name in a folder of this process's own instead, copied at the end into the work copy the file
// layer made beside the file, its maker's alone until it is lent.
void QtPrinterDevice::startPdf() {
  pdfFile_ = printer_->outputFileName();
  pdfReplaces_ = nameChosen_;
  if (pdfReplaces_) pdfBase_.clear();
  try {
    pdfWork_ = std::make_unique<files::WrittenByName>(QFile::encodeName(pdfFile_).toStdString());
  } catch (const rt::Error& e) {
    throw rt::Error(ui::Printer::kPrinterError, "Printer error: " + e.description());
  }
  printer_->setOutputFileName(QString::fromStdString(pdfWork_->name()));
}

// A document not written (aborted, dropped) leaves nothing; one written takes its name, or the
// next free one where it was to take a name nobody chose and another file took it meanwhile.
void QtPrinterDevice::finishPdf(bool written) {
  if (!pdfWork_) return;
  std::unique_ptr<files::WrittenByName> work = std::move(pdfWork_);
  printer_->setOutputFileName(pdfFile_);
  if (!written) return;
  if (pdfBase_.isEmpty()) {
    pdfBase_ = pdfFile_;
    pdfNumber_ = 1;
  }
  try {
    while (!work->putInPlace(QFile::encodeName(pdfFile_).toStdString(), pdfReplaces_)) {
      pdfFile_ = unusedName(pdfBase_, pdfNumber_ + 1, &pdfNumber_);
      printer_->setOutputFileName(pdfFile_);
    }
  } catch (const rt::Error& e) {
    throw rt::Error(ui::Printer::kPrinterError, "Printer error: " + e.description());
  }
}

QString QtPrinterDevice::unusedName(const QString& path, int from, int* number) {
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
  const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  for (int n = std::max(from, 2);; ++n) {
    const QString next = info.dir().filePath(base + QStringLiteral(" (") + QString::number(n) +
                                             QStringLiteral(")") + suffix);
    if (taken(next)) continue;
    if (number) *number = n;
    return next;
  }
}

QString QtPrinterDevice::fileNameFor(const QString& docName) {
  QString name;
  for (const QChar c : docName) {
    if (c.isSpace()) name += QLatin1Char(' ');
    else if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
      name += QLatin1Char('-');
    else name += c;
  }
  name = name.simplified();
  while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
    name = name.mid(1).trimmed();
  // Room for " (99).pdf" within the 255 bytes a file name may take.
  constexpr int kLongest = 120;
  if (name.size() > kLongest) name = name.left(kLongest).trimmed();
  while (name.endsWith(QLatin1Char('.'))) name.chop(1);
  return name.isEmpty() ? QStringLiteral("Printout") : name;
}

void QtPrinterDevice::nameChosen() { nameChosen_ = true; }

void QtPrinterDevice::proposeFileFor(const std::string& docName) {
  if (nameChosen_ || printer_->outputFormat() != QPrinter::PdfFormat) return;
  QString name = qstr(docName).trimmed();
  if (name.isEmpty() && defaultDocName) name = qstr(defaultDocName()).trimmed();
  const QString last = chosenFile_.isEmpty() ? printer_->outputFileName() : chosenFile_;
  if (last.isEmpty()) return;  // the file dialog asks at the start of the document
  const QString file = QFileInfo(last).dir().filePath(fileNameFor(name) + QStringLiteral(".pdf"));
  printer_->setOutputFileName(taken(file) ? unusedName(file) : file);
}

void QtPrinterDevice::setPdfFile(const QString& path) {
  nameChosen_ = !path.isEmpty();
  if (path.isEmpty()) {
    printer_->setOutputFileName({});
    if (!QPrinterInfo::defaultPrinter().isNull()) printer_->setOutputFormat(QPrinter::NativeFormat);
    return;
  }
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(path);
  printer_->setPageMargins(kPdfMargins, QPageLayout::Point);
}

QString QtPrinterDevice::pdfFile() const {
  if (pdfWork_) return pdfFile_;
  return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

std::string QtPrinterDevice::deviceName() const {
  if (printer_->outputFormat() == QPrinter::PdfFormat) return "PDF file";
  return cpstr(printer_->printerName());
}

void QtPrinterDevice::layout(int orientation, int paperSize) const {
  printer_->setPageSize(pageSizeOf(paperSize));
  printer_->setPageOrientation(orientation == ui::Printer::Landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
}

ui::PageSetup QtPrinterDevice::pageSetup(int orientation, int paperSize) const {
  QPageLayout l = printer_->pageLayout();
  l.setPageSize(pageSizeOf(paperSize));
  l.setOrientation(orientation == ui::Printer::Landscape ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
  const QRectF full = l.fullRect(QPageLayout::Point);
  const QRectF paint = l.paintRect(QPageLayout::Point);
  ui::PageSetup s;
  s.paperWidth = full.width() * 20;
  s.paperHeight = full.height() * 20;
  s.printLeft = paint.left() * 20;
  s.printTop = paint.top() * 20;
  s.printWidth = paint.width() * 20;
  s.printHeight = paint.height() * 20;
  return s;
}

double QtPrinterDevice::px(double twips) const { return twips * printer_->resolution() / 1440.0; }

double QtPrinterDevice::pen(int width) const {
  // A line one unit wide is a hair of 1/200 inch, as thin as a printer's pixel looked.
  return std::max(1, width) * printer_->resolution() / 200.0;
}

double QtPrinterDevice::textWidth(std::string_view text, const ui::Font& font) const {
  QFontMetricsF fm(qfont(font), printer_.get());
  return fm.horizontalAdvance(qstr(std::string(text))) * 1440.0 / printer_->resolution();
}

double QtPrinterDevice::lineHeight(const ui::Font& font) const {
  QFontMetricsF fm(qfont(font), printer_.get());
  return fm.height() * 1440.0 / printer_->resolution();
}

void QtPrinterDevice::beginDoc(int copies, const std::string& name) {
  docName_ = qstr(name).trimmed();
  if (docName_.isEmpty() && defaultDocName) docName_ = qstr(defaultDocName()).trimmed();
  copies_ = std::max(1, copies);
  pages_ = 0;
  discard_ = false;
}

void QtPrinterDevice::beginPage(int orientation, int paperSize) {
  if (discard_) return;
  if (!painter_.isActive()) {
    const QString ownName = fileNameFor(docName_) + QStringLiteral(".pdf");
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
      QString file = askPdfFile ? askPdfFile(ownName) : QString();
      if (file.isEmpty()) {
        discard_ = true;
        return;
      }
      printer_->setOutputFileName(file);
      nameChosen_ = true;
    }
    // A print that asked nothing goes beside the file the person chose last, under its own
    // name, and never replaces a file: an earlier document stays as it was.
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
      if (nameChosen_ || chosenFile_.isEmpty()) chosenFile_ = printer_->outputFileName();
      if (!nameChosen_) {
        const QString file = QFileInfo(chosenFile_).dir().filePath(ownName);
        pdfBase_ = file;
        pdfNumber_ = 1;
        printer_->setOutputFileName(taken(file) ? unusedName(file, 2, &pdfNumber_) : file);
      }
    }
    if (printer_->outputFormat() == QPrinter::PdfFormat) startPdf();
    printer_->setDocName(docName_);
    nameChosen_ = false;
    printer_->setCopyCount(copies_);
    layout(orientation, paperSize);
    if (!painter_.begin(printer_.get())) {
      finishPdf(false);
      throw rt::Error(ui::Printer::kPrinterError, "Printer error");
    }
    // The PDF engine keeps the last document's pen while a fresh painter believes it draws in
    // black, so a black text would come out in the colour the last document ended with (the
    // grey of a grid's lines). A pen that differs from the painter's makes the next one reach
    // the engine.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::NoBrush);
  } else {
    layout(orientation, paperSize);
    printer_->newPage();
  }
  ++pages_;
}

void QtPrinterDevice::drawText(double x, double y, std::string_view text, const ui::Font& font,
                               ui::Color color) {
  if (!drawing()) return;
  QFont f = qfont(font);
  painter_.setFont(f);
  painter_.setPen(qcolor(color).value_or(Qt::black));
  QFontMetricsF fm(f, printer_.get());
  painter_.drawText(QPointF(px(x), px(y) + fm.ascent()), qstr(std::string(text)));
}

void QtPrinterDevice::drawLine(double x1, double y1, double x2, double y2, ui::Color color,
                               int width) {
  if (!drawing()) return;
  painter_.setPen(QPen(qcolor(color).value_or(Qt::black), pen(width)));
  painter_.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void QtPrinterDevice::drawBox(double x1, double y1, double x2, double y2, ui::Color color,
                              int width, bool filled) {
  if (!drawing()) return;
  const QColor c = qcolor(color).value_or(Qt::black);
  const QRectF r = QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized();
  if (filled) {
    painter_.fillRect(r, c);
  } else {
    painter_.setPen(QPen(c, pen(width)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r);
  }
}

void QtPrinterDevice::drawPicture(const ui::ChartPicture& picture, double x, double y, double width,
                                  double height) {
  if (!drawing()) return;
  paintChartPicture(painter_, QRectF(px(x), px(y), px(width), px(height)), picture);
}

void QtPrinterDevice::endDoc() {
  const bool drawn = painter_.isActive() && !discard_;
  const bool ended = !painter_.isActive() || painter_.end();
  const bool written = drawn && ended;
  discard_ = false;
  // A PDF file the engine could not finish is not put in place as if it were written.
  const bool pdf = pdfWork_ != nullptr;
  finishPdf(written);
  if (pdf && drawn && !ended) throw rt::Error(ui::Printer::kPrinterError, "Printer error");
  if (written && printer_->outputFormat() == QPrinter::PdfFormat && printedToFile)
    printedToFile(printer_->outputFileName());
}

void QtPrinterDevice::abortDoc() {
  if (painter_.isActive()) {
    printer_->abort();
    painter_.end();
  }
  finishPdf(false);
  discard_ = false;
  pages_ = 0;
}

}  // namespace qtview
