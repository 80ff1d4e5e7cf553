# sh3_qt_pictures(<target> <name> <picture>...)
# Converts each picture (PNG, JPEG) at build time into raw 32-bit pixels
# (blue, green, red, alpha: QImage's ARGB32 on a little-endian machine) and
# compiles them uncompressed into <target> as the resources
# ":/<name>/<picture's name>.bgra", registered with Q_INIT_RESOURCE(<name>).
# The window then shows them straight from the program's memory (shared/qt/qt_painting.h):
# no picture is decoded and no image plugin loaded while it starts.
find_program(SH3_CONVERT convert)
function(sh3_qt_pictures target name)
  if(NOT SH3_CONVERT)
    message(FATAL_ERROR "ImageMagick's convert is needed for the windows' pictures "
                        "(scripts/install-deps.sh installs it)")
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  set(entries "")
  set(raws "")
  foreach(picture ${ARGN})
    get_filename_component(picture ${picture} ABSOLUTE)
    get_filename_component(stem ${picture} NAME_WE)
    set(raw ${folder}/${stem}.bgra)
    add_custom_command(OUTPUT ${raw}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${SH3_CONVERT} ${picture} -depth 8 BGRA:${raw}
      DEPENDS ${picture}
      COMMENT "Converting ${stem} to raw pixels"
      VERBATIM)
    string(APPEND entries "    <file alias=\"${stem}.bgra\">${raw}</file>\n")
    list(APPEND raws ${raw})
  endforeach()
  set(qrc ${folder}/${name}.qrc)
  file(WRITE ${qrc}.in "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/${name}\">\n${entries}  </qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY)
  set(cpp ${folder}/qrc_${name}.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt6::rcc --no-compress --name ${name} --output ${cpp} ${qrc}
    DEPENDS ${qrc} ${raws}
    COMMENT "Compiling the pictures of ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp})
  set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON)
endfunction()
