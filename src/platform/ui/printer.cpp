/*
 * Turns printing calls into calls on the installed device, opening a document and a page only when
 * something needs them. Drawing calls go through ensurePage(), which compares docOpen_ and
 * pageOpen_ with what the device has been told, then shift the caller's coordinates by the scale
 * origin. Texts are cut at line breaks by one helper shared by printing and measuring, so both
 * agree on the number of lines. NewPage, EndDoc and KillDoc put the position back at the scale
 * origin.
 */
#include "platform/ui/printer.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/ui/chart.h"

namespace ui {

namespace {

[[noreturn]] void invalidValue() {
  throw rt::Error(Printer::kInvalidPropertyValue, "Invalid property value");
}

// Splits a text at its line breaks (CR LF, or a lone CR or LF).
template <class F>
void forEachLine(std::string_view text, F f) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    f(text.substr(start, i - start), true);
    // The LF of a CR LF is skipped, so "a\r\nb" gives "a" and "b" with no empty piece between
    // them.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The last piece is passed on even when empty, so an empty text measures one line high and "a\n"
  // two.
  f(text.substr(start), false);
}

}  // namespace

void Printer::setDevice(std::shared_ptr<PrinterDevice> device) {
  // The abort must reach the old device before device_ is overwritten.
  if (docOpen_ && device_) device_->abortDoc();
  docOpen_ = pageOpen_ = false;
  page_ = 1;
  device_ = std::move(device);
}

std::string Printer::deviceName() const { return device_ ? device_->deviceName() : ""; }

bool Printer::askPrintDialog() { return dialog_ ? dialog_(*this) : true; }

PrinterDevice& Printer::need() const {
  if (!device_) throw rt::Error(kPrinterError, "Printer error");
  return *device_;
}

void Printer::setOrientation(int o) {
  if (o != Portrait && o != Landscape) invalidValue();
  // Called only for its error when there is no device; orientation_ then stays unchanged.
  need();
  orientation_ = o;
}

void Printer::setPaperSize(int size) {
  if (size < 1) invalidValue();
  need();
  paperSize_ = size;
}

void Printer::setCopies(int n) {
  if (n < 1) invalidValue();
  copies_ = n;
}

PageSetup Printer::pageSetup() const { return need().pageSetup(orientation_, paperSize_); }
double Printer::width() const { return pageSetup().paperWidth; }
double Printer::height() const { return pageSetup().paperHeight; }
double Printer::scaleWidth() const { return pageSetup().printWidth; }
double Printer::scaleHeight() const { return pageSetup().printHeight; }

void Printer::setScaleMode(int mode) {
  if (mode != 1) invalidValue();
}

void Printer::setFont(const Font& f) {
  // Written as a negated range so that a NaN size is refused too.
  if (!(f.size > 0 && f.size <= 2160)) invalidValue();
  font_ = f;
}

void Printer::setFontSize(double size) {
  if (!(size > 0 && size <= 2160)) invalidValue();
  font_.size = size;
}

void Printer::setDrawWidth(int w) {
  if (w < 1) invalidValue();
  drawWidth_ = w;
}

double Printer::TextWidth(std::string_view text) const {
  const PrinterDevice& d = need();
  double widest = 0;
  forEachLine(text, [&](std::string_view line, bool) {
    widest = std::max(widest, d.textWidth(line, font_));
  });
  return widest;
}

double Printer::TextHeight(std::string_view text) const {
  const PrinterDevice& d = need();
  int lines = 0;
  forEachLine(text, [&](std::string_view, bool) { ++lines; });
  return lines * d.lineHeight(font_);
}

void Printer::ensurePage() {
  PrinterDevice& d = need();
  if (!docOpen_) {
    // Copies and name are read here only, so later changes do not reach a document already open.
    d.beginDoc(copies_, docName_);
    docOpen_ = true;
  }
  if (!pageOpen_) {
    d.beginPage(orientation_, paperSize_);
    pageOpen_ = true;
  }
}

void Printer::printLine(std::string_view text, bool lineEnd) {
  ensurePage();
  // An empty text draws nothing but still opens the page and moves the position.
  if (!text.empty())
    device_->drawText(currentX_ - scaleLeft_, currentY_ - scaleTop_, text, font_, foreColor_);
  if (lineEnd) {
    currentX_ = scaleLeft_;
    currentY_ += device_->lineHeight(font_);
  } else {
    currentX_ += device_->textWidth(text, font_);
  }
}

void Printer::Print(std::string_view text, bool lineEnd) {
  // A piece cut by a break ends its line whatever lineEnd says; lineEnd decides only for the last
  // piece.
  forEachLine(text,
              [&](std::string_view line, bool broken) { printLine(line, broken || lineEnd); });
}

void Printer::Line(double x1, double y1, double x2, double y2, Color color) {
  ensurePage();
  // With scaleLeft_ at -500, x = 0 reaches the device as 500, while currentX_ keeps the caller's
  // value.
  device_->drawLine(x1 - scaleLeft_, y1 - scaleTop_, x2 - scaleLeft_, y2 - scaleTop_,
                    color == kDefaultColor ? foreColor_ : color, drawWidth_);
  currentX_ = x2;
  currentY_ = y2;
}

void Printer::Box(double x1, double y1, double x2, double y2, Color color, bool filled) {
  ensurePage();
  device_->drawBox(x1 - scaleLeft_, y1 - scaleTop_, x2 - scaleLeft_, y2 - scaleTop_,
                   color == kDefaultColor ? foreColor_ : color, drawWidth_, filled);
  currentX_ = x2;
  currentY_ = y2;
}

void Printer::PaintPicture(const ChartPicture& picture, double x, double y, double width,
                           double height) {
  ensurePage();
  device_->drawPicture(picture, x - scaleLeft_, y - scaleTop_, width < 0 ? picture.width : width,
                       height < 0 ? picture.height : height);
}

void Printer::NewPage() {
  ensurePage();
  // The next page begins with the next drawing call, so NewPage followed by EndDoc adds no blank
  // page.
  pageOpen_ = false;
  ++page_;
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
}

void Printer::EndDoc() {
  // Without an open document no device is needed, so this raises no printer error.
  if (docOpen_) need().endDoc();
  docName_.clear();
  docOpen_ = pageOpen_ = false;
  page_ = 1;
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
}

void Printer::KillDoc() {
  if (docOpen_) need().abortDoc();
  docName_.clear();
  docOpen_ = pageOpen_ = false;
  page_ = 1;
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
}

Printer& printer() {
  static Printer p;
  return p;
}

}  // namespace ui
