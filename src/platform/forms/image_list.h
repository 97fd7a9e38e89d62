#pragma once
// The common-controls image list: pictures of one size, found by key by the tree and list views.

#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class ImageList : public Control {
 public:
  ImageList(Form& form, std::string name);

  int ImageWidth() const { return m_imageWidth; }  // pixels
  int ImageHeight() const { return m_imageHeight; }
  void SetImageSize(int width, int height);

  // ListImages.Add: error 35602 when the key is already used.
  void Add(std::string key, StdPicture picture);
  int Count() const { return static_cast<int>(m_images.size()); }
  // The picture under `key`, or nothing.
  StdPicture Find(std::string_view key) const;

 private:
  struct Entry {
    std::string key;
    StdPicture picture;
  };
  int m_imageWidth = 16;
  int m_imageHeight = 16;
  std::vector<Entry> m_images;
};

}  // namespace forms
