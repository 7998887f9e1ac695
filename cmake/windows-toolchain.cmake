# The toolchain of the preset windows: Qt's own for its mingw-w64 build (which chains to the
# compiler's, mingw-w64.cmake beside that Qt), with ICU's Windows folder among the roots that
# packages are looked for in. tools/windows/build.sh unpacks both into build-windows-deps/.
# A normalised path: with "cmake/.." in it the first configure would find ICU under another
# spelling than the next, and every compile command would change once, rebuilding everything.
get_filename_component(VANTRIX_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps
                       ABSOLUTE)
include(${VANTRIX_WINDOWS_DEPS}/qt-6.4.2-mingw/lib/cmake/Qt6/qt.toolchain.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${VANTRIX_WINDOWS_DEPS}/icu-72.1-mingw)
