# AppStream metadata, which the desktops' software centres read: one
# component per program, from its menu entry (name and summary) and
# packaging/appstream/<program>.txt (a screenshot under docs/ and its caption,
# a blank line, then the description's paragraphs). Included by packaging.cmake.

# Software centres fetch screenshots from the web only (a local file is no
# valid address): without the address docs/ is published at, no screenshots.
set(SCENES_SCREENSHOT_URL "" CACHE STRING
    "The web address docs/ is published at, for the screenshots in the AppStream data (none when empty)")
# Build folders configured earlier keep the former placeholder, under the
# reserved .example domain, which no centre could fetch from.
if(SCENES_SCREENSHOT_URL MATCHES "^[a-z]+://[^/]*\\.example(/|$)")
  message(STATUS "SCENES_SCREENSHOT_URL ${SCENES_SCREENSHOT_URL} is a placeholder: no screenshots")
  set_property(CACHE SCENES_SCREENSHOT_URL PROPERTY VALUE "")
endif()
# Components are named by a reversed domain. The project has none of its own,
# so they are under the one reserved for examples, which appstreamcli does not
# recognise (it notes cid-maybe-not-rdns).
set(SCENES_APPSTREAM_DOMAIN "example.opengl_scenes")

# The latest release: the changelog's latest entry, its date as YYYY-MM-DD.
string(REGEX MATCH "[0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]" release_day "${changelog_signature}")
string(REPLACE " " ";" release_day "${release_day}")
list(GET release_day 0 day)
list(GET release_day 1 month)
list(GET release_day 2 year)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${month}" width)
if(width EQUAL 1)
  set(month "0${month}")
endif()
string(LENGTH "${day}" width)
if(width EQUAL 1)
  set(day "0${day}")
endif()
set(release_date "${year}-${month}-${day}")

function(scenes_appstream program)
  set(desktop ${PROJECT_SOURCE_DIR}/packaging/${program}.desktop)
  set(text ${PROJECT_SOURCE_DIR}/packaging/appstream/${program}.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${desktop} ${text})
  file(STRINGS ${desktop} name REGEX "^Name=")
  file(STRINGS ${desktop} summary REGEX "^Comment=")
  string(REGEX REPLACE "^Name=" "" name "${name}")
  string(REGEX REPLACE "^Comment=" "" summary "${summary}")

  file(READ ${text} content)
  string(REGEX MATCH "^([^\n]*)\n([^\n]*)\n\n(.*)$" parts "${content}")
  if(NOT parts)
    message(FATAL_ERROR "${text}: a screenshot line, a caption line, a blank line, then the description")
  endif()
  set(screenshot "${CMAKE_MATCH_1}")
  set(caption "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "\n+$" "" paragraphs "${CMAKE_MATCH_3}")
  string(REGEX REPLACE "\n\n+" "</p>\n    <p>" paragraphs "${paragraphs}")

  set(id ${SCENES_APPSTREAM_DOMAIN}.${program})
  set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<component type=\"desktop-application\">
  <id>${id}</id>
  <metadata_license>MIT</metadata_license>
  <project_license>MIT</project_license>
  <name>${name}</name>
  <summary>${summary}</summary>
  <description>
    <p>${paragraphs}</p>
  </description>
  <launchable type=\"desktop-id\">${SCENES_PACKAGE}-${program}.desktop</launchable>
  <provides>
    <binary>${program}</binary>
  </provides>
")
  if(screenshot AND SCENES_SCREENSHOT_URL)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${screenshot})
      message(FATAL_ERROR "${text}: no ${screenshot}")
    endif()
    get_filename_component(image ${screenshot} NAME)
    string(APPEND xml "  <screenshots>
    <screenshot type=\"default\">
      <caption>${caption}</caption>
      <image>${SCENES_SCREENSHOT_URL}/${image}</image>
    </screenshot>
  </screenshots>
")
  endif()
  string(APPEND xml "  <content_rating type=\"oars-1.1\"/>
  <releases>
    <release version=\"${PROJECT_VERSION}\" date=\"${release_date}\"/>
  </releases>
</component>
")
  set(file ${CMAKE_BINARY_DIR}/packaging/appstream/${id}.metainfo.xml)
  file(WRITE ${file} "${xml}")
  install(FILES ${file} DESTINATION share/metainfo)
endfunction()

foreach(program IN LISTS programs)
  scenes_appstream(${program})
endforeach()
