# How the libraries of ours are linked.

# A shared library: every symbol it uses is found when it is linked, and its calls to its own
# functions are bound then too, so that a process does not look each of them up again as it
# starts or first calls it. Its data, the process-wide state, stays one copy for every module.
function(tinctoria_shared_library target)
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic-functions)
endfunction()

# A module that a program or a host loads by name (dlopen): in the build tree it lies beside the
# programs, it shows only the entry points its source marks, and the static libraries inside it
# keep their symbols to themselves, so that two modules in one process never bind to each other's
# copies; whatever it leaves undefined must come from the libraries it links.
function(tinctoria_module target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
endfunction()
