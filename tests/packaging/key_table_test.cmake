# cmake -DROOT=repository -DWORK=scratch -P key_table_test.cmake: the manual
# page's key list and the site's key table made from a key table, and a row
# the script cannot read refused rather than left out.
set(script ${ROOT}/cmake/key_table.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/demo)

function(expect_in text part)
  string(FIND "${text}" "${part}" at)
  if(at LESS 0)
    message(FATAL_ERROR "expected\n${part}\nin\n${text}")
  endif()
endfunction()

file(WRITE ${WORK}/demo/demo.keys "// a comment
SCENES_ABOUT(\"a demo; with [brackets]\")
SCENES_SECTION(\"Keys:\")
SCENES_KEY(\".\", \"rest pose; camera stays\")
SCENES_KEY(\"+ / -\", \"faster / slower\")
SCENES_SECTION(\"Mouse:\")
SCENES_KEY(\"right mouse button\", \"a menu\")
")
file(WRITE ${WORK}/demo.1.in ".SH KEYS\n@KEYS@\n.SH OPTIONS\n@OPTIONS@\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=man -DKEYS=${WORK}/demo/demo.keys -DPROGRAM=demo -DVERSION=9.8.7
                        -DOTHERS=one,two -DTEMPLATE=${WORK}/demo.1.in -DOUT=${WORK}/demo.1 -P ${script}
                RESULT_VARIABLE status)
file(READ ${WORK}/demo.1 page)
expect_in("${page}" ".TH DEMO 1 \"\" \"opengl-scenes 9.8.7\"")
expect_in("${page}" "demo \\- \\&a demo; with [brackets]\n")
# A key that is a dot must not start a request, and a minus is \-.
expect_in("${page}" ".SH KEYS\n.PP\n\\&Keys:\n.TP\n.B \\&.\n\\&rest pose; camera stays\n.TP\n.B \\&+ / \\-\n")
expect_in("${page}" ".PP\n\\&Mouse:\n.TP\n.B \\&right mouse button\n\\&a menu\n.SH OPTIONS\n.TP\n.B \\-\\-help")
expect_in("${page}" ".SH SEE ALSO\n\\fBone\\fR(1), \\fBtwo\\fR(1)\n")

file(WRITE ${WORK}/scenes.json "[{\"name\": \"demo\", \"title\": \"Demo\", \"keys\": [[\"old\", \"stale\"]]}]")
execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=site -DROOT=${WORK} -DIN=${WORK}/scenes.json -DOUT=${WORK}/out.json
                        -P ${script} RESULT_VARIABLE status)
file(READ ${WORK}/out.json site)
string(JSON keys GET "${site}" 0 keys)
string(JSON count LENGTH "${keys}")
string(JSON second GET "${keys}" 1 0)
string(JSON first_text GET "${keys}" 0 1)
string(JSON title GET "${site}" 0 title)
if(NOT count EQUAL 2 OR NOT second STREQUAL "+ / -" OR NOT first_text STREQUAL "rest pose; camera stays"
   OR NOT title STREQUAL "Demo")
  message(FATAL_ERROR "site keys: the two key rows, none of the mouse's, in place of the old ones:\n${site}")
endif()

file(APPEND ${WORK}/demo/demo.keys "SCENES_KEY(\"q\", \"say \\\"hi\\\"\")\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=man -DKEYS=${WORK}/demo/demo.keys -DPROGRAM=demo -DVERSION=1
                        -DOTHERS=one -DTEMPLATE=${WORK}/demo.1.in -DOUT=${WORK}/bad.1 -P ${script}
                RESULT_VARIABLE status ERROR_VARIABLE error)
if(status EQUAL 0)
  message(FATAL_ERROR "a row with a quote in its text was taken")
endif()
# CMake wraps a long message at spaces, so a long path moves the break.
string(REGEX REPLACE "[ \n]+" " " error "${error}")
expect_in("${error}" "demo.keys:8: not a row of one line")
file(REMOVE_RECURSE ${WORK})
