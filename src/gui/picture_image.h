#pragma once
// Widgets show the picture loader's pixels; files are never decoded a second way here.

#include <QImage>
#include <QPixmap>
#include <QSize>

#include "forms/picture.h"
#include "imaging/picture.h"

namespace gui {

// A deep copy of the picture's straight-alpha RGBA rows; a null image for an empty picture.
QImage ToQImage(const imaging::Picture& picture);
// The picture as a pixmap sharing its rows (the picture lives as long as the pixmap); a null
// pixmap for none.
QPixmap ToPixmap(const forms::StdPicture& picture);

// The size a picture takes on screen: its HIMETRIC size in twips, in pixels, as the model
// sizes an AutoSize box or an Image (the pixel size itself at 96 DPI).
QSize DisplaySize(const forms::StdPicture& picture, int twipsPerPixel);

}  // namespace gui
