/*
 * Shows a forms::ListView through two stacked Qt views and reports the user's clicks back to it.
 * Model changes arrive in ApplyOwn, which refills the current view, rewrites one row or moves the
 * selection. In the other direction, the selection and click signals go through SelectionChanged
 * and Clicked, which share m_selectedByPress so that one mouse click becomes one UserClickItem.
 * Row numbers are the same in the model and in the widget on show, so rows must be added in model
 * order.
 */
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTreeWidget>

#include "gui/bindings.h"
#include "gui/control_binding.h"
#include "gui/image_icons.h"
#include "gui/twips.h"

namespace gui {

namespace {

// The report view is a QTreeWidget with columns; the icon, small-icon and list views are a
// QListWidget. Both sit in a stack and the one for the current View is rebuilt from the model.
class ListViewBinding : public ControlBinding {
 public:
  // The two views exist before the binding watches the stack's events.
  ListViewBinding(forms::ListView& view, QStackedWidget* stack, QListWidget* list, QTreeWidget* report,
                  FormWindow& window)
      : ControlBinding(view, stack, window), m_view(view), m_stack(stack), m_list(list), m_report(report) {
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_report);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    for (QAbstractItemView* items :
         {static_cast<QAbstractItemView*>(m_list), static_cast<QAbstractItemView*>(m_report)}) {
      items->setSelectionMode(QAbstractItemView::SingleSelection);
      items->setEditTriggers(QAbstractItemView::NoEditTriggers);
      // Qt delivers an item view's mouse events to its viewport, not to the view itself, so the
      // filter has to sit there.
      items->viewport()->installEventFilter(this);
    }
    // As in the tree view: the press that selects an item and the click that follows are one
    // ItemClick; a keyboard move is one too; the current item alone is none.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
      const QList<QListWidgetItem*> selected = m_list->selectedItems();
      if (!selected.isEmpty()) SelectionChanged(m_list->row(selected.front()));
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Clicked(m_list->row(item)); });
    connect(m_report, &QTreeWidget::itemSelectionChanged, this, [this] {
      const QList<QTreeWidgetItem*> selected = m_report->selectedItems();
      if (!selected.isEmpty()) SelectionChanged(m_report->indexOfTopLevelItem(selected.front()));
    });
    connect(m_report, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Clicked(m_report->indexOfTopLevelItem(item)); });
  }

 protected:
  void ApplyOwn(forms::Property property, int index) override {
    // Rebuilding and selecting would emit the same signals as a user's click. Only the widgets'
    // own signals are blocked; their internal models still signal, so the display keeps up.
    const QSignalBlocker listBlocker(m_list);
    const QSignalBlocker reportBlocker(m_report);
    switch (property) {
      case forms::Property::View:
      case forms::Property::Items:
        Rebuild();
        return;
      case forms::Property::ItemText:
        ApplyItem(index);
        return;
      case forms::Property::ListIndex:
        ApplySelection();
        return;
      default:
        return;
    }
  }
  // View alone is enough, because Rebuild also writes the columns, the rows and the selection.
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::View}; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool onList = watched == m_list->viewport();
    if ((onList || watched == m_report->viewport()) && IsLive()) {
      // The filter runs before the view handles the press, so an old mark is gone before a new
      // selection can set one. Example: a keyboard move to row 3 leaves the mark at 3; without
      // this reset, a later click on row 3 would be dropped by Clicked.
      if (event->type() == QEvent::MouseButtonPress) m_selectedByPress = -1;
      if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // itemAt() expects viewport coordinates, which is what the event's position holds here.
        const bool onItem = onList ? m_list->itemAt(at) != nullptr : m_report->itemAt(at) != nullptr;
        if (!onItem) FromUser([this] { m_view.UserClickBesideItems(); });
      }
    }
    return ControlBinding::eventFilter(watched, event);
  }

 private:
  bool IsReport() const { return m_view.View() == forms::lvwReport; }

  // Reports a newly selected row and marks it for Clicked. With row 2 selected in the model, a
  // press on row 5 sets the mark to 5 and reports 5; the itemClicked that follows finds the mark
  // and only clears it. A second click on row 5 changes no selection, so Clicked reports that one.
  void SelectionChanged(int row) {
    if (row < 0 || row >= m_view.ListCount() || row == m_view.SelectedIndex()) return;
    m_selectedByPress = row;
    FromUser([this, row] { m_view.UserClickItem(row); });
  }

  void Clicked(int row) {
    if (row == m_selectedByPress) {
      m_selectedByPress = -1;
      return;
    }
    if (row >= 0 && row < m_view.ListCount()) FromUser([this, row] { m_view.UserClickItem(row); });
  }

  // Adds blank rows first and lets ApplyItem fill them, so a rebuild and a single ItemText change
  // write a row in the same way. Both widgets are emptied, so the hidden one keeps no rows from an
  // earlier view.
  void Rebuild() {
    m_list->clear();
    m_report->clear();
    if (IsReport()) {
      QStringList headers;
      for (const forms::ColumnHeader& column : m_view.Columns()) headers << QString::fromStdString(column.text);
      // Column 0 carries the item's own text, so one column stays even when the model has no
      // headers.
      m_report->setColumnCount(std::max<int>(1, static_cast<int>(headers.size())));
      m_report->setHeaderLabels(headers);
      for (int c = 0; c < static_cast<int>(m_view.Columns().size()); ++c)
        m_report->setColumnWidth(c,
                                 TwipsToPixels(m_view.Columns()[static_cast<std::size_t>(c)].width, TwipsPerPixel()));
      for (int row = 0; row < m_view.ListCount(); ++row) m_report->addTopLevelItem(new QTreeWidgetItem);
      m_stack->setCurrentWidget(m_report);
    } else {
      // Small-icon view uses ListMode as well; only the flow set below tells it from the list
      // view.
      m_list->setViewMode(m_view.View() == forms::lvwIcon ? QListView::IconMode : QListView::ListMode);
      // The list view fills columns from the top, as Windows' does.
      m_list->setFlow(m_view.View() == forms::lvwList ? QListView::TopToBottom : QListView::LeftToRight);
      m_list->setWrapping(true);
      m_list->setResizeMode(QListView::Adjust);
      for (int row = 0; row < m_view.ListCount(); ++row) m_list->addItem(new QListWidgetItem);
      m_stack->setCurrentWidget(m_list);
    }
    for (int row = 0; row < m_view.ListCount(); ++row) ApplyItem(row);
    // Comes last, since a row can be selected only once it exists.
    ApplySelection();
  }

  void ApplyItem(int row) {
    if (row < 0 || row >= m_view.ListCount()) return;
    const forms::ListItem& item = m_view.Item(row);
    if (IsReport()) {
      // Null when the model has more rows than the widget holds; such a row is skipped.
      QTreeWidgetItem* widgetItem = m_report->topLevelItem(row);
      if (!widgetItem) return;
      widgetItem->setText(0, QString::fromStdString(item.Text()));
      widgetItem->setIcon(0, IconFromList(m_view.SmallIcons(), item.SmallIcon()));
      // Sub-items count from 1, next to the text in column 0: three columns show SubItem(1) and
      // SubItem(2).
      for (int c = 1; c < m_report->columnCount(); ++c) widgetItem->setText(c, QString::fromStdString(item.SubItem(c)));
    } else if (QListWidgetItem* widgetItem = m_list->item(row)) {
      widgetItem->setText(QString::fromStdString(item.Text()));
      // The image list and the item's key must be switched together, as each key belongs to its
      // own list.
      const bool large = m_view.View() == forms::lvwIcon;
      widgetItem->setIcon(
          IconFromList(large ? m_view.Icons() : m_view.SmallIcons(), large ? item.Icon() : item.SmallIcon()));
    }
  }

  void ApplySelection() {
    const int row = m_view.SelectedIndex();
    if (IsReport()) {
      QTreeWidgetItem* item = row >= 0 ? m_report->topLevelItem(row) : nullptr;
      m_report->setCurrentItem(item);
      // Having no current item is not the same as having none selected, so the highlight is
      // cleared separately.
      if (!item) m_report->clearSelection();
    } else {
      m_list->setCurrentRow(row);
      if (row < 0) m_list->clearSelection();
    }
  }

  forms::ListView& m_view;
  QStackedWidget* m_stack;
  QListWidget* m_list;
  QTreeWidget* m_report;
  // The row already reported by a selection change, whose itemClicked is still to be ignored; -1
  // when there is none.
  int m_selectedByPress = -1;
};

}  // namespace

ControlBinding* BindListView(forms::ListView& view, QWidget* parent, FormWindow& window) {
  // Both views are children of the stack and are destroyed with it.
  auto* stack = new QStackedWidget(parent);
  return new ListViewBinding(view, stack, new QListWidget(stack), new QTreeWidget(stack), window);
}

}  // namespace gui
