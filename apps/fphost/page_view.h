#pragma once
// A page window of the host: FrontPage's page window shown in the web browser control, with the
// theme the page uses. A click on an image selects it in the page document, as the page editor
// selects a picture.

#include <QWebEngineView>
#include <string>

#include "com/com_ptr.h"
#include "frontpage/web_window.h"

namespace fphost {

class PageView : public QWebEngineView {
  Q_OBJECT

 public:
  // `webFolder` is the Windows path of the web that holds the page.
  PageView(com::ComPtr<fp::PageWindow> window, std::string webFolder, QWidget* parent = nullptr);

  const com::ComPtr<fp::PageWindow>& Window() const { return m_window; }
  std::string Title() const;
  // Shows the page document as it stands now, with the theme's files read again.
  void ShowDocument();
  bool IsShown() const { return m_shown; }
  // Selects the index-th image (from 0) of the page in its document; false when it has none.
  bool SelectImage(long index);
  long ImageCount() const;

 signals:
  void Shown();

 private:
  class Page;

  com::ComPtr<fp::PageWindow> m_window;
  std::string m_webFolder;
  bool m_shown = false;
  long m_selected = -1;
};

}  // namespace fphost
