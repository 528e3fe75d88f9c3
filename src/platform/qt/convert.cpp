#include "platform/qt/convert.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <cmath>

#include "platform/runtime/encoding.h"
#include "platform/ui/text_metrics.h"

namespace qtview {

QString qstr(const std::string& cp1252) { return QString::fromStdString(rt::toUtf8(cp1252)); }

std::string cpstr(const QString& s) { return rt::fromUtf8(s.toStdString()); }

QString plainCaption(const std::string& cp1252) { return qstr(ui::plainCaption(cp1252)); }

double pixelsPerTwip() {
  double dpi = 96.0;
  if (auto* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInch();
  if (dpi < 48) dpi = 96.0;
  return dpi / 1440.0;
}

int px(double twips) { return static_cast<int>(std::lround(twips * pixelsPerTwip())); }
int twips(double pixels) { return static_cast<int>(std::lround(pixels / pixelsPerTwip())); }

QFont qfont(const ui::Font& f, double zoom) {
  std::string lower;
  for (char ch : f.name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  QFont q;
  // The Windows families are drawn in the faces of the same metrics, as the text metrics
  // measure them; a face missing from the desktop falls back by its kind.
  q.setFamily(qstr(ui::desktopFamily(f.name)));
  if (lower.find("courier") != std::string::npos || lower.find("mono") != std::string::npos ||
      lower.find("fixedsys") != std::string::npos)
    q.setStyleHint(QFont::Monospace);
  else if (lower.find("times") != std::string::npos || lower.find("roman") != std::string::npos ||
           lower.find("serif") == 0 || lower == "ms serif")
    q.setStyleHint(QFont::Serif);
  else q.setStyleHint(QFont::SansSerif);
  q.setPointSizeF(std::max(1.0, (f.size > 0 ? f.size : 8.25) * zoom));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikethrough);
  return q;
}

std::optional<QColor> qcolor(ui::Color c) {
  if (c == ui::kDefaultColor) return std::nullopt;
  if (c & 0x80000000u) {
    // The original's system colours (&H800000nn&): the palette's matching role.
    const QPalette pal = QGuiApplication::palette();
    switch (c & 0xFFu) {
      case 0x05: return pal.color(QPalette::Base);  // window background
      case 0x08: return pal.color(QPalette::Text);  // window text
      case 0x0D: return pal.color(QPalette::Highlight);
      case 0x0E: return pal.color(QPalette::HighlightedText);
      case 0x0F: return pal.color(QPalette::Button);  // button face
      case 0x12: return pal.color(QPalette::ButtonText);
      case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
      case 0x18: return pal.color(QPalette::ToolTipBase);
      default: return std::nullopt;
    }
  }
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

ui::Color uiColor(const QColor& c) { return ui::rgb(c.red(), c.green(), c.blue()); }

std::optional<ui::KeyStroke> keyStroke(const QKeyEvent& e) {
  const int k = e.key();
  const Qt::KeyboardModifiers m = e.modifiers();
  int shift = 0;
  if (m & Qt::ShiftModifier) shift |= ui::kShiftMask;
  if (m & Qt::ControlModifier) shift |= ui::kCtrlMask;
  if (m & Qt::AltModifier) shift |= ui::kAltMask;
  ui::KeyStroke s;
  s.shift = shift;
  switch (k) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return std::nullopt;
    case Qt::Key_Backtab:
      s.keyCode = ui::key::Tab;
      s.shift |= ui::kShiftMask;
      return s;
    case Qt::Key_Tab:
      s.keyCode = ui::key::Tab;
      s.ascii = 9;
      return s;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      s.keyCode = ui::key::Return;
      s.ascii = 13;
      return s;
    case Qt::Key_Escape:
      s.keyCode = ui::key::Escape;
      s.ascii = 27;
      return s;
    case Qt::Key_Backspace:
      s.keyCode = ui::key::Back;
      s.ascii = 8;
      return s;
    case Qt::Key_Delete: s.keyCode = ui::key::Delete; return s;
    case Qt::Key_Insert: s.keyCode = ui::key::Insert; return s;
    case Qt::Key_Home: s.keyCode = ui::key::Home; return s;
    case Qt::Key_End: s.keyCode = ui::key::End; return s;
    case Qt::Key_PageUp: s.keyCode = ui::key::PageUp; return s;
    case Qt::Key_PageDown: s.keyCode = ui::key::PageDown; return s;
    case Qt::Key_Left: s.keyCode = ui::key::Left; return s;
    case Qt::Key_Right: s.keyCode = ui::key::Right; return s;
    case Qt::Key_Up: s.keyCode = ui::key::Up; return s;
    case Qt::Key_Down: s.keyCode = ui::key::Down; return s;
    default: break;
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
    s.keyCode = ui::key::F1 + (k - Qt::Key_F1);
    return s;
  }
  // Ctrl (without Alt) and a letter: the control character, as the original's KeyAscii.
  if ((shift & ui::kCtrlMask) && !(shift & ui::kAltMask) && k >= Qt::Key_A && k <= Qt::Key_Z) {
    s.keyCode = 'A' + (k - Qt::Key_A);
    s.ascii = s.keyCode - 64;
    return s;
  }
  const QString text = e.text();
  const QList<uint> chars = text.toUcs4();
  if (!chars.isEmpty() && QChar::isPrint(chars.front()) &&
      !(shift & (ui::kCtrlMask | ui::kAltMask))) {
    // The runtime decides what the character is, so a character it cannot hold is refused
    // there (with a beep) instead of vanishing here.
    auto strokes = ui::strokesForText(
        QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 1).toStdString());
    if (strokes.size() != 1) return std::nullopt;
    ui::KeyStroke c = strokes.front();
    if (!c.keyCode && k > 0 && k < 0x100) c.keyCode = k;
    c.shift = (c.shift & ui::kShiftMask) | (shift & ui::kShiftMask);
    return c;
  }
  // Alt or Ctrl with a letter, digit or other plain key: the key code without a character.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) s.keyCode = 'A' + (k - Qt::Key_A);
  else if (k >= Qt::Key_0 && k <= Qt::Key_9) s.keyCode = '0' + (k - Qt::Key_0);
  else if (k == Qt::Key_Space) {
    s.keyCode = ui::key::Space;
    s.ascii = 32;
  } else return std::nullopt;
  return s;
}

}  // namespace qtview
