#pragma once
// An owning interface pointer: one reference held, released when it goes.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "com/unknown.h"
#include "win/vb_error.h"

namespace com {

template <class T>
class ComPtr {
 public:
  ComPtr() noexcept = default;
  ComPtr(std::nullptr_t) noexcept {}
  // Shares `object`: adds a reference of its own.
  explicit ComPtr(T* object) noexcept : m_object(object) {
    if (m_object) m_object->AddRef();
  }
  ComPtr(const ComPtr& other) noexcept : ComPtr(other.m_object) {}
  ComPtr(ComPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  // From a class or a more derived interface to one it unambiguously implements.
  template <class U>
  requires std::is_convertible_v<U*, T*> ComPtr(const ComPtr<U>& other)
  noexcept : ComPtr(static_cast<T*>(other.Get())) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> ComPtr(ComPtr<U>&& other)
  noexcept : m_object(other.Detach()) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }

  // Takes over a reference the caller already holds (an out-parameter of QueryInterface, ...).
  static ComPtr Attach(T* object) noexcept {
    ComPtr result;
    result.m_object = object;
    return result;
  }

  // Hands the reference to the caller.
  T* Detach() noexcept { return std::exchange(m_object, nullptr); }

  void Reset() noexcept {
    if (T* object = std::exchange(m_object, nullptr)) object->Release();
  }

  T* Get() const noexcept { return m_object; }
  explicit operator bool() const noexcept { return m_object != nullptr; }

  // Using Nothing is run-time error 91, as in VB.
  T* operator->() const {
    if (!m_object) throw win::VbError(win::vbErrObjectNotSet);
    return m_object;
  }

  // For out-parameters: releases what is held and gives the slot to fill.
  void** ReleaseAndGetAddressOf() noexcept {
    Reset();
    return reinterpret_cast<void**>(&m_object);
  }

  // The same object through interface U, or empty when it does not offer U.
  template <class U>
  ComPtr<U> TryAs() const noexcept {
    ComPtr<U> result;
    if (m_object) m_object->QueryInterface(U::InterfaceId, result.ReleaseAndGetAddressOf());
    return result;
  }

  // As VB's typed Set: error 91 for Nothing, error 13 "Type mismatch" when U is not offered.
  template <class U>
  ComPtr<U> As() const {
    if (!m_object) throw win::VbError(win::vbErrObjectNotSet);
    ComPtr<U> result = TryAs<U>();
    if (!result) throw win::VbError(win::vbErrTypeMismatch);
    return result;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept { return a.m_object == b.m_object; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept { return a.m_object == nullptr; }

 private:
  T* m_object = nullptr;
};

}  // namespace com
