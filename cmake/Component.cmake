# Every library, program and test set of the tree is declared with vandomar_component, so that
# adding a file needs no edit here and nothing is left out quietly:
#
#   Foo.cpp             part of the component whose FOLDERS hold it
#   Foo_test.cpp        a unit test (GoogleTest), beside the code it tests
#   FooTestSupport.cpp  fixtures and helpers for tests, no tests of its own
#   foo_fuzz.cpp        a libFuzzer target
#
# vandomar_component(NAME <name> <LIBRARY|OBJECT|MODULE|INTERFACE|PROGRAM|TESTS>
#   [FOLDERS dir...]          searched (with their subfolders) for files by the names above
#   [EXCLUDE regex...]        files of those folders that belong to another component
#   [SOURCES file...]         further sources, named one by one
#   [TEST_SOURCES file...]    further tests, named one by one
#   [FUZZ_SOURCES file...]    further fuzz targets, named one by one
#   [PUBLIC_INCLUDE dir...]   [PRIVATE_INCLUDE dir...]
#   [LINK lib...]             linked PUBLIC by a library, PRIVATE by a program or test set
#   [PRIVATE_LINK lib...]
#   [DEFINITIONS def...]      compile definitions of the component itself
#   [PROPERTIES prop value...]
#   [DEPENDS target...]       built before the component
#   [TEST_PROGRAM <name>]     the test program its Foo_test.cpp files make (default <name>_tests)
#   [TEST_LINK lib...]        what its tests link beside the component
#   [TEST_DEFINITIONS def...]
#   [TEST_TIMEOUT seconds]
#   [OWN_ENVIRONMENT]         its tests set up their own platform root and bus
#   [TEST_ONLY])              built only with the tests (VANDOMAR_TESTS)
#
# A LIBRARY (static), OBJECT library or MODULE is built from its sources; an INTERFACE has
# none and hands on only its include folders and links; a PROGRAM is an executable; a TESTS
# component is a test program alone, built from its test files. The test
# files of a library make one test program that links it; its FooTestSupport.cpp files make the
# library <name>_test_support, which other components' tests may link too.
#
# Whatever is missing is a configure error with a message: a folder that does not exist, a
# component with nothing to build, a library linked that no component or package makes, and a
# source file of the tree that belongs to no component (see vandomar_check_components).

set(vandomar_component_kinds LIBRARY OBJECT MODULE INTERFACE PROGRAM TESTS)

