#pragma once
// The system printer as the windows know it: one object, `ui::printer()`, with a current
// position, a font, a colour and a coordinate origin, on which the windows print texts, lines,
// boxes and chart pictures page by page, then end (or kill) the document.
//
// The object is a front: what reaches paper goes through a `PrinterDevice`. Tests install a
// RecordingPrinter (printer_recording.h); the Qt view installs one over QPrinter. With no device
// installed there is no printer: present() is false and every printing operation raises
// error 482 ("Printer error"), as the original does when no default printer exists.
//
// Units: twips only (the original's default scale mode 1). Positions are measured from the
// top-left corner of the printable area, shifted by the scale origin: a window that sets
// setScaleLeft(-MarginLeft) makes x = 0 lie MarginLeft inside the printable area.
//
// Rules a window author must know:
// - The document starts with the first thing printed; NewPage ends the current page (a page on
//   which nothing was printed still counts); EndDoc sends the document, and with nothing
//   printed it sends nothing; KillDoc drops it.
// - Print(text) prints at (currentX, currentY) and ends the line: currentX returns to the left
//   edge (scaleLeft) and currentY moves down by one line of the current font. Print(text, false)
//   is the original's `Printer.Print text;`: currentX moves on by the text's width.
// - A CR LF inside a text starts a new line, as if the text were printed in pieces.
// - Orientation 1 is portrait, 2 landscape; a change applies from the next page.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

namespace ui {

struct ChartPicture;

// The paper and its printable area, in twips, for one orientation.
struct PageSetup {
  double paperWidth = 0, paperHeight = 0;
  // The printable area's top-left corner on the paper, and its size.
  double printLeft = 0, printTop = 0;
  double printWidth = 0, printHeight = 0;
};

// What a printer backend does. Coordinates are twips from the printable area's top-left
// corner of the current page; the front has already applied the scale origin.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual std::string deviceName() const = 0;
  virtual PageSetup pageSetup(int orientation, int paperSize) const = 0;
  // Width of one line of text, and the height of one line, in twips.
  virtual double textWidth(std::string_view text, const Font& font) const = 0;
  virtual double lineHeight(const Font& font) const = 0;

  // `name` says what the document holds (a window's caption; empty when nobody said): a
  // document that goes to a file unasked is named after it.
  virtual void beginDoc(int copies, const std::string& name) = 0;
  virtual void beginPage(int orientation, int paperSize) = 0;
  virtual void drawText(double x, double y, std::string_view text, const Font& font,
                        Color color) = 0;
  virtual void drawLine(double x1, double y1, double x2, double y2, Color color, int width) = 0;
  virtual void drawBox(double x1, double y1, double x2, double y2, Color color, int width,
                       bool filled) = 0;
  virtual void drawPicture(const ChartPicture& picture, double x, double y, double width,
                           double height) = 0;
  virtual void endDoc() = 0;
  virtual void abortDoc() = 0;
};

class Printer {
 public:
  enum : int { Portrait = 1, Landscape = 2 };
  enum : int { PaperLetter = 1, PaperA4 = 9 };
  // The original's printer error, raised when there is no printer.
  static constexpr int kPrinterError = 482;
  // A property value the printer refuses.
  static constexpr int kInvalidPropertyValue = 380;

  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The backend. Replacing it drops any document in progress on the old one.
  void setDevice(std::shared_ptr<PrinterDevice> device);
  PrinterDevice* device() const { return device_.get(); }
  bool present() const { return device_ != nullptr; }
  std::string deviceName() const;

  // The print dialog: the application hooks the person's choice in (printer, copies);
  // askPrintDialog() returns false when the person cancelled. Without a hook it returns true.
  void setPrintDialog(std::function<bool(Printer&)> dialog) { dialog_ = std::move(dialog); }
  bool askPrintDialog();

  int orientation() const { return orientation_; }
  void setOrientation(int o);  // 1 or 2, else error 380
  int paperSize() const { return paperSize_; }
  void setPaperSize(int size);
  int copies() const { return copies_; }
  void setCopies(int n);  // at least 1, else error 380

