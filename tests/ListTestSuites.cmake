# Run by CTest as it starts: adds a test for each suite that `binary` lists, named `prefix` and
# the suite, that runs that suite's cases alone.

# A binary not built yet fails as one test, and the others still run.
if(NOT EXISTS "${binary}")
    add_test("${prefix}${target}_NOT_BUILT" "${binary}")
    set_tests_properties("${prefix}${target}_NOT_BUILT" PROPERTIES LABELS "${labels}")
    return()
endif()
execute_process(COMMAND "${binary}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${binary} could not list its tests (${status}):\n${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line starts at the margin and ends with a dot, before any "# TypeParam" note;
    # its cases follow, indented.
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${prefix}${suite}" "${binary}" "--gtest_filter=${suite}.*")
        set_tests_properties("${prefix}${suite}" PROPERTIES
            LABELS "${labels}" WORKING_DIRECTORY "${working_directory}")
    endif()
endforeach()
