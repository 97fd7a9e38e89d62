// A COM add-in for the host's tests: at connection it puts "Test Tool..." at the end of FrontPage's
// Format menu and a button on the Pictures toolbar, each showing a message box when clicked; at
// disconnection it deletes them.

#include <cstdint>
#include <string>
#include <vector>

#include "com/server.h"
#include "forms/msg_box.h"
#include "frontpage/application.h"
#include "office/button_events.h"
#include "office/command_bars.h"
#include "office/extensibility.h"

namespace {

// Connection takes the host's application object as FrontPage's interface, walks its command bars
// to the Format menu and the Pictures toolbar, and puts each new control into an event holder;
// both holders call one static click handler. Disconnection undoes this from the same holders and
// then lets go of the application. The entry-point macro at the end passes the class table to the
// COM server code, which makes the add-in through the factory function listed there.
constexpr com::CLSID CLSID_TestAddIn = com::GuidLiteral("{6C1D2E3F-4A5B-4C6D-8E9F-0A1B2C3D4E5F}");
constexpr std::int32_t kFormatMenu = 30006;

class TestAddIn final : public com::Object<office::IDTExtensibility2> {
 public:
  void OnConnection(const com::ComPtr<com::IUnknown>& Application, office::ext_ConnectMode,
                    const com::ComPtr<com::IUnknown>&, std::vector<com::Variant>&) override {
    m_application = Application.As<fp::Application>();
    const com::ComPtr<office::CommandBars> bars = m_application->CommandBars();
    // The menu is looked up by control id, not by caption; the last argument makes the search go
    // into submenus too.
    const com::ComPtr<office::CommandBarPopup> format =
        bars->ActiveMenuBar()->FindControl({}, kFormatMenu, {}, {}, true).As<office::CommandBarPopup>();
    // "TestTool" becomes the control's Parameter, the text Clicked shows. With no Before argument
    // the item goes to the end, and the final true marks it temporary.
    const com::ComPtr<office::CommandBarButton> item =
        format->Controls()->Add(std::int32_t{1}, {}, "TestTool", {}, true).As<office::CommandBarButton>();
    item->Caption("Test &Tool...");
    m_menuItem.Set(item);
    const com::ComPtr<office::CommandBarButton> button = bars->Item("Pictures")
                                                             ->Controls()
                                                             ->Add(std::int32_t{1}, {}, "TestToolbar", {}, true)
                                                             .As<office::CommandBarButton>();
    button->TooltipText("Test Tool");
    m_toolbarButton.Set(button);
  }
  void OnDisconnection(office::ext_DisconnectMode, std::vector<com::Variant>&) override {
    for (office::ButtonWithEvents* held : {&m_menuItem, &m_toolbarButton}) {
      // A holder is still empty if connection stopped before its Set, so Delete is called only
      // through a filled one.
      if (*held) (*held)->Delete();
      held->Reset();
    }
    m_application = nullptr;
  }
  void OnAddInsUpdate(std::vector<com::Variant>&) override {}
  void OnStartupComplete(std::vector<com::Variant>&) override {}
  void OnBeginShutdown(std::vector<com::Variant>&) override {}

 private:
  static void Clicked(const com::ComPtr<office::CommandBarButton>& button, bool&) {
    forms::MsgBox("Clicked " + button->Parameter(), forms::vbOKOnly, "Test Tool");
  }

  com::ComPtr<fp::Application> m_application;
  office::ButtonWithEvents m_menuItem{&Clicked};
  office::ButtonWithEvents m_toolbarButton{&Clicked};
};

const com::ClassInfo kClasses[] = {
    {CLSID_TestAddIn, "Fphost.TestAddIn", "fphost test add-in", &com::CreateInstanceOf<TestAddIn>}};

}  // namespace

TINCTORIA_COM_SERVER_ENTRY_POINTS(kClasses)
