# Every target of ours builds with the same strict warnings; the build must stay clean.
add_library(tinctoria_warnings INTERFACE)
target_compile_options(tinctoria_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Werror)
