#pragma once
// The one class of the test server library, as its callers see it.

#include <cstdint>

#include "com/dispatch.h"

namespace test_server {

inline constexpr com::CLSID CLSID_TestWidget = com::GuidLiteral("{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}");
inline constexpr const char* kProgId = "Tinctoria.TestWidget";

// By name, too: "Add"(value) adds and writes the new total back into its argument, "Total" is read
// and assigned, "Fail"(number) raises that run-time error.
struct ITestWidget : com::IDispatch {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{0A1B2C3D-4E5F-4061-8273-A4B5C6D7E8F9}");
  using Base = com::IDispatch;

  virtual std::int32_t Add(std::int32_t value) = 0;
  virtual std::int32_t Total() = 0;
};

// Exported by the library: how many widgets are alive.
inline constexpr const char* kLiveObjectsSymbol = "TestServerLiveObjects";
using LiveObjectsFunction = int (*)();
// Also exported: CreateObject(progId) called by the library itself, giving the new object's
// Total, or minus the number of the error raised.
inline constexpr const char* kTotalOfNewObjectSymbol = "TestServerTotalOfNewObject";
using TotalOfNewObjectFunction = int (*)(const char* progId);

}  // namespace test_server
