# Run after a test program is linked: lists its tests and writes one ctest test per suite, so that
# the tests of a suite share one process. A process start costs little in the plain build but most
# of a short test under the sanitizers (their runtime registers and scans every global of the whole
# core), and ten times as many processes made the sanitized run twice as long.
#
# Each suite test writes its results to RESULTS_DIR/<label>.<suite>.xml, from which scripts/test
# counts the tests that ran. Its cost is the number of its tests, ten times that in the folders of
# long tests, so that without the times of an earlier run ctest starts the costliest suites first.
#
# Each suite test has a time limit (TIMEOUT seconds), so that a test that hangs fails its suite
# instead of holding the whole run.
#
# Expects TEST_PROGRAM, TESTS_FILE, LABEL, WORKING_DIR, RESULTS_DIR, LONG (ON/OFF), TIMEOUT and
# ENVIRONMENT (may be empty).

execute_process(
  COMMAND "${TEST_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} could not list its tests (${listed}):\n${listing}")
endif()

# A suite line is the suite's name and a dot, at the start of the line (a typed or parametrised
# suite adds a comment); its tests follow, indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND suites)
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${TEST_PROGRAM} lists no tests:\n${listing}")
endif()

set(script "")
foreach(suite IN LISTS suites)
  set(name "${LABEL}.${suite}")
  string(REPLACE "/" "_" file "${name}")
  set(cost "${count_${suite}}")
  if(LONG)
    math(EXPR cost "${cost} * 10")
  endif()
  string(APPEND script
    "add_test([==[${name}]==] [==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==] "
    "[==[--gtest_output=xml:${RESULTS_DIR}/${file}.xml]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] "
    "LABELS [==[${LABEL}]==] COST ${cost} TIMEOUT ${TIMEOUT} ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
endforeach()
file(WRITE "${TESTS_FILE}" "${script}")
