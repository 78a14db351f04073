# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the resource script with windres and looks into the result: the
# fixed version numbers, the version strings, the Italian translation block,
# the icon images and the manifest.
foreach(var WINDRES RC OUT ICON DESIGN_ICON MANIFEST VERSION)
  if(NOT ${var} OR ${var} MATCHES "NOTFOUND")
    message(FATAL_ERROR "${var} is not set or not found (${${var}}); run scripts/install-deps")
  endif()
endforeach()

set(command ${WINDRES} -O res -i ${RC} -o ${OUT})
if(PREPROCESSOR)
  list(APPEND command --preprocessor=${PREPROCESSOR} --preprocessor-arg=-DRC_INVOKED)
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "windres failed (${result}):\n${errors}")
endif()

file(READ ${OUT} res HEX)
set(failures "")
macro(expect_hex what hex)
  string(FIND "${res}" "${hex}" at)
  if(at EQUAL -1)
    string(APPEND failures "  missing ${what} (${hex})\n")
  endif()
endmacro()

# "1.00.0001" -> FILEVERSION 1,0,0,1: 0x00010000 0x00000001, little-endian.
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
math(EXPR major "${major}")  # "00" -> 0, "0001" -> 1
math(EXPR minor "${minor}")
math(EXPR patch "${patch}")
math(EXPR ms "(${major} << 16) | ${minor}" OUTPUT_FORMAT HEXADECIMAL)
math(EXPR ls "${patch}" OUTPUT_FORMAT HEXADECIMAL)
function(le32 out value)
  string(REGEX REPLACE "^0x" "" value "${value}")
  string(LENGTH "${value}" n)
  while(n LESS 8)
    set(value "0${value}")
    math(EXPR n "${n} + 1")
  endwhile()
  string(TOLOWER "${value}" value)
  string(SUBSTRING "${value}" 0 2 b3)
  string(SUBSTRING "${value}" 2 2 b2)
  string(SUBSTRING "${value}" 4 2 b1)
  string(SUBSTRING "${value}" 6 2 b0)
  set(${out} "${b0}${b1}${b2}${b3}" PARENT_SCOPE)
endfunction()
le32(ms_hex ${ms})
le32(ls_hex ${ls})
# VS_FIXEDFILEINFO: signature, structure version, file and product versions.
expect_hex("fixed file version ${major},${minor},0,${patch}"
           "bd04effe00000100${ms_hex}${ls_hex}${ms_hex}${ls_hex}")

function(utf16 out text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\100" hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()
utf16(version_hex "${VERSION}")
utf16(block_hex "041004B0")
utf16(product_hex "ProductVersion")
utf16(file_hex "FileVersion")
expect_hex("version string ${VERSION}" "${version_hex}")
expect_hex("string table for Italian, Unicode" "${block_hex}")
expect_hex("ProductVersion" "${product_hex}")
expect_hex("FileVersion" "${file_hex}")
# Translation: 0x0410 (Italian), 1200 (Unicode).
expect_hex("translation Italian/1200" "1004b004")

# The icon group lists the design's three 32 x 32 images (4-bit, 4-bit,
# 1-bit), then 16, 24, 32, 48 and 256 (written 0) in 32-bit colour.
expect_hex("icon group of eight images" "000001000800")
expect_hex("16-colour image entry" "2020100001000400")
expect_hex("8-colour image entry" "2020080001000400")
expect_hex("monochrome image entry" "2020020001000100")
foreach(size 10 18 20 30 00)  # 16 24 32 48 256, in hexadecimal
  expect_hex("32-bit ${size}h image entry" "${size}${size}000001002000")
endforeach()
# And the image bits themselves are those of the icon files: the design's
# first image in both.
file(READ ${ICON} ico HEX)
string(SUBSTRING "${ico}" 268 400 first_image)  # past the 6 + 8 x 16 byte directory
expect_hex("the icon's image data" "${first_image}")
file(READ ${DESIGN_ICON} design HEX)
string(SUBSTRING "${design}" 108 400 design_image)  # past the 6 + 3 x 16 byte directory
expect_hex("the design icon's image data" "${design_image}")
# The manifest, as resource 1 of type 24 (RT_MANIFEST): its type and name
# in the resource header, then its bytes.
expect_hex("manifest resource header" "ffff1800ffff0100")
file(READ ${MANIFEST} manifest HEX)
expect_hex("the manifest's text" "${manifest}")

if(failures)
  message(FATAL_ERROR "${RC} compiled, but the resources lack:\n${failures}")
endif()
message(STATUS "windres: version ${VERSION}, Italian string table, eight icon images, manifest")
