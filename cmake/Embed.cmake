# win_embed(target SYMBOL file ...): links each file's bytes into `target` as
#   extern "C" const unsigned char SYMBOL[]; extern "C" const unsigned char SYMBOL_end[];
# The assembler includes the file directly, so a large picture costs no generated source.
function(win_embed target)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} symbol)
    list(GET args ${j} file)
    get_filename_component(abs "${file}" ABSOLUTE)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${target}_${symbol}.S")
    if(EMSCRIPTEN)
      # WebAssembly data symbols carry their sizes, and a section of their own each.
      file(WRITE "${out}.in"
        "    .section .rodata.${symbol},\"\",@\n"
        "    .global ${symbol}\n"
        "    .global ${symbol}_end\n"
        "    .p2align 4\n"
        "${symbol}:\n"
        "    .incbin \"${abs}\"\n"
        "${symbol}_end:\n"
        "    .byte 0\n"
        "    .size ${symbol}, ${symbol}_end-${symbol}\n"
        "    .size ${symbol}_end, 1\n")
    else()
      file(WRITE "${out}.in"
        "    .section .rodata\n"
        "    .global ${symbol}\n"
        "    .global ${symbol}_end\n"
        "    .balign 16\n"
        "${symbol}:\n"
        "    .incbin \"${abs}\"\n"
        "${symbol}_end:\n"
        "    .byte 0\n"
        "    .section .note.GNU-stack,\"\",@progbits\n")
    endif()
    configure_file("${out}.in" "${out}" COPYONLY)
    set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${abs}" LANGUAGE ASM)
    target_sources(${target} PRIVATE "${out}")
  endforeach()
endfunction()
