# Configures the project afresh in WORK with nothing but Qt: GoogleTest and
# Google Benchmark both hidden from find_package, and no GoogleTest sources
# either, as on a machine with only a Qt kit.
#   cmake -DSOURCE=... -DWORK=... -DGENERATOR=... -DCXX=... [-DPREFIX_PATH=...]
#         -P configure_alone.cmake
# PREFIX_PATH is where Qt was found (CMAKE_PREFIX_PATH, '|' between folders),
# if it was given.
string(REPLACE "|" ";" PREFIX_PATH "${PREFIX_PATH}")
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}"
          -DCONTABRIO_BUILD_TESTS=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCONTABRIO_GTEST_SOURCES=${WORK}/no-googletest
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the project does not configure with Qt alone:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK})
