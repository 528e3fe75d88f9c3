#pragma once
// A printer for tests: it keeps every document as pages of positioned texts, lines, boxes and
// pictures, and measures text with fixed metrics so that positions are predictable:
//   width of a text  = characters x font size x 10 twips   (a 10-point character is 100 twips)
//   height of a line = font size x 24 twips                (a 10-point line is 240 twips)
// Bold, italic and the font name do not change the metrics. The paper is A4 (11906 x 16838
// twips, letter 12240 x 15840) with a printable area 360 twips in from every edge.
#include <string>
#include <vector>

#include "platform/ui/chart.h"
#include "platform/ui/printer.h"

namespace ui {

struct PrintedText {
  double x, y;  // top-left corner, twips from the printable area's corner
  std::string text;
  Font font;
  Color color;
};

struct PrintedLine {
  double x1, y1, x2, y2;
  Color color;
  int width;
};

struct PrintedBox {
  double x1, y1, x2, y2;
  Color color;
  bool filled;
};

struct PrintedPicture {
  ChartPicture picture;
  double x, y, width, height;
};

struct PrintedPage {
  int orientation = Printer::Portrait;
  std::vector<PrintedText> texts;
  std::vector<PrintedLine> lines;
  std::vector<PrintedBox> boxes;
  std::vector<PrintedPicture> pictures;

  // The texts in printing order.
  std::vector<std::string> textList() const;
  // The first text equal to `text`, or nullptr.
  const PrintedText* find(const std::string& text) const;
};

struct PrintedDoc {
  int copies = 1;
  std::string name;     // what the document holds, as the printer was told
  bool ended = false;   // EndDoc sent it
  bool killed = false;  // KillDoc dropped it
  std::vector<PrintedPage> pages;
};

class RecordingPrinter : public PrinterDevice {
 public:
  explicit RecordingPrinter(std::string name = "Test Printer") : name_(std::move(name)) {}

  std::vector<PrintedDoc> docs;

  std::string deviceName() const override { return name_; }
  PageSetup pageSetup(int orientation, int paperSize) const override;
  double textWidth(std::string_view text, const Font& font) const override;
  double lineHeight(const Font& font) const override;
  void beginDoc(int copies, const std::string& name) override;
  void beginPage(int orientation, int paperSize) override;
  void drawText(double x, double y, std::string_view text, const Font& font, Color color) override;
  void drawLine(double x1, double y1, double x2, double y2, Color color, int width) override;
  void drawBox(double x1, double y1, double x2, double y2, Color color, int width,
               bool filled) override;
  void drawPicture(const ChartPicture& picture, double x, double y, double width,
                   double height) override;
  void endDoc() override;
  void abortDoc() override;

 private:
  PrintedPage& page();
  std::string name_;
};

}  // namespace ui
