# Writes one CTest test per doctest case of a test program, run at build time
# by doctest_discover_tests in place of doctest's own script. Each case's name
# reaches CTest and the program's filter whole: doctest's script turns the
# listing into a CMake list, so a name holding ';' became two entries whose
# filters matched nothing.
#
# Input (-D): TEST_EXECUTABLE, TEST_EXECUTOR, TEST_WORKING_DIR, TEST_PREFIX,
# TEST_SUFFIX, TEST_EXTRA_ARGS, TEST_PROPERTIES, CTEST_FILE.

if(NOT EXISTS "${TEST_EXECUTABLE}")
    message(FATAL_ERROR "Specified test executable '${TEST_EXECUTABLE}' does not exist")
endif()

execute_process(
    COMMAND ${TEST_EXECUTOR} "${TEST_EXECUTABLE}" --list-test-cases
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    WORKING_DIRECTORY "${TEST_WORKING_DIR}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Error listing the cases of '${TEST_EXECUTABLE}': ${result}\n${listing}")
endif()

# One argument of the CTest script, whatever it holds.
function(bracketed text out)
    set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

set(properties "")
foreach(property IN LISTS TEST_PROPERTIES)
    bracketed("${property}" quoted)
    string(APPEND properties " ${quoted}")
endforeach()
set(extra_args "")
foreach(argument IN LISTS TEST_EXTRA_ARGS)
    bracketed("${argument}" quoted)
    string(APPEND extra_args " ${quoted}")
endforeach()

string(REPLACE "\r" "" listing "${listing}")
set(script "")
set(count 0)
# The listing is walked line by line as a string, never as a list.
while(NOT listing STREQUAL "")
    string(FIND "${listing}" "\n" end)
    if(end EQUAL -1)
        set(line "${listing}")
        set(listing "")
    else()
        string(SUBSTRING "${listing}" 0 ${end} line)
        math(EXPR rest "${end} + 1")
        string(SUBSTRING "${listing}" ${rest} -1 listing)
    endif()
    if(line STREQUAL "" OR line MATCHES "^=+$" OR line MATCHES "^\\[doctest\\] ")
        continue()
    endif()
    # doctest's filter separates names at ',' and would pass a ';' on only
    # through the command line's list; '?' matches that one character.
    string(REPLACE "," "\\," filter "${line}")
    string(REPLACE ";" "?" filter "${filter}")
    bracketed("${TEST_PREFIX}${line}${TEST_SUFFIX}" name)
    bracketed("--test-case=${filter}" filter)
    bracketed("${TEST_EXECUTABLE}" executable)
    set(executor "")
    foreach(part IN LISTS TEST_EXECUTOR)
        bracketed("${part}" quoted)
        string(APPEND executor " ${quoted}")
    endforeach()
    bracketed("${TEST_WORKING_DIR}" directory)
    string(APPEND script "add_test(${name}${executor} ${executable} ${filter}${extra_args})\n")
    string(APPEND script "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${directory}${properties})\n")
    math(EXPR count "${count} + 1")
endwhile()

if(count EQUAL 0)
    message(FATAL_ERROR "'${TEST_EXECUTABLE}' lists no test case")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
