#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include "gui/bindings.h"
#include "gui/control_binding.h"
#include "gui/picture_image.h"

namespace gui {

namespace {

// Paints a picture at its top left, at its display size, or stretched over the whole widget.
class PictureCanvas : public QWidget {
 public:
  explicit PictureCanvas(QWidget* parent) : QWidget(parent) {}

  void SetPicture(QPixmap pixmap, QSize size, bool stretch) {
    m_pixmap = std::move(pixmap);
    m_size = size;
    m_stretch = stretch;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (m_pixmap.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_stretch);
    painter.drawPixmap(m_stretch ? rect() : QRect(QPoint(0, 0), m_size), m_pixmap);
  }

 private:
  QPixmap m_pixmap;
  QSize m_size;
  bool m_stretch = false;
};

// A PictureBox is a frame with a 2-pixel sunken border (when it has one) around the canvas that
// shows its picture and holds its child controls, which it clips.
class PictureBoxBinding : public ControlBinding {
 public:
  // The canvas exists before the binding watches the frame's events.
  PictureBoxBinding(forms::PictureBox& box, QFrame* frame, PictureCanvas* canvas, FormWindow& window)
      : ControlBinding(box, frame, window), m_box(box), m_frame(frame), m_canvas(canvas) {
    m_frame->installEventFilter(this);
    m_canvas->installEventFilter(this);
    OnWidgetClick([this] { m_box.UserClick(); });
  }

  QWidget* ChildArea() const override { return m_canvas; }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Style:
        m_frame->setFrameStyle(m_box.BorderStyle() == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
        m_frame->setLineWidth(2);
        m_canvas->setGeometry(m_frame->contentsRect());
        return;
      case forms::Property::Picture:
        m_canvas->SetPicture(ToPixmap(m_box.Picture()), DisplaySize(m_box.Picture(), TwipsPerPixel()), false);
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override {
    return {forms::Property::Style, forms::Property::Picture};
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_frame && event->type() == QEvent::Resize) m_canvas->setGeometry(m_frame->contentsRect());
    // A click on the canvas is a click on the box (the canvas lies within the box's rectangle).
    if (watched == m_canvas && event->type() == QEvent::MouseButtonRelease)
      return ControlBinding::eventFilter(m_frame, event);
    return ControlBinding::eventFilter(watched, event);
  }

 private:
  forms::PictureBox& m_box;
  QFrame* m_frame;
  PictureCanvas* m_canvas;
};

class ImageBinding : public ControlBinding {
 public:
  ImageBinding(forms::Image& image, PictureCanvas* canvas, FormWindow& window)
      : ControlBinding(image, canvas, window), m_image(image), m_canvas(canvas) {
    OnWidgetClick([this] { m_image.UserClick(); });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    if (property != forms::Property::Picture && property != forms::Property::Style) return;
    m_canvas->SetPicture(ToPixmap(m_image.Picture()), DisplaySize(m_image.Picture(), TwipsPerPixel()),
                         m_image.Stretch());
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Picture}; }

 private:
  forms::Image& m_image;
  PictureCanvas* m_canvas;
};

// A Frame draws the group-box look only when it has a border; without one it shows neither
// line nor caption, as in VB. Its children are placed from its outer corner.
class FramePanel : public QWidget {
 public:
  explicit FramePanel(QWidget* parent) : QWidget(parent) {}

  void SetLook(QString caption, bool border) {
    m_caption = std::move(caption);
    m_border = border;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!m_border) return;
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    option.initFrom(this);
    option.text = m_caption;
    option.subControls = QStyle::SC_GroupBoxFrame | (m_caption.isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    option.textAlignment = Qt::AlignLeft;
    option.lineWidth = 1;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
  }

 private:
  QString m_caption;
  bool m_border = true;
};

class FrameBinding : public ControlBinding {
 public:
  FrameBinding(forms::Frame& frame, FramePanel* panel, FormWindow& window)
      : ControlBinding(frame, panel, window), m_frame(frame), m_panel(panel) {}

 protected:
  void ApplyOwn(forms::Property property, int) override {
    if (property != forms::Property::Caption && property != forms::Property::Style) return;
    m_panel->SetLook(QString::fromStdString(m_frame.Caption()), m_frame.BorderStyle() != 0);
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Caption}; }

 private:
  forms::Frame& m_frame;
  FramePanel* m_panel;
};

}  // namespace

ControlBinding* BindPictureBox(forms::PictureBox& box, QWidget* parent, FormWindow& window) {
  auto* frame = new QFrame(parent);
  return new PictureBoxBinding(box, frame, new PictureCanvas(frame), window);
}

ControlBinding* BindImage(forms::Image& image, QWidget* parent, FormWindow& window) {
  return new ImageBinding(image, new PictureCanvas(parent), window);
}

ControlBinding* BindFrame(forms::Frame& frame, QWidget* parent, FormWindow& window) {
  return new FrameBinding(frame, new FramePanel(parent), window);
}

}  // namespace gui
