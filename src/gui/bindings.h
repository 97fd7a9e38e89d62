#pragma once
// One binding per control kind; BindControl picks the one for a control.

#include <QWidget>

#include "forms/forms.h"

namespace gui {

class ControlBinding;
class FormWindow;

// The binding is a child of the window; its widget a child of `parent`.
ControlBinding* BindControl(forms::Control& control, QWidget* parent, FormWindow& window);

ControlBinding* BindLabel(forms::Label& label, QWidget* parent, FormWindow& window);
ControlBinding* BindCommandButton(forms::CommandButton& button, QWidget* parent, FormWindow& window);
ControlBinding* BindCheckBox(forms::CheckBox& box, QWidget* parent, FormWindow& window);
ControlBinding* BindOptionButton(forms::OptionButton& button, QWidget* parent, FormWindow& window);
ControlBinding* BindTextBox(forms::TextBox& box, QWidget* parent, FormWindow& window);
ControlBinding* BindListBox(forms::ListBox& list, QWidget* parent, FormWindow& window);
ControlBinding* BindComboBox(forms::ComboBox& combo, QWidget* parent, FormWindow& window);
ControlBinding* BindSlider(forms::Slider& slider, QWidget* parent, FormWindow& window);
ControlBinding* BindScrollBar(forms::ScrollBar& bar, QWidget* parent, FormWindow& window);
ControlBinding* BindPictureBox(forms::PictureBox& box, QWidget* parent, FormWindow& window);
ControlBinding* BindImage(forms::Image& image, QWidget* parent, FormWindow& window);
ControlBinding* BindFrame(forms::Frame& frame, QWidget* parent, FormWindow& window);
ControlBinding* BindWebBrowser(forms::WebBrowser& browser, QWidget* parent, FormWindow& window);
ControlBinding* BindTreeView(forms::TreeView& view, QWidget* parent, FormWindow& window);
ControlBinding* BindListView(forms::ListView& view, QWidget* parent, FormWindow& window);
// ImageList and CommonDialog have no widget.
ControlBinding* BindInvisible(forms::Control& control, FormWindow& window);

}  // namespace gui
