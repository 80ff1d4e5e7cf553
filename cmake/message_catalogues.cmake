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

# The desktop entries and AppStream files in every language of po/: msgfmt
# reads the catalogues of a folder that lists them in LINGUAS, made here
# from the .po files found.
set(SH3_ENTRY_CATALOGUES ${CMAKE_BINARY_DIR}/entry-catalogues)
file(MAKE_DIRECTORY ${SH3_ENTRY_CATALOGUES})
set(SH3_LANGUAGE_CODES "")
foreach(po IN LISTS SH3_PO_FILES)
  get_filename_component(code ${po} NAME_WE)
  list(APPEND SH3_LANGUAGE_CODES ${code})
  if(NOT EXISTS ${SH3_ENTRY_CATALOGUES}/${code}.po)
    file(CREATE_LINK ${po} ${SH3_ENTRY_CATALOGUES}/${code}.po SYMBOLIC)
  endif()
endforeach()
string(JOIN "\n" linguas ${SH3_LANGUAGE_CODES})
file(CONFIGURE OUTPUT ${SH3_ENTRY_CATALOGUES}/LINGUAS CONTENT "${linguas}\n")

# sh3_translate_entry(template output kind): `output` is `template` (a
# .desktop file, kind "desktop", or a .metainfo.xml, kind "xml") with the
# translations of its texts.
function(sh3_translate_entry template output kind)
  add_custom_command(OUTPUT ${output}
    COMMAND ${SH3_MSGFMT} --${kind} --template=${template} -d ${SH3_ENTRY_CATALOGUES} -o ${output}
    DEPENDS ${template} ${SH3_PO_FILES} VERBATIM)
endfunction()
