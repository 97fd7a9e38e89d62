# Run by cpack in the staged tree before it builds the Debian package (CPACK_PRE_BUILD_SCRIPTS):
# the package's dependencies, as dpkg-shlibdeps reads them from its programs and libraries.
# CPack's own reading of them (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) would also give the package
# ldconfig calls, for any library under /usr/lib, a private folder's too.
set(_staged ${CPACK_TEMPORARY_DIRECTORY})
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE ${_staged} ${_staged}/*)
set(_elf_files)
foreach(_file IN LISTS _files)
  file(READ ${_staged}/${_file} _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46")
    list(APPEND _elf_files ${_file})
  endif()
endforeach()
# dpkg-shlibdeps wants a source package's control file, and the package's own folder (DEBIAN)
# to tell its own libraries, which the run paths reach, from those of other packages.
file(WRITE ${_staged}/debian/control "")
file(MAKE_DIRECTORY ${_staged}/DEBIAN)
execute_process(COMMAND dpkg-shlibdeps -O ${_elf_files}
  WORKING_DIRECTORY ${_staged}
  OUTPUT_VARIABLE _found
  ERROR_VARIABLE _errors
  RESULT_VARIABLE _status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE ${_staged}/debian ${_staged}/DEBIAN)
if(NOT _status EQUAL 0 OR NOT _found MATCHES "shlibs:Depends=(.*)")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${_elf_files}: ${_errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
