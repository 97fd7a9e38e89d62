#pragma once
// What a toolkit does for the forms layer. The layer calls these hooks; the toolkit calls
// back into the model only through the controls' and forms' User... methods and RaisePaint.
// Two toolkits exist: the Qt one (src/gui) and the headless one (headless_toolkit.h).

#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "forms/file_filter.h"
#include "forms/form.h"
#include "forms/msg_box.h"
#include "forms/screen.h"

namespace forms {

class TreeNode;
class TreeView;
class WebBrowser;

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::vector<FileFilter> filters;
  int filterIndex = 1;   // from 1
  std::string fileName;  // proposed name or Windows path
  std::string initDir;   // Windows path; empty: the current folder
  std::string defaultExt;
  int flags = 0;  // cdlOFN...
};

struct FileDialogAnswer {
  bool chosen = false;   // false: the user cancelled
  std::string fileName;  // Windows path (native paths enter as Z:\...)
  int filterIndex = 1;   // the filter entry in force when the user chose
  // A save dialog's file that exists, which saving replaces: with cdlOFNOverwritePrompt the user
  // agreed to that. False for a new file, which a save makes, replacing none that came meanwhile.
  bool replaces = false;
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Forms. LoadForm comes before Form_Load, so that the handler's settings reach the widgets;
  // UnloadForm also ends a modal run of the form.
  virtual void LoadForm(Form& form) = 0;
  virtual void UnloadForm(Form& form) = 0;
  virtual void ShowForm(Form& form) = 0;
  // Shows the form modally and returns once it is hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
  virtual void HideForm(Form& form) = 0;
  virtual void FormChanged(Form& form, FormProperty property) = 0;
  virtual void ControlChanged(Control& control, Property property, int index) = 0;
  // Paint now; `control` nullptr repaints the whole form.
  virtual void Repaint(Form& form, Control* control) = 0;
  // Go to browser.LocationURL() with browser.NavigationFlags().
  virtual void Navigate(WebBrowser& browser) = 0;
  virtual void RefreshBrowser(WebBrowser& browser, int level) = 0;
  virtual void StartLabelEdit(TreeView& view, TreeNode& node) = 0;

  // Dialogs.
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  virtual FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) = 0;
  // The help viewer on a help file (a Windows path), at its contents: by default the viewer
  // program is started, as WinHelp starts it.
  virtual void ShowHelp(const std::string& helpFile);

  // Environment.
  virtual ScreenMetrics GetScreen() const = 0;
  virtual FrameInsets FrameOf(const Form& form) const = 0;
  virtual void SetScreenMousePointer(int pointer) = 0;
  virtual void ProcessEvents() = 0;
  virtual Control* MouseCapture() const = 0;
  virtual void SetMouseCapture(Control* control) = 0;  // nullptr releases it
};

// The toolkit in use; the headless one until another is installed. Returns the previous one.
Toolkit* InstallToolkit(Toolkit* toolkit);
Toolkit& CurrentToolkit();

// Something a script did not foresee (a message box nobody answers, a modal form nobody plays,
// a click on a disabled button). It must never hang nor pass unnoticed, so the handler does not
// return: by default it prints the reason to standard error and aborts.
using UnexpectedHandler = void (*)(const std::string& reason);
UnexpectedHandler SetUnexpectedHandler(UnexpectedHandler handler);
[[noreturn]] void FailUnexpected(const std::string& reason);

// WinHelp's contents of a help file, through the current toolkit.
void ShowHelpFile(const std::string& helpFile);

// Win32 mouse capture as the windows use it around a modal dialog.
Control* GetCapture();
void SetCapture(Control& control);
void ReleaseCapture();

}  // namespace forms
