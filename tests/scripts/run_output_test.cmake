# cmake -DROOT=repository -DBUILD=build-folder -P run_output_test.cmake:
# `scripts/run.sh PROGRAM --version` prints on standard output what the
# program prints and nothing else, so its output can be piped; the set-up's
# and the build's lines go to standard error.
set(program glew_probe)
execute_process(COMMAND ${BUILD}/${program}/${program} --version OUTPUT_VARIABLE own RESULT_VARIABLE own_status)
if(NOT own_status EQUAL 0 OR own STREQUAL "")
  message(FATAL_ERROR "${program} --version: status ${own_status}, output:\n${own}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env SCENES_RUN_BUILD=${BUILD} ${ROOT}/scripts/run.sh ${program} --version
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL own)
  message(FATAL_ERROR "run.sh ${program} --version: status ${status}\nstandard output:\n${out}\n"
                      "expected only:\n${own}\nstandard error:\n${err}")
endif()
# Even with nothing to rebuild the build reports its targets: none of it on
# standard output, above, and here a sign the build ran at all.
if(err STREQUAL "")
  message(FATAL_ERROR "run.sh ${program}: the build printed nothing, so nothing was checked")
endif()
