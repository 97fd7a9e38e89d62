#pragma once
// Office's command-bar object model as FrontPage exposes it: the bars, their controls, popup
// menus and buttons, with the Click event of a button. Optional arguments are com::Variant,
// Empty when missing, as in VB. Using a control that was deleted raises error 440.

#include <cstdint>
#include <string>
#include <string_view>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "com/variant.h"
#include "office/picture_object.h"

namespace office {

enum MsoControlType : int {
  msoControlButton = 1,
  msoControlPopup = 10,
  msoControlButtonPopup = 12,
  msoControlSplitButtonPopup = 13,
};

enum MsoButtonStyle : int {
  msoButtonAutomatic = 0,
  msoButtonIcon = 1,
  msoButtonCaption = 2,
  msoButtonIconAndCaption = 3,
};

enum MsoBarType : int {
  msoBarTypeNormal = 0,
  msoBarTypeMenuBar = 1,
};

struct CommandBarControls;
struct CommandBarButton;

struct CommandBarControl : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{D71ECC5D-9118-42F2-8BE1-56BBBE5623A1}");
  using Base = com::IUnknown;

  virtual int Id() = 0;
  virtual int Type() = 0;
  virtual std::string Caption() = 0;
  virtual void Caption(std::string_view caption) = 0;
  virtual std::string Tag() = 0;
  virtual void Tag(std::string_view tag) = 0;
  virtual std::string TooltipText() = 0;
  virtual void TooltipText(std::string_view text) = 0;
  virtual std::string Parameter() = 0;
  virtual void Parameter(std::string_view parameter) = 0;
  virtual bool BeginGroup() = 0;
  virtual void BeginGroup(bool beginGroup) = 0;
  // The position in its collection, from 1.
  virtual int Index() = 0;
  // Removes the control from its bar or popup. `Temporary` is accepted and changes nothing here.
  virtual void Delete(const com::Variant& Temporary = {}) = 0;
};

struct CommandBarPopup : CommandBarControl {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{609AF39C-596D-43B8-BACA-3A3C90BF259E}");
  using Base = CommandBarControl;

  virtual com::ComPtr<CommandBarControls> Controls() = 0;
};

// The event interface of a button (_CommandBarButtonEvents). Every sink advised on a control
// hears each of its clicks, whichever wrapper object it advised through.
struct CommandBarButtonEvents : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{044BE8B9-7FD1-4163-ACB4-2547F19CC4A3}");
  using Base = com::IUnknown;

  virtual void Click(const com::ComPtr<CommandBarButton>& Ctrl, bool& CancelDefault) = 0;
};

// Also offers com::IDispatch for its Picture property, which FrontPage 2002 and later take
// late-bound ("Picture", vbLet, a picture object).
struct CommandBarButton : CommandBarControl {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{353A2D29-E640-4D04-95F2-9372D14DEF63}");
  using Base = CommandBarControl;

  virtual int Style() = 0;
  virtual void Style(int style) = 0;
  // The face; nothing when it has none.
  virtual com::ComPtr<IPictureDisp> Picture() = 0;
  virtual void Picture(const com::ComPtr<IPictureDisp>& picture) = 0;
  // The face from the clipboard's bitmap (or DIB); raises when it holds neither.
  virtual void PasteFace() = 0;

  // The connection point of the Click event; the cookie unadvises. A sink is held until then.
  virtual std::uint32_t Advise(CommandBarButtonEvents* sink) = 0;
  virtual void Unadvise(std::uint32_t cookie) = 0;
};

struct CommandBarControls : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{61680B40-62E1-4C89-8B78-B1EA403FE544}");
  using Base = com::IUnknown;

  virtual int Count() = 0;
  // From 1; error 5 outside 1 to Count.
  virtual com::ComPtr<CommandBarControl> Item(int index) = 0;
  // A new control of `Type` (default a button; a popup for 10, 12, 13; error 5 for others) placed
  // before the control at `Before` (default: at the end; error 5 outside 1 to Count + 1). `Id`
  // defaults to 1, a custom control's id.
  virtual com::ComPtr<CommandBarControl> Add(const com::Variant& Type = {}, const com::Variant& Id = {},
                                             const com::Variant& Parameter = {}, const com::Variant& Before = {},
                                             const com::Variant& Temporary = {}) = 0;
};

struct CommandBar : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{8AA162E8-4765-419A-81FD-AB0587FED28F}");
  using Base = com::IUnknown;

  virtual std::string Name() = 0;
  virtual int Type() = 0;
  virtual com::ComPtr<CommandBarControls> Controls() = 0;
  // The first control, in order, that matches every criterion given; with `Recursive` the popups'
  // controls are searched too, depth first. Nothing when none matches.
  virtual com::ComPtr<CommandBarControl> FindControl(const com::Variant& Type = {}, const com::Variant& Id = {},
                                                     const com::Variant& Tag = {}, const com::Variant& Visible = {},
                                                     const com::Variant& Recursive = {}) = 0;
};

struct CommandBars : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{AF2D4A31-2BA7-4C0D-A62A-A8C0F0D2D23C}");
  using Base = com::IUnknown;

  virtual com::ComPtr<CommandBar> ActiveMenuBar() = 0;
  virtual int Count() = 0;
  // By position from 1 or by name (compared without regard to case); error 5 for neither.
  virtual com::ComPtr<CommandBar> Item(const com::Variant& Index) = 0;
};

}  // namespace office
