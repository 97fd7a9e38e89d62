#include "form_catalog.h"

#include "help/frmAbout.h"
#include "help/frmQuickReference.h"
#include "theme_editor/frmJPEGQF.h"
#include "win/ansi_text.h"

namespace formview {

namespace {

const FormEntry kForms[] = {
    {"frmAbout", Make<frmAbout>},
    {"frmJPEGQF", Make<frmJPEGQF>},
    {"frmQuickReference", Make<frmQuickReference>},
};

}  // namespace

std::span<const FormEntry> RegisteredForms() { return kForms; }

const FormEntry* FindForm(std::string_view name) {
  for (const FormEntry& entry : kForms) {
    if (win::EqualsIgnoreCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace formview
