# Every header is included by its path from the project root
# ("shared/core/text/utf16.h", "tubeload/core/tubeload_layout.h"), and only
# by the targets that link the library it belongs to: each library shows
# its folder to its users through an include directory of its own in the
# build tree, which holds a link to that folder alone. An include of a
# library the target does not depend on is not found, so it fails to build.

# sh3_headers(target folder [folder ...]): `target` owns these folders
# (paths from the project root); it and every target that links it
# include their headers.
function(sh3_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
