#pragma once
// A picture as an object (stdole's IPictureDisp), the form in which a picture is assigned to a
// button's Picture property.

#include <memory>

#include "com/com_ptr.h"
#include "com/object.h"
#include "imaging/picture.h"

namespace office {

struct IPictureDisp : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{BD00D573-F914-4C4C-B5CB-F5AA6D8A53E8}");
  using Base = com::IUnknown;

  virtual std::shared_ptr<const imaging::Picture> Pixels() = 0;
};

namespace detail {
class PictureObject final : public com::Object<IPictureDisp> {
 public:
  explicit PictureObject(std::shared_ptr<const imaging::Picture> pixels) : m_pixels(std::move(pixels)) {}
  std::shared_ptr<const imaging::Picture> Pixels() override { return m_pixels; }

 private:
  std::shared_ptr<const imaging::Picture> m_pixels;
};
}  // namespace detail

// Nothing for no picture.
inline com::ComPtr<IPictureDisp> MakePictureObject(std::shared_ptr<const imaging::Picture> pixels) {
  if (!pixels) return nullptr;
  return com::MakeObject<detail::PictureObject>(std::move(pixels));
}

}  // namespace office
