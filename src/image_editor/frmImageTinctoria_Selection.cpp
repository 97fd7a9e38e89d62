// The image selected in FrontPage's page editor, opened while the window starts.

#include <exception>
#include <optional>

#include "com/variant.h"
#include "image_editor/ImageAddress.h"
#include "image_editor/frmImageTinctoria.h"
#include "shared/diagnostic_log.h"
#include "theme_store/modFPOLE.h"
#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace {

// The blank page that parses the selected HTML; it is closed unsaved however the scan ends.
class ScratchPage {
 public:
  // Throws when no web window or page window can be had. The destructor does not run for an object
  // whose constructor threw, so it can count on m_window being set.
  ScratchPage() {
    const com::ComPtr<fp::WebWindow> webWindow = modFPOLE::g_FPApp->ActiveWebWindow();
    if (!webWindow) throw win::VbError(win::vbErrObjectNotSet);
    m_window = webWindow->PageWindows()->Add("");
    if (!m_window) throw win::VbError(win::vbErrObjectNotSet);
  }
  ~ScratchPage() {
    // An exception leaving a destructor would end the program, so a failed close is swallowed.
    try {
      m_window->Close(false);
    } catch (const std::exception&) {
    }
  }
  // A copy would close the same page twice.
  ScratchPage(const ScratchPage&) = delete;
  ScratchPage& operator=(const ScratchPage&) = delete;

  html::Element Body() const { return m_window->Document().body(); }

 private:
  com::ComPtr<fp::PageWindow> m_window;
};

// The "src" of the first image of the selected HTML, or "" when it holds none.
std::string FirstImageOf(const std::string& selectedHtml) {
  // Must outlive the lookups below, since the elements belong to this page; it is closed once the
  // return value has been built.
  const ScratchPage page;
  html::Element body = page.Body();
  // Counted beforehand because the blank page may hold images of its own. The selection goes in at
  // the very start of the body, so if the count grows, item 0 is the selection's first image.
  const long before = body.getElementsByTagName("img").length();
  body.insertAdjacentHTML("AfterBegin", selectedHtml);
  const html::ElementCollection images = body.getElementsByTagName("img");
  return images.length() > before ? images.item(0).getAttribute("src") : std::string();
}

}  // namespace

// Does nothing when there is no document, no selection or no image in it. A missing FrontPage
// object is an error that Form_Load catches.
void frmImageTinctoria::OpenSelectedImage() {
  if (!modFPOLE::g_FPApp) throw win::VbError(win::vbErrObjectNotSet);
  const std::optional<html::Document> document = modFPOLE::g_FPApp->ActiveDocument();
  if (!document) return;
  modSharedCode::LogLine("Scanning for selected image...");
  const std::string selectedHtml = document->selection().createRange().htmlText();
  if (selectedHtml.empty()) {
    modSharedCode::LogLine("No selection");
    return;
  }
  m_document.TargetPath = FirstImageOf(selectedHtml);
  if (m_document.TargetPath.empty()) return;

  modSharedCode::LogLine("Opening selected image " + m_document.TargetPath + "...");
  // Keeps the address as the page wrote it, for the comparison at the end.
  const std::string selectedSource = m_document.TargetPath;
  m_document.TargetPath = modFPOLE::g_FPApp->ResolveImageAddress(com::Variant(document->URL()), m_document.TargetPath);
  // Without a web only an address that maps to a disk path can be opened. Others get kSourceNone,
  // at which OpenImage returns early.
  if (!modFPOLE::g_FPApp->ActiveWeb()) {
    const std::optional<std::string> diskPath = image_address::DiskPathOfFileAddress(m_document.TargetPath);
    if (diskPath) m_document.TargetPath = *diskPath;
    m_document.SourceKind = diskPath ? kSourceDisk : kSourceNone;
  } else {
    m_document.SourceKind = kSourceWeb;
  }
  // Versions starting with "4." keep the address as resolved; for others escapes are decoded, so
  // "my%20logo.gif" becomes "my logo.gif".
  if (!modFPOLE::g_FPApp->Version().starts_with("4."))
    m_document.TargetPath = image_address::DecodePercentEscapes(m_document.TargetPath);
  modSharedCode::LogLine("Selected image URL: " + m_document.TargetPath);
  OpenImage();
  // An address that came through resolving unchanged, apart from case, is not kept as a save
  // target, so btnSave_Click goes to Save as. It is cleared only now because OpenImage still
  // needed it.
  if (win::EqualsIgnoreCase(selectedSource, m_document.TargetPath)) m_document.TargetPath.clear();
}
