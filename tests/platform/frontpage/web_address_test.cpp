/*
 * Pins down how folder paths and addresses are turned into one another by plain text work, with no
 * files involved. Folder paths become file addresses, addresses are reduced to paths within a web,
 * and image addresses are resolved against the page that holds them.
 */
#include "frontpage/web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(WebAddress, DiskWebsAreFileAddresses) {
  EXPECT_EQ(fp::detail::WebAddressOfFolder("C:\\My Webs\\Sample"), "file:///C:/My Webs/Sample");
  EXPECT_EQ(fp::detail::WebAddressOfFolder("C:\\My Webs\\Sample\\"), "file:///C:/My Webs/Sample");
}

TEST(WebAddress, PathInWebTakesAbsoluteAndRelativeAddressesAndStaysInside) {
  const std::string web = "file:///C:/My Webs/Sample";
  // An empty path means the web's own root, whereas nullopt means outside it. "Sample2" begins
  // with the web's address as text, so a match must end at a slash. In "a/../../outside" the first
  // ".." returns to the root and the second leaves it.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"file:///C:/My Webs/Sample", ""},
      {"FILE:///c:/my webs/sample/images/a.gif", "images/a.gif"},
      {"file:///C:/My Webs/Sample/", ""},
      {"_themes/blends", "_themes/blends"},
      {"/images\\a.gif", "images/a.gif"},
      {"./a/./b/../c", "a/c"},
      {"", ""},
      {"file:///C:/My Webs/Sample2/a.gif", std::nullopt},
      {"file:///C:/Other/a.gif", std::nullopt},
      {"http://host/a.gif", std::nullopt},
      {"//host/a.gif", std::nullopt},
      {"../outside", std::nullopt},
      {"a/../../outside", std::nullopt},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(fp::detail::PathInWeb(web, address), expected) << address;
}

TEST(WebAddress, ResolvesImageAddressesAgainstThePage) {
  const std::string page = "file:///C:/My Webs/Sample/sub/page.htm";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.gif", "file:///C:/My Webs/Sample/sub/a.gif"},
      {"images/a.gif", "file:///C:/My Webs/Sample/sub/images/a.gif"},
      {"../_themes/blends/a.gif", "file:///C:/My Webs/Sample/_themes/blends/a.gif"},
      {"./x/../b.gif", "file:///C:/My Webs/Sample/sub/b.gif"},
      {"/C:/top.gif", "file:///C:/top.gif"},
      {"http://host/x.gif", "http://host/x.gif"},
      {"../../../../../../x.gif", "file:///x.gif"},
  };
  for (const auto& [address, expected] : cases)
    EXPECT_EQ(fp::detail::ResolveAddress(page, address), expected) << address;
  // The query goes together with the page name before the image name is appended.
  EXPECT_EQ(fp::detail::ResolveAddress("http://host/dir/p.htm?q=1", "i.gif"), "http://host/dir/i.gif");
  EXPECT_EQ(fp::detail::ResolveAddress("http://host/dir/p.htm", "/i.gif"), "http://host/i.gif");
}

}  // namespace
