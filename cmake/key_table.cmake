# Makes a program's manual page and the site's key tables from the programs'
# key tables (<program>.keys beside each main, rows of SCENES_ABOUT,
# SCENES_SECTION and SCENES_KEY), the rows the programs' --help prints.
#
#   cmake -DMODE=man -DKEYS=file.keys -DPROGRAM=name -DVERSION=1.0.0 -DOTHERS=a,b
#         -DTEMPLATE=name.1.in -DOUT=name.1 -P key_table.cmake
#       the page's heading, name and synopsis, the template with @KEYS@ (the
#       key list), @OPTIONS@ and @DATA_FOLDER@ (where the data is looked for)
#       replaced, and SEE ALSO naming the OTHERS.
#   cmake -DMODE=site -DROOT=repository -DIN=scenes.json -DOUT=scenes.json -P key_table.cmake
#       each scene's "keys" in IN set from its program's key table, found as
#       ROOT/*/<name>.keys.
#
# CMake lists split at ';' and hold '[' ']' unbalanced badly, so the texts
# carry those three as placeholders until they are written out.
cmake_minimum_required(VERSION 3.19)

set(semicolon "<SEMICOLON>")
set(open_bracket "<OPEN_BRACKET>")
set(close_bracket "<CLOSE_BRACKET>")

function(restore text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Reads a key table into <prefix>_about, and <prefix>_rows: one entry a row,
# "S|title" for a section and "K|keys|text" for a key.
function(read_key_table file prefix)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no key table ${file}")
  endif()
  file(READ "${file}" content)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open_bracket}" content "${content}")
  string(REPLACE "]" "${close_bracket}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(about "")
  set(rows "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^SCENES_ABOUT\\(\"([^\"\\\\|]+)\"\\)$")
      set(about "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^SCENES_SECTION\\(\"([^\"\\\\|]+)\"\\)$")
      list(APPEND rows "S|${CMAKE_MATCH_1}")
    elseif(line MATCHES "^SCENES_KEY\\(\"([^\"\\\\|]+)\", \"([^\"\\\\|]+)\"\\)$")
      list(APPEND rows "K|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    elseif(NOT line MATCHES "^(//.*)?$")
      # A row this script cannot read would be in --help but missing here.
      message(FATAL_ERROR "${file}:${number}: not a row of one line without '\"', '\\' or '|': ${line}")
    endif()
  endforeach()
  if(about STREQUAL "")
    message(FATAL_ERROR "${file}: no SCENES_ABOUT")
  endif()
  set(${prefix}_about "${about}" PARENT_SCOPE)
  set(${prefix}_rows "${rows}" PARENT_SCOPE)
endfunction()

# Text for roff: a minus is \-, and nothing can start a request.
function(roff text out)
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "\\&${text}" PARENT_SCOPE)
endfunction()

function(write_manual_page)
  read_key_table("${KEYS}" table)
  string(TOUPPER "${PROGRAM}" title)
  roff("${table_about}" about)
  set(keys "")
  foreach(row IN LISTS table_rows)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 1 first)
    roff("${first}" first)
    if(row MATCHES "^S")
      string(APPEND keys ".PP\n${first}\n")
    else()
      list(GET fields 2 text)
      roff("${text}" text)
      string(APPEND keys ".TP\n.B ${first}\n${text}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n$" "" keys "${keys}")
  string(TOUPPER "${PROGRAM}_DATA_DIR" variable)
  set(data_folder ".PP
The files are looked for in the data folder: the folder named by
.B \\%${variable}
when it is set; else the program's own folder, when they lie beside it (a
build tree); else
.I \\%../share/opengl\\-scenes/${PROGRAM}/
from the program's folder, which for the installed program is
.IR \\%/usr/share/opengl\\-scenes/${PROGRAM}/ .")
  set(options ".TP
.B \\-\\-help
print the usage and the keys on standard output, and exit with status 0
.TP
.B \\-\\-version
print the program's name and the package's version, and exit with status 0
.PP
Neither opens a window nor needs a display. Any other argument goes to GLUT,
such as \\fB\\-display\\fR \\fIname\\fR.")
  string(REPLACE "," ";" others "${OTHERS}")
  list(TRANSFORM others APPEND "\\fR(1)")
  list(TRANSFORM others PREPEND "\\fB")
  list(JOIN others ", " others)

  file(READ "${TEMPLATE}" body)
  string(REPLACE "@KEYS@" "${keys}" body "${body}")
  string(REPLACE "@OPTIONS@" "${options}" body "${body}")
  string(REPLACE "@DATA_FOLDER@" "${data_folder}" body "${body}")
  string(APPEND body ".SH SEE ALSO\n${others}\n")
  restore("${body}" body)
  restore("${about}" about)
  file(WRITE "${OUT}" ".TH ${title} 1 \"\" \"opengl-scenes ${VERSION}\" \"User Commands\"
.SH NAME
${PROGRAM} \\- ${about}
.SH SYNOPSIS
.B ${PROGRAM}
.RI [ \"GLUT option\" ]...
.br
.B ${PROGRAM}
.BR \\-\\-help \" | \" \\-\\-version
${body}")
endfunction()

function(write_site_keys)
  file(READ "${IN}" json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" ${i} name)
    file(GLOB found "${ROOT}/*/${name}.keys")
    read_key_table("${found}" table)
    # The page says itself what the mouse does: a browser's pointer works
    # differently, so the table leaves out the mouse sections.
    set(keys "")
    set(mouse FALSE)
    foreach(row IN LISTS table_rows)
      if(row MATCHES "^S\\|")
        string(REGEX MATCH "^S\\|Mouse" mouse "${row}")
      elseif(NOT mouse AND row MATCHES "^K\\|([^|]*)\\|(.*)$")
        string(APPEND keys ", [\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\"]")
      endif()
    endforeach()
    string(REGEX REPLACE "^, " "" keys "${keys}")
    restore("[${keys}]" keys)
    string(JSON json SET "${json}" ${i} keys "${keys}")
  endforeach()
  file(WRITE "${OUT}" "${json}\n")
endfunction()

if(MODE STREQUAL "man")
  write_manual_page()
elseif(MODE STREQUAL "site")
  write_site_keys()
else()
  message(FATAL_ERROR "MODE must be man or site")
endif()
