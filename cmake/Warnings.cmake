# Every target of ours builds with the same strict warnings and must stay clean. Our own builds
# (scripts/test, and so CI) make them errors; someone building a release with another compiler
# gets them as warnings.
option(TINCTORIA_WERROR "Treat warnings as errors" OFF)
add_library(tinctoria_warnings INTERFACE)
target_compile_options(tinctoria_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough $<$<BOOL:${TINCTORIA_WERROR}>:-Werror>)
# Once -O3 inlines libstdc++'s string and vector code into ours, GCC 12 reports overlapping and
# out-of-bounds copies inside it that cannot happen (GCC bugs 105651, 106199); for it these are off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tinctoria_warnings INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()
