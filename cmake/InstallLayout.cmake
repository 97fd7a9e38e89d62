# Where an installation puts things (the GNU places), and how the programs find them from their
# own folder: tinctoria_finds_installed_files(target) gives a target the relative folders.
include(GNUInstallDirs)

set(TINCTORIA_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/tinctoria)
set(TINCTORIA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tinctoria)

file(RELATIVE_PATH TINCTORIA_MODULES_FROM_PROGRAMS /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TINCTORIA_INSTALL_MODULEDIR})
file(RELATIVE_PATH TINCTORIA_DATA_FROM_PROGRAMS /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TINCTORIA_INSTALL_DATADIR})
file(RELATIVE_PATH _tinctoria_libs_from_programs /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH _tinctoria_libs_from_modules /prefix/${TINCTORIA_INSTALL_MODULEDIR} /prefix/${CMAKE_INSTALL_LIBDIR})

# Installed, the programs find the shared libraries wherever the prefix lies; the modules get theirs
# in tinctoria_install_modules.
set(CMAKE_INSTALL_RPATH "$ORIGIN/${_tinctoria_libs_from_programs}")

function(tinctoria_finds_installed_files target)
  target_compile_definitions(${target} PRIVATE TINCTORIA_INSTALLED_MODULES="${TINCTORIA_MODULES_FROM_PROGRAMS}"
    TINCTORIA_INSTALLED_DATA="${TINCTORIA_DATA_FROM_PROGRAMS}")
endfunction()

function(tinctoria_install_modules)
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "$ORIGIN/${_tinctoria_libs_from_modules}")
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${TINCTORIA_INSTALL_MODULEDIR})
endfunction()
