#include <QLabel>

#include "gui/bindings.h"
#include "gui/control_binding.h"

namespace gui {

namespace {

// A caption's access key mark ("Theme &name:") is not shown, as on a VB label; "&&" is one "&".
QString Shown(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return QString::fromStdString(shown);
}

class LabelBinding : public ControlBinding {
 public:
  LabelBinding(forms::Label& label, QLabel* widget, FormWindow& window)
      : ControlBinding(label, widget, window), m_label(label), m_widget(widget) {
    // VB labels wrap their caption within their width, from the top left, as plain text.
    m_widget->setTextFormat(Qt::PlainText);
    m_widget->setWordWrap(true);
    m_widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OnWidgetClick([this] { m_label.UserClick(); });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    if (property != forms::Property::Caption) return;
    const QString caption = Shown(m_label.Caption());
    if (m_widget->text() != caption) m_widget->setText(caption);
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Caption}; }

 private:
  forms::Label& m_label;
  QLabel* m_widget;
};

}  // namespace

ControlBinding* BindLabel(forms::Label& label, QWidget* parent, FormWindow& window) {
  return new LabelBinding(label, new QLabel(parent), window);
}

}  // namespace gui
