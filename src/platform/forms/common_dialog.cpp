#include "forms/common_dialog.h"

#include <utility>

#include "forms/toolkit.h"
#include "win/vb_error.h"

namespace forms {

CommonDialog::CommonDialog(Form& form, std::string name)
    : DesignedControl(form, ControlKind::CommonDialog, std::move(name), nullptr) {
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
  if (!answer.chosen) {
    if (m_state.cancelError) throw win::VbError(win::vbErrCancel);
    return;
  }
  std::string path = answer.fileName;
  const std::size_t slash = path.find_last_of('\\');
  std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
  // As the Windows dialog does with its default extension: only for a name without one.
  if (!m_state.defaultExt.empty() && title.find('.') == std::string::npos) {
    path += "." + m_state.defaultExt;
    title += "." + m_state.defaultExt;
  }
  m_state.fileName = std::move(path);
  m_state.fileTitle = std::move(title);
  m_state.filterIndex = answer.filterIndex;
}

}  // namespace forms
