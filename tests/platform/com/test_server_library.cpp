/*
 * Loads the server library at run time and calls its exported functions by name. Each wrapper gets
 * an address from Symbol, casts it to the matching function type and calls it at once; a library
 * or symbol that cannot be found raises std::runtime_error.
 */
#include "test_server_library.h"

#include <dlfcn.h>

#include <stdexcept>

#include "com/server.h"
#include "test_widget.h"

namespace test_server {
namespace {

void* Symbol(const char* name) {
  // The handle stays open, so the returned address remains valid. Opening the same path again
  // yields the copy already loaded, so successive calls see one widget counter.
  void* handle = ::dlopen(TEST_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error(::dlerror());
  void* symbol = ::dlsym(handle, name);
  if (!symbol) throw std::runtime_error(std::string("no ") + name);
  return symbol;
}

}  // namespace

std::string ServerPath() { return TEST_SERVER_PATH; }
std::string NoEntryLibraryPath() { return NO_ENTRY_LIBRARY_PATH; }

com::HRESULT CallRegisterServer() {
  return reinterpret_cast<com::DllRegisterServerFunction>(Symbol("DllRegisterServer"))();
}
com::HRESULT CallUnregisterServer() {
  return reinterpret_cast<com::DllUnregisterServerFunction>(Symbol("DllUnregisterServer"))();
}
com::HRESULT CallCanUnloadNow() { return reinterpret_cast<com::DllCanUnloadNowFunction>(Symbol("DllCanUnloadNow"))(); }
int TotalOfNewObjectCreatedByTheLibrary(const char* progId) {
  return reinterpret_cast<TotalOfNewObjectFunction>(Symbol(kTotalOfNewObjectSymbol))(progId);
}
int LiveWidgets() { return reinterpret_cast<LiveObjectsFunction>(Symbol(kLiveObjectsSymbol))(); }

}  // namespace test_server
