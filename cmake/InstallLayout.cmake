# Where an installation puts things (the GNU places), and how the programs find them from their
# own folder: tinctoria_finds_installed_files(target) gives a target the relative folders.
include(GNUInstallDirs)

# The shared libraries are the programs' own (no stable interface, no version): they live with the
# modules in a folder of the package's own, never in the public one the dynamic linker searches.
set(TINCTORIA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/tinctoria)
set(TINCTORIA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tinctoria)

file(RELATIVE_PATH TINCTORIA_LIBS_FROM_PROGRAMS /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TINCTORIA_INSTALL_LIBDIR})
file(RELATIVE_PATH TINCTORIA_DATA_FROM_PROGRAMS /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TINCTORIA_INSTALL_DATADIR})

# Installed, the programs find the shared libraries wherever the prefix lies, by their run path;
# the libraries and modules find each other beside themselves.
set(CMAKE_INSTALL_RPATH "$ORIGIN/${TINCTORIA_LIBS_FROM_PROGRAMS}")

function(tinctoria_finds_installed_files target)
  target_compile_definitions(${target} PRIVATE TINCTORIA_INSTALLED_MODULES="${TINCTORIA_LIBS_FROM_PROGRAMS}"
    TINCTORIA_INSTALLED_DATA="${TINCTORIA_DATA_FROM_PROGRAMS}")
endfunction()

# The shared libraries the programs link, and the modules they load by name (the Colorizer, the
# add-in library, the Qt toolkit).
function(tinctoria_install_libraries)
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${TINCTORIA_INSTALL_LIBDIR})
endfunction()
