# GoogleTest for the tests: GTest::gtest and GTest::gtest_main.
#
# An installed GoogleTest is used where there is one for the system being
# built for. A cross build has none (Debian's libgtest-dev is for Linux), so
# GoogleTest is then compiled with the project from its sources: those of
# Debian's googletest package by default, or any GoogleTest source folder
# given as CONTABRIO_GTEST_SOURCES.
if(TARGET GTest::gtest)
  return()
endif()

find_package(GTest QUIET)
if(NOT TARGET GTest::gtest)
  set(CONTABRIO_GTEST_SOURCES /usr/src/googletest CACHE PATH
      "GoogleTest sources, compiled when no GoogleTest is installed for the target system")
  if(NOT EXISTS ${CONTABRIO_GTEST_SOURCES}/googletest/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest is neither installed for ${CMAKE_SYSTEM_NAME} nor found as "
            "sources in CONTABRIO_GTEST_SOURCES (${CONTABRIO_GTEST_SOURCES}). Install it, point "
            "CONTABRIO_GTEST_SOURCES at its sources, or configure with -DCONTABRIO_BUILD_TESTS=OFF.")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "")
  set(INSTALL_GTEST OFF CACHE BOOL "")
  # With MSVC, the same C runtime as the project (the DLL one).
  set(gtest_force_shared_crt ON CACHE BOOL "")
  # SYSTEM: our warnings are not GoogleTest's business.
  add_subdirectory(${CONTABRIO_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
