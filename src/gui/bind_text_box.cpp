#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "gui/bindings.h"
#include "gui/control_binding.h"
#include "gui/form_window.h"
#include "gui/text_offsets.h"

namespace gui {

namespace {

// The character VB's KeyPress gets for a key, or 0 for keys it never sees: Tab moves the focus,
// and Enter and Escape of a one-line box belong to the form's Default and Cancel buttons.
int KeyAsciiOf(const QKeyEvent& event, bool multiLine) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return forms::vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return multiLine ? forms::vbKeyReturn : 0;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return 0;
    default:
      break;
  }
  const QList<uint> codes = event.text().toUcs4();
  return codes.size() == 1 ? static_cast<int>(codes.front()) : 0;
}

QString KeyText(int keyAscii) {
  if (keyAscii == forms::vbKeyReturn) return QStringLiteral("\n");
  const char32_t code = static_cast<char32_t>(keyAscii);
  return QString::fromUcs4(&code, 1);
}

// One binding for both widgets: a one-line QLineEdit or a multi-line QPlainTextEdit, chosen at
// design time as VB's MultiLine is.
class TextBoxBinding : public ControlBinding {
 public:
  TextBoxBinding(forms::TextBox& box, QLineEdit* line, QPlainTextEdit* page, FormWindow& window)
      : ControlBinding(box, line ? static_cast<QWidget*>(line) : page, window), m_box(box), m_line(line), m_page(page) {
    if (m_line) {
      connect(m_line, &QLineEdit::textEdited, this, [this] { ReportEdit(); });
      connect(m_line, &QLineEdit::selectionChanged, this, [this] { ReportSelection(); });
      connect(m_line, &QLineEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    } else {
      // Pushes are blocked, so any text change of the page is the user's.
      connect(m_page, &QPlainTextEdit::textChanged, this, [this] { ReportEdit(); });
      connect(m_page, &QPlainTextEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    }
  }

 protected:
  void ApplyOwn(forms::Property property, int) override {
    switch (property) {
      case forms::Property::Text:
        if (CurrentText() != WidgetText(m_box.Text(), IsMultiLine()))
          SetWidgetText(WidgetText(m_box.Text(), IsMultiLine()));
        return;
      case forms::Property::Selection:
        ApplySelection();
        return;
      case forms::Property::Style:
        if (m_line)
          m_line->setReadOnly(m_box.Locked());
        else
          m_page->setReadOnly(m_box.Locked());
        return;
      default:
        return;
    }
  }
  std::vector<forms::Property> OwnProperties() const override {
    return {forms::Property::Style, forms::Property::Text, forms::Property::Selection};
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Widget() && event->type() == QEvent::KeyPress && IsLive()) {
      if (FilterKey(*static_cast<QKeyEvent*>(event))) return true;
    }
    return ControlBinding::eventFilter(watched, event);
  }

 private:
  bool IsMultiLine() const { return m_page != nullptr; }
  QString CurrentText() const { return m_line ? m_line->text() : m_page->toPlainText(); }

  void SetWidgetText(const QString& text) {
    if (m_line)
      m_line->setText(text);
    else
      m_page->setPlainText(text);
  }

  // The widget's selection in widget units: start and length.
  std::pair<int, int> WidgetSelection() const {
    if (m_line) {
      if (m_line->hasSelectedText()) return {m_line->selectionStart(), m_line->selectionLength()};
      return {m_line->cursorPosition(), 0};
    }
    const QTextCursor cursor = m_page->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
  }

  void ApplySelection() {
    const QString text = CurrentText();
    const int start = WidgetOffset(text, m_box.SelStart(), IsMultiLine());
    const int end = WidgetOffset(text, m_box.SelStart() + m_box.SelLength(), IsMultiLine());
    if (WidgetSelection() == std::make_pair(start, end - start)) return;
    if (m_line) {
      if (end > start)
        m_line->setSelection(start, end - start);
      else
        m_line->setCursorPosition(start);
    } else {
      QTextCursor cursor = m_page->textCursor();
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      m_page->setTextCursor(cursor);
    }
  }

  // KeyPress comes first and may drop the key or put another in its place.
  bool FilterKey(const QKeyEvent& event) {
    const int typed = KeyAsciiOf(event, IsMultiLine());
    if (typed == 0 || !m_box.IsUsable()) return false;
    int key = 0;
    Window().RunUserAction([&] { key = m_box.UserKeyPress(typed); });
    if (key == typed) return false;
    if (key != 0 && !m_box.Locked()) {
      if (m_line) {
        if (key == forms::vbKeyBack)
          m_line->backspace();
        else
          m_line->insert(KeyText(key));
        ReportEdit();  // insert() is not an edit by QLineEdit's reckoning
      } else if (key == forms::vbKeyBack) {
        m_page->textCursor().deletePreviousChar();
      } else {
        m_page->insertPlainText(KeyText(key));
      }
    }
    return true;
  }

  void ReportEdit() {
    const QString text = CurrentText();
    // MaxLength limits what the user adds, not what code set, so the widgets' own limit (which
    // would also cut text set by code) is not used; an edit that shortens is always taken.
    const int newLength = ModelLength(text, IsMultiLine());
    if (m_box.MaxLength() > 0 && newLength > m_box.MaxLength() &&
        newLength > ModelLength(WidgetText(m_box.Text(), IsMultiLine()), IsMultiLine())) {
      Apply(forms::Property::Text, -1);
      Apply(forms::Property::Selection, -1);
      return;
    }
    const auto [start, length] = WidgetSelection();
    const int modelStart = ModelOffset(text, start, IsMultiLine());
    const int modelLength = ModelOffset(text, start + length, IsMultiLine()) - modelStart;
    FromUser([&] { m_box.UserEdited(ModelText(text, IsMultiLine()), modelStart, modelLength); });
  }

  void ReportSelection() {
    const QString text = CurrentText();
    // During an edit the caret moves before the text is reported; the edit brings both.
    if (ModelText(text, IsMultiLine()) != m_box.Text()) return;
    const auto [start, length] = WidgetSelection();
    const int modelStart = ModelOffset(text, start, IsMultiLine());
    const int modelLength = ModelOffset(text, start + length, IsMultiLine()) - modelStart;
    if (modelStart == m_box.SelStart() && modelLength == m_box.SelLength()) return;
    FromUser([&] { m_box.UserSelect(modelStart, modelLength); });
  }

  forms::TextBox& m_box;
  QLineEdit* m_line;
  QPlainTextEdit* m_page;
};

}  // namespace

ControlBinding* BindTextBox(forms::TextBox& box, QWidget* parent, FormWindow& window) {
  if (box.MultiLine()) return new TextBoxBinding(box, nullptr, new QPlainTextEdit(parent), window);
  return new TextBoxBinding(box, new QLineEdit(parent), nullptr, window);
}

}  // namespace gui
