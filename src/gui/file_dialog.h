#pragma once
// The common dialog's open and save dialogs as QFileDialog. Paths cross as Windows paths.

#include <QStringList>

#include "forms/toolkit.h"

class QWidget;

namespace gui {

// "GIF files (*.gif *.jpeg)" per filter, in order; a filter without patterns lists all files.
QStringList NameFilters(const std::vector<forms::FileFilter>& filters);

forms::FileDialogAnswer RunFileDialog(const forms::FileDialogRequest& request, QWidget* parent);

}  // namespace gui
