#pragma once
// COM status codes and their meeting point with the run-time errors the system raises.

#include <cstdint>
#include <string>

namespace com {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;

constexpr HRESULT MakeHResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
inline constexpr HRESULT DISP_E_EXCEPTION = MakeHResult(0x80020009);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000E);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = MakeHResult(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = MakeHResult(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
inline constexpr HRESULT SELFREG_E_CLASS = MakeHResult(0x80040201);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeHResult(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeHResult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeHResult(0x800401F9);
inline constexpr HRESULT CO_E_OBJNOTREG = MakeHResult(0x800401FB);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr std::uint32_t FACILITY_WIN32 = 7;
inline constexpr std::uint32_t FACILITY_CONTROL = 10;

constexpr std::uint32_t HRESULT_FACILITY(HRESULT hr) { return (static_cast<std::uint32_t>(hr) >> 16) & 0x1FFF; }
constexpr std::uint32_t HRESULT_CODE(HRESULT hr) { return static_cast<std::uint32_t>(hr) & 0xFFFF; }

// A Win32 error code (a registry return code) as a failure status; 0 stays S_OK.
constexpr HRESULT HRESULT_FROM_WIN32(std::int32_t code) {
  return code <= 0 ? code
                   : MakeHResult((static_cast<std::uint32_t>(code) & 0xFFFF) | FACILITY_WIN32 << 16 | 0x80000000u);
}

// A run-time error number as the status an automation object returns for it, and back: that is how
// "error 429" or "error 53" travels through an interface call unchanged.
constexpr HRESULT HResultFromVbError(int number) {
  return MakeHResult(0x80000000u | FACILITY_CONTROL << 16 | (static_cast<std::uint32_t>(number) & 0xFFFF));
}

// The run-time error number a caller sees for a failure status: the VB number for FACILITY_CONTROL
// codes, the mapped numbers for the classic ones (E_OUTOFMEMORY 7, E_NOINTERFACE 430, ...), the
// status itself otherwise, as VB reports "Automation error" numbers.
int VbErrorNumberOf(HRESULT hr);

// A readable text for a status: the system text of Win32 codes, the names and texts of the
// codes above, "Unknown error 0x...." otherwise. Without a trailing line break.
std::string DescribeHResult(HRESULT hr);

// "0x80040154", as status codes appear in log lines.
std::string FormatHResult(HRESULT hr);

// Raises win::VbError for a failure status (VbErrorNumberOf's number; `description` when given,
// else the standard description of that number); returns for a success.
void CheckHResult(HRESULT hr, const std::string& description = {});

}  // namespace com
