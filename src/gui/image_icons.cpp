/*
 * Turns list images into a QIcon: the normal picture decides whether there is an icon at all,
 * while a selected picture that cannot be found just leaves the normal one.
 */
#include "gui/image_icons.h"

#include "forms/image_list.h"
#include "gui/picture_image.h"

namespace gui {

QIcon IconFromList(const forms::ImageList* images, const std::string& key, const std::string& selectedKey) {
  if (!images || key.empty()) return {};
  QIcon icon;
  const QPixmap normal = ToPixmap(images->Find(key));
  if (normal.isNull()) return {};
  icon.addPixmap(normal, QIcon::Normal);
  if (!selectedKey.empty()) {
    const QPixmap selected = ToPixmap(images->Find(selectedKey));
    if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
  }
  return icon;
}

}  // namespace gui
