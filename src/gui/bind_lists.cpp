/*
 * Ties list box and combo box models to a QListWidget and a QComboBox. ApplyOwn writes model
 * changes to the widget, mostly after checking that it differs, and the widgets' signals hand the
 * user's choices to the model through FromUser. After a tick or a combo choice the model's state
 * is applied again, so the widget ends up showing what the model decided. Item numbers are the
 * same on both sides.
 */
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include "gui/bindings.h"
#include "gui/control_binding.h"

namespace gui {

namespace {

// A change of Style rebuilds the whole list, as Items does, because the check box belongs to each
// single item and not to the widget.
class ListBoxBinding : public ControlBinding {
 public:
  ListBoxBinding(forms::ListBox& list, QListWidget* widget, FormWindow& window)
      : ControlBinding(list, widget, window), m_list(list), m_widget(widget) {
    // One scroll step is one item, so the scroll bar's value is the top item, VB's TopIndex.
    m_widget->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_widget->setSelectionMode(QAbstractItemView::SingleSelection);
    // The chosen item is the selected one: Qt also makes the first item current (not selected)
    // when the list gets the focus, which Windows does not count as a choice.
    connect(m_widget, &QListWidget::itemSelectionChanged, this, [this] {
      const QList<QListWidgetItem*> selected = m_widget->selectedItems();
      const int row = selected.isEmpty() ? -1 : m_widget->row(selected.front());
      // An emptied selection gives -1 and is not reported, nor is a row the model already has.
      if (row >= 0 && row != m_list.ListIndex()) FromUser([this, row] { m_list.UserClickItem(row); });
    });
    connect(m_widget, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
      const int row = m_widget->row(item);
      // itemChanged also fires for changes of text or flags, so the signal alone does not mean
      // that a box was ticked.
      if (m_list.Style() != forms::vbListBoxCheckbox || row < 0 || row >= m_list.ListCount()) return;
      if ((item->checkState() == Qt::Checked) != m_list.Selected(row))
        FromUser([this, row] { m_list.UserToggleCheck(row); });
      // If the model leaves row 2 unselected after the toggle, this takes the user's new tick off
      // again.
      Apply(forms::Property::ItemChecked, row);
    });
    connect(m_widget, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      const int row = m_widget->row(item);
      if (row >= 0) FromUser([this, row] { m_list.UserDoubleClickItem(row); });
    });
    connect(m_widget->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
      if (top != m_list.TopIndex()) FromUser([this, top] { m_list.UserScrollTo(top); });
    });
  }

 protected:
  void ApplyOwn(forms::Property property, int index) override {
    switch (property) {
      case forms::Property::Style:
      case forms::Property::Items:
        Rebuild();
        return;
      case forms::Property::ItemChecked:
        // item() returns null for an index outside the list, so such an index changes nothing.
        if (QListWidgetItem* item = m_widget->item(index)) ApplyCheck(*item, index);
        return;
      case forms::Property::ItemText:
        if (QListWidgetItem* item = m_widget->item(index)) item->setText(QString::fromStdString(m_list.List(index)));
        return;
      case forms::Property::ListIndex:
        ApplyListIndex();
        return;
      case forms::Property::TopIndex:
        ApplyTopIndex();
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Items}; }

 private:
  void ApplyCheck(QListWidgetItem& item, int row) {
    if (m_list.Style() != forms::vbListBoxCheckbox) return;
    const Qt::CheckState state = m_list.Selected(row) ? Qt::Checked : Qt::Unchecked;
    if (item.checkState() != state) item.setCheckState(state);
  }

  void Rebuild() {
    // Emptying the list can move the scroll bar; that must not reach the model as a scroll by the
    // user, since ApplyTopIndex still needs the old TopIndex below.
    const QSignalBlocker scrollBlocker(m_widget->verticalScrollBar());
    m_widget->clear();
    for (int row = 0; row < m_list.ListCount(); ++row) {
      // Passing the widget as parent appends the item and makes the list its owner.
      auto* item = new QListWidgetItem(QString::fromStdString(m_list.List(row)), m_widget);
      if (m_list.Style() == forms::vbListBoxCheckbox) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item without a stored check state shows no box, yet checkState() reads as Unchecked.
        // ApplyCheck would then see no difference for an unselected row and leave it without a
        // box.
        item->setCheckState(Qt::Unchecked);
        ApplyCheck(*item, row);
      }
    }
    ApplyListIndex();
    // Must follow ApplyListIndex, because making a row current can scroll the list to it.
    ApplyTopIndex();
  }

  void ApplyListIndex() {
    const int row = m_list.ListIndex();
    // Being current is not enough: after the focus made row 0 current without selecting it, a
    // ListIndex of 0 must still select it. With ListIndex -1, no current row is enough to return.
    if (m_widget->currentRow() == row && (row < 0 || m_widget->item(row)->isSelected())) return;
    m_widget->setCurrentRow(row);
    if (row < 0) m_widget->clearSelection();
  }

  void ApplyTopIndex() {
    QScrollBar* bar = m_widget->verticalScrollBar();
    if (bar->value() == m_list.TopIndex()) return;
    const QSignalBlocker blocker(bar);
    // The scroll range follows new items only at the next layout, which the list does lazily.
    m_widget->doItemsLayout();
    // The bar limits the value to its range: with 10 items of which 6 fit, a TopIndex of 7 stops
    // at 4.
    bar->setValue(m_list.TopIndex());
  }

  forms::ListBox& m_list;
  QListWidget* m_widget;
};

// The system's combo boxes are drop-down lists (Style 2): the user picks, never types.
class ComboBoxBinding : public ControlBinding {
 public:
  ComboBoxBinding(forms::ComboBox& combo, QComboBox* widget, FormWindow& window)
      : ControlBinding(combo, widget, window), m_combo(combo), m_widget(widget) {
    m_widget->setEditable(false);
    // activated comes only from the user's choice, also when the same entry is picked again;
    // setCurrentIndex() does not emit it.
    connect(m_widget, &QComboBox::activated, this, [this](int index) {
      FromUser([this, index] { m_combo.UserSelect(index); });
      // Shows the model's entry again in case it did not take the choice.
      Apply(forms::Property::ListIndex, -1);
    });
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Items:
        m_widget->clear();
        for (int index = 0; index < m_combo.ListCount(); ++index)
          m_widget->addItem(QString::fromStdString(m_combo.List(index)));
        // Qt selects the first entry added to an empty combo box by itself. With three entries and
        // ListIndex -1, the widget stands at 0 here, and the next case sets it back to -1.
        [[fallthrough]];
      case forms::Property::ListIndex:
        if (m_widget->currentIndex() != m_combo.ListIndex()) m_widget->setCurrentIndex(m_combo.ListIndex());
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Items}; }

 private:
  forms::ComboBox& m_combo;
  QComboBox* m_widget;
};

}  // namespace

ControlBinding* BindListBox(forms::ListBox& list, QWidget* parent, FormWindow& window) {
  return new ListBoxBinding(list, new QListWidget(parent), window);
}

ControlBinding* BindComboBox(forms::ComboBox& combo, QWidget* parent, FormWindow& window) {
  return new ComboBoxBinding(combo, new QComboBox(parent), window);
}

}  // namespace gui
