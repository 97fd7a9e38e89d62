// The forms layer exists once per process: a module loaded beside the program, as the add-in
// library is loaded into the host, drives the toolkit the program installed, and the other way round.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "forms/headless_toolkit.h"
#include "forms/toolkit.h"

namespace {

class OtherModule {
 public:
  OtherModule() : m_handle(::dlopen(FORMS_TEST_MODULE, RTLD_NOW | RTLD_LOCAL)) {}
  ~OtherModule() {
    if (m_handle) ::dlclose(m_handle);
  }
  OtherModule(const OtherModule&) = delete;
  OtherModule& operator=(const OtherModule&) = delete;

  bool Loaded() const { return m_handle != nullptr; }

  template <typename Function>
  Function* Entry(const char* name) const {
    return reinterpret_cast<Function*>(::dlsym(m_handle, name));
  }

 private:
  void* m_handle;
};

TEST(OneToolkit, AModuleDrivesTheToolkitTheProgramInstalled) {
  OtherModule module;
  ASSERT_TRUE(module.Loaded()) << ::dlerror();
  auto* current = module.Entry<forms::Toolkit*()>("OtherModuleCurrentToolkit");
  ASSERT_NE(current, nullptr);

  forms::HeadlessToolkit toolkit;
  EXPECT_EQ(current(), &toolkit);
}

TEST(OneToolkit, TheProgramDrivesTheToolkitAModuleInstalled) {
  OtherModule module;
  ASSERT_TRUE(module.Loaded()) << ::dlerror();
  auto* create = module.Entry<forms::Toolkit*()>("OtherModuleCreateToolkit");
  auto* destroy = module.Entry<void(forms::Toolkit*)>("OtherModuleDestroyToolkit");
  ASSERT_NE(create, nullptr);
  ASSERT_NE(destroy, nullptr);

  forms::Toolkit* before = &forms::CurrentToolkit();
  forms::Toolkit* toolkit = create();
  EXPECT_EQ(&forms::CurrentToolkit(), toolkit);
  destroy(toolkit);
  EXPECT_EQ(&forms::CurrentToolkit(), before);
}

}  // namespace
