#pragma once
// The base of every window. A window derives from Form, holds its controls as members, wires
// their events to its handlers in its constructor and overrides the Form_... events it needs.
//
// Life, as in VB: constructed (its design state) -> Load (the toolkit builds its widgets, then
// Form_Load) -> Show (Resize, then Paint once painted; a modal Show returns when the form is
// hidden or unloaded) -> Hide / Unload (Form_QueryUnload and Form_Unload may cancel; the
// widgets go and the controls return to their design state, so the next Load starts afresh).
// Fields of the derived class are the form's module variables: they survive an Unload.
//
// Sizes: Left, Top, Width, Height are the outer window in twips; ScaleWidth and ScaleHeight
// the client area. A window is designed by its client area (SetClientSize); the frame around
// it is the toolkit's (Toolkit::FrameOf), Windows' own in both toolkits (WindowsFrame).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/constants.h"

namespace forms {

class Control;
class CommandButton;

enum class FormProperty {
  Caption,
  Geometry,  // position or size
  WindowState,
  Visible,
  Enabled,
  MousePointer,
  BorderStyle,  // BorderStyle, MinButton, MaxButton, ControlBox
  Focus,        // ActiveControl
  ZOrder,       // brought to the front
};

// A rectangle in pixels, as GetWindowPlacement's rcNormalPosition gives it.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class Form {
 public:
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  const std::string& Name() const { return m_name; }
  const std::vector<Control*>& Controls() const { return m_controls; }

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int twips);
  void SetTop(int twips);
  void SetWidth(int twips);  // outer size; raises Resize when the client size changes
  void SetHeight(int twips);
  void Move(int left, int top, int width, int height);
  int ScaleWidth() const;
  int ScaleHeight() const;
  // The window's own design: its client area in twips.
  void SetClientSize(int width, int height);
  // The normal (restored) outer rectangle in pixels, whatever the window state.
  PixelRect NormalRectPixels() const;

  int WindowState() const { return m_state.windowState; }
  void SetWindowState(int state);  // vbNormal, vbMinimized, vbMaximized; raises Resize
  int BorderStyle() const { return m_state.borderStyle; }
  void SetBorderStyle(int style);  // vbSizable, vbFixedDialog, ...
  bool MinButton() const { return m_state.minButton; }
  bool MaxButton() const { return m_state.maxButton; }
  void SetMinMaxButtons(bool minButton, bool maxButton);

  bool Enabled() const { return m_state.enabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return m_visible; }
  int MousePointer() const { return m_state.mousePointer; }
  void SetMousePointer(int pointer);  // vbDefault, vbHourglass

  bool IsLoaded() const { return m_loaded; }
  bool IsModal() const { return m_modal; }
  Control* ActiveControl() const { return m_activeControl; }
  // Shown, enabled, and not behind a modal form: a person can act on it.
  bool IsReachable() const;

  // VB's `Load frm`: builds the widgets and raises Form_Load, once until the next Unload.
  void Load();
  // Loads when needed and shows the form; vbModal returns when it is hidden or unloaded.
  void Show(int modal = vbModeless);
  // Hides the form, which ends a modal Show; the form stays loaded.
  void Hide();
  // VB's `Unload frm`: false when Form_QueryUnload or Form_Unload cancelled.
  bool Unload();
  void Refresh();
  void ZOrder(int position = vbBringToFront);

  // What a person (or the toolkit for them) does to the window.
  void UserClose();                                  // the frame's close box: unload mode 0
  void UserResize(int outerWidth, int outerHeight);  // twips
  void UserMove(int left, int top);                  // twips
  void UserSetWindowState(int state);
  void UserPressEnter();   // presses the Default button, if any is usable
  void UserPressEscape();  // presses the Cancel button, if any is usable
  // The toolkit painted the window; raises Form_Paint.
  void RaisePaint();

 protected:
  explicit Form(std::string name);

  virtual void Form_Load() {}
  virtual void Form_Resize() {}
  virtual void Form_Paint() {}
  virtual void Form_QueryUnload(bool& cancel, int unloadMode) {
    static_cast<void>(cancel);
    static_cast<void>(unloadMode);
  }
  virtual void Form_Unload(bool& cancel) { static_cast<void>(cancel); }

 private:
  friend class Control;
  void Register(Control& control);
  void Unregister(Control& control);
  void SetActiveControl(Control* control);
  bool UnloadFor(int unloadMode);
  void SetClientArea(int width, int height);
  void Changed(FormProperty property);
  template <class T, class U>
  void Update(T& field, U&& value, FormProperty property) {
    if (field == value) return;
    field = std::forward<U>(value);
    Changed(property);
  }
  CommandButton* FindButton(bool cancelButton) const;

  // What Unload gives back to the design values, as VB reloads a form from its design.
  struct State {
    std::string caption;
    int left = 0;  // the normal window: outer position and client size, twips
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int windowState = vbNormal;
    int borderStyle = vbSizable;
    bool minButton = true;
    bool maxButton = true;
    bool enabled = true;
    int mousePointer = vbDefault;
  };

  std::string m_name;
  std::vector<Control*> m_controls;
  State m_state;
  State m_design;
  bool m_visible = false;
  bool m_designSaved = false;
  bool m_loaded = false;
  bool m_modal = false;
  Control* m_activeControl = nullptr;
};

}  // namespace forms
