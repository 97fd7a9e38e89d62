#pragma once
// File permissions that hold for the test even when it runs as root (as CI does): while an
// object lives, the process lacks the capabilities that let root read and write past them.

#include <linux/capability.h>

namespace test_support {

class ScopedPermissionChecks {
 public:
  ScopedPermissionChecks();
  ~ScopedPermissionChecks();
  ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
  ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

 private:
  __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] = {};
};

}  // namespace test_support
