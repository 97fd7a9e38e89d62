/*
 * Stores pictures under string keys and finds them by a linear search from the first one added.
 */
#include "forms/image_list.h"

#include <utility>

#include "forms/form_errors.h"

namespace forms {

ImageList::ImageList(Form& form, std::string name) : Control(form, ControlKind::ImageList, std::move(name), nullptr) {
  SetVisible(false);
}

void ImageList::SetImageSize(int width, int height) {
  m_imageWidth = width;
  m_imageHeight = height;
}

void ImageList::Add(std::string key, StdPicture picture) {
  // Pictures without a key skip the check, so any number of them can be stored.
  if (!key.empty() && Find(key)) RaiseKeyNotUnique();
  m_images.push_back({std::move(key), std::move(picture)});
}

StdPicture ImageList::Find(std::string_view key) const {
  for (const Entry& entry : m_images) {
    if (entry.key == key) return entry.picture;
  }
  return nullptr;
}

}  // namespace forms
