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
template <class Model>
void ConnectDrag(QAbstractSlider& widget, Model& model, ControlBinding& binding, bool& dragged,
                 const std::function<void(std::function<void()>)>& fromUser, void (Model::*step)(int)) {
  QObject::connect(&widget, &QAbstractSlider::sliderPressed, &binding, [&dragged] { dragged = false; });
  QObject::connect(&widget, &QAbstractSlider::sliderMoved, &binding, [&model, &dragged, fromUser](int value) {
    dragged = true;
    fromUser([&model, value] { model.UserScrollTo(value); });
  });
  QObject::connect(&widget, &QAbstractSlider::sliderReleased, &binding, [&model, &dragged, fromUser] {
    if (!dragged) return;
    dragged = false;
    fromUser([&model] { model.UserRelease(); });
  });
  QObject::connect(&widget, &QAbstractSlider::valueChanged, &binding, [&widget, &model, fromUser, step](int value) {
    if (!widget.isSliderDown() && value != model.Value()) fromUser([&model, step, value] { (model.*step)(value); });
  });
}
template <class Model>
void ApplyDragValue(QAbstractSlider& widget, const Model& model) {
  if (widget.isSliderDown()) {
    if (widget.sliderPosition() != model.Value()) widget.setSliderPosition(model.Value());
  } else if (widget.value() != model.Value()) {
    widget.setValue(model.Value());
  }
}

class SliderBinding : public ControlBinding {
 public:
  SliderBinding(forms::Slider& slider, QSlider* widget, FormWindow& window)
      : ControlBinding(slider, widget, window), m_slider(slider), m_widget(widget) {
    m_widget->setOrientation(Qt::Horizontal);
    m_widget->setTracking(false);
    m_widget->setTickPosition(QSlider::TicksBelow);
    ConnectDrag(*m_widget, m_slider, *this, m_dragged, [this](std::function<void()> action) { FromUser(action); },
                &forms::Slider::UserStepTo);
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
        ApplyDragValue(*m_widget, m_slider);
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
    ConnectDrag(*m_widget, m_bar, *this, m_dragged, [this](std::function<void()> action) { FromUser(action); },
                &forms::ScrollBar::UserSetValue);
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Range: {
        // VB lets Min lie above Max: the bar then runs the other way.
        const bool reversed = m_bar.Min() > m_bar.Max();
        m_widget->setInvertedAppearance(reversed);
        m_widget->setInvertedControls(reversed);
        m_widget->setRange(std::min(m_bar.Min(), m_bar.Max()), std::max(m_bar.Min(), m_bar.Max()));
        m_widget->setSingleStep(m_bar.SmallChange());
        m_widget->setPageStep(m_bar.LargeChange());
      }
        [[fallthrough]];
      case forms::Property::Value:
        ApplyDragValue(*m_widget, m_bar);
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Range}; }

 private:
  forms::ScrollBar& m_bar;
  QScrollBar* m_widget;
  bool m_dragged = false;
};

}  // namespace

ControlBinding* BindSlider(forms::Slider& slider, QWidget* parent, FormWindow& window) {
  return new SliderBinding(slider, new QSlider(parent), window);
}

ControlBinding* BindScrollBar(forms::ScrollBar& bar, QWidget* parent, FormWindow& window) {
  const auto orientation = bar.GetOrientation() == forms::ScrollBar::Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical;
  return new ScrollBarBinding(bar, new QScrollBar(orientation, parent), window);
}

}  // namespace gui
