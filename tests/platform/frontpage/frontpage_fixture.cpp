/*
 * Prepares the disk and the running FrontPage that the tests share, and offers helpers that write
 * and read files by Windows path. Native translates such a path into the prefix, Write and Read
 * build on it, and Install uses Write and PackElm to lay down a theme.
 */
#include "frontpage_fixture.h"

#include "win/paths.h"

namespace fs = std::filesystem;

std::string PackElm(const std::map<std::string, std::string>& files) {
  std::string index = "Test theme\r\n" + std::to_string(files.size()) + "\r\n";
  std::string body;
  // The map yields names in sorted order, and one loop builds both parts, so index lines and
  // contents always correspond.
  for (const auto& [name, bytes] : files) {
    index += name + "," + std::to_string(bytes.size()) + "\n";
    body += "<==MS-Theme==>" + bytes;
  }
  return index + body;
}

// The prefix member is constructed before this body, so paths can be translated here. The folders
// must be filled in before the running FrontPage is given the installation.
FrontPageTest::FrontPageTest() {
  m_installation.sharedThemesFolder = kShared;
  m_installation.userThemesFolder = kUser;
  m_installation.themeCacheFolder = kCache;
  fs::create_directories(Native(kWeb));
  m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003, m_installation);
}

fs::path FrontPageTest::Native(const std::string& windowsPath) const { return win::NativePath(windowsPath); }

std::string FrontPageTest::Read(const std::string& windowsPath) const {
  return test_support::ReadNativeFile(Native(windowsPath));
}

void FrontPageTest::Write(const std::string& windowsPath, const std::string& bytes) const {
  std::string path = windowsPath;
  // The path must contain a backslash, which divides the folder to create from the file name.
  const std::size_t slash = path.rfind('\\');
  fs::create_directories(Native(path.substr(0, slash)));
  test_support::WriteNativeFile(Native(path.substr(0, slash)) / path.substr(slash + 1), bytes);
}

void FrontPageTest::Install(const std::string& themesFolder, const std::string& name, const std::string& title,
                            const std::map<std::string, std::string>& files) const {
  const std::string folder = themesFolder + "\\" + name;
  Write(folder + "\\" + name + ".inf", "[info]\r\ntitle=" + title + "\r\nreadonly=false\r\n");
  Write(folder + "\\" + name + ".elm", PackElm(files));
}

std::string FrontPageTest::Page(const std::string& themeContent, const std::string& body) {
  std::string head = "<html>\r\n<head>\r\n<title>Page</title>\r\n";
  if (!themeContent.empty()) head += "<meta name=\"Microsoft Theme\" content=\"" + themeContent + "\">\r\n";
  return head + "</head>\r\n<body>" + body + "</body>\r\n</html>\r\n";
}
