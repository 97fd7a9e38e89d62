// tinctoria VERB ...: the command line. Each verb parses its own arguments and returns the exit
// status, the same for every verb (kExitStatuses). colorize runs here; the others from their
// module (verb_module.h).

#include <cstdio>
#include <span>
#include <string_view>

#include "colorize_verb.h"
#include "image_verb.h"
#include "theme_verb.h"
#include "verb_module.h"

namespace {

struct Verb {
  std::string_view name;
  int (*run)(std::span<char* const> arguments);
};

// A name is matched whole and case-sensitively against these rows. A new verb needs its row here
// and its own usage line in PrintUsage, which does not read this table.
constexpr Verb kVerbs[] = {
    {"colorize", &tinctoria_cli::RunColorize},
    {"image", &tinctoria_cli::RunImageFromModule},
    {"theme", &tinctoria_cli::RunThemeFromModule},
};

constexpr const char* kExitStatuses =
    "exit status: 0 done, 1 failed, 2 bad arguments, 3 a question left unanswered (tinctoria(1))\n";

// The image and theme usages span several lines and carry their own two-space indent after each
// line break, so the indent added here serves their first line alone.
void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage: tinctoria VERB ...\nverbs:\n");
  std::fprintf(to, "  %s\n", tinctoria_cli::kColorizeUsage);
  std::fprintf(to, "  %s\n", tinctoria_cli::kImageUsage);
  std::fprintf(to, "  %s\n", tinctoria_cli::kThemeUsage);
  std::fprintf(to, "  tinctoria help | --help | -h\n");
  std::fprintf(to, "options of colorize:\n%s", tinctoria_cli::kColorizeOptions);
  std::fputs(kExitStatuses, to);
}

bool AsksForHelp(std::string_view argument) { return argument == "help" || argument == "--help" || argument == "-h"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return tinctoria_cli::kExitUsage;
  }
  const std::string_view name = argv[1];
  if (AsksForHelp(name)) {
    PrintUsage(stdout);
    return 0;
  }
  // The verb sees what follows its name: for "tinctoria image edit a.jpg" argc is 4, so it gets
  // the 2 arguments "edit" and "a.jpg". The check at the top keeps argc at 2 or more, so the count
  // cannot wrap below zero; a bare verb gets an empty span.
  for (const Verb& verb : kVerbs)
    if (verb.name == name) return verb.run(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
  std::fprintf(stderr, "tinctoria: unknown verb \"%s\"\n", argv[1]);
  PrintUsage(stderr);
  return tinctoria_cli::kExitUsage;
}
