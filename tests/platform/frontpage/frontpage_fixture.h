#pragma once
// A prefix with FrontPage's themes folders and theme cache, small installed themes and a web.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "frontpage/installation.h"
#include "frontpage/running_frontpage.h"
#include "scoped_prefix.h"

// An .elm as FrontPage packs one: header, count, "name,length" lines, then marker + bytes.
std::string PackElm(const std::map<std::string, std::string>& files);

class FrontPageTest : public testing::Test {
 protected:
  static constexpr const char* kShared = "C:\\Common\\Microsoft Shared\\Themes11";
  static constexpr const char* kUser = "C:\\AppData\\Microsoft\\Themes";
  static constexpr const char* kCache = "C:\\Cache\\FrontPageTempDir\\mstheme\\";
  static constexpr const char* kWeb = "C:\\My Webs\\Sample";

  FrontPageTest();

  std::filesystem::path Native(const std::string& windowsPath) const;
  std::string Read(const std::string& windowsPath) const;
  void Write(const std::string& windowsPath, const std::string& bytes) const;
  // <themesFolder>\<name>\<name>.inf with the title and <name>.elm packing `files`.
  void Install(const std::string& themesFolder, const std::string& name, const std::string& title,
               const std::map<std::string, std::string>& files) const;
  // A page whose theme tag says `theme` ("" for a page without one).
  static std::string Page(const std::string& themeContent, const std::string& body = "");

  fp::Installation m_installation;
  test_support::ScopedPrefix m_prefix;
  std::unique_ptr<fp::RunningFrontPage> m_frontPage;
};
