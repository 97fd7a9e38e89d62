#pragma once
// The common dialog control's open and save dialogs. The toolkit shows the dialog; this
// control keeps VB's properties and rules: FileName comes back as a Windows path, FilterIndex
// counts from 1, and a cancelled dialog raises error 32755 when CancelError is set.

#include "forms/control.h"
#include "forms/file_filter.h"

namespace forms {

inline constexpr int cdlCancel = 32755;

struct CommonDialogState {
  std::string filter;
  int filterIndex = 1;
  std::string fileName;
  std::string fileTitle;
  std::string initDir;
  std::string defaultExt;
  std::string dialogTitle;
  int flags = 0;
  bool cancelError = false;
  bool replacesFile = false;
};

// The name a file dialog gives back for `path`: with the default extension added when its name
// has none, as the Windows dialog adds it.
std::string WithDefaultExtension(std::string path, const std::string& defaultExt);

// The save dialog's question, naming the file by its name, before it gives back the path of a
// file that exists, with cdlOFNOverwritePrompt set; it is titled as the dialog is
// (kSaveDialogTitle without a title).
std::string OverwriteQuestion(const std::string& path);
inline constexpr const char* kSaveDialogTitle = "Save As";

class CommonDialog : public DesignedControl<CommonDialogState> {
 public:
  CommonDialog(Form& form, std::string name);

  const std::string& Filter() const { return m_state.filter; }
  void SetFilter(std::string filter);
  int FilterIndex() const { return m_state.filterIndex; }
  void SetFilterIndex(int index);
  const std::string& FileName() const { return m_state.fileName; }
  void SetFileName(std::string path);
  // The chosen file's name without its folder.
  const std::string& FileTitle() const { return m_state.fileTitle; }
  const std::string& InitDir() const { return m_state.initDir; }  // empty: the current folder
  void SetInitDir(std::string folder);
  const std::string& DefaultExt() const { return m_state.defaultExt; }
  void SetDefaultExt(std::string extension);
  const std::string& DialogTitle() const { return m_state.dialogTitle; }
  void SetDialogTitle(std::string title);
  int Flags() const { return m_state.flags; }  // cdlOFN... constants
  void SetFlags(int flags);
  bool CancelError() const { return m_state.cancelError; }
  void SetCancelError(bool cancelError);
  // After ShowSave: the file chosen exists, and saving it replaces it (with cdlOFNOverwritePrompt
  // the user agreed to that). False for a new file, which the save is to make without replacing
  // one that appeared meanwhile (win::CopyFile without overwrite).
  bool ReplacesFile() const { return m_state.replacesFile; }

  void ShowOpen();
  void ShowSave();

 private:
  void Show(bool save);
};

}  // namespace forms
