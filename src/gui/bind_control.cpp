/*
 * Chooses the binding for a control from its Kind and hands the work to the Bind function for that
 * type. Image lists and common dialogs, which have nothing to draw on the form, get a binding
 * without a widget, so callers receive a ControlBinding for them as well.
 */
#include "gui/bindings.h"
#include "gui/control_binding.h"

namespace gui {

namespace {

// Passes a null widget to the base class, so code reaching a binding through ControlBinding has to
// allow for there being none. It lists no properties of its own and ignores any it is asked to
// apply.
class InvisibleBinding : public ControlBinding {
 public:
  InvisibleBinding(forms::Control& control, FormWindow& window) : ControlBinding(control, nullptr, window) {}

 protected:
  void ApplyOwn(forms::Property, int) override {}
  std::vector<forms::Property> OwnProperties() const override { return {}; }
};

}  // namespace

ControlBinding* BindInvisible(forms::Control& control, FormWindow& window) {
  return new InvisibleBinding(control, window);
}

ControlBinding* BindControl(forms::Control& control, QWidget* parent, FormWindow& window) {
  using forms::ControlKind;
  // The casts below are unchecked: Kind must name the control's real class, or the reference would
  // be used as the wrong type. A new kind needs its case here together with a matching Bind
  // function.
  switch (control.Kind()) {
    case ControlKind::Label:
      return BindLabel(static_cast<forms::Label&>(control), parent, window);
    case ControlKind::CommandButton:
      return BindCommandButton(static_cast<forms::CommandButton&>(control), parent, window);
    case ControlKind::CheckBox:
      return BindCheckBox(static_cast<forms::CheckBox&>(control), parent, window);
    case ControlKind::OptionButton:
      return BindOptionButton(static_cast<forms::OptionButton&>(control), parent, window);
    case ControlKind::TextBox:
      return BindTextBox(static_cast<forms::TextBox&>(control), parent, window);
    case ControlKind::ListBox:
      return BindListBox(static_cast<forms::ListBox&>(control), parent, window);
    case ControlKind::ComboBox:
      return BindComboBox(static_cast<forms::ComboBox&>(control), parent, window);
    case ControlKind::Slider:
      return BindSlider(static_cast<forms::Slider&>(control), parent, window);
    case ControlKind::ScrollBar:
      return BindScrollBar(static_cast<forms::ScrollBar&>(control), parent, window);
    case ControlKind::PictureBox:
      return BindPictureBox(static_cast<forms::PictureBox&>(control), parent, window);
    case ControlKind::Image:
      return BindImage(static_cast<forms::Image&>(control), parent, window);
    case ControlKind::Frame:
      return BindFrame(static_cast<forms::Frame&>(control), parent, window);
    case ControlKind::WebBrowser:
      return BindWebBrowser(static_cast<forms::WebBrowser&>(control), parent, window);
    case ControlKind::TreeView:
      return BindTreeView(static_cast<forms::TreeView&>(control), parent, window);
    case ControlKind::ListView:
      return BindListView(static_cast<forms::ListView&>(control), parent, window);
    case ControlKind::ImageList:
    case ControlKind::CommonDialog:
      // The parent is not used, as no widget is created.
      return BindInvisible(control, window);
  }
  // Reached only by a kind without a case above; such a control is bound without a widget instead
  // of failing.
  return BindInvisible(control, window);
}

}  // namespace gui
