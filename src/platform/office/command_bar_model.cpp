/*
 * Keeps the tree of bars, popups and controls, and tells observers of each control added, changed
 * or deleted. Insert and Remove are where controls enter and leave the tree, and they keep the
 * parent and bar links in step with the containers' lists. Click runs the sinks advised on a
 * button, which may alter the tree or the sinks meanwhile.
 */
#include "office/command_bar_model.h"

#include <algorithm>

#include "office/command_bar_objects.h"
#include "win/ansi_text.h"

namespace office {

bool Control::IsPopup() const {
  return m_type == msoControlPopup || m_type == msoControlButtonPopup || m_type == msoControlSplitButtonPopup;
}

// The private constructor rules out std::make_shared. The model has to be owned by a shared_ptr,
// because Click and Object call shared_from_this.
std::shared_ptr<CommandBarModel> CommandBarModel::Create() {
  return std::shared_ptr<CommandBarModel>(new CommandBarModel());
}

Bar& CommandBarModel::AddBar(std::string name, int type) {
  m_bars.push_back(std::make_shared<Bar>(std::move(name), type));
  return *m_bars.back();
}

void CommandBarModel::DeleteBar(const Bar& bar) {
  const auto found = std::find_if(m_bars.begin(), m_bars.end(), [&](const auto& held) { return held.get() == &bar; });
  if (found == m_bars.end()) return;
  // Controls go from last to first, each reported deleted while the bar is still listed in m_bars.
  const std::shared_ptr<Bar> kept = *found;
  while (!kept->m_controls.empty()) Remove(*kept->m_controls.back());
  m_bars.erase(found);
}

const Bar* CommandBarModel::ActiveMenuBar() const {
  for (const auto& bar : m_bars)
    if (bar->Type() == msoBarTypeMenuBar) return bar.get();
  return nullptr;
}

const Bar* CommandBarModel::FindBar(std::string_view name) const {
  for (const auto& bar : m_bars)
    if (win::EqualsIgnoreCase(bar->Name(), name)) return bar.get();
  return nullptr;
}

Control& CommandBarModel::AddControl(Bar& bar, int type, int id, std::string caption) {
  // Insert already reports the control as added, with an empty caption; observers get the caption
  // from the change notice that follows.
  Control& control = Insert(bar, bar, bar.m_controls.size(), type, id, false);
  control.m_caption = std::move(caption);
  NotifyChanged(control);
  return control;
}

Control& CommandBarModel::AddControl(Control& popup, int type, int id, std::string caption) {
  // The new control takes over the popup's bar, so controls at any depth name the same one. The
  // popup must not be deleted, as it then has no bar.
  Control& control = Insert(popup, *popup.m_bar, popup.m_controls.size(), type, id, false);
  control.m_caption = std::move(caption);
  NotifyChanged(control);
  return control;
}

Control& CommandBarModel::Insert(ControlContainer& container, const Bar& bar, std::size_t position, int type, int id,
                                 bool temporary) {
  auto control = std::make_shared<Control>(type, id);
  control->m_bar = &bar;
  control->m_parent = &container;
  control->m_temporary = temporary;
  // `position` runs from 0 to the container's size, which appends. The links are set beforehand,
  // so observers can already ask for the parent and bar.
  container.m_controls.insert(container.m_controls.begin() + static_cast<std::ptrdiff_t>(position), control);
  NotifyAdded(*control);
  return *control;
}

// Empties a popup before removing it, so removing File with Save inside reports Save first, then
// File.
void CommandBarModel::Remove(Control& control) {
  if (control.Deleted()) return;
  while (!control.m_controls.empty()) Remove(*control.m_controls.back());
  auto& siblings = control.m_parent->m_controls;
  const auto found =
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& held) { return held.get() == &control; });
  // Keeps the control alive past the erase, which may drop the last other reference, until
  // observers have been told.
  const std::shared_ptr<Control> kept = *found;
  siblings.erase(found);
  // A null parent is what Deleted() tests, so observers already see the control as deleted.
  control.m_parent = nullptr;
  control.m_bar = nullptr;
  control.m_sinks.clear();
  NotifyDeleted(control);
}

bool CommandBarModel::Click(const Control& button) {
  bool cancelDefault = false;
  if (button.Deleted()) return cancelDefault;
  // The control may lose sinks (or go) while its sinks run: each is looked up again before its call.
  std::vector<std::uint32_t> cookies;
  // The map iterates by ascending cookie. A sink advised during the click is not in this list and
  // waits for the next one.
  for (const auto& [cookie, sink] : button.m_sinks) cookies.push_back(cookie);
  const com::ComPtr<CommandBarButton> ctrl =
      detail::MakeButtonObject(shared_from_this(), std::const_pointer_cast<Control>(button.shared_from_this()));
  for (const std::uint32_t cookie : cookies) {
    const auto sink = button.m_sinks.find(cookie);
    if (sink == button.m_sinks.end()) continue;
    // This reference keeps a sink alive if it unadvises itself inside its own Click.
    const com::ComPtr<CommandBarButtonEvents> held = sink->second;
    held->Click(ctrl, cancelDefault);
  }
  return cancelDefault;
}

// Only the pointer is kept, so an observer must be removed before it is destroyed.
void CommandBarModel::AddObserver(CommandBarObserver& observer) { m_observers.push_back(&observer); }

void CommandBarModel::RemoveObserver(CommandBarObserver& observer) { std::erase(m_observers, &observer); }

com::ComPtr<CommandBars> CommandBarModel::Object() { return detail::MakeCommandBarsObject(shared_from_this()); }

// Observers may come and go while they are told.
void CommandBarModel::NotifyAdded(const Control& control) {
  for (CommandBarObserver* observer : std::vector(m_observers)) observer->ControlAdded(control);
}
void CommandBarModel::NotifyChanged(const Control& control) {
  for (CommandBarObserver* observer : std::vector(m_observers)) observer->ControlChanged(control);
}
void CommandBarModel::NotifyDeleted(const Control& control) {
  for (CommandBarObserver* observer : std::vector(m_observers)) observer->ControlDeleted(control);
}

}  // namespace office
