#pragma once
// The command bars of a host: the bars with their controls, which the host builds its menus and
// toolbars from and which the add-ins reach through the object model (command_bars.h). The host
// creates its own bars and controls here, watches every change through an observer, and passes
// a person's click on a button to Click, which raises the button's Click event.
//
//   auto bars = office::CommandBarModel::Create();
//   office::Bar& menu = bars->AddBar("Menu Bar", office::msoBarTypeMenuBar);
//   office::Control& format = bars->AddControl(menu, office::msoControlPopup, 30006, "F&ormat");
//   application->CommandBars() answers bars->Object();
//
// Bars and controls live as long as the model or an object of the object model refers to them;
// a deleted control stays readable but belongs to no bar.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/com_ptr.h"
#include "imaging/picture.h"
#include "office/command_bars.h"

namespace office {

class Bar;
class Control;
class CommandBarModel;

namespace detail {
class ControlAccess;
}

// What a bar or a popup holds, in order.
class ControlContainer {
 public:
  const std::vector<std::shared_ptr<Control>>& Controls() const { return m_controls; }

 protected:
  ControlContainer() = default;
  ~ControlContainer() = default;

 private:
  friend class CommandBarModel;
  friend class detail::ControlAccess;
  std::vector<std::shared_ptr<Control>> m_controls;
};

class Bar : public ControlContainer {
 public:
  Bar(std::string name, int type) : m_name(std::move(name)), m_type(type) {}
  const std::string& Name() const { return m_name; }
  int Type() const { return m_type; }

 private:
  std::string m_name;
  int m_type;
};

class Control : public ControlContainer, public std::enable_shared_from_this<Control> {
 public:
  int Id() const { return m_id; }
  int Type() const { return m_type; }
  bool IsPopup() const;
  const std::string& Caption() const { return m_caption; }
  const std::string& Tag() const { return m_tag; }
  const std::string& TooltipText() const { return m_tooltipText; }
  const std::string& Parameter() const { return m_parameter; }
  int Style() const { return m_style; }
  bool BeginGroup() const { return m_beginGroup; }
  bool Temporary() const { return m_temporary; }
  // The button's face; nothing when it has none.
  const std::shared_ptr<const imaging::Picture>& Face() const { return m_face; }
  // The bar it lies on, directly or inside popups; nothing once deleted.
  const Bar* OwningBar() const { return m_bar; }
  // The bar or popup that holds it; nothing once deleted.
  const ControlContainer* Parent() const { return m_parent; }
  bool Deleted() const { return m_parent == nullptr; }

  Control(int type, int id) : m_id(id), m_type(type) {}

 private:
  friend class CommandBarModel;
  friend class detail::ControlAccess;
  int m_id;
  int m_type;
  std::string m_caption;
  std::string m_tag;
  std::string m_tooltipText;
  std::string m_parameter;
  int m_style = msoButtonAutomatic;
  bool m_beginGroup = false;
  bool m_temporary = false;
  std::shared_ptr<const imaging::Picture> m_face;
  const Bar* m_bar = nullptr;
  ControlContainer* m_parent = nullptr;
  // The Click sinks advised on the button, by cookie.
  std::map<std::uint32_t, com::ComPtr<CommandBarButtonEvents>> m_sinks;
};

// What a host watches: each control that comes, changes (caption, tag, tooltip, style, group,
// face) or goes, whoever made the change.
class CommandBarObserver {
 public:
  virtual void ControlAdded(const Control& control) = 0;
  virtual void ControlChanged(const Control& control) = 0;
  virtual void ControlDeleted(const Control& control) = 0;

 protected:
  ~CommandBarObserver() = default;
};

class CommandBarModel : public std::enable_shared_from_this<CommandBarModel> {
 public:
  static std::shared_ptr<CommandBarModel> Create();

  CommandBarModel(const CommandBarModel&) = delete;
  CommandBarModel& operator=(const CommandBarModel&) = delete;

  // The host's own bars, in order; the first menu bar is the active one.
  Bar& AddBar(std::string name, int type);
  // Removes a bar with all its controls.
  void DeleteBar(const Bar& bar);
  const std::vector<std::shared_ptr<Bar>>& Bars() const { return m_bars; }
  // Nothing when there is none.
  const Bar* ActiveMenuBar() const;
  // By name, without regard to case; nothing when there is none.
  const Bar* FindBar(std::string_view name) const;

  // The host's own controls (not temporary), appended to a bar or a popup.
  Control& AddControl(Bar& bar, int type, int id, std::string caption);
  Control& AddControl(Control& popup, int type, int id, std::string caption);

  // A person clicks `button`: every sink advised on it hears Click, in the order they were
  // advised, with one CancelDefault flag that starts false; the flag as they left it. A sink
  // unadvised by an earlier one during the click is not called.
  bool Click(const Control& button);

  void AddObserver(CommandBarObserver& observer);
  void RemoveObserver(CommandBarObserver& observer);

  // Application.CommandBars.
  com::ComPtr<CommandBars> Object();

 private:
  friend class detail::ControlAccess;
  CommandBarModel() = default;

  Control& Insert(ControlContainer& container, const Bar& bar, std::size_t position, int type, int id, bool temporary);
  void Remove(Control& control);
  void NotifyAdded(const Control& control);
  void NotifyChanged(const Control& control);
  void NotifyDeleted(const Control& control);

  std::vector<std::shared_ptr<Bar>> m_bars;
  std::vector<CommandBarObserver*> m_observers;
  std::uint32_t m_nextCookie = 1;
};

}  // namespace office
