# The floors of src/: vantrix_layer() makes a folder's library and records what it links, and
# vantrix_check_layers() adds a build step that refuses any file including a folder that its
# own folder does not link (directly or below), so an include that runs back up, or a loop
# between two folders, fails the build.

set_property(GLOBAL PROPERTY VANTRIX_LAYERS "")

# vantrix_layer(NAME [SOURCES ...] [LINKS floor...] [EXTERNAL target...]): the library
# vantrix_NAME of the .cpp files directly in the current folder (or SOURCES), those of the
# other platform left out (vantrix_platform_sources), linking the
# floors LINKS (folder names) and the outside libraries EXTERNAL. A floor inside another
# folder is named by its path (window/picture_files) and its library by its last part
# (vantrix_picture_files); the folder around it does not count its files as its own.
function(vantrix_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;EXTERNAL" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  vantrix_platform_sources(sources)
  vantrix_layer_target(${name} target)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(links "")
  foreach(floor ${ARG_LINKS})
    vantrix_layer_target(${floor} link)
    list(APPEND links ${link})
  endforeach()
  target_link_libraries(${target} PUBLIC ${links} ${ARG_EXTERNAL})
  vantrix_record_layer(${name} ${ARG_LINKS})
endfunction()

# Keeps of the list named by var the files of this platform: a file that differs between the
# platforms comes as NAME_posix.cpp and NAME_windows.cpp (tests: NAME_posix_test.cpp and
# NAME_windows_test.cpp), and only one of them is built.
function(vantrix_platform_sources var)
  if(WIN32)
    list(FILTER ${var} EXCLUDE REGEX "_posix(_test)?\\.cpp$")
  else()
    list(FILTER ${var} EXCLUDE REGEX "_windows(_test)?\\.cpp$")
  endif()
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()

# The library of a floor: vantrix_ and the last part of its path.
function(vantrix_layer_target floor out)
  get_filename_component(last ${floor} NAME)
  set(${out} vantrix_${last} PARENT_SCOPE)
endfunction()

# Records that folder NAME of src/ may include the floors given (for programs, which are no
# library of their own).
function(vantrix_record_layer name)
  string(JOIN "," floors ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VANTRIX_LAYERS "${name}=${floors}")
endfunction()

function(vantrix_check_layers)
  get_property(layers GLOBAL PROPERTY VANTRIX_LAYERS)
  string(REPLACE ";" "\n" lines "${layers}")
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${lines}\n")
  add_custom_target(vantrix_layers ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/src -DLAYERS=${CMAKE_BINARY_DIR}/layers.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that no include runs up a floor"
    VERBATIM)
endfunction()
