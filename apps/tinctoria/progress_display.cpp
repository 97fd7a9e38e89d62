/*
 * Shows the progress of a batch run as a bar redrawn in place, as plain lines, or not at all, a
 * choice the constructor makes once. On a terminal it also puts its own buffer into std::cerr,
 * which clears the bar before passing text on. m_shown ties the parts together: Element sets it to
 * the width on the terminal, and ClearBar blanks that width and sets it back to 0.
 */
#include "progress_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace tinctoria_cli {
namespace {

constexpr int kDefaultColumns = 80;

}  // namespace

// Standard error's buffer while a bar may be up: whatever is written there first takes the bar
// off the terminal.
class ProgressDisplay::ClearingBuffer final : public std::streambuf {
 public:
  ClearingBuffer(ProgressDisplay& display, std::streambuf* next) : m_display(display), m_next(next) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    m_display.ClearBar();
    return m_next->sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* text, std::streamsize length) override {
    m_display.ClearBar();
    return m_next->sputn(text, length);
  }
  int sync() override { return m_next->pubsync(); }

 private:
  ProgressDisplay& m_display;
  std::streambuf* m_next;
};

// Quiet wins over the terminal test. The new buffer is given the old one before it takes its
// place, and m_standardError keeps the old one for the destructor.
ProgressDisplay::ProgressDisplay(std::FILE* stream, bool quiet)
    : m_stream(stream),
      m_form(quiet                        ? Form::Quiet
             : ::isatty(::fileno(stream)) ? Form::Terminal
                                          : Form::Plain) {
  if (m_form != Form::Terminal) return;
  m_errors = std::make_unique<ClearingBuffer>(*this, std::cerr.rdbuf());
  m_standardError = std::cerr.rdbuf(m_errors.get());
}

// std::cerr must get its old buffer back before m_errors is destroyed, or it would be left
// pointing at freed memory.
ProgressDisplay::~ProgressDisplay() {
  ClearBar();
  if (m_standardError) std::cerr.rdbuf(m_standardError);
}

void ProgressDisplay::Stage(const std::string& text) {
  if (m_form == Form::Quiet) return;
  ClearBar();
  Write(text + "\n");
}

// `rebuilt` counts finished elements, so the one in hand is rebuilt + 1: with 2 of 12 done the
// plain line says "3/12".
void ProgressDisplay::Element(int rebuilt, int count, const std::string& key) {
  if (m_form == Form::Plain && rebuilt < count) {
    Write("rebuilding " + std::to_string(rebuilt + 1) + "/" + std::to_string(count) + " " + key + "\n");
  } else if (m_form == Form::Terminal) {
    if (rebuilt >= count) {
      ClearBar();
      return;
    }
    const std::string line = BarLine(rebuilt, count, key, Columns());
    // Padded over what a longer line before it left.
    Write("\r" + line + std::string(m_shown > line.size() ? m_shown - line.size() : 0, ' '));
    // Keeps the widest line so far, so that ClearBar blanks all of it.
    m_shown = std::max(m_shown, line.size());
  }
}

// With 80 columns the bar is 20 wide; 5 of 12 rebuilt fills 20 * 5 / 12 = 8 of it, and the counter
// is padded to " 6/12" so that the key stays in place. `rebuilt` must lie between 0 and `count`,
// or a fill length would go negative.
std::string ProgressDisplay::BarLine(int rebuilt, int count, const std::string& key, int columns) {
  const int width = std::clamp(columns / 4, 10, 30);
  const int filled = count > 0 ? width * rebuilt / count : 0;
  const std::string total = std::to_string(count);
  std::string counter = std::to_string(rebuilt + 1);
  counter = std::string(total.size() - std::min(total.size(), counter.size()), ' ') + counter + "/" + total;
  std::string line = "[" + std::string(filled, '#') + std::string(width - filled, '-') + "] " + counter + " " + key;
  line.resize(std::min(line.size(), static_cast<std::size_t>(std::max(columns - 1, 0))));
  return line;
}

void ProgressDisplay::Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), m_stream);
  std::fflush(m_stream);
}

void ProgressDisplay::ClearBar() {
  if (m_shown == 0) return;
  const std::size_t shown = m_shown;
  m_shown = 0;
  Write("\r" + std::string(shown, ' ') + "\r");
}

// Asked again for each redraw, so a resized terminal is followed. A COLUMNS that is not a positive
// number falls through to the default.
int ProgressDisplay::Columns() const {
  winsize size{};
  if (::ioctl(::fileno(m_stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* columns = std::getenv("COLUMNS")) {
    const int value = std::atoi(columns);
    if (value > 0) return value;
  }
  return kDefaultColumns;
}

}  // namespace tinctoria_cli
