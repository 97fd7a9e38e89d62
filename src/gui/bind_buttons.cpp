/*
 * Ties the model's command buttons, check boxes and option buttons to Qt widgets. A click travels
 * from the widget's clicked signal through FromUser to the model's UserClick; model values travel
 * back through ApplyOwn, which copies one property at a time onto the widget. The check box and
 * option button also reapply Value after each click, so the model has the last word on what is
 * ticked. The Bind functions at the end create the widget and the binding around it.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "gui/bindings.h"
#include "gui/control_binding.h"
#include "gui/picture_image.h"

namespace gui {

namespace {

// A null pixmap clears the icon, so a picture that was removed does not linger on the button. The
// icon size is set only with a real picture, since it is worked out from that picture and the
// twips per pixel.
void ShowPicture(QAbstractButton& button, const forms::StdPicture& picture, int twipsPerPixel) {
  const QPixmap pixmap = ToPixmap(picture);
  button.setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
  if (!pixmap.isNull()) button.setIconSize(DisplaySize(picture, twipsPerPixel));
}

class CommandButtonBinding : public ControlBinding {
 public:
  CommandButtonBinding(forms::CommandButton& button, QPushButton* widget, FormWindow& window)
      : ControlBinding(button, widget, window), m_button(button), m_widget(widget) {
    // Qt turns autoDefault on for push buttons inside a QDialog, where Enter would then press
    // whichever one has the focus. With it off, only setDefault in ApplyOwn marks the button that
    // Enter presses.
    m_widget->setAutoDefault(false);
    // Passing this as the context object ends the connection when the binding is destroyed, so the
    // lambda cannot run on a dead binding.
    connect(m_widget, &QPushButton::clicked, this, [this] { FromUser([this] { m_button.UserClick(); }); });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Caption:
        m_widget->setText(QString::fromStdString(m_button.Caption()));
        return;
      case forms::Property::Style:
      case forms::Property::Picture:
        // The default mark has no case of its own here; it is refreshed along with Style and
        // Picture.
        m_widget->setDefault(m_button.Default());
        // A standard button shows its caption only, as in VB.
        ShowPicture(*m_widget, m_button.Style() == 1 ? m_button.Picture() : nullptr, TwipsPerPixel());
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override {
    // Picture needs no entry, because Style runs the same case and draws it.
    return {forms::Property::Caption, forms::Property::Style};
  }

 private:
  forms::CommandButton& m_button;
  QPushButton* m_widget;
};

// Any value other than vbChecked or vbGrayed shows as unchecked.
Qt::CheckState CheckStateFor(int value) {
  switch (value) {
    case forms::vbChecked:
      return Qt::Checked;
    case forms::vbGrayed:
      return Qt::PartiallyChecked;
    default:
      return Qt::Unchecked;
  }
}

class CheckBoxBinding : public ControlBinding {
 public:
  CheckBoxBinding(forms::CheckBox& box, QCheckBox* widget, FormWindow& window)
      : ControlBinding(box, widget, window), m_box(box), m_widget(widget) {
    // Qt has already moved the tick its own way; the model decides, and the widget follows it.
    connect(m_widget, &QCheckBox::clicked, this, [this] {
      FromUser([this] { m_box.UserClick(); });
      Apply(forms::Property::Value, -1);
    });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Caption:
        m_widget->setText(QString::fromStdString(m_box.Caption()));
        return;
      case forms::Property::Value:
        // If Qt has cleared the tick on a click but the model still holds vbChecked, the states
        // differ and the tick is put back. setCheckState does not emit clicked, so this cannot
        // start another UserClick.
        if (m_widget->checkState() != CheckStateFor(m_box.Value()))
          m_widget->setCheckState(CheckStateFor(m_box.Value()));
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override {
    return {forms::Property::Caption, forms::Property::Value};
  }

 private:
  forms::CheckBox& m_box;
  QCheckBox* m_widget;
};

// A standard option button is a radio button; a graphical one (Style 1) a picture toggle.
// The model keeps its group exclusive, so Qt's own exclusivity is off.
class OptionButtonBinding : public ControlBinding {
 public:
  OptionButtonBinding(forms::OptionButton& button, QAbstractButton* widget, FormWindow& window)
      : ControlBinding(button, widget, window), m_button(button), m_widget(widget) {
    // A QToolButton is not checkable by default and would ignore setChecked; a radio button
    // already is.
    m_widget->setCheckable(true);
    m_widget->setAutoExclusive(false);
    connect(m_widget, &QAbstractButton::clicked, this, [this] {
      FromUser([this] { m_button.UserClick(); });
      // Must follow UserClick, so that it shows the value the model settled on and not the one Qt
      // toggled to.
      Apply(forms::Property::Value, -1);
    });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Caption:
        // A graphical button shows its picture only, so its caption is not passed on.
        if (m_button.Style() == 0) m_widget->setText(QString::fromStdString(m_button.Caption()));
        return;
      case forms::Property::Value:
        if (m_widget->isChecked() != m_button.Value()) m_widget->setChecked(m_button.Value());
        return;
      case forms::Property::Picture:
        if (m_button.Style() == 1) ShowPicture(*m_widget, m_button.Picture(), TwipsPerPixel());
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override {
    return {forms::Property::Caption, forms::Property::Value, forms::Property::Picture};
  }

 private:
  forms::OptionButton& m_button;
  QAbstractButton* m_widget;
};

}  // namespace

ControlBinding* BindCommandButton(forms::CommandButton& button, QWidget* parent, FormWindow& window) {
  return new CommandButtonBinding(button, new QPushButton(parent), window);
}

ControlBinding* BindCheckBox(forms::CheckBox& box, QWidget* parent, FormWindow& window) {
  return new CheckBoxBinding(box, new QCheckBox(parent), window);
}

// Style is read here once to pick the widget class, which then stays for the binding's life, while
// ApplyOwn tests Style again at each update. The two agree only as long as Style does not change
// after binding.
ControlBinding* BindOptionButton(forms::OptionButton& button, QWidget* parent, FormWindow& window) {
  // The look is chosen at design time, as VB's Style is.
  QAbstractButton* widget =
      button.Style() == 1 ? static_cast<QAbstractButton*>(new QToolButton(parent)) : new QRadioButton(parent);
  return new OptionButtonBinding(button, widget, window);
}

}  // namespace gui
