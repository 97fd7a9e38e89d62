/*
 * Holds a window's state and carries it through loading, showing, hiding and unloading, calling
 * the Form_... events on the way. Changes are stored first and then pushed to the toolkit, but
 * only while the form is loaded. An event handler may itself hide or unload the form, so Show and
 * UnloadFor look at the flags again after calling one. Modal forms share one stack, which decides
 * which form can be reached.
 */
#include "forms/form.h"

#include <algorithm>
#include <utility>

#include "forms/command_button.h"
#include "forms/control.h"
#include "forms/form_errors.h"
#include "forms/toolkit.h"

namespace forms {

namespace {

// The forms shown modally, innermost last: only the innermost one takes input.
std::vector<const Form*>& ModalStack() {
  static std::vector<const Form*> stack;
  return stack;
}

void ForgetModal(const Form& form) {
  auto& stack = ModalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), &form), stack.end());
}

// A minimised window keeps only its caption bar: 160 by 31 pixels on Windows.
constexpr int kMinimizedWidthPixels = 160;
constexpr int kMinimizedHeightPixels = 31;

}  // namespace

Form::Form(std::string name) : m_name(std::move(name)) {}

Form::~Form() {
  ForgetModal(*this);
  // The derived window and its controls are already gone here, so the toolkit is told directly and
  // neither Form_QueryUnload nor Form_Unload is raised.
  if (m_loaded) CurrentToolkit().UnloadForm(*this);
}

void Form::Register(Control& control) { m_controls.push_back(&control); }

void Form::Unregister(Control& control) {
  m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), &control), m_controls.end());
  if (m_activeControl == &control) m_activeControl = nullptr;
}

void Form::SetCaption(std::string caption) { Update(m_state.caption, std::move(caption), FormProperty::Caption); }

int Form::Left() const { return m_state.left; }
int Form::Top() const { return m_state.top; }

// The stored size is the client area of the normal window, so the outer width is worked out: the
// screen's when maximised, 160 pixels when minimised (2400 twips at 15 a pixel), otherwise client
// plus frame.
int Form::Width() const {
  const ScreenMetrics screen = CurrentToolkit().GetScreen();
  if (m_state.windowState == vbMaximized) return screen.widthTwips;
  if (m_state.windowState == vbMinimized) return kMinimizedWidthPixels * screen.twipsPerPixelX;
  const FrameInsets frame = CurrentToolkit().FrameOf(*this);
  return m_state.clientWidth + frame.left + frame.right;
}

int Form::Height() const {
  const ScreenMetrics screen = CurrentToolkit().GetScreen();
  if (m_state.windowState == vbMaximized) return screen.heightTwips;
  if (m_state.windowState == vbMinimized) return kMinimizedHeightPixels * screen.twipsPerPixelY;
  const FrameInsets frame = CurrentToolkit().FrameOf(*this);
  return m_state.clientHeight + frame.top + frame.bottom;
}

int Form::ScaleWidth() const {
  if (m_state.windowState == vbMinimized) return 0;
  if (m_state.windowState == vbNormal) return m_state.clientWidth;
  const FrameInsets frame = CurrentToolkit().FrameOf(*this);
  return std::max(0, Width() - frame.left - frame.right);
}

int Form::ScaleHeight() const {
  if (m_state.windowState == vbMinimized) return 0;
  if (m_state.windowState == vbNormal) return m_state.clientHeight;
  const FrameInsets frame = CurrentToolkit().FrameOf(*this);
  return std::max(0, Height() - frame.top - frame.bottom);
}

void Form::SetLeft(int twips) { Move(twips, m_state.top, Width(), Height()); }
void Form::SetTop(int twips) { Move(m_state.left, twips, Width(), Height()); }
void Form::SetWidth(int twips) { Move(m_state.left, m_state.top, twips, Height()); }
void Form::SetHeight(int twips) { Move(m_state.left, m_state.top, Width(), twips); }

