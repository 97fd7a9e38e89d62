#pragma once
// The implementation side of objects: reference counting, QueryInterface over the interfaces a
// class lists, and the per-library count of live objects and server locks behind DllCanUnloadNow.

#include <atomic>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "com/com_ptr.h"
#include "com/unknown.h"

namespace com {

namespace detail {
// Hidden, so each library that includes this header counts its own objects.
[[gnu::visibility("hidden")]] inline std::atomic<long> g_moduleLocks{0};
}  // namespace detail

inline void LockModule() noexcept { ++detail::g_moduleLocks; }
inline void UnlockModule() noexcept { --detail::g_moduleLocks; }
// What DllCanUnloadNow returns: S_OK once no object of this library lives and no lock is held.
inline HRESULT CanUnloadModule() noexcept { return detail::g_moduleLocks.load() == 0 ? S_OK : S_FALSE; }

// Base of a class implementing `Interfaces...`: class Colorizer : public com::Object<IColorizer> {...}.
// The count starts at 0; MakeObject or the first QueryInterface takes the first reference.
template <class... Interfaces>
class Object : public Interfaces... {
  static_assert(sizeof...(Interfaces) > 0, "an object implements at least one interface");

 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown)
      *object = static_cast<IUnknown*>(static_cast<First*>(this));
    else
      (FindInterface<Interfaces>(static_cast<Interfaces*>(this), iid, object) || ...);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG AddRef() override { return ++m_references; }

  ULONG Release() override {
    const ULONG remaining = --m_references;
    if (remaining == 0) delete this;
    return remaining;
  }

 protected:
  Object() noexcept { LockModule(); }
  ~Object() override { UnlockModule(); }

 private:
  template <class I, class...>
  struct FirstOf {
    using Type = I;
  };
  using First = typename FirstOf<Interfaces...>::Type;

  // `I`, then the interfaces it extends, up to (not including) IUnknown.
  template <class I>
  static bool FindInterface(I* self, const IID& iid, void** object) {
    if (iid == I::InterfaceId) {
      *object = self;
      return true;
    }
    using Base = typename I::Base;
    static_assert(std::is_base_of_v<Base, I>, "an interface's Base is the interface it extends");
    if constexpr (std::is_same_v<Base, IUnknown>)
      return false;
    else
      return FindInterface<Base>(static_cast<Base*>(self), iid, object);
  }

  std::atomic<ULONG> m_references{0};
};

// A new object holding its first reference.
template <class T, class... Args>
ComPtr<T> MakeObject(Args&&... args) {
  return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// A new T asked for `iid`, as a class factory's CreateInstance answers; the object is freed again
// when it does not offer `iid`. Construction failures become E_OUTOFMEMORY or E_FAIL.
template <class T, class... Args>
HRESULT CreateInstanceOf(const IID& iid, void** object, Args&&... args) noexcept {
  if (!object) return E_POINTER;
  *object = nullptr;
  try {
    return MakeObject<T>(std::forward<Args>(args)...)->QueryInterface(iid, object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// A class factory over a creation routine such as &CreateInstanceOf<T>; also what a process
// registers as a live class object (RegisterActiveClassObject).
class ClassFactory final : public Object<IClassFactory> {
 public:
  using CreateRoutine = std::function<HRESULT(const IID& iid, void** object)>;

  explicit ClassFactory(CreateRoutine create) : m_create(std::move(create)) {}

  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return m_create(iid, object);
  }

  HRESULT LockServer(bool lock) override {
    lock ? LockModule() : UnlockModule();
    return S_OK;
  }

 private:
  CreateRoutine m_create;
};

}  // namespace com
