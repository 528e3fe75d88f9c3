#pragma once
// The frame the program draws itself round a window without a control box. A window manager
// puts a close box on every title bar it draws (openbox an iconify button as well, whatever
// the window asks for), so such a window asks for no frame at all and draws its own: a raised
// edge and, when it has a caption, a title bar in the desktop's title colours that holds the
// caption and nothing else, as the desktop the program was made for draws it. It looks the
// same with a window manager and without one. A press on the title bar moves the window:
// through the manager where there is one, by the bar itself where there is none.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

namespace qtview {

// The title bar: the caption, bold, at the left; no buttons.
class CaptionBar : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionBar(QWidget* window);
  const QString& text() const { return text_; }
  void setText(const QString& text);
  // The width the bar needs to show its caption whole.
  int room() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QString text_;
  std::optional<QPoint> grab_;  // the press's place within the window while moved by hand
};

class DrawnFrame : public QObject {
  Q_OBJECT
 public:
  // The raised edge round the window, in pixels.
  static constexpr int kEdge = 3;

  // Frames `window`, whose layout holds what it shows; the frame goes with this object (or
  // with the window, when that goes first).
  explicit DrawnFrame(QWidget* window);
  ~DrawnFrame() override;
  // An empty caption has no title bar, as on the original desktop.
  void setCaption(const QString& caption);
  // The title bar, null without a caption.
  CaptionBar* bar() const { return titled() ? bar_.data() : nullptr; }
  // What the frame adds round what the window shows.
  QSize extra() const;
  // The width what the window shows must have for the caption to show whole.
  int captionRoom() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  bool titled() const { return window_ && bar_ && bar_->isVisibleTo(window_); }

  QPointer<QWidget> window_;
  QPointer<CaptionBar> bar_;
};

}  // namespace qtview
