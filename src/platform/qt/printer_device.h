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

namespace qtview {

class QtPrinterDevice : public ui::PrinterDevice {
 public:
  QtPrinterDevice();
  ~QtPrinterDevice() override;

  QPrinter& printer() { return *printer_; }
  // Prints to this PDF file from now on (an empty path: the default printer again, if any).
  void setPdfFile(const QString& path);
  // The person has just chosen where the next document goes (the print dialog): it may replace
  // that file. A document that nobody asked about goes to an unused name beside it instead.
  void nameChosen();
  // The file the last document went to (a PDF), or is to go to.
  QString pdfFile() const;
  static QString unusedName(const QString& path);
  // Asked at the start of a document that goes to a PDF file with no name yet; an empty
  // answer drops the document (the person cancelled).
  std::function<QString()> askPdfFile;
  // Pages sent by the last document (0 when it was dropped).
  int pagesPrinted() const { return pages_; }

  std::string deviceName() const override;
  ui::PageSetup pageSetup(int orientation, int paperSize) const override;
  double textWidth(std::string_view text, const ui::Font& font) const override;
  double lineHeight(const ui::Font& font) const override;
  void beginDoc(int copies) override;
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

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  int copies_ = 1;
  int pages_ = 0;
  bool discard_ = false;
  bool nameChosen_ = false;
  QString chosenFile_;  // the PDF file the person last chose
};

}  // namespace qtview
