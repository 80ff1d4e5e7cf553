# sh3_win32_resources(target NAME <name> DESCRIPTION <text> ICON <file.ico>
#                     [PICTURES <id> <file> ...])
# Gives a Windows program (or a test that opens its window) the program's
# resources: the shared manifest (Common Controls 6, DPI aware, no execution
# level), its icon, version information and its pictures as RCDATA under
# the given ids.
function(sh3_win32_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 RC "" "NAME;DESCRIPTION;ICON" "PICTURES")
  set(SH3_RC_NAME ${RC_NAME})
  set(SH3_RC_DESCRIPTION ${RC_DESCRIPTION})
  set(SH3_RC_ICON ${RC_ICON})
  set(SH3_RC_MANIFEST ${PROJECT_SOURCE_DIR}/shared/win32/sh3tools.manifest)
  set(SH3_RC_PICTURES "")
  set(depends ${SH3_RC_MANIFEST} ${RC_ICON})
  set(pictures ${RC_PICTURES})
  while(pictures)
    list(POP_FRONT pictures id file)
    string(APPEND SH3_RC_PICTURES "${id} RCDATA \"${file}\"\n")
    list(APPEND depends ${file})
  endwhile()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/shared/win32/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${depends})
endfunction()