void Form::Move(int left, int top, int width, int height) {
  if (m_state.windowState != vbNormal) RaiseCannotSizeMinMax();
  if (width < 0 || height < 0) RaiseInvalidPropertyValue();
  const FrameInsets frame = CurrentToolkit().FrameOf(*this);
  const bool moved = left != m_state.left || top != m_state.top;
  m_state.left = left;
  m_state.top = top;
  // With 60 twips of frame on each side, an outer width of 3000 leaves a client width of 2880; a
  // window smaller than its frame gets 0 rather than a negative size.
  const int clientWidth = std::max(0, width - frame.left - frame.right);
  const int clientHeight = std::max(0, height - frame.top - frame.bottom);
  if (clientWidth != m_state.clientWidth || clientHeight != m_state.clientHeight) {
    // SetClientArea pushes Geometry itself and raises Form_Resize on a loaded form; a mere move
    // has to push Geometry on its own and raises no event.
    SetClientArea(clientWidth, clientHeight);
  } else if (moved) {
    Changed(FormProperty::Geometry);
  }
}

void Form::SetClientSize(int width, int height) {
  if (width < 0 || height < 0) RaiseInvalidPropertyValue();
  if (width == m_state.clientWidth && height == m_state.clientHeight) return;
  SetClientArea(width, height);
}

void Form::SetClientArea(int width, int height) {
  m_state.clientWidth = width;
  m_state.clientHeight = height;
  Changed(FormProperty::Geometry);
  if (m_loaded) Form_Resize();
}

PixelRect Form::NormalRectPixels() const {
  const ScreenMetrics screen = CurrentToolkit().GetScreen();
  const FrameInsets frame = CurrentToolkit().FrameOf(*this);
  // Width() would give the screen's width for a maximised window, so the normal size is rebuilt
  // from the stored client area.
  const int width = m_state.clientWidth + frame.left + frame.right;
  const int height = m_state.clientHeight + frame.top + frame.bottom;
  PixelRect rect;
  rect.left = m_state.left / screen.twipsPerPixelX;
  rect.top = m_state.top / screen.twipsPerPixelY;
  // Position and size are divided apart, so the width in pixels does not vary with the position:
  // at 15 twips a pixel, a left of 100 and a width of 310 give 6 and 6 + 20 = 26.
  rect.right = rect.left + width / screen.twipsPerPixelX;
  rect.bottom = rect.top + height / screen.twipsPerPixelY;
  return rect;
}

void Form::SetWindowState(int state) {
  if (state < vbNormal || state > vbMaximized) RaiseInvalidPropertyValue();
  if (state == m_state.windowState) return;
  // The stored client size is left alone, so going back to vbNormal brings back the earlier size.
  m_state.windowState = state;
  Changed(FormProperty::WindowState);
  if (m_loaded) Form_Resize();
}

void Form::SetBorderStyle(int style) { Update(m_state.borderStyle, style, FormProperty::BorderStyle); }

void Form::SetMinMaxButtons(bool minButton, bool maxButton) {
  m_state.minButton = minButton;
  m_state.maxButton = maxButton;
  Changed(FormProperty::BorderStyle);
}

void Form::SetEnabled(bool enabled) { Update(m_state.enabled, enabled, FormProperty::Enabled); }

void Form::SetMousePointer(int pointer) { Update(m_state.mousePointer, pointer, FormProperty::MousePointer); }

bool Form::IsReachable() const {
  if (!m_loaded || !m_visible || !m_state.enabled) return false;
  const auto& stack = ModalStack();
  return stack.empty() || stack.back() == this;
}

void Form::Load() {
  if (m_loaded) return;
  // Taken at the first Load alone, before Form_Load can change anything, so it holds what the
  // constructors set and what Unload gives back.
  if (!m_designSaved) {
    m_design = m_state;
    for (Control* control : m_controls) {
      control->SaveCommonDesign();
      control->SaveDesign();
    }
    m_designSaved = true;
  }
  // Set before the two calls, so that what Form_Load changes is pushed to the widgets and a nested
  // Load returns at once.
  m_loaded = true;
  CurrentToolkit().LoadForm(*this);
  Form_Load();
}

