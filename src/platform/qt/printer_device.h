#pragma once
// The system printer as QPrinter: the print service's default printer when there is one, else
// (or when a PDF file is chosen in the print dialog) a PDF file. It measures text with the
// printer's own font metrics, so a window that fits its lines by TextWidth fits them on paper.
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/printer.h"

class QPrinter;

namespace files {
class WrittenByName;
}

namespace qtview {

class QtPrinterDevice : public ui::PrinterDevice {
 public:
  QtPrinterDevice();
  ~QtPrinterDevice() override;

  QPrinter& printer() { return *printer_; }
  // Prints to this PDF file from now on (an empty path: the default printer again, if any).
  void setPdfFile(const QString& path);
  // The person has just chosen where the next document goes (the print dialog): it may replace
  // that file. A document that nobody asked about goes beside the file last chosen, named after
  // what it holds, and never over a file that is there ("name (2).pdf").
  void nameChosen();
  // Before the print dialog: a PDF file chosen for this document stays; otherwise the dialog
  // offers the document's own name beside the file last chosen (never the last document's
  // name, nor a file that is there).
  void proposeFileFor(const std::string& docName);
  // The file the last document went to (a PDF), or is to go to.
  QString pdfFile() const;
  // "name (n).pdf" for `path` "name.pdf", n from `from` on: the first that names no file yet
  // (`number` tells its n).
  static QString unusedName(const QString& path, int from = 2, int* number = nullptr);
  // A document's name as a file name: no folder separators or characters a shared folder's
  // other systems refuse, no leading dot, not too long, "Printout" when nothing is left.
  static QString fileNameFor(const QString& docName);
  // Asked at the start of a document that goes to a PDF file with no name yet, with the file
  // name the document would take; an empty answer drops the document (the person cancelled).
  std::function<QString(const QString& proposed)> askPdfFile;
  // What a document holds when its window said nothing (the active window's caption).
  std::function<std::string()> defaultDocName;
  // Told of each PDF file a document was written to.
  std::function<void(const QString& file)> printedToFile;
  // Pages sent by the last document (0 when it was dropped).
  int pagesPrinted() const { return pages_; }

  std::string deviceName() const override;
  ui::PageSetup pageSetup(int orientation, int paperSize) const override;
  double textWidth(std::string_view text, const ui::Font& font) const override;
  double lineHeight(const ui::Font& font) const override;
  void beginDoc(int copies, const std::string& name) override;
  void beginPage(int orientation, int paperSize) override;
  void drawText(double x, double y, std::string_view text, const ui::Font& font,
                ui::Color color) override;
  void drawLine(double x1, double y1, double x2, double y2, ui::Color color, int width) override;
  void drawBox(double x1, double y1, double x2, double y2, ui::Color color, int width,
               bool filled) override;
  void drawPicture(const ui::ChartPicture& picture, double x, double y, double width,
                   double height) override;
  void endDoc() override;
  void abortDoc() override;

 private:
  void layout(int orientation, int paperSize) const;
  double px(double twips) const;
  double pen(int width) const;
  bool drawing() const { return painter_.isActive() && !discard_; }
  void startPdf();
  void finishPdf(bool written);

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  int copies_ = 1;
  int pages_ = 0;
  QString docName_;
  bool discard_ = false;
  bool nameChosen_ = false;
  QString chosenFile_;  // the PDF file the person last chose
  // The PDF file being written: the printer writes its work copy, which takes the file's name
  // (pdfFile_, replacing a file there only where the person chose it) once the document ends.
  std::unique_ptr<files::WrittenByName> pdfWork_;
  QString pdfFile_;
  bool pdfReplaces_ = false;
  // The name a document nobody named is formed from ("name.pdf"), and the number its file took
  // ("name (n).pdf"; 1 for the name itself): a name taken meanwhile gives way to the next one.
  QString pdfBase_;
  int pdfNumber_ = 1;
};

}  // namespace qtview
