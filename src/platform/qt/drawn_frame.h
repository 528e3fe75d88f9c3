#pragma once
// The frame the program draws itself round its dialogs and boxes. A window manager puts what
// buttons it likes on the title bars it draws (openbox an iconify and a maximise button on
// every dialog, whatever the window asks for, and an iconify there hides the main window with
// the dialog), and with no manager there is no frame at all, so a dialog asks for no frame and
// draws its own: a raised edge and, when it has a caption or a button, a title bar in the
// desktop's title colours with the caption at its left and at its right exactly the buttons
// the window declares, as the desktop the program was made for draws it. It looks the same
// with a window manager and without one. A press on the title bar moves the window, and on
// the edge of a sizable window sizes it: through the manager where there is one, by the frame
// itself where there is none.
#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qtview {

// The buttons at the right of a drawn title bar.
struct FrameButtons {
  bool minimise = false;
  bool maximise = false;
  bool close = false;
  bool closeEnabled = true;  // a close box drawn greyed takes no click
  bool any() const { return minimise || maximise || close; }
  bool operator==(const FrameButtons&) const = default;
};

// A button of the title bar, drawn as a small raised square with its sign.
class FrameButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum Kind { Minimise, Maximise, Close };
  FrameButton(Kind kind, QWidget* bar);
  Kind kind() const { return kind_; }
  QSize sizeHint() const override;
  // A maximise button of a maximised window, or a minimise button of a minimised one, shows
  // the sign that brings the window back.
  void setRestores(bool restores);
  bool restores() const { return restores_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kind kind_;
  bool restores_ = false;
};

// The title bar: the caption, bold, at the left; the buttons, if any, at the right.
class CaptionBar : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionBar(QWidget* window);
  const QString& text() const { return text_; }
  void setText(const QString& text);
  void setButtons(const FrameButtons& buttons);
  const FrameButtons& buttons() const { return buttons_; }
  // What a click on a minimise or maximise button asks for; unset, the window's own showing.
  std::function<void(FrameButton::Kind)> asked;
  // The button of that kind, null when the bar has none.
  FrameButton* button(FrameButton::Kind kind) const;
  // The width the bar needs to show its caption whole beside its buttons.
  int room() const;
  // The caption as the bar shows it: whole where the bar has room for it, else cut short with
  // an ellipsis.
  QString shownText() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void placeButtons();
  int buttonsRoom() const;

  QString text_;
  FrameButtons buttons_;
  QPointer<FrameButton> min_, max_, close_;
  std::optional<QPoint> grab_;  // the press's place within the window while moved by hand
};

class DrawnFrame : public QObject {
  Q_OBJECT
 public:
  // The raised edge round the window, in pixels.
  static constexpr int kEdge = 3;
  // How far along an edge from a corner a press sizes the window at that corner.
  static constexpr int kCorner = 16;

  // Frames `window`; what it shows keeps within the frame (the window's contents margins).
  // The frame goes with this object (or with the window, when that goes first).
  explicit DrawnFrame(QWidget* window);
  ~DrawnFrame() override;
  // An empty caption without buttons has no title bar, as on the original desktop.
  void setCaption(const QString& caption);
  void setButtons(const FrameButtons& buttons);
  // A sizable window is sized by a drag of its edges and corners.
  void setSizable(bool sizable);
  // The title bar, null when there is none.
  CaptionBar* bar() const { return titled() ? bar_.data() : nullptr; }
  // What the frame adds round what the window shows.
  QSize extra() const;
  // The width what the window shows must have for the title bar to show its caption whole.
  int captionRoom() const;
  // The edges a press at `at` (in the window) sizes it from: none on a fixed window.
  Qt::Edges edgesAt(QPoint at) const;

  enum class Shown { Normal, Minimised, Maximised };
  Shown shown() const { return shown_; }
  void minimise();
  void maximise();
  void restore();
  // Told after the window was minimised, maximised or restored by its buttons.
  std::function<void()> shownChanged;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void retitle();
  // The window's own place, size and limits, kept while it is minimised or maximised.
  void keepNormal();
  void leaveNormal();
  // Where a minimised window stands: the foot of the screen, beside the others minimised.
  QRect footPlace(QSize size) const;
  void showHidden();
  // The buttons' signs follow how the window is shown, and the window's owner hears of it.
  void announce();
  bool titled() const { return window_ && bar_ && bar_->isVisibleTo(window_); }

  QPointer<QWidget> window_;
  QPointer<CaptionBar> bar_;
  bool sizable_ = false;
  // While sized by hand: the edges, where the press was and the window's place then.
  struct Sizing {
    Qt::Edges edges;
    QPoint press;
    QRect start;
  };
  std::optional<Sizing> sizing_;
  Shown shown_ = Shown::Normal;
  QRect normal_;
  QSize normalMin_, normalMax_;
  std::vector<QPointer<QWidget>> hidden_;  // what the window showed before it was minimised
};

// Asks the window manager to offer no iconify or maximise for a dialog that draws its own
// frame, before the dialog is first shown: openbox takes no notice of what a dialog asks for
// but offers neither on a toolbar's window, which it still lets move, close and take the keys.
// Nothing changes where no manager reads it.
void offerNoIconify(QWidget* window);

}  // namespace qtview
