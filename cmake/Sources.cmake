# Source lists by convention, so that adding a file needs no edit here:
#   Foo.cpp        part of the library or program of its folder
#   Foo_test.cpp   a unit test (GoogleTest), beside the code it tests
#   foo_fuzz.cpp   a libFuzzer target
function(vandomar_sources out_sources out_tests out_fuzzers)
  set(sources)
  set(tests)
  set(fuzzers)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    foreach(file ${found})
      if(file MATCHES "_test\\.cpp$")
        list(APPEND tests ${file})
      elseif(file MATCHES "_fuzz\\.cpp$")
        list(APPEND fuzzers ${file})
      else()
        list(APPEND sources ${file})
      endif()
    endforeach()
  endforeach()
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
  set(${out_fuzzers} ${fuzzers} PARENT_SCOPE)
endfunction()

# One test executable per component; every test runs on the headless backend.
function(vandomar_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VANDOMAR_TESTS OR NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # The bus of the build's own: tests never reach the programs of the desktop they run on.
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-run")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT
      "WIN_BACKEND=headless;WIN_ROOT=${CMAKE_BINARY_DIR}/test-root;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-run"
    DISCOVERY_TIMEOUT 30)
endfunction()

function(vandomar_add_fuzzers)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VANDOMAR_FUZZ)
    return()
  endif()
  foreach(file ${ARG_SOURCES})
    get_filename_component(fuzz_name ${file} NAME_WE)
    add_executable(${fuzz_name} ${file})
    target_compile_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${fuzz_name} PRIVATE ${ARG_LIBS})
  endforeach()
endfunction()

include(GoogleTest OPTIONAL)
