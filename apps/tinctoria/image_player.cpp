#include "image_player.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "forms/headless_toolkit.h"
#include "slider_lines.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/frmWebOpen.h"
#include "win/ansi_text.h"
#include "win/paths.h"

namespace tinctoria_cli {
namespace {

using session_player::Player;
using session_player::ScriptLine;

bool IsWholeNumber(const std::string& word, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

void RequireOpen(const frmImageTinctoria& window, const ScriptLine& line) {
  if (!window.IsLoaded()) Player::Refuse(line, "the window is closed");
}

std::string NumbersAfter(const ScriptLine& line, std::size_t first) {
  int value = 0;
  for (std::size_t i = first; i < line.words.size(); ++i)
    if (!IsWholeNumber(line.words[i], value)) return "\"" + line.words[i] + "\" is not a whole number";
  return {};
}

int NumberAt(const ScriptLine& line, std::size_t index) {
  int value = 0;
  IsWholeNumber(line.words[index], value);
  return value;
}

com::ComPtr<fp::Web> ActiveWeb() { return modFPOLE::g_FPApp ? modFPOLE::g_FPApp->ActiveWeb() : nullptr; }

// The "/"-separated path inside the web of an address of the web or of a path inside it.
std::string PathInsideWeb(const std::string& address) {
  std::string path = address;
  if (const com::ComPtr<fp::Web> web = ActiveWeb()) {
    const std::string root = web->WebAddress();
    if (path.size() >= root.size() && win::EqualsIgnoreCase(path.substr(0, root.size()), root))
      path = path.substr(root.size());
  }
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

std::string ClickFolder(frmWebOpen& dialog, const std::string& address) {
  if (dialog.tvFolders.Roots().empty()) return "the web dialog shows no folders";
  forms::TreeNode* node = dialog.tvFolders.Roots().front();
  const std::string path = PathInsideWeb(address);
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    forms::TreeNode* child = nullptr;
    for (forms::TreeNode* candidate : node->Children())
      if (win::EqualsIgnoreCase(candidate->Text(), part)) child = candidate;
    if (!child) return "the web has no folder \"" + path.substr(0, end) + "\"";
    node = child;
    start = end + 1;
  }
  dialog.tvFolders.UserClickNode(*node);
  return {};
}

// Clicks the file in the list; a name the list does not show is typed, as for a new name.
void ChooseFile(frmWebOpen& dialog, const std::string& name) {
  for (int i = 0; i < dialog.lvFiles.ListCount(); ++i) {
    if (win::EqualsIgnoreCase(dialog.lvFiles.Item(i).Text(), name)) {
      dialog.lvFiles.UserClickItem(i);
      return;
    }
  }
  dialog.txtFileName.UserSelectAll();
  dialog.txtFileName.UserType(name);
}

// A path of the disk (a Windows path, or a native one from "/") rather than an address of the
// web or a path inside it.
bool IsDiskPath(const std::string& target) {
  return target.starts_with('/') || target.find('\\') != std::string::npos || (target.size() >= 2 && target[1] == ':');
}

// What a person picks in the standard dialog: a Windows path; native paths enter as Z:\....
std::string DiskPathOf(const std::string& target) { return win::WindowsPathFromOutside(target); }

// Answers the web dialog the action brings up as a person would: a web address is picked in
// the tree and the list, a disk path through the Explorer button and the standard dialog.
void AnswerWebDialog(Player& player, const ScriptLine& line, const std::string& target) {
  player.PlayNextWindow([&player, line, target](forms::Form& form) {
    auto* dialog = dynamic_cast<frmWebOpen*>(&form);
    if (!dialog) Player::Refuse(line, "the window that came up is not the web dialog");
    if (IsDiskPath(target)) {
      player.Toolkit().AnswerFileDialog(DiskPathOf(target));
      dialog->btnExplorer.UserClick();
      return;
    }
    const std::size_t slash = target.rfind('/');
    const std::string problem = ClickFolder(*dialog, slash == std::string::npos ? "" : target.substr(0, slash));
    if (!problem.empty()) Player::Refuse(line, problem);
    ChooseFile(*dialog, slash == std::string::npos ? target : target.substr(slash + 1));
    dialog->btnOK.UserClick();
  });
}

forms::Slider* SliderNamed(frmImageTinctoria& window, const std::string& name) {
  if (name == "brightness") return &window.slBrightness;
  if (name == "saturation") return &window.slSaturation;
  if (name == "hue") return &window.slHue;
  return nullptr;
}

const char* KindName(std::int32_t kind) { return kind == kSourceWeb ? "web" : kind == kSourceDisk ? "disk" : "none"; }

void PrintState(std::ostream& out, const frmImageTinctoria& window) {
  const ImageDocument& document = window.Document();
  const forms::StdPicture& picture = window.picImage.Picture();
  out << "state\n  caption: " << window.Caption() << "\n  source: " << KindName(document.SourceKind)
      << "\n  target: " << document.TargetPath << "\n  changes: " << document.ChangeCount << "\n  picture: "
      << (document.WorkingFile.empty() || !picture
              ? std::string("none")
              : std::to_string(picture->width) + "x" + std::to_string(picture->height))
      << std::endl;
}

}  // namespace

void AddImageActions(Player& player, frmImageTinctoria& window) {
  player.AddAction({"open-disk", 1, session_player::kAnyNumber, {}, [&player, &window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      const std::string path = line.Rest(1);
                      if (ActiveWeb())
                        AnswerWebDialog(player, line, path);
                      else
                        player.Toolkit().AnswerFileDialog(DiskPathOf(path));
                      window.btnOpen.UserClick();
                    }});
  player.AddAction({"open-web", 1, session_player::kAnyNumber, {}, [&player, &window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      if (!ActiveWeb()) Player::Refuse(line, "no web is open (--web FOLDER)");
                      AnswerWebDialog(player, line, line.Rest(1));
                      window.btnOpen.UserClick();
                    }});
  for (const auto& [verb, button] : {std::pair{"open", &window.btnOpen},
                                     {"save", &window.btnSave},
                                     {"reset", &window.btnReset},
                                     {"about", &window.btnAbout},
                                     {"close", &window.btnCancel}}) {
    player.AddAction({verb, 0, 0, {}, [&window, button = button](const ScriptLine& line) {
                        RequireOpen(window, line);
                        button->UserClick();
                      }});
  }
  for (const char* name : {"brightness", "saturation", "hue"}) {
    player.AddAction({name, 1, 1, [](const ScriptLine& line) { return CheckSliderValue(line.words[0], line.words[1]); },
                      [&window](const ScriptLine& line) {
                        RequireOpen(window, line);
                        DragSlider(*SliderNamed(window, line.words[0]), NumberAt(line, 1), true);
                      }});
  }
  player.AddAction({"drag", 2, 2,
                    [](const ScriptLine& line) {
                      return IsSlider(line.words[1]) ? CheckSliderValue(line.words[1], line.words[2])
                                                     : "\"drag\" takes brightness, saturation or hue";
                    },
                    [&window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      DragSlider(*SliderNamed(window, line.words[1]), NumberAt(line, 2), false);
                    }});
  player.AddAction({"quality", 1, 1, [](const ScriptLine& line) { return NumbersAfter(line, 1); },
                    [&window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      window.txtQF.UserSelectAll();
                      window.txtQF.UserType(line.words[1]);
                    }});
  player.AddAction({"save-as", 1, session_player::kAnyNumber, {}, [&player, &window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      const std::string target = line.Rest(1);
                      if (window.Document().SourceKind == kSourceWeb)
                        AnswerWebDialog(player, line, target);
                      else
                        player.Toolkit().AnswerFileDialog(DiskPathOf(target));
                      window.btnSaveAs.UserClick();
                    }});
  player.AddAction({"state", 0, 0, {}, [&player, &window](const ScriptLine&) { PrintState(player.Out(), window); }});
}

void AddWebDialogLines(Player& player) {
  const auto onDialog = [](auto play) {
    return [play](forms::Form& form, const ScriptLine& line) -> std::string {
      auto* dialog = dynamic_cast<frmWebOpen*>(&form);
      return dialog ? play(*dialog, line) : std::string("the window up is not the web dialog");
    };
  };
  player.AddWindowLine(
      {"folder", 0, session_player::kAnyNumber, {}, onDialog([](frmWebOpen& dialog, const ScriptLine& line) {
         return ClickFolder(dialog, line.Rest(1));
       })});
  player.AddWindowLine(
      {"file", 1, session_player::kAnyNumber, {}, onDialog([](frmWebOpen& dialog, const ScriptLine& line) {
         ChooseFile(dialog, line.Rest(1));
         return std::string();
       })});
  player.AddWindowLine(
      {"new-folder", 1, session_player::kAnyNumber, {}, onDialog([](frmWebOpen& dialog, const ScriptLine& line) {
         dialog.btnNewFolder.UserClick();
         if (!dialog.tvFolders.EditingNode()) return std::string("no new folder was made");
         dialog.tvFolders.UserEndLabelEdit(line.Rest(1));
         return std::string();
       })});
  player.AddWindowLine({"view", 1, 1,
                        [](const ScriptLine& line) {
                          return line.words[1] == "list" || line.words[1] == "report"
                                     ? std::string()
                                     : std::string("\"view\" takes list or report");
                        },
                        onDialog([](frmWebOpen& dialog, const ScriptLine& line) {
                          (line.words[1] == "list" ? dialog.optViewMode0 : dialog.optViewMode1).UserClick();
                          return std::string();
                        })});
  player.AddWindowLine({"filter", 1, 1, [](const ScriptLine& line) { return NumbersAfter(line, 1); },
                        onDialog([](frmWebOpen& dialog, const ScriptLine& line) {
                          const int entry = NumberAt(line, 1);
                          if (entry < 1 || entry > dialog.cmbFileTypes.ListCount())
                            return "the dialog has no file type " + line.words[1];
                          dialog.cmbFileTypes.UserSelect(entry - 1);
                          return std::string();
                        })});
  player.AddWindowLine({"cancel", 0, 0, {}, onDialog([](frmWebOpen& dialog, const ScriptLine&) {
                          dialog.btnCancel.UserClick();
                          return std::string();
                        })});
}

}  // namespace tinctoria_cli
