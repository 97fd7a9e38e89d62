/*
 * Keeps the state that controls share and tells the toolkit when it changes. Setters store the new
 * value first and then call Changed, since the toolkit reads the state back from the control;
 * before the form is loaded nothing is pushed, so a form's constructor can set up its design
 * silently. The focus is not kept here but in the form, as its one active control.
 */
#include "forms/control.h"

#include <utility>

#include "forms/form.h"
#include "forms/form_errors.h"
#include "forms/toolkit.h"

namespace forms {

namespace {

void RequireSize(int twips) {
  if (twips < 0) RaiseInvalidPropertyValue();
}

}  // namespace

Control::Control(Form& form, ControlKind kind, std::string name, Control* container)
    : m_form(form), m_kind(kind), m_name(std::move(name)), m_container(container) {
  // The derived part of the control is not built yet, so Register does no more than store the
  // address. The order of construction is also the order in which the form searches its buttons.
  m_form.Register(*this);
}

// A form's member controls are destroyed before its Form base, so the list still exists here.
Control::~Control() { m_form.Unregister(*this); }

void Control::SetLeft(int twips) { Move(twips, m_common.top, m_common.width, m_common.height); }
void Control::SetTop(int twips) { Move(m_common.left, twips, m_common.width, m_common.height); }
void Control::SetWidth(int twips) { Move(m_common.left, m_common.top, twips, m_common.height); }
void Control::SetHeight(int twips) { Move(m_common.left, m_common.top, m_common.width, twips); }

void Control::Move(int left, int top, int width, int height) {
  // Both sizes are checked before anything is stored, so a rejected call leaves the old geometry
  // whole. Left and top may be negative.
  RequireSize(width);
  RequireSize(height);
  if (left == m_common.left && top == m_common.top && width == m_common.width && height == m_common.height) return;
  m_common.left = left;
  m_common.top = top;
  m_common.width = width;
  m_common.height = height;
  Changed(Property::Geometry);
}

void Control::SetEnabled(bool enabled) { Update(m_common.enabled, enabled, Property::Enabled); }

void Control::SetVisible(bool visible) { Update(m_common.visible, visible, Property::Visible); }

void Control::SetToolTipText(std::string text) { Update(m_common.toolTipText, std::move(text), Property::ToolTipText); }

void Control::SetMousePointer(int pointer) { Update(m_common.mousePointer, pointer, Property::MousePointer); }

void Control::SetMouseIcon(MouseIcon icon) {
  // No comparison is made here, so setting the same icon again is pushed again.
  m_common.mouseIcon = std::move(icon);
  Changed(Property::MousePointer);
}

void Control::SetFontBold(bool bold) { Update(m_common.fontBold, bold, Property::Font); }

void Control::SetFontUnderline(bool underline) { Update(m_common.fontUnderline, underline, Property::Font); }

void Control::SetForeColor(unsigned bgr) { Update(m_common.foreColor, bgr, Property::Font); }

bool Control::IsUsable() const {
  for (const Control* c = this; c; c = c->m_container) {
    if (!c->m_common.visible || !c->m_common.enabled) return false;
  }
  return m_form.IsReachable();
}

void Control::SetFocus() {
  // The containers are walked as in IsUsable, but less is asked of the form: one that waits behind
  // a modal form can still be given an active control.
  for (const Control* c = this; c; c = c->m_container) {
    if (!c->m_common.visible || !c->m_common.enabled) RaiseInvalidCall();
  }
  if (!m_form.IsLoaded() || !m_form.Visible() || !m_form.Enabled()) RaiseInvalidCall();
  m_form.SetActiveControl(this);
}

bool Control::HasFocus() const { return m_form.ActiveControl() == this; }

void Control::Refresh() {
  if (m_form.IsLoaded()) CurrentToolkit().Repaint(m_form, this);
}

void Control::UserFocus() { m_form.SetActiveControl(this); }

void Control::Changed(Property property, int index) {
  if (m_form.IsLoaded()) CurrentToolkit().ControlChanged(*this, property, index);
}

void Control::RequireUsable(std::string_view action) const {
  if (!IsUsable()) {
    FailUnexpected("the user cannot " + std::string(action) + " " + m_form.Name() + "." + m_name +
                   ": it is hidden, disabled or behind a modal form");
  }
}

}  // namespace forms
