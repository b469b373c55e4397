# A GoogleTest binary enters CTest as one test per suite: a fixture's cases run in one process,
# in the order they are written, as a class's do in a Qt test. Starting a process and its
# QApplication costs more than most cases, and a suite keeps its name in CTest's report while
# GoogleTest's output names the case that failed. The suites are listed when CTest starts, so a
# new one needs no new configure.
set(JACOBI_LIST_TEST_SUITES "${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake")

function(jacobi_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;LABELS" "")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(target [==[${target}]==])
set(binary [==[$<TARGET_FILE:${target}>]==])
set(prefix [==[${arg_PREFIX}]==])
set(labels [==[${arg_LABELS}]==])
set(working_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${JACOBI_LIST_TEST_SUITES}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
