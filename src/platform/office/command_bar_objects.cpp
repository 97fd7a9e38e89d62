/*
 * Carries calls on bars, collections and controls through to one shared CommandBarModel. A caller
 * goes from the bars object to a bar, to its controls collection and on to a single control; a
 * popup opens a further collection. Each wrapper hands the same model pointer to those it makes.
 * Wrappers keep no copies of property values, so two wrappers of one control see each other's
 * changes at once. Property reads on a control wrapper go through Live and property writes through
 * Change, and both refuse a deleted control.
 */
#include "office/command_bar_objects.h"

#include <optional>

#include "com/dispatch.h"
#include "com/object.h"
#include "office/clipboard_pictures.h"
#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace office::detail {

// The model's side of the objects: what they read and change, with the observers told.
class ControlAccess {
 public:
  using ControlPtr = std::shared_ptr<Control>;

  // Wrappers can outlive the control's place in the model, so they call this before touching it.
  // The pointer must not be null. The reference returned stays good only while the caller holds
  // its shared pointer.
  static Control& Live(const ControlPtr& control) {
    if (control->Deleted()) throw win::VbError(win::vbErrAutomation, "The control was deleted");
    return *control;
  }

  // Serves the settable properties through a pointer to member. Live runs first, so a deleted
  // control raises with its field untouched and no observer told. The value is stored before the
  // notice goes out, so observers read the new one. Equal values are not filtered: setting the
  // same caption twice notifies twice.
  template <class Field, class Value>
  static void Change(CommandBarModel& model, const ControlPtr& control, Field Control::*field, Value value) {
    Live(control).*field = std::move(value);
    model.NotifyChanged(*control);
  }

  static auto CaptionField() { return &Control::m_caption; }
  static auto TagField() { return &Control::m_tag; }
  static auto TooltipField() { return &Control::m_tooltipText; }
  static auto ParameterField() { return &Control::m_parameter; }
  static auto StyleField() { return &Control::m_style; }
  static auto BeginGroupField() { return &Control::m_beginGroup; }
  static auto FaceField() { return &Control::m_face; }

  static std::vector<ControlPtr>& Children(ControlContainer& container) { return container.m_controls; }
  static ControlContainer* Parent(Control& control) { return control.m_parent; }

  static Control& Insert(CommandBarModel& model, ControlContainer& container, const Bar& bar, std::size_t position,
                         int type, int id, bool temporary) {
    return model.Insert(container, bar, position, type, id, temporary);
  }
  static void Remove(CommandBarModel& model, Control& control) { model.Remove(control); }

  static std::uint32_t Advise(CommandBarModel& model, Control& control, CommandBarButtonEvents* sink) {
    // The counter belongs to the model, not the control, so sinks advised on different controls
    // draw their cookies from one sequence.
    const std::uint32_t cookie = model.m_nextCookie++;
    control.m_sinks.emplace(cookie, com::ComPtr<CommandBarButtonEvents>(sink));
    return cookie;
  }
  // Erasing a cookie that is not in the map does nothing, so unadvising twice is harmless.
  static void Unadvise(Control& control, std::uint32_t cookie) { control.m_sinks.erase(cookie); }
};

namespace {

using Model = std::shared_ptr<CommandBarModel>;
using Access = ControlAccess;

// Declared ahead because the wrappers refer to each other in a circle: ControlsObject needs it for
// its items, while its body needs PopupObject, which in turn makes a ControlsObject.
com::ComPtr<CommandBarControl> MakeControlObject(const Model& model, std::shared_ptr<Control> control);

// The members common to the kinds of control, written once. Interface is the control interface the
// derived wrapper offers, and More adds others, such as IDispatch for buttons.
template <class Interface, class... More>
class ControlObject : public com::Object<Interface, More...> {
 public:
  ControlObject(Model model, std::shared_ptr<Control> control)
      : m_model(std::move(model)), m_control(std::move(control)) {}

