// tinctoria-formview: one registered form in a real window, through the Qt toolkit, for whoever
// is building it; or, with --png, its picture rendered offscreen.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "form_catalog.h"
#include "gui/qt_runtime.h"
#include "gui/qt_toolkit.h"
#include "gui/widget_snapshot.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tinctoria-formview: %s\nusage: tinctoria-formview FORM [--png FILE]\nforms:", problem.c_str());
  for (const formview::FormEntry& entry : formview::RegisteredForms())
    std::fprintf(stderr, " %.*s", static_cast<int>(entry.name.size()), entry.name.data());
  std::fprintf(stderr, "\n");
  return kExitUsage;
}

// Nobody is there to answer offscreen: what the form shows is written out, each message box
// takes its default button, each file dialog is cancelled and each modal window is closed, so a
// picture never waits.
class PictureToolkit final : public gui::QtToolkit {
 public:
  int ShowMessageBox(const forms::MessageBoxRequest& request) override {
    std::fprintf(stderr, "tinctoria-formview: message box %s: %s\n", request.title.c_str(), request.prompt.c_str());
    return request.Results()[static_cast<std::size_t>(request.defaultButton - 1)];
  }
  forms::FileDialogAnswer ShowFileDialog(const forms::FileDialogRequest& request) override {
    std::fprintf(stderr, "tinctoria-formview: file dialog %s cancelled\n", request.title.c_str());
    return {};
  }
  // A dialog the form brings up itself (a splash, a card at its first paint) is closed at once.
  void RunModal(forms::Form& form) override {
    std::fprintf(stderr, "tinctoria-formview: window %s closed\n", form.Caption().c_str());
    form.Hide();
  }
};

int RenderPicture(const formview::FormEntry& entry, const std::string& file) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PictureToolkit toolkit;
  const std::unique_ptr<forms::Form> form = entry.make();
  form->Show();
  QWidget* window = toolkit.WindowOf(*form);
  const bool saved = window && gui::SaveWidgetPng(*window, file);
  form->Unload();
  if (!saved) {
    std::fprintf(stderr, "tinctoria-formview: cannot write %s\n", file.c_str());
    return kExitFailure;
  }
  return 0;
}

int ShowWindow(const formview::FormEntry& entry) {
  gui::QtToolkit toolkit;
  const std::unique_ptr<forms::Form> form = entry.make();
  // Modal, so that the program ends when the person closes the form.
  form->Show(forms::vbModal);
  if (form->IsLoaded()) form->Unload();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string formName;
  std::string png;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--png") {
      if (++i == argc) return Usage("--png needs a file");
      png = argv[i];
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + std::string(argument));
    } else if (!formName.empty()) {
      return Usage("one form at a time");
    } else {
      formName = argument;
    }
  }
  if (formName.empty()) return Usage("which form?");
  const formview::FormEntry* entry = formview::FindForm(formName);
  if (!entry) return Usage("no form " + formName);
  const int status = png.empty() ? ShowWindow(*entry) : RenderPicture(*entry, png);
  // Its web views' engine stops with the application, before the process exits.
  gui::EndApplication();
  return status;
}
