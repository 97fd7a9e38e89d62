#include <QScrollBar>
#include <QSlider>

#include "gui/bindings.h"
#include "gui/control_binding.h"

namespace gui {

namespace {

// Tracking is off for both: the value a person drags to reaches the model through sliderMoved
// (Scroll), the release through sliderReleased (Change, once), and every other way the value
// moves (keys, page clicks, the wheel, arrows) through valueChanged. After a release Qt also
// emits valueChanged, with the value the model already has from the drag, so it is ignored.
// A press on the thumb that never moves it is no drag, and its release is not reported.
// `toModel` turns a widget value into the control's.
template <class Model>
void ConnectDrag(QAbstractSlider& widget, Model& model, ControlBinding& binding, bool& dragged,
                 const std::function<void(std::function<void()>)>& fromUser, void (Model::*step)(int),
                 const std::function<int(int)>& toModel) {
  QObject::connect(&widget, &QAbstractSlider::sliderPressed, &binding, [&dragged] { dragged = false; });
  QObject::connect(&widget, &QAbstractSlider::sliderMoved, &binding, [&model, &dragged, fromUser, toModel](int value) {
    dragged = true;
    fromUser([&model, value = toModel(value)] { model.UserScrollTo(value); });
  });
  QObject::connect(&widget, &QAbstractSlider::sliderReleased, &binding, [&model, &dragged, fromUser] {
    if (!dragged) return;
    dragged = false;
    fromUser([&model] { model.UserRelease(); });
  });
  QObject::connect(&widget, &QAbstractSlider::valueChanged, &binding,
                   [&widget, &model, fromUser, step, toModel](int value) {
                     value = toModel(value);
                     if (!widget.isSliderDown() && value != model.Value())
                       fromUser([&model, step, value] { (model.*step)(value); });
                   });
}
void ApplyDragValue(QAbstractSlider& widget, int value) {
  if (widget.isSliderDown()) {
    if (widget.sliderPosition() != value) widget.setSliderPosition(value);
  } else if (widget.value() != value) {
    widget.setValue(value);
  }
}

class SliderBinding : public ControlBinding {
 public:
  SliderBinding(forms::Slider& slider, QSlider* widget, FormWindow& window)
      : ControlBinding(slider, widget, window), m_slider(slider), m_widget(widget) {
    m_widget->setOrientation(Qt::Horizontal);
    m_widget->setTracking(false);
    m_widget->setTickPosition(QSlider::TicksBelow);
    ConnectDrag(
        *m_widget, m_slider, *this, m_dragged, [this](std::function<void()> action) { FromUser(action); },
        &forms::Slider::UserStepTo, [](int value) { return value; });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Range:
        m_widget->setRange(m_slider.Min(), m_slider.Max());
        m_widget->setSingleStep(m_slider.SmallChange());
        m_widget->setPageStep(m_slider.LargeChange());
        m_widget->setTickInterval(m_slider.TickFrequency());
        [[fallthrough]];
      case forms::Property::Value:
        ApplyDragValue(*m_widget, m_slider.Value());
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Range}; }

 private:
  forms::Slider& m_slider;
  QSlider* m_widget;
  bool m_dragged = false;
};

class ScrollBarBinding : public ControlBinding {
 public:
  ScrollBarBinding(forms::ScrollBar& bar, QScrollBar* widget, FormWindow& window)
      : ControlBinding(bar, widget, window), m_bar(bar), m_widget(widget) {
    m_widget->setTracking(false);
    ConnectDrag(
        *m_widget, m_bar, *this, m_dragged, [this](std::function<void()> action) { FromUser(action); },
        &forms::ScrollBar::UserSetValue, [this](int value) { return Reversed() ? -value : value; });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Range:
        m_widget->setRange(ToWidget(m_bar.Min()), ToWidget(m_bar.Max()));
        m_widget->setSingleStep(m_bar.SmallChange());
        m_widget->setPageStep(m_bar.LargeChange());
        [[fallthrough]];
      case forms::Property::Value:
        ApplyDragValue(*m_widget, ToWidget(m_bar.Value()));
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Range}; }

 private:
  // VB puts Min at the top (or left) end even when it lies above Max; a QScrollBar's minimum is
  // always there, so such a bar runs on negated values: its arrows, keys and thumb then move the
  // value the way VB's do.
  bool Reversed() const { return m_bar.Min() > m_bar.Max(); }
  int ToWidget(int value) const { return Reversed() ? -value : value; }

  forms::ScrollBar& m_bar;
  QScrollBar* m_widget;
  bool m_dragged = false;
};

}  // namespace

ControlBinding* BindSlider(forms::Slider& slider, QWidget* parent, FormWindow& window) {
  return new SliderBinding(slider, new QSlider(parent), window);
}

ControlBinding* BindScrollBar(forms::ScrollBar& bar, QWidget* parent, FormWindow& window) {
  const auto orientation =
      bar.GetOrientation() == forms::ScrollBar::Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical;
  return new ScrollBarBinding(bar, new QScrollBar(orientation, parent), window);
}

}  // namespace gui
