#pragma once
// The root interfaces. Objects cross library boundaries only through these virtual tables, so a
// server library and its callers share no state but the interfaces themselves.
//
// Every interface names its identifier (`InterfaceId`) and the interface it extends (`Base`), which is how
// com::Object answers QueryInterface for the whole chain.

#include "com/guid.h"
#include "com/hresult.h"

namespace com {

inline constexpr IID IID_IUnknown = GuidLiteral("{00000000-0000-0000-C000-000000000046}");
inline constexpr IID IID_IClassFactory = GuidLiteral("{00000001-0000-0000-C000-000000000046}");
inline constexpr IID IID_IDispatch = GuidLiteral("{00020400-0000-0000-C000-000000000046}");

struct IUnknown {
  static constexpr IID InterfaceId = IID_IUnknown;

  // On success `*object` holds an added reference; on failure it is null.
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  // The last Release frees the object.
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
  static constexpr IID InterfaceId = IID_IClassFactory;
  using Base = IUnknown;

  // `outer` must be null: no class here supports aggregation (CLASS_E_NOAGGREGATION).
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
  // Keeps the server library counted as busy while locked (DllCanUnloadNow).
  virtual HRESULT LockServer(bool lock) = 0;
};

}  // namespace com
