/*
 * Gives open pages their COM objects: a web window hands out the page list, the list hands out
 * page windows, and a page window acts on one page. The objects hold nothing but shared pointers,
 * so the web's Pages() alone decides which pages are open and which is in front. ApplyTheme,
 * FinishPageTheme and Activate first look their page up there and raise an error once it is gone.
 */
#include "frontpage/objects.h"
#include "win/vb_error.h"

namespace fp::detail {
namespace {

class PageWindowObject final : public com::Object<PageWindow> {
 public:
  PageWindowObject(std::shared_ptr<WebState> web, std::shared_ptr<OpenPage> page)
      : m_web(std::move(web)), m_page(std::move(page)) {}

  // Reads go straight to m_page, which this object co-owns, so the pointer stays valid after the
  // page has left the web's list.
  html::Document Document() override { return m_page->document; }
  html::Document ActiveDocument() override { return m_page->document; }
  com::ComPtr<WebFile> File() override { return m_page->path.empty() ? nullptr : MakeFileObject(m_web, m_page->path); }
  com::Variant ThemeProperties(int key) override { return PageThemeProperty(m_page->document.Text(), key); }
  void ApplyTheme(std::string_view themeName, int settings) override {
    CheckOpen();
    m_web->ApplyPageTheme(*m_page, themeName, settings);
  }
  void Close(bool save) override { m_web->Close(m_page, save); }
  void FinishPageTheme(bool redraw) override {
    // ApplyTheme has already written the page; there is no redrawing to finish without a screen.
    static_cast<void>(redraw);
    CheckOpen();
  }
  void Activate() override {
    CheckOpen();
    m_web->Activate(m_page);
  }

 private:
  // A closed window is a stale object, as FrontPage's is after Close.
  void CheckOpen() const {
    // The pointers are compared, not the paths: new pages all have an empty path, and a page
    // opened again after Close is a different OpenPage.
    for (const std::shared_ptr<OpenPage>& open : m_web->Pages())
      if (open == m_page) return;
    throw win::VbError(win::vbErrObjectNotSet);
  }

  std::shared_ptr<WebState> m_web;
  std::shared_ptr<OpenPage> m_page;
};

class PageWindowsObject final : public com::Object<PageWindows> {
 public:
  explicit PageWindowsObject(std::shared_ptr<WebState> web) : m_web(std::move(web)) {}

  long Count() override { return static_cast<long>(m_web->Pages().size()); }
  com::ComPtr<PageWindow> Item(long index) override {
    const auto& pages = m_web->Pages();
    // With two open pages, 0 and 1 pass and 2 raises the error; an empty web rejects 0 as well.
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) throw win::VbError(win::vbErrSubscriptOutOfRange);
    return MakePageWindowObject(m_web, pages[static_cast<std::size_t>(index)]);
  }
  com::ComPtr<PageWindow> Add(std::string_view address) override {
    return MakePageWindowObject(m_web, m_web->Open(address));
  }

 private:
  std::shared_ptr<WebState> m_web;
};

class WebWindowObject final : public com::Object<WebWindow> {
 public:
  explicit WebWindowObject(std::shared_ptr<WebState> web) : m_web(std::move(web)) {}

  com::ComPtr<fp::PageWindows> PageWindows() override { return com::MakeObject<PageWindowsObject>(m_web); }
  com::ComPtr<PageWindow> ActivePageWindow() override {
    if (m_web->Pages().empty()) return nullptr;
    // The last entry of Pages() counts as the frontmost page; back() needs the test for an empty
    // list above.
    return MakePageWindowObject(m_web, m_web->Pages().back());
  }

 private:
  std::shared_ptr<WebState> m_web;
};

}  // namespace

com::ComPtr<WebWindow> MakeWebWindowObject(std::shared_ptr<WebState> web) {
  return com::MakeObject<WebWindowObject>(std::move(web));
}

com::ComPtr<PageWindow> MakePageWindowObject(std::shared_ptr<WebState> web, std::shared_ptr<OpenPage> page) {
  return com::MakeObject<PageWindowObject>(std::move(web), std::move(page));
}

}  // namespace fp::detail
