#include "forms/common_dialog.h"

#include <utility>

#include "forms/toolkit.h"
#include "win/vb_error.h"

namespace forms {

namespace {

std::string TitleOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string WithDefaultExtension(std::string path, const std::string& defaultExt) {
  // The point is looked for after the last backslash, so one in a folder does not count:
  // "C:\a.b\pic" with "gif" becomes "C:\a.b\pic.gif", while "pic.bmp" stays as it is.
  if (!defaultExt.empty() && TitleOf(path).find('.') == std::string::npos) path += "." + defaultExt;
  return path;
}

std::string OverwriteQuestion(const std::string& path) {
  return TitleOf(path) + " already exists.\r\nDo you want to replace it?";
}

CommonDialog::CommonDialog(Form& form, std::string name)
    : DesignedControl(form, ControlKind::CommonDialog, std::move(name), nullptr) {
  // Set before the first Load, so it becomes part of the design and the control is hidden again
  // after an Unload.
  SetVisible(false);
}

void CommonDialog::SetFilter(std::string filter) { m_state.filter = std::move(filter); }
void CommonDialog::SetFilterIndex(int index) { m_state.filterIndex = index; }
void CommonDialog::SetFileName(std::string path) { m_state.fileName = std::move(path); }
void CommonDialog::SetInitDir(std::string folder) { m_state.initDir = std::move(folder); }
void CommonDialog::SetDefaultExt(std::string extension) { m_state.defaultExt = std::move(extension); }
void CommonDialog::SetDialogTitle(std::string title) { m_state.dialogTitle = std::move(title); }
void CommonDialog::SetFlags(int flags) { m_state.flags = flags; }
void CommonDialog::SetCancelError(bool cancelError) { m_state.cancelError = cancelError; }

void CommonDialog::ShowOpen() { Show(false); }
void CommonDialog::ShowSave() { Show(true); }

void CommonDialog::Show(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.title = m_state.dialogTitle;
  request.filters = ParseFileFilter(m_state.filter);
  request.filterIndex = m_state.filterIndex;
  request.fileName = m_state.fileName;
  request.initDir = m_state.initDir;
  request.defaultExt = m_state.defaultExt;
  request.flags = m_state.flags;
  const FileDialogAnswer answer = CurrentToolkit().ShowFileDialog(request);
  m_state.replacesFile = answer.chosen && save && answer.replaces;
  if (!answer.chosen) {
    if (m_state.cancelError) throw win::VbError(win::vbErrCancel);
    return;
  }
  m_state.fileName = WithDefaultExtension(answer.fileName, m_state.defaultExt);
  m_state.fileTitle = TitleOf(m_state.fileName);
  m_state.filterIndex = answer.filterIndex;
}

}  // namespace forms
