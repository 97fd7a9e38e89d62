// The preview page: the template with each element's placeholder replaced by the address of its
// working image, written beside the working copy and shown in the browser.

#include <exception>

#include "forms/forms.h"
#include "resources/modResources.h"
#include "shared/diagnostic_log.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "win/ansi_text.h"
#include "win/files.h"

using modSharedCode::LogLine;

namespace {

// Replaces every "#key#", compared without regard to case.
void ReplacePlaceholder(std::string& page, const std::string& key, const std::string& address) {
  const std::string placeholder = win::ToLowerAscii("#" + key + "#");
  std::string lowered = win::ToLowerAscii(page);
  for (std::size_t at = lowered.find(placeholder); at != std::string::npos; at = lowered.find(placeholder, at)) {
    page.replace(at, placeholder.size(), address);
    lowered.replace(at, placeholder.size(), address);
    at += address.size();
  }
}

// Percent-encoded, so that "#", "%", "&", quotes, blanks and letters beyond ASCII reach the
// browser as the bytes of the name instead of ending or changing the address.
void AppendSegment(std::string& address, std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : segment) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 15];
    }
  }
}

}  // namespace

std::string frmThemeTinctoria::PreviewAddress(const std::string& themeName, const std::string& fileName) {
  std::string address;
  AppendSegment(address, themeName);
  std::size_t start = 0;
  while (start <= fileName.size()) {
    const std::size_t end = std::min(fileName.find_first_of("\\/", start), fileName.size());
    address += '/';
    AppendSegment(address, std::string_view(fileName).substr(start, end - start));
    start = end + 1;
  }
  return address;
}

void frmThemeTinctoria::GeneratePreview() {
  LogLine("Generating theme preview...");
  LogLine("  Loading preview HTML...");
  const std::span<const std::uint8_t> bytes = modResources::LoadResData(101, "TEMPLATE");
  std::string page = win::Utf8FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  LogLine("  Performing substitutions...");
  for (int i = 0; i < RowCount(); ++i) ReplacePlaceholder(page, RowKey(i), PreviewAddress(ThemeName, RowFileName(i)));
  LogLine("  Saving preview HTML...");
  const std::string path = TempFolder + "Tinctoria\\Theme.htm";
  WritePreviewFile(path, page);
  if (WindowStarting)
    wbbImagePreview.Navigate2(path, forms::navNoHistory | forms::navNoReadFromCache | forms::navNoWriteToCache);
  else
    wbbImagePreview.Refresh();
  LogLine("Theme preview generated.");
}

void frmThemeTinctoria::WritePreviewFile(const std::string& path, const std::string& page) {
  forms::Screen::SetMousePointer(forms::vbHourglass);
  // A page that cannot be written leaves the browser on the previous one.
  try {
    win::WriteAllBytes(path, win::AnsiFromUtf8(page) + "\r\n");
  } catch (const std::exception&) {
  }
  forms::Screen::SetMousePointer(forms::vbDefault);
}
