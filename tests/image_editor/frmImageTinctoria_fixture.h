#pragma once
// The image editor window in a prefix of its own: a stand-in FrontPage (with or without the
// web at C:\Web open), the headless toolkit as the user, and the diagnostic log's lines kept.

#include <memory>
#include <string>
#include <vector>

#include "forms/headless_toolkit.h"
#include "image_editor/frmImageTinctoria.h"
#include "image_editor_fixture.h"
#include "web_dialog/frmWebOpen.h"

namespace image_editor_test {

class ImageWindowTest : public ImageEditorTest {
 protected:
  ImageWindowTest();
  ~ImageWindowTest() override;

  // A FrontPage 2003 without a web, as g_FPApp.
  void StartFrontPageWithoutWeb();
  // Shows the window as FrontPage's command would (without the modal loop): its load runs.
  frmImageTinctoria& Start();
  // The disk file through the Open button and the standard dialog (no web open).
  void OpenFromDisk(const std::string& path);
  // The web file dialog, when it comes up, picks `name` in the folder at `folderPath` inside the
  // web ("" the root) and presses OK.
  void PickInWebDialog(const std::string& folderPath, const std::string& name);
  // The web file dialog, when it comes up, is left for a disk file through its Explorer button.
  void PickThroughExplorer(const std::string& path);
  // Drags a slider to a value and lets it go.
  static void Drag(forms::Slider& slider, int value);

  const std::vector<std::string>& LogLines() const;
  int TimesLogged(const std::string& line) const;
  // The prompts of the message boxes shown so far, in order.
  std::vector<std::string> Prompts() const;

  forms::HeadlessToolkit m_ui;
  std::unique_ptr<frmImageTinctoria> m_window;
};

}  // namespace image_editor_test