function(vandomar_component)
  cmake_parse_arguments(ARG "${vandomar_component_kinds};OWN_ENVIRONMENT;TEST_ONLY"
    "NAME;TEST_PROGRAM;TEST_TIMEOUT"
    "FOLDERS;EXCLUDE;SOURCES;TEST_SOURCES;FUZZ_SOURCES;PUBLIC_INCLUDE;PRIVATE_INCLUDE;LINK;PRIVATE_LINK;DEFINITIONS;PROPERTIES;DEPENDS;TEST_LINK;TEST_DEFINITIONS"
    ${ARGN})
  set(where "${CMAKE_CURRENT_LIST_FILE}")
  if(NOT ARG_NAME)
    message(FATAL_ERROR "${where}: vandomar_component needs a NAME")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${where}: component ${ARG_NAME}: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  set(kind)
  foreach(k ${vandomar_component_kinds})
    if(ARG_${k})
      list(APPEND kind ${k})
    endif()
  endforeach()
  list(LENGTH kind kinds)
  if(NOT kinds EQUAL 1)
    message(FATAL_ERROR
      "${where}: component ${ARG_NAME} must be exactly one of ${vandomar_component_kinds}")
  endif()

  _vandomar_collect("${where}" ${ARG_NAME} sources tests supports fuzzers)
  if((ARG_TEST_ONLY OR kind STREQUAL "TESTS") AND NOT VANDOMAR_TESTS)
    return()
  endif()

  if(kind STREQUAL "TESTS")
    # A test set's helpers are part of its one program.
    list(APPEND tests ${sources} ${supports})
    set(sources)
    set(supports)
    if(NOT tests)
      message(FATAL_ERROR "${where}: test set ${ARG_NAME} has no test files")
    endif()
  elseif(kind STREQUAL "INTERFACE")
    if(sources OR tests OR supports OR fuzzers)
      message(FATAL_ERROR "${where}: interface ${ARG_NAME} cannot have source files")
    endif()
    add_library(${ARG_NAME} INTERFACE)
    _vandomar_absolute(public_include ${ARG_PUBLIC_INCLUDE})
    target_include_directories(${ARG_NAME} INTERFACE ${public_include})
    if(ARG_LINK)
      target_link_libraries(${ARG_NAME} INTERFACE ${ARG_LINK})
    endif()
    _vandomar_note_links(${ARG_NAME} ${ARG_LINK})
    return()
  elseif(NOT sources)
    message(FATAL_ERROR "${where}: component ${ARG_NAME} has no source files")
  endif()

  if(kind STREQUAL "LIBRARY")
    add_library(${ARG_NAME} STATIC ${sources})
  elseif(kind STREQUAL "OBJECT")
    add_library(${ARG_NAME} OBJECT ${sources})
  elseif(kind STREQUAL "MODULE")
    add_library(${ARG_NAME} MODULE ${sources})
  elseif(kind STREQUAL "PROGRAM")
    add_executable(${ARG_NAME} ${sources})
  endif()

  if(NOT kind STREQUAL "TESTS")
    set(visibility PRIVATE)
    if(kind STREQUAL "LIBRARY" OR kind STREQUAL "OBJECT")
      set(visibility PUBLIC)
    endif()
    _vandomar_absolute(public_include ${ARG_PUBLIC_INCLUDE})
    _vandomar_absolute(private_include ${ARG_PRIVATE_INCLUDE})
    if(public_include)
      target_include_directories(${ARG_NAME} PUBLIC ${public_include})
    endif()
    if(private_include)
      target_include_directories(${ARG_NAME} PRIVATE ${private_include})
    endif()
    if(ARG_LINK)
      target_link_libraries(${ARG_NAME} ${visibility} ${ARG_LINK})
    endif()
    if(ARG_PRIVATE_LINK)
      target_link_libraries(${ARG_NAME} PRIVATE ${ARG_PRIVATE_LINK})
    endif()
    if(ARG_DEFINITIONS)
      target_compile_definitions(${ARG_NAME} PRIVATE ${ARG_DEFINITIONS})
    endif()
    if(ARG_PROPERTIES)
      set_target_properties(${ARG_NAME} PROPERTIES ${ARG_PROPERTIES})
    endif()
    if(ARG_DEPENDS)
      add_dependencies(${ARG_NAME} ${ARG_DEPENDS})
    endif()
    _vandomar_note_links(${ARG_NAME} ${ARG_LINK} ${ARG_PRIVATE_LINK} ${ARG_DEPENDS})
  endif()

  if(kind STREQUAL "PROGRAM" OR kind STREQUAL "MODULE")
    if(tests OR supports OR fuzzers)
      message(FATAL_ERROR "${where}: ${ARG_NAME} is a ${kind}, which tests cannot link; put "
        "its code in a LIBRARY and the tests, fixtures and fuzz targets with that")
    endif()
    return()
  endif()

  set(under_test)
  if(NOT kind STREQUAL "TESTS")
    set(under_test ${ARG_NAME})
  endif()

  if(supports AND VANDOMAR_TESTS)
    add_library(${ARG_NAME}_test_support STATIC ${supports})
    target_link_libraries(${ARG_NAME}_test_support PUBLIC ${under_test} ${ARG_TEST_LINK} GTest::gtest)
    if(ARG_TEST_DEFINITIONS)
      target_compile_definitions(${ARG_NAME}_test_support PRIVATE ${ARG_TEST_DEFINITIONS})
    endif()
    list(APPEND under_test ${ARG_NAME}_test_support)
  endif()

  if(tests AND VANDOMAR_TESTS)
    set(test_name ${ARG_NAME}_tests)
    if(kind STREQUAL "TESTS")
      set(test_name ${ARG_NAME})
    endif()
    if(ARG_TEST_PROGRAM)
      set(test_name ${ARG_TEST_PROGRAM})
    endif()
    add_executable(${test_name} ${tests})
    target_link_libraries(${test_name} PRIVATE ${under_test} ${ARG_TEST_LINK} ${ARG_LINK}
                          ${ARG_PRIVATE_LINK} GTest::gtest GTest::gtest_main)
    if(ARG_TEST_DEFINITIONS)
      target_compile_definitions(${test_name} PRIVATE ${ARG_TEST_DEFINITIONS})
    endif()
    if(kind STREQUAL "TESTS")
      if(ARG_DEFINITIONS)
        target_compile_definitions(${test_name} PRIVATE ${ARG_DEFINITIONS})
      endif()
      if(ARG_DEPENDS)
        add_dependencies(${test_name} ${ARG_DEPENDS})
      endif()
    endif()
    _vandomar_note_links(${test_name} ${ARG_TEST_LINK} ${ARG_LINK} ${ARG_PRIVATE_LINK}
                         ${ARG_DEPENDS})
    set(properties)
    if(NOT ARG_OWN_ENVIRONMENT)
      # The bus of the build's own: tests never reach the programs of the desktop they run on.
      file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-run")
      list(APPEND properties ENVIRONMENT
        "WIN_BACKEND=headless;WIN_ROOT=${CMAKE_BINARY_DIR}/test-root;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-run")
    endif()
    if(ARG_TEST_TIMEOUT)
      list(APPEND properties TIMEOUT ${ARG_TEST_TIMEOUT})
    endif()
    gtest_discover_tests(${test_name} PROPERTIES ${properties} DISCOVERY_TIMEOUT 30)
  endif()

  # Each fuzz target keeps its seed corpus in fuzz/corpus/<target>. With clang and VANDOMAR_FUZZ
  # it is a libFuzzer program; in the normal test build it is linked with a driver that runs
  # every file of its corpus through it once, as the test fuzz_corpus_<target>.
  foreach(file ${fuzzers})
    get_filename_component(fuzz_name ${file} NAME_WE)
    set(program ${fuzz_name})
    if(VANDOMAR_FUZZ)
      add_executable(${program} ${file})
      target_compile_options(${program} PRIVATE -fsanitize=fuzzer)
      target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    elseif(VANDOMAR_TESTS)
      set(corpus "${CMAKE_SOURCE_DIR}/fuzz/corpus/${fuzz_name}")
      if(NOT IS_DIRECTORY "${corpus}")
        message(FATAL_ERROR "${where}: fuzz target ${fuzz_name} has no seed corpus ${corpus}")
      endif()
      set(program ${fuzz_name}_replay)
      add_executable(${program} ${file} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
      add_test(NAME fuzz_corpus_${fuzz_name} COMMAND ${program} "${corpus}")
      set_tests_properties(fuzz_corpus_${fuzz_name} PROPERTIES ENVIRONMENT
        "WIN_BACKEND=headless;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-run")
    else()
      continue()
    endif()
    # Without the tests there are no test supports to link; a fuzz target needs none.
    set(fuzz_links ${ARG_TEST_LINK})
    if(NOT VANDOMAR_TESTS)
      list(FILTER fuzz_links EXCLUDE REGEX "_test_support$")
    endif()
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
    target_link_libraries(${program} PRIVATE ${under_test} ${fuzz_links})
  endforeach()
endfunction()

# Sorts the component's files into sources, tests, test support and fuzz targets, and claims
# them, so that vandomar_check_components can find files nobody builds.
function(_vandomar_collect where name out_sources out_tests out_supports out_fuzzers)
  set(sources)
  set(tests)
  set(supports)
  set(fuzzers)
  foreach(dir ${ARG_FOLDERS})
    get_filename_component(abs "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${abs}")
      message(FATAL_ERROR "${where}: component ${name}: folder ${abs} does not exist")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${abs}/*.cpp")
    foreach(pattern ${ARG_EXCLUDE})
      list(FILTER found EXCLUDE REGEX "${pattern}")
    endforeach()
    foreach(file ${found})
      if(file MATCHES "_test\\.cpp$")
        list(APPEND tests ${file})
      elseif(file MATCHES "TestSupport\\.cpp$")
        list(APPEND supports ${file})
      elseif(file MATCHES "_fuzz\\.cpp$")
        list(APPEND fuzzers ${file})
      else()
        list(APPEND sources ${file})
      endif()
    endforeach()
  endforeach()
  foreach(list_name SOURCES TEST_SOURCES FUZZ_SOURCES)
    foreach(file ${ARG_${list_name}})
      if(file MATCHES "^\\$<")
        set(abs "${file}")  # a generator expression, such as another target's objects
      else()
        get_filename_component(abs "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(NOT EXISTS "${abs}" AND NOT abs MATCHES "^${CMAKE_BINARY_DIR}/")
          message(FATAL_ERROR "${where}: component ${name}: ${abs} does not exist")
        endif()
      endif()
      if(list_name STREQUAL "SOURCES")
        list(APPEND sources "${abs}")
      elseif(list_name STREQUAL "TEST_SOURCES")
        list(APPEND tests "${abs}")
      else()
        list(APPEND fuzzers "${abs}")
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VANDOMAR_CLAIMED_FILES ${sources} ${tests} ${supports}
                                                             ${fuzzers})
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
  set(${out_supports} ${supports} PARENT_SCOPE)
  set(${out_fuzzers} ${fuzzers} PARENT_SCOPE)
endfunction()

function(_vandomar_absolute out)
  set(dirs)
  foreach(dir ${ARGN})
    get_filename_component(abs "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND dirs "${abs}")
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Remembers what a target links or waits for, to be checked once every component is declared.
function(_vandomar_note_links target)
  foreach(lib ${ARGN})
    if(NOT lib MATCHES "::|^-|^\\$<|^/" AND NOT lib STREQUAL "${CMAKE_DL_LIBS}")
      set_property(GLOBAL APPEND PROPERTY VANDOMAR_LINKED "${target}|${lib}|${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
endfunction()

# vandomar_built_elsewhere(FOLDERS dir... BY <build>): the C++ files of these folders belong to
# another build of the same tree (the browser build, say), so this one neither builds them nor
# counts them as forgotten.
function(vandomar_built_elsewhere)
  cmake_parse_arguments(ARG "" "BY" "FOLDERS" ${ARGN})
  if(NOT ARG_BY OR NOT ARG_FOLDERS)
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: vandomar_built_elsewhere needs FOLDERS and BY")
  endif()
  foreach(dir ${ARG_FOLDERS})
    get_filename_component(abs "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${abs}")
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: folder ${abs} does not exist")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${abs}/*.cpp")
    set_property(GLOBAL APPEND PROPERTY VANDOMAR_CLAIMED_FILES ${found})
  endforeach()
endfunction()

# vandomar_require_package(<cmake package> DEBIAN <package> [COMPONENTS ...]): find_package,
# and when it fails, a configure error that names the Debian package to install.
macro(vandomar_require_package package)
  cmake_parse_arguments(REQ "" "DEBIAN" "COMPONENTS" ${ARGN})
  if(REQ_COMPONENTS)
    find_package(${package} QUIET COMPONENTS ${REQ_COMPONENTS})
  else()
    find_package(${package} QUIET)
  endif()
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${package} was not found: install the Debian package ${REQ_DEBIAN} "
      "(tools/install-deps.sh installs everything the build needs)")
  endif()
endmacro()

# vandomar_require_program(<variable> <program> DEBIAN <package>): the path of a program the
# build or its tests run, or a configure error that names the Debian package to install.
function(vandomar_require_program variable program)
  cmake_parse_arguments(REQ "" "DEBIAN" "" ${ARGN})
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} was not found: install the Debian package ${REQ_DEBIAN} "
      "(tools/install-deps.sh installs everything the build needs)")
  endif()
endfunction()

# Called once at the end of the top-level list: every library a component links is a target or
# a package's imported target, and every C++ file under `folders` belongs to a component.
function(vandomar_check_components)
  get_property(linked GLOBAL PROPERTY VANDOMAR_LINKED)
  foreach(entry ${linked})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 lib)
    list(GET parts 2 file)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "${file}: ${target} links ${lib}, which no component declares")
    endif()
  endforeach()

  get_property(claimed GLOBAL PROPERTY VANDOMAR_CLAIMED_FILES)
  set(unclaimed)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    foreach(file ${found})
      if(NOT file IN_LIST claimed)
        list(APPEND unclaimed "${file}")
      endif()
    endforeach()
  endforeach()
  if(unclaimed)
    string(REPLACE ";" "\n  " listed "${unclaimed}")
    message(FATAL_ERROR "These files belong to no component, so nothing would build them:\n"
      "  ${listed}\nPut each in the FOLDERS or SOURCES of a vandomar_component.")
  endif()
endfunction()