void Form::Show(int modal) {
  if (modal == vbModal && m_visible) RaiseAlreadyShown();
  Load();
  if (!m_loaded) return;  // Form_Load unloaded it again
  if (m_visible) {
    ZOrder(vbBringToFront);
    return;
  }
  m_visible = true;
  Form_Resize();
  // Form_Resize may have hidden or unloaded the form, and then there is nothing left to show.
  if (!m_loaded || !m_visible) return;
  if (modal != vbModal) {
    CurrentToolkit().ShowForm(*this);
    return;
  }
  m_modal = true;
  // On the stack before the toolkit runs the form; otherwise IsReachable would report it as
  // blocked by an outer modal form.
  ModalStack().push_back(this);
  try {
    CurrentToolkit().RunModal(*this);
  } catch (...) {
    // The entry has to go on failure too; left behind, it would keep the other forms out of reach.
    ForgetModal(*this);
    m_modal = false;
    throw;
  }
  ForgetModal(*this);
  m_modal = false;
}

void Form::Hide() {
  if (!m_visible) return;
  m_visible = false;
  if (m_loaded) CurrentToolkit().HideForm(*this);
}

bool Form::Unload() { return UnloadFor(vbFormCode); }

void Form::UserClose() {
  if (!IsReachable()) FailUnexpected("the user cannot close " + m_name + ": it is not shown or behind a modal form");
  UnloadFor(vbFormControlMenu);
}

bool Form::UnloadFor(int unloadMode) {
  if (!m_loaded) return true;
  bool cancel = false;
  Form_QueryUnload(cancel, unloadMode);
  // Gives true when the handler itself unloaded the form, since the work is then done, and false
  // when it cancelled.
  if (cancel || !m_loaded) return !m_loaded;
  Form_Unload(cancel);
  if (cancel || !m_loaded) return !m_loaded;
  CurrentToolkit().UnloadForm(*this);
  m_loaded = false;
  m_visible = false;
  m_activeControl = nullptr;
  // Assigned directly, not through the setters, so no change is pushed for widgets that are gone
  // and no Form_Resize is raised.
  m_state = m_design;
  for (Control* control : m_controls) {
    control->RestoreCommonDesign();
    control->RestoreDesign();
  }
  return true;
}

void Form::Refresh() {
  if (m_loaded) CurrentToolkit().Repaint(*this, nullptr);
}

void Form::ZOrder(int position) {
  if (position == vbBringToFront) Changed(FormProperty::ZOrder);
}

void Form::UserResize(int outerWidth, int outerHeight) {
  if (m_state.windowState != vbNormal) return;
  const FrameInsets frame = CurrentToolkit().FrameOf(*this);
  const int clientWidth = std::max(0, outerWidth - frame.left - frame.right);
  const int clientHeight = std::max(0, outerHeight - frame.top - frame.bottom);
  // A size equal to the stored one does nothing, so a toolkit reporting back a size that code has
  // set raises no second Form_Resize.
  if (clientWidth != m_state.clientWidth || clientHeight != m_state.clientHeight) {
    SetClientArea(clientWidth, clientHeight);
  }
}

void Form::UserMove(int left, int top) {
  if (left == m_state.left && top == m_state.top) return;
  m_state.left = left;
  m_state.top = top;
  Changed(FormProperty::Geometry);
}

void Form::UserSetWindowState(int state) { SetWindowState(state); }

void Form::UserPressEnter() {
  if (CommandButton* button = FindButton(false)) button->UserClick();
}

void Form::UserPressEscape() {
  if (CommandButton* button = FindButton(true)) button->UserClick();
}

CommandButton* Form::FindButton(bool cancelButton) const {
  for (Control* control : m_controls) {
    if (control->Kind() != ControlKind::CommandButton) continue;
    auto* button = static_cast<CommandButton*>(control);
    // The first match in order of construction wins; a button that is hidden or disabled is passed
    // over and the search goes on.
    if ((cancelButton ? button->Cancel() : button->Default()) && button->IsUsable()) return button;
  }
  return nullptr;
}

void Form::RaisePaint() {
  if (m_loaded) Form_Paint();
}

void Form::SetActiveControl(Control* control) { Update(m_activeControl, control, FormProperty::Focus); }

void Form::Changed(FormProperty property) {
  if (m_loaded) CurrentToolkit().FormChanged(*this, property);
}

}  // namespace forms
