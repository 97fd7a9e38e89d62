/*
 * Plays a person's actions on the web dialog from lines made of a verb and a text. PlayLine first
 * has CheckLine judge the line without touching the dialog, then passes it to the function for its
 * verb, which works the controls through their User calls. Problems come back as text; an empty
 * result means the action was played, not that the dialog accepted it. PickAddress chains folder,
 * file and OK and stops at the first problem. UseExplorer has no verb and is called directly.
 */
#include "web_dialog/WebOpenScript.h"

#include <algorithm>
#include <charconv>

#include "forms/headless_toolkit.h"
#include "win/ansi_text.h"

namespace WebOpenScript {
namespace {

// The address as a path inside the web: the web's address (as the Look in box shows it) and
// the slashes around it taken off.
std::string PathInWeb(const frmWebOpen& dialog, std::string address) {
  const std::string web = dialog.cmbWebs.Text();
  // Compared without regard to case: with "site" in the box, "SITE/docs/" becomes "/docs/" and
  // then "docs". The web's own address ends as an empty path, which ChooseFolder takes as the
  // root.
  if (!web.empty() && address.size() >= web.size() && win::EqualsIgnoreCase(address.substr(0, web.size()), web))
    address.erase(0, web.size());
  const std::size_t first = address.find_first_not_of('/');
  if (first == std::string::npos) return {};
  return address.substr(first, address.find_last_not_of('/') - first + 1);
}

forms::TreeNode* ChildNamed(const forms::TreeNode& node, const std::string& name) {
  const auto& children = node.Children();
  const auto found = std::find_if(children.begin(), children.end(), [&](const forms::TreeNode* child) {
    return win::EqualsIgnoreCase(child->Text(), name);
  });
  return found == children.end() ? nullptr : *found;
}

bool IsPositiveNumber(const std::string& text, int& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be digits that fit an int, so "2x", "+2", "0" and an overflowing number
  // are refused. PlayLine relies on this when it converts the text again.
  return error == std::errc() && end == text.data() + text.size() && number >= 1;
}

}  // namespace

std::string ChooseFolder(frmWebOpen& dialog, const std::string& address) {
  if (dialog.tvFolders.Roots().empty()) return "the dialog shows no web";
  forms::TreeNode* node = dialog.tvFolders.Roots().front();
  const std::string path = PathInWeb(dialog, address);
  std::size_t start = 0;
  while (start < path.size()) {
    // Without a further slash the end is the path's size, so the last part is taken whole and the
    // next start lies past the end, which stops the loop.
    const std::size_t end = std::min(path.find('/', start), path.size());
    forms::TreeNode* child = ChildNamed(*node, path.substr(start, end - start));
    // Names the path up to the missing part: "docs/x/y" without an "x" reports "docs/x". Folders
    // expanded on the way stay so, and none is clicked.
    if (!child) return "the web has no folder \"" + path.substr(0, end) + "\"";
    // A person opens the folder above before its sub-folders can be clicked.
    if (!node->Expanded()) dialog.tvFolders.UserExpand(*node, true);
    node = child;
    start = end + 1;
  }
  dialog.tvFolders.UserClickNode(*node);
  return {};
}

std::string ChooseFile(frmWebOpen& dialog, const std::string& name) {
  int found = -1;
  // An exact match anywhere in the list wins over an earlier one that differs only in case; the
  // second loop is skipped once this one has found an item.
  for (int i = 0; i < dialog.lvFiles.ListCount() && found < 0; ++i)
    if (dialog.lvFiles.Item(i).Text() == name) found = i;
  for (int i = 0; i < dialog.lvFiles.ListCount() && found < 0; ++i)
    if (win::EqualsIgnoreCase(dialog.lvFiles.Item(i).Text(), name)) found = i;
  if (found >= 0) {
    dialog.lvFiles.UserClickItem(found);
  } else {
    // A name not in the list is typed instead, with the old text selected first so that typing
    // replaces it. The name is therefore never refused here.
    dialog.txtFileName.UserSelectAll();
    dialog.txtFileName.UserType(name);
  }
  return {};
}

std::string PickAddress(frmWebOpen& dialog, const std::string& address) {
  if (address.empty() || address.back() == '/') return "\"" + address + "\" names no file";
  const std::string path = PathInWeb(dialog, address);
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Reached when the address is just the web's own, which leaves no path.
  if (name.empty()) return "\"" + address + "\" names no file";
  // "docs/a.htm" clicks "docs" and then chooses "a.htm"; a file directly in the web passes "/",
  // which clicks the root. The folder comes first because the file is looked for in the list as it
  // then stands.
  std::string problem = ChooseFolder(dialog, slash == std::string::npos ? "/" : path.substr(0, slash));
  if (problem.empty()) problem = ChooseFile(dialog, name);
  if (problem.empty()) problem = PressOK(dialog);
  return problem;
}

std::string MakeNewFolder(frmWebOpen& dialog, const std::string& name) {
  dialog.btnNewFolder.UserClick();
  // When the folder could not be made, the dialog said so and there is nothing to name.
  if (dialog.tvFolders.EditingNode()) dialog.tvFolders.UserEndLabelEdit(name);
  return {};
}

std::string ChooseView(frmWebOpen& dialog, const std::string& view) {
  if (view == "list") {
    dialog.optViewMode0.UserClick();
  } else if (view == "report") {
    dialog.optViewMode1.UserClick();
  } else {
    return "the views are list and report";
  }
  return {};
}

std::string ChooseFileType(frmWebOpen& dialog, int number) {
  const int count = dialog.cmbFileTypes.ListCount();
  if (number < 1 || number > count) return "the dialog has " + std::to_string(count) + " file types";
  // Scripts count file types from 1, the list from 0.
  dialog.cmbFileTypes.UserSelect(number - 1);
  return {};
}

std::string UseExplorer(frmWebOpen& dialog, const std::string& path) {
  auto* headless = dynamic_cast<forms::HeadlessToolkit*>(&forms::CurrentToolkit());
  if (!headless) return "only a headless toolkit answers the disk dialog";
  // The answer is set before the click that asks for it; an empty path stands for cancelling.
  if (path.empty()) {
    headless->CancelFileDialog();
  } else {
    headless->AnswerFileDialog(path);
  }
  dialog.btnExplorer.UserClick();
  return {};
}

std::string PressOK(frmWebOpen& dialog) {
  dialog.btnOK.UserClick();
  return {};
}

std::string PressCancel(frmWebOpen& dialog) {
  dialog.btnCancel.UserClick();
  return {};
}

const std::vector<Verb>& Verbs() {
  static const std::vector<Verb> verbs{{"folder", true}, {"file", true}, {"new-folder", true}, {"view", true},
                                       {"filter", true}, {"ok", false},  {"cancel", false}};
  return verbs;
}

std::string CheckLine(const std::string& verb, const std::string& text) {
  const auto known = std::find_if(Verbs().begin(), Verbs().end(), [&](const Verb& v) { return verb == v.word; });
  if (known == Verbs().end()) return "the web dialog has no \"" + verb + "\"";
  if (!known->takesText) return text.empty() ? "" : "\"" + verb + "\" takes nothing";
  if (text.empty()) return "\"" + verb + "\" needs what to act on";
  if (verb == "view" && text != "list" && text != "report") return "\"view\" takes list or report";
  // Only the lower limit can be judged without a dialog; ChooseFileType checks the upper one
  // against its list.
  int number = 0;
  if (verb == "filter" && !IsPositiveNumber(text, number)) return "\"filter\" takes a file type number from 1";
  return {};
}

std::string PlayLine(frmWebOpen& dialog, const std::string& verb, const std::string& text) {
  if (std::string problem = CheckLine(verb, text); !problem.empty()) return problem;
  if (verb == "folder") return ChooseFolder(dialog, text);
  if (verb == "file") return ChooseFile(dialog, text);
  if (verb == "new-folder") return MakeNewFolder(dialog, text);
  if (verb == "view") return ChooseView(dialog, text);
  if (verb == "filter") return ChooseFileType(dialog, std::stoi(text));
  if (verb == "ok") return PressOK(dialog);
  // Whatever no test above matched ends here, so a verb added to Verbs() without its own branch
  // would cancel the dialog.
  return PressCancel(dialog);
}

}  // namespace WebOpenScript