  // What the next document holds, as its window calls it (its caption): a printer that writes
  // files names the file after it. It holds until the document ends or is dropped.
  const std::string& docName() const { return docName_; }
  void setDocName(std::string name) { docName_ = std::move(name); }

  // Paper size (width, height) and printable size (scaleWidth, scaleHeight), twips.
  double width() const;
  double height() const;
  double scaleWidth() const;
  double scaleHeight() const;
  PageSetup pageSetup() const;
  int scaleMode() const { return 1; }
  void setScaleMode(int mode);  // only 1 (twips)
  double scaleLeft() const { return scaleLeft_; }
  void setScaleLeft(double v) { scaleLeft_ = v; }
  double scaleTop() const { return scaleTop_; }
  void setScaleTop(double v) { scaleTop_ = v; }

  const Font& font() const { return font_; }
  void setFont(const Font& f);
  const std::string& fontName() const { return font_.name; }
  void setFontName(std::string name) { font_.name = std::move(name); }
  double fontSize() const { return font_.size; }
  void setFontSize(double size);  // above 0 and at most 2160 points, else error 380
  bool fontBold() const { return font_.bold; }
  void setFontBold(bool b) { font_.bold = b; }
  bool fontItalic() const { return font_.italic; }
  void setFontItalic(bool b) { font_.italic = b; }
  bool fontUnderline() const { return font_.underline; }
  void setFontUnderline(bool b) { font_.underline = b; }
  bool fontStrikethru() const { return font_.strikethrough; }
  void setFontStrikethru(bool b) { font_.strikethrough = b; }
  Color foreColor() const { return foreColor_; }
  void setForeColor(Color c) { foreColor_ = c; }
  int drawWidth() const { return drawWidth_; }
  void setDrawWidth(int w);
  int drawStyle() const { return drawStyle_; }
  void setDrawStyle(int s) { drawStyle_ = s; }

  double currentX() const { return currentX_; }
  void setCurrentX(double x) { currentX_ = x; }
  double currentY() const { return currentY_; }
  void setCurrentY(double y) { currentY_ = y; }

  // Measures in the current font: the widest line, and the lines' total height.
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;

  void Print(std::string_view text = {}, bool lineEnd = true);
  // `Printer.Line (x1, y1)-(x2, y2), colour`; kDefaultColor draws in foreColor.
  void Line(double x1, double y1, double x2, double y2, Color color = kDefaultColor);
  // `Printer.Line (x1, y1)-(x2, y2), colour, B` and `..., BF` (filled).
  void Box(double x1, double y1, double x2, double y2, Color color = kDefaultColor,
           bool filled = false);
  // Draws a chart picture with its top-left corner at (x, y); a width or height below 0 takes
  // the picture's own size.
  void PaintPicture(const ChartPicture& picture, double x, double y, double width = -1,
                    double height = -1);
  void NewPage();
  void EndDoc();
  void KillDoc();
  // The number of the page being printed, from 1.
  int page() const { return page_; }
  bool docOpen() const { return docOpen_; }

 private:
  PrinterDevice& need() const;
  void ensurePage();
  void printLine(std::string_view text, bool lineEnd);

  std::shared_ptr<PrinterDevice> device_;
  std::function<bool(Printer&)> dialog_;
  int orientation_ = Portrait;
  int paperSize_ = PaperA4;
  int copies_ = 1;
  double scaleLeft_ = 0, scaleTop_ = 0;
  Font font_{"Arial", 10};
  Color foreColor_ = 0;
  int drawWidth_ = 1;
  int drawStyle_ = 0;
  double currentX_ = 0, currentY_ = 0;
  std::string docName_;
  bool docOpen_ = false;
  bool pageOpen_ = false;
  int page_ = 1;
};

// The one system printer of the program (the original's `Printer`).
Printer& printer();

}  // namespace ui
