# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, so
# std::thread and friends work) and runs the test programs under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt for Windows, as scripts/win64-package builds it: CONTABRIO_QT_MINGW
# (a CMake or environment variable) names its folder, by default the newest
# under the user's cache folder. A cross-built Qt runs the host's Qt tools
# (moc, rcc, uic), found through QT_HOST_PATH; Debian keeps their CMake files
# in the multiarch library folder.
if(NOT CONTABRIO_QT_MINGW AND DEFINED ENV{CONTABRIO_QT_MINGW})
  set(CONTABRIO_QT_MINGW "$ENV{CONTABRIO_QT_MINGW}")
endif()
if(NOT CONTABRIO_QT_MINGW)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_contabrio_cache "$ENV{XDG_CACHE_HOME}")
  else()
    set(_contabrio_cache "$ENV{HOME}/.cache")
  endif()
  # Only a finished build: scripts/win64-package writes the mark last.
  file(GLOB _contabrio_qts "${_contabrio_cache}/contabrio/qt-*-mingw64/.contabrio-qt-build")
  list(TRANSFORM _contabrio_qts REPLACE "/[.]contabrio-qt-build$" "")
  if(_contabrio_qts)
    list(SORT _contabrio_qts COMPARE NATURAL ORDER DESCENDING)
    list(GET _contabrio_qts 0 CONTABRIO_QT_MINGW)
  endif()
endif()
if(CONTABRIO_QT_MINGW AND EXISTS "${CONTABRIO_QT_MINGW}/lib/cmake/Qt6")
  list(APPEND CMAKE_FIND_ROOT_PATH "${CONTABRIO_QT_MINGW}")
  list(APPEND CMAKE_PREFIX_PATH "${CONTABRIO_QT_MINGW}")
  set(QT_HOST_PATH /usr)
  file(GLOB _contabrio_host_cmake LIST_DIRECTORIES true /usr/lib/*/cmake/Qt6HostInfo)
  if(_contabrio_host_cmake)
    list(GET _contabrio_host_cmake 0 _contabrio_host_cmake)
    cmake_path(GET _contabrio_host_cmake PARENT_PATH QT_HOST_PATH_CMAKE_DIR)
  endif()
endif()

# Debian's Wine keeps wine64 in its own library folder, off the PATH.
find_program(CONTABRIO_WINE NAMES wine64 wine
             PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(CONTABRIO_WINE)
  # Programs run in a Wine prefix of the build folder's own, never the user's.
  set(CONTABRIO_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH
      "Wine prefix in which the test programs run")
  # The compiler's runtime libraries (libstdc++, libgcc, winpthread), found
  # by Wine through WINEPATH as Windows finds them beside the program.
  set(dll_folders "")
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${dll_path}")
      get_filename_component(dll_folder "${dll_path}" DIRECTORY)
      get_filename_component(dll_folder "${dll_folder}" REALPATH)
      list(APPEND dll_folders "${dll_folder}")
    endif()
  endforeach()
  # And Qt's, where the programs are built with it.
  if(QT_HOST_PATH_CMAKE_DIR)
    list(APPEND dll_folders "${CONTABRIO_QT_MINGW}/bin")
  endif()
  list(REMOVE_DUPLICATES dll_folders)
  string(REPLACE ";" ":" dll_folders "${dll_folders}")
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CONTABRIO_WINE} ${CONTABRIO_WINEPREFIX} "${dll_folders}")
endif()
