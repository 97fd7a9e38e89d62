#pragma once
// The toolkit without a display. A test (or the command line) is the user: it answers each
// message box from a queue, plays each modal form through a handler that acts on the form's
// controls, answers file dialogs, and reads back the transcript of what was shown. Anything
// it did not foresee fails loudly (FailUnexpected) instead of hanging.
//
// Constructing one installs it; destroying it puts the previous toolkit back. A script must be
// used up: going away with an answer or a handler still queued is unexpected too (a test whose
// dialog never opened would otherwise pass), unless an exception is already on its way out.
// Whoever reports leftovers in its own words takes them first with TakeUnusedScript.

#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "forms/toolkit.h"

namespace forms {

class HeadlessToolkit : public Toolkit {
 public:
  struct MessageBoxRecord {
    MessageBoxRequest request;
    int answer = 0;
  };

  HeadlessToolkit();
  ~HeadlessToolkit() override;
  HeadlessToolkit(const HeadlessToolkit&) = delete;
  HeadlessToolkit& operator=(const HeadlessToolkit&) = delete;

  // The next message box is answered with this result; it must be one of its buttons.
  void AnswerMsgBox(int result);
  // The next modal form must be an F; `user` acts on it and must leave it hidden or unloaded.
  template <class F>
  void PlayModal(std::function<void(F&)> user) {
    m_modalScript.push_back({typeid(F).name(), [user = std::move(user)](Form& form) -> bool {
                               F* typed = dynamic_cast<F*>(&form);
                               if (typed) user(*typed);
                               return typed != nullptr;
                             }});
  }
  // The next file dialog returns this Windows path (filterIndex 0 keeps the dialog's entry). A
  // save dialog that confirms overwriting asks the next message box first when the file exists;
  // No cancels the dialog, as the person then would.
  void AnswerFileDialog(std::string windowsPath, int filterIndex = 0);
  void CancelFileDialog();
  void SetScreen(ScreenMetrics screen) { m_screen = screen; }

  const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
  // The names of the forms shown modally, in order.
  const std::vector<std::string>& ModalForms() const { return m_modalForms; }
  const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
  // Answers and handlers nobody used, described; empty when the script was used up.
  std::vector<std::string> UnusedScript() const;
  // The same, and the script is emptied, so that going away no longer fails.
  std::vector<std::string> TakeUnusedScript();
  int ScreenMousePointer() const { return m_screenPointer; }

  void LoadForm(Form& form) override;
  void UnloadForm(Form& form) override;
  void ShowForm(Form& form) override;
  void RunModal(Form& form) override;
  void HideForm(Form& form) override;
  void FormChanged(Form& form, FormProperty property) override;
  void ControlChanged(Control& control, Property property, int index) override;
  void Repaint(Form& form, Control* control) override;
  void Navigate(WebBrowser& browser) override;
  void RefreshBrowser(WebBrowser& browser, int level) override;
  void StartLabelEdit(TreeView& view, TreeNode& node) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override;
  ScreenMetrics GetScreen() const override { return m_screen; }
  FrameInsets FrameOf(const Form& form) const override;
  void SetScreenMousePointer(int pointer) override { m_screenPointer = pointer; }
  void ProcessEvents() override {}
  Control* MouseCapture() const override { return m_capture; }
  void SetMouseCapture(Control* control) override { m_capture = control; }

 private:
  struct ModalStep {
    std::string expectedType;
    std::function<bool(Form&)> play;  // false: the form was not the one expected
  };
  struct FileStep {
    bool chosen = false;
    std::string fileName;
    int filterIndex = 0;
  };

  Toolkit* m_previous = nullptr;
  int m_uncaughtAtStart = 0;
  std::deque<int> m_answers;
  std::deque<ModalStep> m_modalScript;
  std::deque<FileStep> m_fileScript;
  std::vector<MessageBoxRecord> m_messageBoxes;
  std::vector<std::string> m_modalForms;
  std::vector<FileDialogRequest> m_fileDialogs;
  ScreenMetrics m_screen;
  int m_screenPointer = 0;
  Control* m_capture = nullptr;
};

}  // namespace forms
