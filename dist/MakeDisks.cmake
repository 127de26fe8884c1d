# Builds Vandomar's two installation disks from the built programs (run by the `disks` target):
#
#   cmake -DOUT=DIR -DSETUP=... -DTERLIX=... -DWINHELP=... -DUNPACK=... -DPACK=... -DVERSION=...
#         -DQUIZ_RESOURCES=DIR -DDIST=DIR -P MakeDisks.cmake
#
# disk1/ holds the installer, its script, the quiz, its data and help files and the read-me, as
# they are; disk2/ the help viewer and the group's icons packed, with the unpack program.
foreach(var OUT SETUP TERLIX WINHELP UNPACK PACK QUIZ_RESOURCES DIST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeDisks.cmake: ${var} is not given")
  endif()
endforeach()

set(disk1 "${OUT}/disk1")
set(disk2 "${OUT}/disk2")
file(REMOVE_RECURSE "${disk1}" "${disk2}")
file(MAKE_DIRECTORY "${disk1}" "${disk2}")

# Copies keep the files' dates, which the installer gives the installed files.
file(COPY "${SETUP}" "${TERLIX}" "${QUIZ_RESOURCES}/Terlix.dat" "${QUIZ_RESOURCES}/Terlix.hlp"
          "${DIST}/readme.hlp" DESTINATION "${disk1}")
file(COPY "${UNPACK}" DESTINATION "${disk2}")
get_filename_component(unpack_name "${UNPACK}" NAME)
if(NOT unpack_name STREQUAL "unpack")
  file(RENAME "${disk2}/${unpack_name}" "${disk2}/unpack")
endif()

# packed name, expanded name, source
set(packed
  "winhelp._" "winhelp" "${WINHELP}"
  "terlix.bm_" "terlix.bmp" "${QUIZ_RESOURCES}/icon.bmp"
  "help.bm_" "help.bmp" "${DIST}/help-icon.bmp")
set(kilobytes 0)
list(LENGTH packed n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET packed ${i} packed_name)
  list(GET packed ${j} expanded_name)
  list(GET packed ${k} source)
  execute_process(COMMAND "${PACK}" "${source}" "${disk2}/${packed_name}" "${expanded_name}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "MakeDisks.cmake: ${source} cannot be packed")
  endif()
  # The expanded file stands beside its packed form until the unpack program removes that.
  file(SIZE "${source}" bytes)
  math(EXPR kilobytes "${kilobytes} + (${bytes} + 1023) / 1024")
endforeach()

file(GLOB installed "${disk1}/*" "${disk2}/*")
foreach(path ${installed})
  get_filename_component(name "${path}" NAME)
  if(NOT name STREQUAL "setup")
    file(SIZE "${path}" bytes)
    math(EXPR kilobytes "${kilobytes} + (${bytes} + 1023) / 1024")
  endif()
endforeach()
# A little room for the ini and group files; the size is a signed 16-bit number of kilobytes,
# so 32767 is the most it can ask for (sanitizer builds of the programs are larger than that).
math(EXPR SIZE_KB "${kilobytes} + 64")
if(SIZE_KB GREATER 32767)
  message(STATUS "The disks need ${SIZE_KB} KB; their scripts ask for 32767, the most they can")
  set(SIZE_KB 32767)
endif()

foreach(DISK 1 2)
  configure_file("${DIST}/setup.inf.in" "${OUT}/disk${DISK}/setup.inf" @ONLY)
endforeach()
message(STATUS "Installation disks in ${OUT}: ${SIZE_KB} KB to install")
