// The web dialog opens on the web's whole folder tree and lists the chosen folder's files of the
// chosen type, in list or report view.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "theme_store/modFPOLE.h"
#include "web_dialog_fixture.h"
#include "win/paths.h"

namespace {

using Texts = std::vector<std::string>;

// Copies the entries out in index order so a whole list can be compared in one check. An empty
// combo gives an empty vector.
Texts ComboTexts(const forms::ComboBox& combo) {
  Texts texts;
  for (int i = 0; i < combo.ListCount(); ++i) texts.push_back(combo.List(i));
  return texts;
}

// Used on lstFileExt, whose entry i holds the extensions for the description at entry i of
// cmbFileTypes.
Texts ListTexts(const forms::ListBox& list) {
  Texts texts;
  for (int i = 0; i < list.ListCount(); ++i) texts.push_back(list.List(i));
  return texts;
}

using frmWebOpenBrowseTest = WebDialogTest;

TEST_F(frmWebOpenBrowseTest, OpensOnTheWholeFolderTreeSortedWithTheRootSelectedAndExpanded) {
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    EXPECT_EQ(ComboTexts(shown.cmbWebs), Texts{kWebAddress});
    EXPECT_EQ(shown.cmbWebs.ListIndex(), 0);
    // ASSERT, because the next line dereferences front(). Inside a lambda it returns from the
    // lambda alone, so the check after Run still takes place.
    ASSERT_EQ(shown.tvFolders.Roots().size(), 1u);
    forms::TreeNode& root = *shown.tvFolders.Roots().front();
    EXPECT_EQ(root.Text(), "My Web");
    EXPECT_EQ(shown.tvFolders.SelectedItem(), &root);
    EXPECT_TRUE(root.Expanded());
    EXPECT_EQ(ChildTexts(root), (Texts{"Archive", "docs", "images"}));
    EXPECT_EQ(ChildTexts(*FindNode(shown, "images")), Texts{"photos"});
    // FindNode takes a path relative to the root, with forward slashes; FullPath also begins with
    // the root's own text.
    forms::TreeNode* deepest = FindNode(shown, "Archive/old/older");
    ASSERT_NE(deepest, nullptr) << "the tree is read to every depth";
    EXPECT_EQ(deepest->FullPath(), "My Web/Archive/old/older");
    // The root and the deepest node stand for both ends of the tree: icons and Sorted are set node
    // by node, so a node added far down must have them too.
    for (const forms::TreeNode* node : {&root, deepest}) {
      EXPECT_EQ(node->Image(), "ClosedFolder");
      EXPECT_EQ(node->SelectedImage(), "OpenFolder");
      EXPECT_EQ(node->ExpandedImage(), "OpenFolder");
      EXPECT_TRUE(node->Sorted());
    }
    // The root holds only a page, which the first file type (images) does not list.
    EXPECT_EQ(shown.cmbFileTypes.ListIndex(), 0);
    EXPECT_EQ(Listed(shown), Texts{});
    EXPECT_EQ(shown.lvFiles.View(), forms::lvwReport);
    EXPECT_TRUE(shown.optViewMode1.Value());
  });
  // Nothing was chosen, so the result stays 0. A web file would give 1 and a disk file 2.
  EXPECT_EQ(dialog.FileSelected, 0);
}

