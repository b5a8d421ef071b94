# add_project_test(<name> SOURCES ... LIBS ... [LABELS ...] [TIMEOUT seconds])
# One GoogleTest executable; each test case becomes a CTest test, ended after TIMEOUT seconds
# (120 unless given: a net for a test that hangs, wide enough for a busy machine). Tests find
# the source tree (bundle resources, fixtures, tools) through DIZUVODOVA_SOURCE_DIR.
function(add_project_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support leak_suppressions GTest::gtest
                                          GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        DIZUVODOVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        DIZUVODOVA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    set(properties TIMEOUT ${ARG_TIMEOUT})
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    # Desktop tests share the one X display of the run and click and type into it: one at a time.
    if("desktop" IN_LIST ARG_LABELS)
        list(APPEND properties RESOURCE_LOCK x_display)
    endif()
    # Listing the cases starts a sanitized binary; on a busy machine that takes longer than
    # CTest's default 5 s, and a listing cut short fails the whole run.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES ${properties})
endfunction()