  int Id() override { return Access::Live(m_control).Id(); }
  int Type() override { return Access::Live(m_control).Type(); }
  std::string Caption() override { return Access::Live(m_control).Caption(); }
  void Caption(std::string_view caption) override {
    Access::Change(*m_model, m_control, Access::CaptionField(), std::string(caption));
  }
  std::string Tag() override { return Access::Live(m_control).Tag(); }
  void Tag(std::string_view tag) override { Access::Change(*m_model, m_control, Access::TagField(), std::string(tag)); }
  std::string TooltipText() override { return Access::Live(m_control).TooltipText(); }
  void TooltipText(std::string_view text) override {
    Access::Change(*m_model, m_control, Access::TooltipField(), std::string(text));
  }
  std::string Parameter() override { return Access::Live(m_control).Parameter(); }
  void Parameter(std::string_view parameter) override {
    Access::Change(*m_model, m_control, Access::ParameterField(), std::string(parameter));
  }
  bool BeginGroup() override { return Access::Live(m_control).BeginGroup(); }
  void BeginGroup(bool beginGroup) override {
    Access::Change(*m_model, m_control, Access::BeginGroupField(), beginGroup);
  }
  // Searched for on each call rather than stored, since inserting or removing a sibling shifts the
  // positions. Identity of the pointer decides, so controls with equal ids or captions are not
  // confused. The third sibling is found at i = 2 and answers 3.
  int Index() override {
    Control& control = Access::Live(m_control);
    const auto& siblings = Access::Children(*Access::Parent(control));
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i] == m_control) return static_cast<int>(i) + 1;
    throw win::VbError(win::vbErrAutomation);
  }
  // Live comes first, so a control already deleted raises here instead of reaching Remove a second
  // time.
  void Delete(const com::Variant&) override { Access::Remove(*m_model, Access::Live(m_control)); }

 protected:
  Model m_model;
  // Shared ownership keeps the Control object itself valid after the model lets go of it, which is
  // what allows Live to ask whether it was deleted.
  std::shared_ptr<Control> m_control;
};

// One collection class for both bars and popups. It works on the container's own vector, so Count
// and Item follow controls added or removed after the collection was handed out.
class ControlsObject final : public com::Object<CommandBarControls> {
 public:
  // `owner` keeps the container alive: the bar, or the popup control.
  ControlsObject(Model model, std::shared_ptr<void> owner, ControlContainer& container, const Bar& bar,
                 std::shared_ptr<Control> popup)
      : m_model(std::move(model)),
        m_owner(std::move(owner)),
        m_container(container),
        m_bar(bar),
        m_popup(std::move(popup)) {}

  int Count() override { return static_cast<int>(Children().size()); }

  com::ComPtr<CommandBarControl> Item(int index) override {
    auto& children = Children();
    if (index < 1 || index > static_cast<int>(children.size())) throw win::VbError(win::vbErrInvalidProcedureCall);
    return MakeControlObject(m_model, children[static_cast<std::size_t>(index) - 1]);
  }

  // Arguments are checked and converted before Insert, so a bad type, position or conversion
  // raises while the container is still unchanged.
  com::ComPtr<CommandBarControl> Add(const com::Variant& Type, const com::Variant& Id, const com::Variant& Parameter,
                                     const com::Variant& Before, const com::Variant& Temporary) override {
    auto& children = Children();
    const int type = Type.IsEmpty() ? msoControlButton : Type.ToLong();
    if (type != msoControlButton && type != msoControlPopup && type != msoControlButtonPopup &&
        type != msoControlSplitButtonPopup)
      throw win::VbError(win::vbErrInvalidProcedureCall);
    // Before counts from 1 and may be one past the end. With three controls and no Before, it
    // becomes 4, which Insert receives as position 3, behind the last control; a Before of 1 gives
    // position 0.
    const int before = Before.IsEmpty() ? static_cast<int>(children.size()) + 1 : Before.ToLong();
    if (before < 1 || before > static_cast<int>(children.size()) + 1)
      throw win::VbError(win::vbErrInvalidProcedureCall);
    const int id = Id.IsEmpty() ? 1 : Id.ToLong();
    const bool temporary = !Temporary.IsEmpty() && Temporary.ToBool();
    const std::string parameter = Parameter.IsEmpty() ? std::string() : Parameter.ToString();
    Control& control =
        Access::Insert(*m_model, m_container, m_bar, static_cast<std::size_t>(before) - 1, type, id, temporary);
    // Insert returns a plain reference. The wrapper needs a share in the ownership, so it is taken
    // from the control itself.
    const std::shared_ptr<Control> added = control.shared_from_this();
    // Insert takes no parameter text, so it is set afterwards through Change, which also tells the
    // observers. An empty text is skipped and causes no such notice.
    if (!parameter.empty()) Access::Change(*m_model, added, Access::ParameterField(), parameter);
    return MakeControlObject(m_model, added);
  }

 private:
  // Goes through Live on each call when the collection belongs to a popup, so a collection kept
  // after its popup was deleted raises instead of showing the old contents.
  std::vector<std::shared_ptr<Control>>& Children() {
    if (m_popup) Access::Live(m_popup);
    return Access::Children(m_container);
  }