// One row: type is an index into cmbFileTypes, and types[i] is the Type column expected beside the
// file listed[i].
struct FileTypeCase {
  const char* name;
  int type;
  Texts listed;
  Texts types;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the row as raw bytes.
void PrintTo(const FileTypeCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs a fixture that carries the parameter, which the plain alias of WebDialogTest does
// not.
class frmWebOpenFileTypeTest : public WebDialogTest, public testing::WithParamInterface<FileTypeCase> {};

TEST_P(frmWebOpenFileTypeTest, TheChosenTypeListsTheFolderFilesWithTheirExtensionsInCapitals) {
  const FileTypeCase& c = GetParam();
  frmWebOpen dialog;
  Run(dialog, true, [&](frmWebOpen& shown) {
    EXPECT_EQ(ComboTexts(shown.cmbFileTypes), (Texts{"Image files", "GIF files", "JPEG files", "All Files"}));
    EXPECT_EQ(ListTexts(shown.lstFileExt), (Texts{"gif;jpg;jpeg", "gif", "jpg;jpeg", "*"}));
    // The folder is clicked first, so for types 1 to 3 it is the choice of type that has to
    // rebuild the list.
    shown.tvFolders.UserClickNode(*FindNode(shown, "images"));
    shown.cmbFileTypes.UserSelect(c.type);
    EXPECT_EQ(Listed(shown), c.listed);
    Texts types;
    // Collecting from the view itself makes a surplus or missing item fail the comparison below,
    // not just a wrong text.
    for (int i = 0; i < shown.lvFiles.ListCount(); ++i) {
      types.push_back(shown.lvFiles.Item(i).SubItem(1));
      EXPECT_EQ(shown.lvFiles.Item(i).SmallIcon(), "Image");
    }
    EXPECT_EQ(types, c.types);
  });
}

// The images folder holds a.gif, B.JPG and c.png. Type 0 matches gif;jpg;jpeg and so drops c.png,
// type 2 finds B.JPG although its list is in small letters, and * takes all three. a.gif stands
// before B.JPG, so the order ignores case; byte order would put the capital first.
INSTANTIATE_TEST_SUITE_P(
    Types, frmWebOpenFileTypeTest,
    testing::Values(FileTypeCase{"ImageFiles", 0, {"a.gif", "B.JPG"}, {"GIF", "JPG"}},
                    FileTypeCase{"GifFiles", 1, {"a.gif"}, {"GIF"}},
                    FileTypeCase{"JpegFilesWhateverTheirCase", 2, {"B.JPG"}, {"JPG"}},
                    FileTypeCase{"AllFiles", 3, {"a.gif", "B.JPG", "c.png"}, {"GIF", "JPG", "PNG"}}),
    [](const testing::TestParamInfo<FileTypeCase>& param) { return std::string(param.param.name); });

// descriptions and extensions run in parallel: entry i of one belongs to entry i of the other.
struct WebFilterCase {
  const char* name;
  const char* filter;
  Texts descriptions;
  Texts extensions;
};

void PrintTo(const WebFilterCase& c, std::ostream* os) { *os << c.name; }

class frmWebOpenWebFilterTest : public WebDialogTest, public testing::WithParamInterface<WebFilterCase> {};

TEST_P(frmWebOpenWebFilterTest, KeepsOnlyPairsWithBothPartsAndFallsBackToAllFiles) {
  const WebFilterCase& c = GetParam();
  frmWebOpen dialog;
  Prepare(dialog, true);
  // Set between Prepare and Play, because the type list must already be built from this filter
  // when Play shows the dialog. Run would leave no gap for it.
  dialog.WebFilter = c.filter;
  Play(dialog, [&](frmWebOpen& shown) {
    EXPECT_EQ(ComboTexts(shown.cmbFileTypes), c.descriptions);
    EXPECT_EQ(ListTexts(shown.lstFileExt), c.extensions);
    EXPECT_EQ(shown.cmbFileTypes.ListIndex(), 0);
  });
}

// The filter is read as description|extensions pairs. "A||B|gif||png|C" gives A with nothing, B
// with gif, nothing with png, and C without a partner, so B alone remains. When no pair remains,
// one entry "All files (*.*)" with * takes over. The last row's "All Files" is spelt differently
// from that fallback, which shows that it came from the filter.
INSTANTIATE_TEST_SUITE_P(
    Filters, frmWebOpenWebFilterTest,
    testing::Values(WebFilterCase{"EmptyPartsAreSkipped", "A||B|gif||png|C", {"B"}, {"gif"}},
                    WebFilterCase{
                        "ADescriptionWithoutListAtTheEnd", "Pictures|png;bmp|Others", {"Pictures"}, {"png;bmp"}},
                    WebFilterCase{"NothingUsable", "Nothing|", {"All files (*.*)"}, {"*"}},
                    WebFilterCase{"Empty", "", {"All files (*.*)"}, {"*"}},
                    WebFilterCase{"TheDefault", "All Files|*", {"All Files"}, {"*"}}),
    [](const testing::TestParamInfo<WebFilterCase>& param) { return std::string(param.param.name); });

TEST_F(frmWebOpenBrowseTest, ClickingAFolderListsItsFilesAndAnItemFillsTheName) {
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    // Entry 3 is "All Files", so index.htm, hidden by the image types, now appears without another
    // click on the folder.
    shown.cmbFileTypes.UserSelect(3);
    EXPECT_EQ(Listed(shown), Texts{"index.htm"}) << "a new type lists the selected folder again";
    shown.tvFolders.UserClickNode(*FindNode(shown, "images/photos"));
    EXPECT_EQ(Listed(shown), Texts{"sea.jpg"});
    shown.tvFolders.UserClickNode(*FindNode(shown, "docs"));
    // docs has no files to show, so sea.jpg from the folder before must be cleared away.
    EXPECT_EQ(Listed(shown), Texts{});
    shown.tvFolders.UserClickNode(*FindNode(shown, "images"));
    // Items count from 0: a.gif, B.JPG, c.png, so this is B.JPG.
    shown.lvFiles.UserClickItem(1);
    EXPECT_EQ(shown.txtFileName.Text(), "B.JPG");
    shown.txtFileName.SetText("typed");
    shown.lvFiles.UserClickBesideItems();
    EXPECT_EQ(shown.txtFileName.Text(), "B.JPG") << "a click on the list takes its selected item again";
  });
}

