/*
 * Drops three capabilities from the calling thread's effective set with capset and puts the saved
 * sets back on destruction. The constructor throws if either system call fails; the destructor
 * swallows the exception.
 */
#include "permission_checks.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

__user_cap_header_struct Header() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }

void Set(__user_cap_data_struct* data) {
  __user_cap_header_struct header = Header();
  if (::syscall(SYS_capset, &header, data) != 0) throw std::runtime_error("capset failed");
}

}  // namespace

ScopedPermissionChecks::ScopedPermissionChecks() {
  __user_cap_header_struct header = Header();
  if (::syscall(SYS_capget, &header, m_saved) != 0) throw std::runtime_error("capget failed");
  __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
  std::memcpy(reduced, m_saved, sizeof reduced);
  // The permitted set stays untouched, which is what lets the destructor raise these bits again.
  reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
  Set(reduced);
}

ScopedPermissionChecks::~ScopedPermissionChecks() {
  try {
    Set(m_saved);
  } catch (const std::exception&) {
  }
}

}  // namespace test_support
