#pragma once
// Icons of the tree and list views, found by key in their ImageList.

#include <QIcon>
#include <string>

namespace forms {
class ImageList;
}

namespace gui {

// The image under `key`, with `selectedKey` (when given) shown while the item is selected;
// an empty icon when the list or the key is missing.
QIcon IconFromList(const forms::ImageList* images, const std::string& key, const std::string& selectedKey = {});

}  // namespace gui
