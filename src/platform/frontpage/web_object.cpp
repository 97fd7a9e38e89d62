/*
 * Puts the object model's interfaces over one shared WebState. The web and properties objects hold
 * a shared pointer to it, so the state lives as long as one of them does, and a change made
 * through one is seen by the other. Calls are passed on with little added beyond turning missing
 * values into VB errors or null. The theme list is the exception: it is a copy taken when it is
 * asked for.
 */
#include "frontpage/objects.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace fp::detail {
namespace {

class PropertiesObject final : public com::Object<Properties> {
 public:
  explicit PropertiesObject(std::shared_ptr<WebState> web) : m_web(std::move(web)) {}

  com::Variant Item(std::string_view key) override {
    // Looked up in the shared state on each call, so an object obtained before a Refresh or
    // ApplyTheme gives the new values.
    std::optional<com::Variant> value = m_web->Property(key);
    if (!value) throw win::VbError(win::vbErrInvalidProcedureCall);
    return *value;
  }

 private:
  std::shared_ptr<WebState> m_web;
};

class ThemeObject final : public com::Object<Theme> {
 public:
  ThemeObject(std::string name, std::string label) : m_name(std::move(name)), m_label(std::move(label)) {}

  std::string Name() override { return m_name; }
  std::string Label() override { return m_label; }

 private:
  std::string m_name;
  std::string m_label;
};

// The indexes stay steady while a caller loops, because pages opened or themes applied meanwhile
// show only in a list asked for afterwards.
class ThemesObject final : public com::Object<Themes> {
 public:
  explicit ThemesObject(std::vector<std::pair<std::string, std::string>> themes) : m_themes(std::move(themes)) {}

  long Count() override { return static_cast<long>(m_themes.size()); }
  com::ComPtr<Theme> Item(long index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= m_themes.size())
      throw win::VbError(win::vbErrSubscriptOutOfRange);
    const auto& [name, label] = m_themes[static_cast<std::size_t>(index)];
    // Makes a new object with its own copies of the strings, so it outlives the list, and two
    // calls for one index give different objects.
    return com::MakeObject<ThemeObject>(name, label);
  }

 private:
  std::vector<std::pair<std::string, std::string>> m_themes;
};

class WebObject final : public com::Object<Web> {
 public:
  explicit WebObject(std::shared_ptr<WebState> web) : m_web(std::move(web)) {}

  std::string WebName() override { return m_web->Name(); }
  std::string WebAddress() override { return m_web->Address(); }
  com::ComPtr<fp::Properties> Properties() override { return com::MakeObject<PropertiesObject>(m_web); }
  com::ComPtr<WebFolder> RootFolder() override { return MakeFolderObject(m_web, ""); }
  com::ComPtr<WebFolder> LocateFolder(std::string_view address) override {
    const std::optional<std::string> path = m_web->LocateFolder(address);
    // Tests whether there is a path, not whether it is empty: the empty path is the web's root
    // folder and gives an object.
    return path ? MakeFolderObject(m_web, *path) : nullptr;
  }
  com::ComPtr<fp::Themes> Themes() override { return com::MakeObject<ThemesObject>(m_web->ThemeNamesAndLabels()); }
  com::Variant ThemeProperties(int key) override { return ThemeProperty(m_web->Theme(), key); }
  void ApplyTheme(std::string_view themeName, int settings) override { m_web->ApplyTheme(themeName, settings); }
  void Refresh(bool refreshChildren) override {
    static_cast<void>(refreshChildren);  // folders and files are read from disk on every call anyway
    // Rereads the web's properties only; the documents of open pages keep their unsaved edits.
    m_web->Reload();
  }
  void RecalcHyperlinks() override {
    // Links live in the pages themselves; there is no link map to rebuild, only the web to find.
    if (!win::FolderExists(m_web->Folder())) throw win::VbError(win::vbErrPathNotFound);
  }
  com::ComPtr<WebWindow> ActiveWebWindow() override { return MakeWebWindowObject(m_web); }

 private:
  std::shared_ptr<WebState> m_web;
};

}  // namespace

com::ComPtr<Web> MakeWebObject(std::shared_ptr<WebState> web) { return com::MakeObject<WebObject>(std::move(web)); }

}  // namespace fp::detail
