# sh3_win32_resources(target NAME <name> DESCRIPTION <text> ICON <file.ico>
#                     [PICTURES <id> <file.bmp> ...])
# Gives a Windows program (or a test that opens its window) the program's
# resources: the shared manifest (Common Controls 6, DPI aware, no execution
# level), its icon, version information and its pictures, 24-bit bitmaps
# (sh3_win32_bitmap) as BITMAP resources under the given ids.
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
    string(APPEND SH3_RC_PICTURES "${id} BITMAP \"${file}\"\n")
    list(APPEND depends ${file})
  endwhile()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/shared/win32/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${depends})
endfunction()

# sh3_win32_bitmap(<variable> <picture> [SEE_THROUGH])
# Converts a picture (PNG, JPEG) into a 24-bit BMP in the build folder, for
# the Win32 windows to load without an imaging library, and sets
# <variable> to its path. With SEE_THROUGH, the picture's transparent
# pixels become the see-through colour (magenta) that the window replaces
# with its own colour (win32_picture.h).
find_program(SH3_CONVERT convert)
function(sh3_win32_bitmap variable picture)
  cmake_parse_arguments(PARSE_ARGV 2 BMP "SEE_THROUGH" "" "")
  if(NOT SH3_CONVERT)
    message(FATAL_ERROR "ImageMagick's convert is needed for the Windows programs' pictures "
                        "(scripts/install-deps.sh installs it)")
  endif()
  get_filename_component(name ${picture} NAME_WE)
  set(bmp ${CMAKE_CURRENT_BINARY_DIR}/pictures/${name}.bmp)
  set(flatten "")
  if(BMP_SEE_THROUGH)
    set(flatten -background "#FF00FF" -flatten)
  endif()
  add_custom_command(OUTPUT ${bmp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/pictures
    COMMAND ${SH3_CONVERT} ${picture} ${flatten} -type TrueColor BMP3:${bmp}
    DEPENDS ${picture}
    COMMENT "Converting ${name} to a 24-bit bitmap"
    VERBATIM)
  set(${variable} ${bmp} PARENT_SCOPE)
endfunction()
