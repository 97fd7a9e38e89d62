#pragma once
// The forms the viewer can show. A window joins with one line in form_catalog.cpp (and its
// library in this folder's CMakeLists.txt); one that needs more than its constructor to come up
// gives a function that prepares what it needs and returns it.

#include <memory>
#include <span>
#include <string_view>

#include "forms/form.h"

namespace formview {

struct FormEntry {
  std::string_view name;  // the form's own name: "frmAbout"
  std::unique_ptr<forms::Form> (*make)();
};

template <class F>
std::unique_ptr<forms::Form> Make() {
  return std::make_unique<F>();
}

std::span<const FormEntry> RegisteredForms();
// The entry of that name, compared without regard to case; nullptr when none.
const FormEntry* FindForm(std::string_view name);

}  // namespace formview
