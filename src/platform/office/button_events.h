#pragma once
// A button reference that receives the button's Click event, as VB's `WithEvents btn As
// CommandBarButton`: setting it advises a sink of its own on the button, setting it to nothing
// (or destroying it) unadvises, so a released reference hears nothing more.

#include <cstdint>
#include <functional>
#include <utility>

#include "com/com_ptr.h"
#include "com/object.h"
#include "office/command_bars.h"

namespace office {

class ButtonWithEvents {
 public:
  using ClickHandler = std::function<void(const com::ComPtr<CommandBarButton>& Ctrl, bool& CancelDefault)>;

  explicit ButtonWithEvents(ClickHandler onClick) : m_onClick(std::move(onClick)) {}
  ~ButtonWithEvents() { Reset(); }
  ButtonWithEvents(const ButtonWithEvents&) = delete;
  ButtonWithEvents& operator=(const ButtonWithEvents&) = delete;

  // Set btn = button (Nothing allowed).
  void Set(com::ComPtr<CommandBarButton> button) {
    Reset();
    if (!button) return;
    com::ComPtr<Sink> sink = com::MakeObject<Sink>(this);
    m_cookie = button->Advise(sink.Get());
    m_sink = std::move(sink);
    m_button = std::move(button);
  }

  // Set btn = Nothing. A button that is already deleted cannot be unadvised, and needs not be.
  void Reset() noexcept {
    if (m_sink) m_sink->Forget();
    if (m_button) {
      try {
        m_button->Unadvise(m_cookie);
      } catch (...) {
      }
    }
    m_sink.Reset();
    m_button.Reset();
  }

  const com::ComPtr<CommandBarButton>& Get() const { return m_button; }
  CommandBarButton* operator->() const { return m_button.operator->(); }
  explicit operator bool() const { return static_cast<bool>(m_button); }

 private:
  class Sink final : public com::Object<CommandBarButtonEvents> {
   public:
    explicit Sink(ButtonWithEvents* owner) : m_owner(owner) {}
    void Click(const com::ComPtr<CommandBarButton>& Ctrl, bool& CancelDefault) override {
      if (m_owner && m_owner->m_onClick) m_owner->m_onClick(Ctrl, CancelDefault);
    }
    // A click already under way when the reference goes reaches nobody.
    void Forget() { m_owner = nullptr; }

   private:
    ButtonWithEvents* m_owner;
  };

  ClickHandler m_onClick;
  com::ComPtr<CommandBarButton> m_button;
  com::ComPtr<Sink> m_sink;
  std::uint32_t m_cookie = 0;
};

}  // namespace office
