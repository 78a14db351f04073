# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder is a library that sees only its own headers and those of the
# libraries it links: a wrong include between folders fails to build.
#
# The sources include by the path from the project root ("frame/design.h"),
# so the root itself is on no include path. A folder's headers are reached
# instead through a folder of its own in the build tree that holds a
# forwarding header for each (layers/frame/frame/design.h includes
# frame/design.h by its full path). A target gets that folder for its own
# headers, and the folders of what it links come with them.

# contabrio_layer_headers(<target> <folder>): <target>'s sources are in
# <folder> (relative to the project root), whose headers become its public
# ones. A folder's subfolders are layers of their own.
function(contabrio_layer_headers target folder)
  string(REPLACE "/" "_" key "${folder}")
  set(stage ${PROJECT_BINARY_DIR}/layers/${key})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  # A header removed from the folder leaves no forwarder behind.
  file(GLOB old RELATIVE ${stage}/${folder} ${stage}/${folder}/*.h)
  foreach(header IN LISTS old)
    if(NOT header IN_LIST headers)
      file(REMOVE ${stage}/${folder}/${header})
    endif()
  endforeach()
  foreach(header IN LISTS headers)
    # Written only when it changes, so that nothing is rebuilt for nothing.
    file(CONFIGURE OUTPUT ${stage}/${folder}/${header}
         CONTENT "// SPDX-License-Identifier: GPL-3.0-or-later\n// Generated: ${folder}/${header} for the libraries that may include it.\n#include \"${PROJECT_SOURCE_DIR}/${folder}/${header}\"\n"
         @ONLY)
  endforeach()
  target_include_directories(${target} PUBLIC ${stage})
endfunction()
