#pragma once
// The base of every control: the properties all controls share (geometry in twips, Enabled,
// Visible, ToolTipText, MousePointer, focus) and the two rules of the layer:
//  - a property set by code, or changed by the user, is pushed to the toolkit with
//    Toolkit::ControlChanged, so the toolkit's widget shows the model's state;
//  - methods named User... are what a person does (the Qt toolkit calls them from widget
//    signals, a headless test calls them directly); they raise the control's events.
// Controls are members of their form and register with it on construction; `container` is
// the Frame or PictureBox they sit in (nullptr: the form itself). Geometry is relative to it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "forms/picture.h"

namespace forms {

class Form;

enum class ControlKind {
  Label,
  CommandButton,
  CheckBox,
  OptionButton,
  TextBox,
  ListBox,
  ComboBox,
  Slider,
  ScrollBar,
  PictureBox,
  Image,
  Frame,
  WebBrowser,
  TreeView,
  ListView,
  ImageList,
  CommonDialog,
};

// What changed, as pushed to Toolkit::ControlChanged. The toolkit reads the new state from the
// control itself; `index` names the item for the item-level changes and is -1 otherwise.
enum class Property {
  Geometry,  // Left, Top, Width, Height
  Visible,
  Enabled,
  ToolTipText,
  MousePointer,  // MousePointer or MouseIcon
  Font,          // FontBold, FontUnderline, ForeColor
  Caption,
  Text,         // TextBox text, ComboBox text
  Selection,    // TextBox SelStart / SelLength
  Value,        // CheckBox, OptionButton, Slider, ScrollBar value
  Range,        // Min, Max, SmallChange, LargeChange
  Style,        // control-specific look: BorderStyle, MultiLine, Locked, MaxLength, Default, ...
  Items,        // the whole item list (ListBox, ComboBox, ListView items, TreeView nodes): rebuild
  ItemChecked,  // ListBox check box of item `index`
  ItemText,     // text or sub-items of item `index` (ListView), node label (TreeView)
  ListIndex,    // current item (ListBox, ComboBox), selected item / node (ListView, TreeView)
  TopIndex,     // first visible item of a ListBox
  Expanded,     // a TreeView node was expanded or collapsed
  Picture,      // PictureBox, Image, CommandButton picture
  View,         // ListView view and columns
};

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  ControlKind Kind() const { return m_kind; }
  const std::string& Name() const { return m_name; }
  Form& Parent() const { return m_form; }
  Control* Container() const { return m_container; }

  int Left() const { return m_common.left; }
  int Top() const { return m_common.top; }
  int Width() const { return m_common.width; }
  int Height() const { return m_common.height; }
  void SetLeft(int twips);
  void SetTop(int twips);
  void SetWidth(int twips);
  void SetHeight(int twips);
  void Move(int left, int top, int width, int height);

  bool Enabled() const { return m_common.enabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return m_common.visible; }
  void SetVisible(bool visible);
  const std::string& ToolTipText() const { return m_common.toolTipText; }
  void SetToolTipText(std::string text);

  int MousePointer() const { return m_common.mousePointer; }
  void SetMousePointer(int pointer);  // vbDefault, vbHourglass, vbCustom (with MouseIcon)
  const MouseIcon& GetMouseIcon() const { return m_common.mouseIcon; }
  void SetMouseIcon(MouseIcon icon);

  bool FontBold() const { return m_common.fontBold; }
  void SetFontBold(bool bold);
  bool FontUnderline() const { return m_common.fontUnderline; }
  void SetFontUnderline(bool underline);
  unsigned ForeColor() const { return m_common.foreColor; }  // 0x00BBGGRR, as VB's RGB()
  void SetForeColor(unsigned bgr);

  // Visible and enabled itself, in every container up to the form, and the form shown and
  // enabled: what a person can reach.
  bool IsUsable() const;

  // VB raises error 5 when the control (or its form) cannot take the focus.
  void SetFocus();
  bool HasFocus() const;
  // Repaint now, without waiting for the event loop.
  void Refresh();

  // The user gave this control the focus (the Qt toolkit calls this on focus-in).
  void UserFocus();

 protected:
  Control(Form& form, ControlKind kind, std::string name, Control* container);

  // Push a change to the toolkit; nothing happens while the form is not loaded.
  void Changed(Property property, int index = -1);
  // Sets a property and pushes it, unless it already has that value.
  template <class T, class U>
  void Update(T& field, U&& value, Property property) {
    if (field == value) return;
    field = std::forward<U>(value);
    Changed(property);
  }
  // A person cannot act on a control that is hidden or disabled: a script that tries is wrong.
  void RequireUsable(std::string_view action) const;

  // Unload gives a form back its design state, as a VB form reloads with the values of its
  // design; each control keeps the state its form's constructor gave it.
  virtual void SaveDesign() {}
  virtual void RestoreDesign() {}

 private:
  friend class Form;
  struct Common {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool enabled = true;
    bool visible = true;
    std::string toolTipText;
    int mousePointer = 0;
    MouseIcon mouseIcon;
    bool fontBold = false;
    bool fontUnderline = false;
    unsigned foreColor = 0x000000;
  };
  void SaveCommonDesign() { m_commonDesign = m_common; }
  void RestoreCommonDesign() { m_common = m_commonDesign; }

  Form& m_form;
  ControlKind m_kind;
  std::string m_name;
  Control* m_container;
  Common m_common;
  Common m_commonDesign;
};

// A control whose own properties are one State: what its form's constructor set is the design,
// which unloading gives back.
template <class State>
class DesignedControl : public Control {
 protected:
  DesignedControl(Form& form, ControlKind kind, std::string name, Control* container)
      : Control(form, kind, std::move(name), container) {}
  void SaveDesign() override { m_design = m_state; }
  void RestoreDesign() override { m_state = m_design; }

  State m_state;

 private:
  State m_design;
};

}  // namespace forms
