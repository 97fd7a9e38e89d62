#pragma once
// The test server library and the library without entry points, as built beside the tests.

#include <string>

#include "com/hresult.h"

namespace test_server {

std::string ServerPath();
std::string NoEntryLibraryPath();

// The server's own entry points and counter, reached as regsvr reaches them.
com::HRESULT CallRegisterServer();
com::HRESULT CallUnregisterServer();
com::HRESULT CallCanUnloadNow();
int LiveWidgets();
int TotalOfNewObjectCreatedByTheLibrary(const char* progId);

}  // namespace test_server
