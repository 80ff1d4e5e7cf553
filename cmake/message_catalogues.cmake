# The message catalogues: every po/<code>.po (a language is one file there)
# is checked and compiled by msgfmt into a .mo table, the pseudo-language's
# from the template po/sh3tools.pot (msgen: each text its own
# translation), and the bytes of every table into one C++ source that the
# programs carry. Adding a .po file is all a new language needs.
find_program(SH3_MSGFMT msgfmt REQUIRED)
find_program(SH3_MSGEN msgen REQUIRED)
file(GLOB SH3_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(SH3_POT_FILE ${PROJECT_SOURCE_DIR}/po/sh3tools.pot)

# sh3_compile_catalogues(output): makes `output`, the C++ source of
# compiled_catalogues.h.
function(sh3_compile_catalogues output)
  set(folder ${CMAKE_BINARY_DIR}/catalogues)
  file(MAKE_DIRECTORY ${folder})
  set(tables)
  foreach(po IN LISTS SH3_PO_FILES)
    get_filename_component(code ${po} NAME_WE)
    add_custom_command(OUTPUT ${folder}/${code}.mo
      COMMAND ${SH3_MSGFMT} --check --check-accelerators=& --endianness=little -o ${folder}/${code}.mo ${po}
      DEPENDS ${po} VERBATIM)
    list(APPEND tables ${folder}/${code}.mo)
  endforeach()
  add_custom_command(OUTPUT ${folder}/qps.mo
    COMMAND ${SH3_MSGEN} -o ${folder}/qps.po ${SH3_POT_FILE}
    COMMAND ${SH3_MSGFMT} --check --endianness=little -o ${folder}/qps.mo ${folder}/qps.po
    DEPENDS ${SH3_POT_FILE} VERBATIM)
  list(APPEND tables ${folder}/qps.mo)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DTABLES=${tables}" -P ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake
    DEPENDS ${tables} ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake VERBATIM)
endfunction()