TEST_F(frmWebOpenBrowseTest, AFolderGoneSinceTheDialogOpenedListsNothing) {
  frmWebOpen dialog;
  Run(dialog, true, [this](frmWebOpen& shown) {
    // Removed while the dialog is open. The tree keeps the node it read on opening, so the click
    // below asks for a folder that no longer exists.
    std::filesystem::remove_all(win::NativePath(std::string(kWebFolder) + "\\images\\photos"));
    shown.tvFolders.UserClickNode(*FindNode(shown, "images/photos"));
    EXPECT_EQ(Listed(shown), Texts{});
  });
}

TEST_F(frmWebOpenBrowseTest, AFolderLinkBackUpTheWebDoesNotMakeTheTreeEndless) {
  // The link leads from images back to the web folder, so following it would give
  // images/again/images/again without end. It has to exist before the dialog opens, when the tree
  // is read. The link is left out altogether, not shown once.
  std::filesystem::create_symlink(win::NativePath(kWebFolder),
                                  win::NativePath(std::string(kWebFolder) + "\\images\\again"));
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    EXPECT_EQ(ChildTexts(*FindNode(shown, "images")), Texts{"photos"});
    EXPECT_EQ(ChildTexts(*shown.tvFolders.Roots().front()), (Texts{"Archive", "docs", "images"}));
  });
}

TEST_F(frmWebOpenBrowseTest, TheViewButtonsSwitchBetweenListAndReport) {
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    ASSERT_EQ(shown.lvFiles.Columns().size(), 2u);
    EXPECT_EQ(shown.lvFiles.Columns()[0].text, "Image");
    EXPECT_EQ(shown.lvFiles.Columns()[1].text, "Type");
    // The dialog opens in report view, so the list button goes first to make a real change.
    shown.optViewMode0.UserClick();
    EXPECT_EQ(shown.lvFiles.View(), forms::lvwList);
    // The two buttons exclude each other: choosing one clears the other.
    EXPECT_FALSE(shown.optViewMode1.Value());
    shown.optViewMode1.UserClick();
    EXPECT_EQ(shown.lvFiles.View(), forms::lvwReport);
  });
}

TEST_F(frmWebOpenBrowseTest, WithoutAnOpenWebOnlyExplorerAndCancelAreLeft) {
  // The dialog reaches the open web through this global, so it must be cleared before Run shows
  // the dialog.
  modFPOLE::g_FPApp = nullptr;
  frmWebOpen dialog;
  Run(dialog, false, [](frmWebOpen& shown) {
    EXPECT_EQ(shown.cmbWebs.ListCount(), 0);
    EXPECT_EQ(shown.tvFolders.NodeCount(), 0);
    // A name that would do for saving in an open web, so it is the lack of a folder that holds OK
    // back.
    shown.txtFileName.UserType("photo");
    shown.btnOK.UserClick();
    EXPECT_TRUE(shown.Visible()) << "there is no folder to save into";
    // No node is selected here; the click has to return without one to work on.
    shown.btnNewFolder.UserClick();
  });
  EXPECT_EQ(dialog.FileSelected, 0);
}

}  // namespace