  Model m_model;
  std::shared_ptr<void> m_owner;
  ControlContainer& m_container;
  const Bar& m_bar;
  // Null for a bar's collection, which then has no deletion check.
  std::shared_ptr<Control> m_popup;
};

class PopupObject final : public ControlObject<CommandBarPopup> {
 public:
  using ControlObject::ControlObject;
  // The popup control is itself the container. It is passed as owner, to keep that container
  // alive, and again as popup, to have its deletion noticed.
  com::ComPtr<CommandBarControls> Controls() override {
    Control& popup = Access::Live(m_control);
    return com::MakeObject<ControlsObject>(m_model, m_control, popup, *popup.OwningBar(), m_control);
  }
};

class ButtonObject final : public ControlObject<CommandBarButton, com::IDispatch> {
 public:
  using ControlObject::ControlObject;

  int Style() override { return Access::Live(m_control).Style(); }
  void Style(int style) override { Access::Change(*m_model, m_control, Access::StyleField(), style); }
  com::ComPtr<IPictureDisp> Picture() override { return MakePictureObject(Access::Live(m_control).Face()); }
  void Picture(const com::ComPtr<IPictureDisp>& picture) override {
    // A null picture object stores a null face, which removes the button's picture.
    Access::Change(*m_model, m_control, Access::FaceField(),
                   picture ? picture->Pixels() : std::shared_ptr<const imaging::Picture>());
  }
  void PasteFace() override {
    // Checked before the clipboard is read, so a deleted button raises its own error and not a
    // clipboard one.
    Access::Live(m_control);
    std::shared_ptr<const imaging::Picture> face = GetClipboardPicture(win::vbCFBitmap);
    // The bitmap format is preferred; DIB is tried only when it yields no picture.
    if (!face) face = GetClipboardPicture(win::vbCFDIB);
    if (!face) throw win::VbError(win::vbErrAutomation, "Method 'PasteFace' of object '_CommandBarButton' failed");
    Access::Change(*m_model, m_control, Access::FaceField(), std::move(face));
  }

  std::uint32_t Advise(CommandBarButtonEvents* sink) override {
    if (!sink) throw win::VbError(win::vbErrInvalidProcedureCall);
    return Access::Advise(*m_model, Access::Live(m_control), sink);
  }
  // Uses the control without Live, so a listener can still let go of its sink after the button was
  // deleted.
  void Unadvise(std::uint32_t cookie) override { Access::Unadvise(*m_control, cookie); }

  // Late-bound access to Picture alone. Both directions call the typed Picture methods, so the
  // deletion check and the notice to observers apply here too.
  com::HRESULT Invoke(std::string_view name, com::CallType callType, std::span<com::Variant> arguments,
                      com::Variant* result, com::ExcepInfo* exception) override {
    if (!win::EqualsIgnoreCase(name, "Picture")) return com::DISP_E_UNKNOWNNAME;
    try {
      if (callType == com::vbLet) {
        if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
        const com::ComPtr<IPictureDisp> picture = arguments[0].ToObject().TryAs<IPictureDisp>();
        // A null picture gets through only for an Empty argument, where it clears the face. Any
        // other argument without a picture interface is a type mismatch.
        if (!picture && !arguments[0].IsEmpty()) return com::DISP_E_TYPEMISMATCH;
        Picture(picture);
        return com::S_OK;
      }
      if (callType == com::vbGet) {
        if (!arguments.empty()) return com::DISP_E_BADPARAMCOUNT;
        // The caller may pass no result pointer. A button without a face gives a variant made from
        // a null object pointer.
        if (result) *result = com::Variant(com::ComPtr<com::IUnknown>(Picture()));
        return com::S_OK;
      }
      return com::DISP_E_MEMBERNOTFOUND;
    } catch (...) {
      // Errors leave as a result code with the details in exception, so a VbError from Live does
      // not escape Invoke as a C++ exception.
      return com::ReportCurrentException(exception);
    }
  }
};

// A control of another kind answers only CommandBarControl.
class PlainControlObject final : public ControlObject<CommandBarControl> {
 public:
  using ControlObject::ControlObject;
};

// Chooses the wrapper by kind, testing IsPopup first so that a popup offers its Controls. The
// control must not be null.
com::ComPtr<CommandBarControl> MakeControlObject(const Model& model, std::shared_ptr<Control> control) {
  if (control->IsPopup()) return com::MakeObject<PopupObject>(model, std::move(control));
  if (control->Type() == msoControlButton) return com::MakeObject<ButtonObject>(model, std::move(control));
  return com::MakeObject<PlainControlObject>(model, std::move(control));
}

