// regsvr [-u] LIBRARY: registers (or with -u unregisters) an in-process server library in the
// prefix by calling its DllRegisterServer (DllUnregisterServer), as regsvr32 does.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "com/library_path.h"
#include "com/server.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct Request {
  bool unregister = false;
  std::string library;
};

bool ParseArguments(int argc, char** argv, Request& request) {
  int next = 1;
  if (next < argc && std::string_view(argv[next]) == "-u") {
    request.unregister = true;
    ++next;
  }
  if (next + 1 != argc) return false;
  request.library = argv[next];
  // A further option is a mistake, not a file name; "./-x" names such a file.
  return !request.library.empty() && request.library[0] != '-';
}

void PrintClasses(const std::vector<com::RegisteredClass>& classes) {
  for (const com::RegisteredClass& entry : classes) {
    if (entry.progId.empty())
      std::printf("  %s\n", entry.clsid.c_str());
    else
      std::printf("  %s %s\n", entry.clsid.c_str(), entry.progId.c_str());
  }
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "regsvr: %s\n", message.c_str());
  return kExitFailure;
}

int Run(const Request& request) {
  const std::filesystem::path native = com::LibraryNativePath(request.library);
  if (native.empty()) return Fail(request.library + " names no file");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(native, ec)) return Fail(request.library + ": no such library file");

  // What unregistering removes has to be read before it is gone.
  const std::vector<com::RegisteredClass> before =
      request.unregister ? com::ClassesServedBy(native.string()) : std::vector<com::RegisteredClass>{};
  com::CallServerRegistration(native, request.library, request.unregister);
  if (request.unregister) {
    std::printf("Unregistered %s\n", request.library.c_str());
    PrintClasses(before);
  } else {
    std::printf("Registered %s\n", request.library.c_str());
    PrintClasses(com::ClassesServedBy(native.string()));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (!ParseArguments(argc, argv, request)) {
    std::fprintf(stderr, "usage: regsvr [-u] LIBRARY\n");
    return kExitUsage;
  }
  try {
    return Run(request);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}
