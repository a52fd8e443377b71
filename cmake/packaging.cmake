# The documents installed beside the programs, and the one Debian package of
# the suite: `cmake --build build -j2 --target deb` builds what it holds and
# makes it (the `package` target builds every test first). The programs' own
# install rules are in scenes_add_program.

set(SCENES_DOC_DIR share/doc/${SCENES_PACKAGE})
# The repository's README shows pictures and scripts the package does not
# hold; the package has its own.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/README DESTINATION ${SCENES_DOC_DIR})
# Debian looks for the licence under this name.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${SCENES_DOC_DIR} RENAME copyright)

# The changelog's latest entry gives the package's version, which must be the
# project's, and its maintainer.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${changelog} changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^${SCENES_PACKAGE} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog's latest entry is not version ${PROJECT_VERSION}: ${changelog_top}")
endif()
file(STRINGS ${changelog} changelog_signature REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" SCENES_MAINTAINER "${changelog_signature}")

# Debian keeps documents gzipped, without a time stamp in the header.
find_program(GZIP gzip REQUIRED)
set(package_files "")
function(scenes_gzip source gzipped)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${GZIP} -9n -c ${source} > ${gzipped}
    DEPENDS ${source})
endfunction()

set(gzipped_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/man)
scenes_gzip(${changelog} ${gzipped_changelog})
list(APPEND package_files ${gzipped_changelog})
install(FILES ${gzipped_changelog} DESTINATION ${SCENES_DOC_DIR})

# Each program's manual page: its template with the key list from its key
# table, the same rows its --help prints.
get_property(programs GLOBAL PROPERTY SCENES_PROGRAMS)
foreach(program IN LISTS programs)
  get_property(keys GLOBAL PROPERTY SCENES_KEYS_${program})
  set(others ${programs})
  list(REMOVE_ITEM others ${program})
  list(JOIN others "," others)
  set(template ${PROJECT_SOURCE_DIR}/packaging/man/${program}.1.in)
  set(page ${CMAKE_BINARY_DIR}/packaging/man/${program}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DMODE=man -DKEYS=${keys} -DPROGRAM=${program} -DVERSION=${PROJECT_VERSION}
            -DOTHERS=${others} -DTEMPLATE=${template} -DOUT=${page} -P ${PROJECT_SOURCE_DIR}/cmake/key_table.cmake
    DEPENDS ${keys} ${template} ${PROJECT_SOURCE_DIR}/cmake/key_table.cmake
    COMMENT "Manual page of ${program}")
  scenes_gzip(${page} ${page}.gz)
  list(APPEND package_files ${page}.gz)
  install(FILES ${page}.gz DESTINATION share/man/man1)
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/appstream.cmake)

# A stripped install (CPack's) strips the programs as Debian's tools do: the
# plain strip keeps the compilers' names and notes.
foreach(program IN LISTS programs)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"Cannot strip ${program}\")
  endif()
endif()")
endforeach()

add_custom_target(package_files ALL DEPENDS ${package_files})
add_dependencies(package_files ${programs})
foreach(program IN LISTS programs)
  if(TARGET ${program}_data)
    add_dependencies(package_files ${program}_data)
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SCENES_PACKAGE})
set(CPACK_PACKAGE_VENDOR "The opengl-scenes developers")
set(CPACK_PACKAGE_CONTACT "${SCENES_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCENES_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "six small interactive OpenGL scenes")
set(CPACK_PACKAGE_DESCRIPTION "Six small 3D programs for fixed-function OpenGL with GLU and GLUT:
a walk-through of a university building with a camera tour, a castle and
village explored in first person with music, a gymnast doing somersaults,
a living room with snow falling outside, a lit Bezier patch, and a probe
that tells whether the display supports OpenGL 2.0. Each has a menu entry
and a manual page, and starts by its name from any folder.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Depends from the libraries the binaries link, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package from what it holds only, built in parallel with -j.
add_custom_target(deb
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "The Debian package")
add_dependencies(deb package_files)
