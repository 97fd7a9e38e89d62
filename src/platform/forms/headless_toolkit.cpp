/*
 * Stands in for the person at the screen: scripted answers wait in three queues, for message
 * boxes, modal forms and file dialogs, and each dialog shown takes the front entry of its own
 * queue. Order therefore matters within a kind but not between kinds. What was shown is kept in
 * separate transcripts that using up the script leaves alone. A save dialog may also go through
 * ShowMessageBox and so use an entry from two queues. The calls that would only update widgets do
 * nothing here.
 */
#include "forms/headless_toolkit.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>

#include "forms/common_dialog.h"
#include "win/files.h"

namespace forms {

namespace {

std::string Describe(const MessageBoxRequest& request) {
  return "message box \"" + request.prompt + "\" titled \"" + request.title + "\"";
}

std::string DescribeAnswer(int answer) {
  static constexpr const char* kNames[] = {"vbOK", "vbCancel", "vbAbort", "vbRetry", "vbIgnore", "vbYes", "vbNo"};
  std::string text = std::to_string(answer);
  // kNames starts at vbOK, which is 1, so answer 6 reads index 5 and gives "6 (vbYes)". A number
  // outside 1 to 7 stays bare, which keeps the index inside the array.
  if (answer >= vbOK && answer <= vbNo) text += std::string(" (") + kNames[answer - vbOK] + ")";
  return text;
}

// The class name as written in the code, not as the compiler mangles it.
std::string Demangle(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. A name it
  // cannot read comes back unchanged.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

}  // namespace

// The count is kept because a toolkit may be built while another exception is already unwinding;
// only an increase since then means that its own script was cut short.
HeadlessToolkit::HeadlessToolkit() : m_uncaughtAtStart(std::uncaught_exceptions()) {
  m_previous = InstallToolkit(this);
}

HeadlessToolkit::~HeadlessToolkit() {
  // Comes before every return and failure below, so the previous toolkit is back in all cases.
  // Nested toolkits must go in reverse order of construction, as each restores the one it found.
  InstallToolkit(m_previous);
  // While an exception unwinds, the script stopped early for a reason of its own, which is the
  // failure worth reporting.
  if (std::uncaught_exceptions() > m_uncaughtAtStart) return;
  const std::vector<std::string> unused = UnusedScript();
  if (unused.empty()) return;
  std::string reason = "the script ended with what nobody used:";
  for (const std::string& step : unused) reason += "\n  " + step;
  FailUnexpected(reason);
}

void HeadlessToolkit::AnswerMsgBox(int result) { m_answers.push_back(result); }

void HeadlessToolkit::AnswerFileDialog(std::string windowsPath, int filterIndex) {
  m_fileScript.push_back({true, std::move(windowsPath), filterIndex});
}

void HeadlessToolkit::CancelFileDialog() { m_fileScript.push_back({false, {}, 0}); }

std::vector<std::string> HeadlessToolkit::UnusedScript() const {
  std::vector<std::string> unused;
  for (int answer : m_answers) unused.push_back("message box answer " + DescribeAnswer(answer));
  for (const ModalStep& step : m_modalScript)
    unused.push_back("modal form of type " + Demangle(step.expectedType.c_str()));
  for (const FileStep& step : m_fileScript) {
    unused.push_back(step.chosen ? "file dialog answer " + step.fileName : "file dialog cancel");
  }
  return unused;
}

std::vector<std::string> HeadlessToolkit::TakeUnusedScript() {
  std::vector<std::string> unused = UnusedScript();
  m_answers.clear();
  m_modalScript.clear();
  m_fileScript.clear();
  return unused;
}

void HeadlessToolkit::LoadForm(Form&) {}
void HeadlessToolkit::UnloadForm(Form&) {}

void HeadlessToolkit::ShowForm(Form& form) { form.RaisePaint(); }

void HeadlessToolkit::RunModal(Form& form) {
  // Recorded before any check, so the transcript also names a form the script did not expect.
  m_modalForms.push_back(form.Name());
  if (m_modalScript.empty()) {
    FailUnexpected("modal form " + form.Name() + " (\"" + form.Caption() + "\") shown, but the script plays none");
  }
  // The step leaves the queue before it plays, because its handler may open another modal form,
  // which must find its own step at the front.
  ModalStep step = std::move(m_modalScript.front());
  m_modalScript.pop_front();
  form.RaisePaint();
  // play returns false without running the handler when the form is not of the expected type; a
  // class derived from that type is accepted.
  if (!step.play(form)) {
    FailUnexpected("modal form " + form.Name() + " shown where the script expected one of type " +
                   Demangle(step.expectedType.c_str()));
  }
  if (form.IsLoaded() && form.Visible()) {
    FailUnexpected("the script for " + form.Name() +
                   " ended with the form still shown: a person would have to close it");
  }
}

void HeadlessToolkit::HideForm(Form&) {}
void HeadlessToolkit::FormChanged(Form&, FormProperty) {}
void HeadlessToolkit::ControlChanged(Control&, Property, int) {}
void HeadlessToolkit::Repaint(Form&, Control*) {}
void HeadlessToolkit::Navigate(WebBrowser&) {}
void HeadlessToolkit::RefreshBrowser(WebBrowser&, int) {}
void HeadlessToolkit::StartLabelEdit(TreeView&, TreeNode&) {}

int HeadlessToolkit::ShowMessageBox(const MessageBoxRequest& request) {
  // front() needs a non-empty queue, so this relies on FailUnexpected not returning.
  if (m_answers.empty()) FailUnexpected(Describe(request) + " shown, but the script answers none");
  const int answer = m_answers.front();
  m_answers.pop_front();
  const std::vector<int> offered = request.Results();
  if (std::find(offered.begin(), offered.end(), answer) == offered.end()) {
    FailUnexpected("the script answers " + Describe(request) + " with " + std::to_string(answer) +
                   ", a button it does not have");
  }
  // Only an answer the box offers gets this far, so a rejected one is used up but not recorded.
  m_messageBoxes.push_back({request, answer});
  return answer;
}

FileDialogAnswer HeadlessToolkit::ShowFileDialog(const FileDialogRequest& request) {
  m_fileDialogs.push_back(request);
  if (m_fileScript.empty()) {
    FailUnexpected(std::string(request.save ? "save" : "open") + " file dialog \"" + request.title +
                   "\" shown, but the script answers none");
  }
  const FileStep step = std::move(m_fileScript.front());
  m_fileScript.pop_front();
  FileDialogAnswer answer;
  answer.chosen = step.chosen;
  answer.fileName = step.fileName;
  answer.filterIndex = step.filterIndex == 0 ? request.filterIndex : step.filterIndex;
  if (answer.chosen && request.save) {
    // The completed path serves only the existence check and the question; answer.fileName stays
    // as the script gave it.
    const std::string path = WithDefaultExtension(answer.fileName, request.defaultExt);
    answer.replaces = win::FileExists(path);
    if (answer.replaces && (request.flags & cdlOFNOverwritePrompt) != 0) {
      const std::string title = request.title.empty() ? kSaveDialogTitle : request.title;
      // The reply comes from the message box queue, so the script needs an AnswerMsgBox for it,
      // and the question appears in MessageBoxes.
      const int reply = ShowMessageBox(
          MakeMessageBoxRequest(OverwriteQuestion(path), vbYesNo | vbExclamation | vbDefaultButton2, title));
      // No takes the person back to the dialog, which they then cancel.
      if (reply != vbYes) answer.chosen = answer.replaces = false;
    }
  }
  return answer;
}

FrameInsets HeadlessToolkit::FrameOf(const Form& form) const { return WindowsFrame(form.BorderStyle(), m_screen); }

}  // namespace forms
