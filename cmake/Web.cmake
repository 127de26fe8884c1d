# The browser build: everything compiled to WebAssembly by emscripten (emcmake cmake ...).
# FreeType and zlib come from VANDOMAR_WEB_LIBS, built for wasm by tools/web/build-libs.sh;
# the display is the `web` backend, and there is neither a bus nor fontconfig.
set(VANDOMAR_WEB_LIBS "${CMAKE_BINARY_DIR}/libs" CACHE PATH
    "Where tools/web/build-libs.sh put FreeType and zlib for wasm")
foreach(lib freetype z)
  if(NOT EXISTS "${VANDOMAR_WEB_LIBS}/lib/lib${lib}.a")
    message(FATAL_ERROR "lib${lib}.a for wasm is not in ${VANDOMAR_WEB_LIBS}/lib: "
                        "run tools/web/build-libs.sh ${VANDOMAR_WEB_LIBS} (make web does)")
  endif()
endforeach()
add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES
  IMPORTED_LOCATION "${VANDOMAR_WEB_LIBS}/lib/libfreetype.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VANDOMAR_WEB_LIBS}/include/freetype2")
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  IMPORTED_LOCATION "${VANDOMAR_WEB_LIBS}/lib/libz.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VANDOMAR_WEB_LIBS}/include")

add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/platform/win/backend/web/LibraryCompat.h>")

# Optimised across files: a start calls fewer and smaller functions, each of which the browser
# compiles as it is first called (about a quarter fewer before the quiz's first frame).
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-flto>")
add_link_options("$<$<NOT:$<CONFIG:Debug>>:-flto>")

# GetMessage and the nested modal loops run unchanged: the backend's wait hands the thread
# back to the browser (emscripten_sleep) and the program resumes where it was. Every indirect
# call may lead to such a wait, so none may be left out of the instrumentation.
set(VANDOMAR_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH "-sASYNCIFY_IMPORTS=['vandomar_web_wait']"
  -sFORCE_FILESYSTEM -sEXIT_RUNTIME -sMODULARIZE -sENVIRONMENT=web,node
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,ccall,UTF8ToString,addRunDependency,removeRunDependency
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  -lidbfs.js --js-library "${CMAKE_SOURCE_DIR}/platform/win/backend/web/vandomar-web.js")

# The static site: every program's page, its .js and .wasm, the files the pages fetch and the
# fonts, ready for any static web server.
set(VANDOMAR_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the web pages are put together")
set(web_page_dir "${CMAKE_SOURCE_DIR}/platform/win/backend/web/page")
set(web_fonts_dir "/usr/share/fonts/truetype/liberation")
foreach(family Sans Serif Mono)
  foreach(style Regular Bold Italic BoldItalic)
    list(APPEND web_fonts "${web_fonts_dir}/Liberation${family}-${style}.ttf")
  endforeach()
endforeach()
foreach(font ${web_fonts})
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: install the package fonts-liberation")
  endif()
endforeach()
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${VANDOMAR_WEB_SITE}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_fonts} "${VANDOMAR_WEB_SITE}/fonts/"
  COMMENT "Putting the web pages together in ${VANDOMAR_WEB_SITE}")

# Each page carries the page's script and style in itself: a script or style sheet of its own
# would hold up the script that starts the wasm's compile until it had arrived.
file(READ "${web_page_dir}/vandomar-page.js" web_page_script)
file(READ "${web_page_dir}/vandomar.css" web_page_style)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${web_page_dir}/vandomar-page.js"
             "${web_page_dir}/vandomar.css")

find_program(VANDOMAR_NODE node REQUIRED)