// A criterion not given accepts any control, so with none given the first control matches. Tags
// are compared exactly, including case.
bool Matches(const Control& control, const std::optional<int>& type, const std::optional<int>& id,
             const std::optional<std::string>& tag) {
  return (!type || control.Type() == *type) && (!id || control.Id() == *id) && (!tag || control.Tag() == *tag);
}

// A control is tested before its own children, and a popup's children before the popup's next
// sibling. For a popup A holding B, followed by C, the order is A, B, C; without recursive it is
// A, C.
std::shared_ptr<Control> Find(const ControlContainer& container, const std::optional<int>& type,
                              const std::optional<int>& id, const std::optional<std::string>& tag, bool recursive) {
  for (const auto& control : container.Controls()) {
    if (Matches(*control, type, id, tag)) return control;
    if (recursive && control->IsPopup())
      if (auto found = Find(*control, type, id, tag, recursive)) return found;
  }
  return nullptr;
}

class BarObject final : public com::Object<CommandBar> {
 public:
  BarObject(Model model, std::shared_ptr<Bar> bar) : m_model(std::move(model)), m_bar(std::move(bar)) {}

  std::string Name() override { return m_bar->Name(); }
  int Type() override { return m_bar->Type(); }
  com::ComPtr<CommandBarControls> Controls() override {
    // The bar serves as owner, container and bar in one; no popup is passed.
    return com::MakeObject<ControlsObject>(m_model, m_bar, *m_bar, *m_bar, nullptr);
  }
  com::ComPtr<CommandBarControl> FindControl(const com::Variant& Type, const com::Variant& Id, const com::Variant& Tag,
                                             const com::Variant&, const com::Variant& Recursive) override {
    // Empty turns into no criterion, which differs from a given zero or empty text: those must
    // match.
    const auto type = Type.IsEmpty() ? std::nullopt : std::optional<int>(Type.ToLong());
    const auto id = Id.IsEmpty() ? std::nullopt : std::optional<int>(Id.ToLong());
    const auto tag = Tag.IsEmpty() ? std::nullopt : std::optional<std::string>(Tag.ToString());
    const bool recursive = !Recursive.IsEmpty() && Recursive.ToBool();
    std::shared_ptr<Control> found = Find(*m_bar, type, id, tag, recursive);
    return found ? MakeControlObject(m_model, std::move(found)) : nullptr;
  }

 private:
  Model m_model;
  std::shared_ptr<Bar> m_bar;
};

class CommandBarsObject final : public com::Object<CommandBars> {
 public:
  explicit CommandBarsObject(Model model) : m_model(std::move(model)) {}

  // The first bar of the menu type, or null when the model has none.
  com::ComPtr<CommandBar> ActiveMenuBar() override {
    for (const auto& bar : m_model->Bars())
      if (bar->Type() == msoBarTypeMenuBar) return com::MakeObject<BarObject>(m_model, bar);
    return nullptr;
  }
  int Count() override { return static_cast<int>(m_model->Bars().size()); }
  com::ComPtr<CommandBar> Item(const com::Variant& Index) override {
    const auto& bars = m_model->Bars();
    // A string is taken as a name even when it looks like a number: "1" looks for a bar called 1,
    // not the first bar. Other variants are converted to a position.
    if (Index.Type() == com::vbString) {
      for (const auto& bar : bars)
        if (win::EqualsIgnoreCase(bar->Name(), Index.ToString())) return com::MakeObject<BarObject>(m_model, bar);
      throw win::VbError(win::vbErrInvalidProcedureCall);
    }
    const int index = Index.ToLong();
    if (index < 1 || index > static_cast<int>(bars.size())) throw win::VbError(win::vbErrInvalidProcedureCall);
    return com::MakeObject<BarObject>(m_model, bars[static_cast<std::size_t>(index) - 1]);
  }

 private:
  Model m_model;
};

}  // namespace

com::ComPtr<CommandBars> MakeCommandBarsObject(std::shared_ptr<CommandBarModel> model) {
  return com::MakeObject<CommandBarsObject>(std::move(model));
}

com::ComPtr<CommandBarButton> MakeButtonObject(std::shared_ptr<CommandBarModel> model,
                                               std::shared_ptr<Control> button) {
  return com::MakeObject<ButtonObject>(std::move(model), std::move(button));
}

}  // namespace office::detail
