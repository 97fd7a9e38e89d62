#pragma once
// A prefix with a running stand-in FrontPage that has a small web open as its active web, "My
// Web" at C:\webs\My Web:
//   index.htm
//   Archive/old/older/x.gif
//   docs/
//   images/a.gif, images/B.JPG, images/c.png
//   images/photos/sea.jpg

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "scoped_prefix.h"
#include "web_dialog/frmWebOpen.h"

inline constexpr const char* kImageWebFilter = "Image files|gif;jpg;jpeg|GIF files|gif|JPEG files|jpg;jpeg|All Files|*";
inline constexpr const char* kImageDiskFilter =
    "Image files|*.gif;*.jpg;*.jpeg|GIF files|*.gif|JPEG files|*.jpg;*.jpeg|All Files|*.*||";

class WebDialogTest : public testing::Test {
 protected:
  static constexpr const char* kWebFolder = "C:\\webs\\My Web";
  static constexpr const char* kWebAddress = "file:///C:/webs/My Web";

  void SetUp() override;
  void TearDown() override;

  // A file or folder at a "/"-separated path inside the web.
  void PutFile(const std::string& path) const;
  void PutFolder(const std::string& path) const;
  bool FolderExists(const std::string& path) const;
  // The folders directly in a folder of the web, as the disk holds them, sorted.
  std::vector<std::string> FoldersIn(const std::string& path) const;

  // Sets the dialog up as the image editor does: the mode, the image filters, the caption and,
  // when saving, "jpg" as DefaultExt.
  static void Prepare(frmWebOpen& dialog, bool modeOpen);
  // Shows it modally and lets `user` play it; Cancel closes it if the user left it open.
  void Play(frmWebOpen& dialog, const std::function<void(frmWebOpen&)>& user);
  void Run(frmWebOpen& dialog, bool modeOpen, const std::function<void(frmWebOpen&)>& user) {
    Prepare(dialog, modeOpen);
    Play(dialog, user);
  }
  // The prompts of the message boxes shown so far.
  std::vector<std::string> Prompts() const;

  test_support::ScopedPrefix m_prefix;
  forms::HeadlessToolkit m_ui;
  std::unique_ptr<fp::RunningFrontPage> m_frontPage;
};

// The node of a folder path inside the web ("" the root, "images/photos"), or nullptr.
forms::TreeNode* FindNode(const frmWebOpen& dialog, const std::string& folderPath);
// The texts of the file list, in order.
std::vector<std::string> Listed(const frmWebOpen& dialog);
// The node's children's texts, in the tree's order.
std::vector<std::string> ChildTexts(const forms::TreeNode& node);