# vandomar_web_program(target PAGE file.html TITLE text FILES file... FONTS name...
# [GLYPH_CACHE]): the program linked as target.js and target.wasm, on the page `file.html`.
# The page fetches its wasm, FILES and the bundled FONTS it draws its first windows with (file
# names in fonts/) as it starts, alongside the wasm's compile, and puts them in the program's
# folder before main; any other face is fetched when first drawn with. With GLYPH_CACHE the
# site ships the glyph cache the program leaves after its first frames (target.glyphs, made by
# running the program as it was built), which a browser without one of its own starts with.
function(vandomar_web_program target)
  cmake_parse_arguments(ARG "GLYPH_CACHE" "PAGE;TITLE" "FILES;FONTS" ${ARGN})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE ${VANDOMAR_WEB_LINK_OPTIONS}
                      "-sEXPORT_NAME=${target}Program")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${CMAKE_SOURCE_DIR}/platform/win/backend/web/vandomar-web.js")
  set(PROGRAM ${target})
  set(PAGE_TITLE ${ARG_TITLE})
  set(names)
  set(files)
  foreach(file ${ARG_FILES})
    get_filename_component(name "${file}" NAME)
    get_filename_component(path "${file}" ABSOLUTE)
    list(APPEND names "'${name}'")
    list(APPEND files "${path}")
  endforeach()
  list(JOIN names ", " PAGE_FILES)
  set(preloads "${target}.wasm")
  set(fonts)
  foreach(font ${ARG_FONTS})
    if(NOT EXISTS "${web_fonts_dir}/${font}")
      message(FATAL_ERROR "${target}: no bundled font ${font} in ${web_fonts_dir}")
    endif()
    list(APPEND fonts "'${font}'")
    list(APPEND preloads "fonts/${font}")
  endforeach()
  list(JOIN fonts ", " PAGE_FONTS)
  set(PAGE_GLYPHS null)
  set(page_outputs)
  if(ARG_GLYPH_CACHE)
    set(glyphs "${target}.glyphs")
    set(PAGE_GLYPHS "'${glyphs}'")
    list(INSERT preloads 1 "${glyphs}")
    set(cache_inputs)
    foreach(file ${ARG_FILES})
      get_filename_component(name "${file}" NAME)
      get_filename_component(path "${file}" ABSOLUTE)
      list(APPEND cache_inputs "${name}=${path}")
    endforeach()
    foreach(font ${ARG_FONTS})
      list(APPEND cache_inputs "fonts/${font}=${web_fonts_dir}/${font}")
    endforeach()
    set(cache_tool "${CMAKE_SOURCE_DIR}/tools/web/make-glyph-cache.js")
    add_custom_command(OUTPUT "${VANDOMAR_WEB_SITE}/${glyphs}"
      COMMAND "${VANDOMAR_NODE}" "${cache_tool}" "$<TARGET_FILE_DIR:${target}>" ${target}
              "${VANDOMAR_WEB_SITE}/${glyphs}" ${cache_inputs}
      DEPENDS ${target} "${cache_tool}"
      COMMENT "Making the glyph cache of ${target}'s first frames"
      VERBATIM)
    set(page_outputs "${VANDOMAR_WEB_SITE}/${glyphs}")
  endif()
  foreach(file ${ARG_FILES})
    get_filename_component(name "${file}" NAME)
    list(APPEND preloads "${name}")
  endforeach()
  # The browser starts these as it reads the page's head, before any script has run, in this
  # order: a server may send them one after another, and the program's script and wasm are
  # what its start waits for longest.
  set(PAGE_PRELOADS "<link rel=\"preload\" href=\"${target}.js\" as=\"script\">\n")
  foreach(preload ${preloads})
    string(APPEND PAGE_PRELOADS
           "<link rel=\"preload\" href=\"${preload}\" as=\"fetch\" crossorigin=\"anonymous\">\n")
  endforeach()
  set(PAGE_SCRIPT "${web_page_script}")
  set(PAGE_STYLE "${web_page_style}")
  configure_file("${web_page_dir}/program.html.in" "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PAGE}" @ONLY)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VANDOMAR_WEB_SITE}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE_DIR:${target}>/${target}.js"
            "$<TARGET_FILE_DIR:${target}>/${target}.wasm" ${files} "${VANDOMAR_WEB_SITE}/")
  # The page changes with the page's script, without the program.
  add_custom_command(OUTPUT "${VANDOMAR_WEB_SITE}/${ARG_PAGE}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PAGE}" "${VANDOMAR_WEB_SITE}/"
    DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PAGE}")
  add_custom_target(${target}_page ALL DEPENDS "${VANDOMAR_WEB_SITE}/${ARG_PAGE}" ${page_outputs})
  add_dependencies(web_site ${target} ${target}_page)
endfunction()
