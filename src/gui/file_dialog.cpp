#include "gui/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "forms/constants.h"
#include "win/paths.h"

namespace gui {

namespace {

QString NativeOf(const std::string& windowsPath) {
  return QString::fromStdString(win::NativePath(windowsPath).string());
}

}  // namespace

QStringList NameFilters(const std::vector<forms::FileFilter>& filters) {
  QStringList names;
  for (const forms::FileFilter& filter : filters) {
    QStringList patterns;
    // Windows' "*.*" also matches a name without a point; Qt's would not.
    for (const std::string& pattern : filter.patterns)
      patterns << (pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern));
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // Qt takes the patterns from the last parenthesised group, so a description that shows
    // its own "(*.gif)" keeps working; HideNameFilterDetails then shows the description alone.
    names << QString::fromStdString(filter.description) + QStringLiteral(" (") + patterns.join(' ') +
                 QStringLiteral(")");
  }
  return names;
}

forms::FileDialogAnswer RunFileDialog(const forms::FileDialogRequest& request, QWidget* parent) {
  if (!parent)
    parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
  QFileDialog dialog(parent);
  // Qt's own dialog on every desktop: one behaviour, and one that a test can drive.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (request.save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & forms::cdlOFNOverwritePrompt) == 0);
  } else {
    dialog.setFileMode((request.flags & forms::cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));

  const QStringList filters = NameFilters(request.filters);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!request.initDir.empty()) dialog.setDirectory(NativeOf(request.initDir));
  if (!request.fileName.empty()) {
    const QString proposed = NativeOf(request.fileName);
    const QFileInfo info(proposed);
    // A bare name proposes itself in the folder shown; a path also opens its folder.
    if (request.fileName.find_first_of("\\/:") != std::string::npos) dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }

  forms::FileDialogAnswer answer;
  answer.filterIndex = request.filterIndex;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.chosen = true;
  const QString selected = dialog.selectedFiles().front();
  answer.fileName = win::WindowsPathFromOutside(selected.toStdString());
  // The dialog itself asked before it gave back a file that exists.
  answer.replaces = request.save && QFileInfo::exists(selected);
  // With the details hidden the dialog names the chosen filter by its description alone.
  const QString chosen = dialog.selectedNameFilter();
  for (int i = 0; i < filters.size(); ++i) {
    if (filters[i] == chosen ||
        QString::fromStdString(request.filters[static_cast<std::size_t>(i)].description) == chosen) {
      answer.filterIndex = i + 1;
      break;
    }
  }
  return answer;
}

}  // namespace gui
