#pragma once
// What a batch verb tells on standard output while it works. On a terminal each stage is a line,
// and the pass over a theme's elements a line below it redrawn in place: a bar for the count of
// elements rebuilt, the count and the key of the element being rebuilt, as wide as the terminal
// is; it is cleared when the pass is over and before anything is written to standard error, so
// an error or a log line never lands in the middle of it. Anywhere else (a pipe, a file) every
// stage and every element is a plain line of its own. Quiet, nothing is told.

#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

namespace tinctoria_cli {

class ProgressDisplay {
 public:
  ProgressDisplay(std::FILE* stream, bool quiet);
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  // A line that stays.
  void Stage(const std::string& text);
  // The pass has rebuilt `rebuilt` of `count` elements and starts on `key`; with all of them
  // rebuilt it is over.
  void Element(int rebuilt, int count, const std::string& key);

  // The bar line for `columns` columns: never wider than columns - 1, so that the terminal does
  // not wrap it.
  static std::string BarLine(int rebuilt, int count, const std::string& key, int columns);

 private:
  enum class Form { Quiet, Terminal, Plain };
  class ClearingBuffer;

  void Write(const std::string& text);
  // Removes the bar line from the terminal, the cursor left at its start.
  void ClearBar();
  int Columns() const;

  std::FILE* m_stream;
  Form m_form;
  std::size_t m_shown = 0;  // the width of the bar line on the terminal; 0 when none is
  std::unique_ptr<ClearingBuffer> m_errors;
  std::streambuf* m_standardError = nullptr;
};

}  // namespace tinctoria_cli
