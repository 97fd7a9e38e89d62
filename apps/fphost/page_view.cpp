#include "page_view.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <algorithm>

#include "frontpage/theme_properties.h"
#include "html/document.h"
#include "themed_page.h"
#include "win/ansi_text.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace fphost {
namespace {

constexpr const char* kSelectMessage = "fphost:select-image:";

QUrl FileUrl(const std::string& windowsPath) {
  return QUrl::fromLocalFile(QString::fromStdString(win::NativePath(windowsPath).string()));
}

// Reports clicks on images to the host, and marks the selected one as the editor marks it.
std::string SelectionScript(long selected) {
  return "<script>\r\n"
         "document.addEventListener('click', function (e) {\r\n"
         "  var images = document.getElementsByTagName('img');\r\n"
         "  for (var i = 0; i < images.length; ++i)\r\n"
         "    if (images[i] === e.target) { console.log('" +
         std::string(kSelectMessage) +
         "' + i); e.preventDefault(); }\r\n"
         "}, true);\r\n"
         "function fphostMark(n) {\r\n"
         "  var images = document.getElementsByTagName('img');\r\n"
         "  for (var i = 0; i < images.length; ++i) images[i].style.outline = i === n ? '2px dashed #000080' : '';\r\n"
         "}\r\n"
         "document.addEventListener('DOMContentLoaded', function () { fphostMark(" +
         std::to_string(selected) + "); });\r\n</script>\r\n";
}

// The Windows path of the page's file, which its relative addresses start from; a new page
// starts from the web's folder.
std::string PagePath(const std::string& url, const std::string& webFolder) {
  constexpr std::string_view kFile = "file:///";
  if (url.size() <= kFile.size() || !win::EqualsIgnoreCase(url.substr(0, kFile.size()), kFile)) return webFolder + "\\";
  std::string path = url.substr(kFile.size());
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

class PageView::Page final : public QWebEnginePage {
 public:
  Page(PageView& view) : QWebEnginePage(&view), m_view(view) {}

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    if (!message.startsWith(QLatin1String(kSelectMessage))) return;
    bool number = false;
    const long index = message.mid(static_cast<qsizetype>(std::string_view(kSelectMessage).size())).toLong(&number);
    if (number) m_view.SelectImage(index);
  }
  // A link followed inside a page window would leave the page document behind.
  bool acceptNavigationRequest(const QUrl&, NavigationType type, bool) override {
    return type != NavigationTypeLinkClicked;
  }

 private:
  PageView& m_view;
};

PageView::PageView(com::ComPtr<fp::PageWindow> window, std::string webFolder, QWidget* parent)
    : QWebEngineView(parent), m_window(std::move(window)), m_webFolder(std::move(webFolder)) {
  setPage(new Page(*this));
  connect(this, &QWebEngineView::loadFinished, this, [this](bool) {
    // An image selected while the page was loading is marked now.
    page()->runJavaScript(QStringLiteral("fphostMark(%1);").arg(m_selected));
    m_shown = true;
    emit Shown();
  });
}

std::string PageView::Title() const {
  const com::ComPtr<fp::WebFile> file = m_window->File();
  return file ? file->Name() : std::string("New Page");
}

long PageView::ImageCount() const { return m_window->Document().body().getElementsByTagName("img").length(); }

bool PageView::SelectImage(long index) {
  const html::Document document = m_window->Document();
  const html::ElementCollection images = document.body().getElementsByTagName("img");
  if (index < 0 || index >= images.length()) return false;
  document.selection().SelectElement(images.item(index));
  m_selected = index;
  page()->runJavaScript(QStringLiteral("fphostMark(%1);").arg(index));
  return true;
}

void PageView::ShowDocument() {
  const html::Document document = m_window->Document();
  std::string text = document.Text();
  const std::string theme = m_window->ThemeProperties(fp::fpThemeName).ToString();
  if (!theme.empty()) {
    const std::string folder = m_webFolder + "\\_themes\\" + theme;
    const int settings = static_cast<int>(m_window->ThemeProperties(fp::fpThemeDefaultSettings).ToLong());
    text = ThemedPageHtml(text, ReadThemeLook(folder, FileUrl(folder).toString().toStdString(), settings));
  }
  text += SelectionScript(m_selected);
  // The theme's pictures keep their names when a tool saves them: what the view holds of them
  // must be read again.
  page()->profile()->clearHttpCache();
  m_shown = false;
  setHtml(QString::fromStdString(win::Utf8FromAnsi(text)), FileUrl(PagePath(document.URL(), m_webFolder)));
}

}  // namespace fphost
