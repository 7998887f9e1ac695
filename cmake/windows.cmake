# What the cross build for 64-bit Windows (preset windows, tools/windows/build.sh) takes from
# elsewhere than the Windows folders of Qt and ICU: GoogleTest from Debian's sources built with
# the cross compiler, CLI11's headers, and the DLLs the programs load, copied beside them into
# bin/ so that the build folder is the portable layout and runs under wine as it stands.
#   VANTRIX_WINDOWS_RUNTIME  the folders of the compiler's runtime DLLs

# Qt found once for every folder: a second search in a folder below would make Qt's entry point
# target of MinGW anew, which its package refuses.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

# The headers of the host's packages must not reach the cross compiler: /usr/include would
# come before the Windows C library's own headers.
if(VANTRIX_TESTS AND NOT TARGET GTest::gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Not ours: their warnings do not fail our build.
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
endif()

if(NOT TARGET CLI11::CLI11)
  file(COPY /usr/include/CLI DESTINATION ${CMAKE_BINARY_DIR}/cli11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 INTERFACE ${CMAKE_BINARY_DIR}/cli11)
endif()

# Windows 10 and later: the long path support, the file identity calls and the console events
# the file floor uses are all there.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX
                        WIN32_LEAN_AND_MEAN)

set(VANTRIX_WINDOWS_RUNTIME "/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
    CACHE STRING "Folders of the cross compiler's runtime DLLs")

# The DLLs of Qt, ICU and the compiler's runtime, and Qt's platform, style and GIF plugins, beside
# the programs in bin/ (what tools/windows/package.sh ships, and what wine needs to run them).
function(vantrix_windows_runtime)
  get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_bin ${qt_core} DIRECTORY)
  get_filename_component(qt_root ${qt_bin} DIRECTORY)
  get_filename_component(icu_lib ${ICU_UC_LIBRARY} DIRECTORY)
  get_filename_component(icu_root ${icu_lib} DIRECTORY)
  set(dlls
    ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll
    ${icu_root}/bin/icuuc72.dll ${icu_root}/bin/icudt72.dll)
  # The tests also write a JPEG file (to see it refused), through Qt's JPEG plugin.
  set(image_plugins ${qt_root}/plugins/imageformats/qgif.dll)
  if(VANTRIX_TESTS)
    list(APPEND dlls ${qt_bin}/Qt6Test.dll)
    list(APPEND image_plugins ${qt_root}/plugins/imageformats/qjpeg.dll)
  endif()
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    find_file(runtime_${name} ${name} PATHS ${VANTRIX_WINDOWS_RUNTIME} NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND dlls ${runtime_${name}})
  endforeach()
  set(bin ${CMAKE_BINARY_DIR}/bin)
  add_custom_target(vantrix_windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles ${bin}/imageformats
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${bin}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_root}/plugins/platforms/qwindows.dll
            ${qt_root}/plugins/platforms/qoffscreen.dll ${bin}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${qt_root}/plugins/styles/qwindowsvistastyle.dll ${bin}/styles
    # GIF pictures are read through a plugin; PNG and BMP are built into Qt GUI.
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${image_plugins} ${bin}/imageformats
    COMMENT "Copying the DLLs and Qt plugins beside the programs"
    VERBATIM)
endfunction()

# The cross build compiles a batch of each target's files at a time (CMAKE_UNITY_BUILD of the
# preset windows): they share the Qt, GoogleTest and CLI11 headers, which each file would parse
# anew, so the build takes a third of the time. The Linux builds still compile file by file and
# catch a missing include. These targets and files hold private helpers that share a name with
# another file's, which one batch cannot hold: they are compiled file by file here too.
function(vantrix_windows_unity_exceptions)
  foreach(target vantrix_srecord vantrix_image_tests vantrix_pictures_tests vantrix_changes_tests)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endif()
  endforeach()
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/gui/installed_layout_test.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/tests/gui PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
