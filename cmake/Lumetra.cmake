# Project-wide helpers for targets.

# Warnings on for the project's own code; errors in the checked build (LUMETRA_WERROR), so that a Release or
# bench build with a newer compiler's new warnings still builds.
function(lumetra_warnings target)
  if(LUMETRA_FUZZ)
    # The fuzz build is clang's: warnings are GCC's business.
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LUMETRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GCC 12 with optimisation takes copies inside libstdc++'s std::string (concatenating with a literal, moving a
# short string, an insert into a vector of strings) for overflows, out-of-bounds accesses or overlapping copies,
# a known fault of that compiler that any source may meet: for GCC 12 those warnings are off everywhere. Another
# compiler keeps them, and every other warning stays on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

# Precompiled headers. Four targets compile the common headers once, for the four sets of flags the suite's
# targets have (with or without Qt, with or without the test framework); every library and test reuses the one
# whose flags it shares. A target whose flags differ from its header's (-fPIC, a Qt module's macro) must not
# reuse it: GCC refuses such a header (-Winvalid-pch, an error where warnings are errors).
set(LUMETRA_PCH_STD <algorithm> <array> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional>
    <set> <stdexcept> <string> <string_view> <utility> <vector>)
set(LUMETRA_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPainter> <QPushButton> <QRadioButton> <QTreeWidget>
    <QVBoxLayout> <QWidget>)
set(LUMETRA_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

function(lumetra_pch_owner name)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  lumetra_warnings(${name})
endfunction()

# Called once the packages are found.
function(lumetra_precompiled_headers)
  set(qt Qt6::Widgets Qt6::Network Qt6::Charts Qt6::PrintSupport Qt6::TextToSpeech)
  lumetra_pch_owner(lumetra_pch_std)
  target_precompile_headers(lumetra_pch_std PRIVATE ${LUMETRA_PCH_STD})
  lumetra_pch_owner(lumetra_pch_qt ${qt})
  target_precompile_headers(lumetra_pch_qt PRIVATE ${LUMETRA_PCH_STD} ${LUMETRA_PCH_QT})
  lumetra_pch_owner(lumetra_pch_test GTest::gtest GTest::gmock)
  target_precompile_headers(lumetra_pch_test PRIVATE ${LUMETRA_PCH_STD} ${LUMETRA_PCH_TEST})
  # Without <QTest>: the test library defines the build folder of each test, which would make the header
  # differ per folder.
  lumetra_pch_owner(lumetra_pch_qt_test ${qt} GTest::gtest GTest::gmock)
  target_precompile_headers(lumetra_pch_qt_test PRIVATE ${LUMETRA_PCH_STD} ${LUMETRA_PCH_QT} ${LUMETRA_PCH_TEST})
endfunction()

# Gives `target` the precompiled header of its kind: with Qt when it links Qt or the suite's Qt libraries.
function(lumetra_use_pch target kind)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  # The fuzz build (clang, instrumented) compiles only engine code: nothing to share.
  if(LUMETRA_FUZZ)
    return()
  endif()
  # The sample data writer brings Qt's image classes alone, whose flags match neither header.
  if(NOT ARG_QT AND "${ARG_LIBS}" MATCHES "tools_sampledata" AND NOT "${ARG_LIBS}" MATCHES "(Qt6::|_ui(;|$))")
    return()
  endif()
  set(owner lumetra_pch)
  if(ARG_QT OR "${ARG_LIBS}" MATCHES "(Qt6::|platform_gui|(^|;)controls(;|$)|_ui(;|$))")
    string(APPEND owner _qt)
  endif()
  if(kind STREQUAL "test")
    string(APPEND owner _test)
  elseif(owner STREQUAL "lumetra_pch")
    string(APPEND owner _std)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Unity build: a library's or test program's sources compile in batches, each batch as one file, so the headers
# and templates they share are parsed and generated once per batch instead of once per source. A source that
# cannot share a batch (a name of its own file's unnamed namespace that another source of the target also
# defines) is named in its folder with set_source_files_properties(... SKIP_UNITY_BUILD_INCLUSION ON).
# On in the sanitizer build (make test, CI), whose time it halves, and in the run build (make run), whose first
# build a newcomer waits for; the Release and bench builds compile each source alone, so that their warnings
# stay those of each source.
set(lumetra_unity_default OFF)
if(LUMETRA_SANITIZE OR (CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND NOT LUMETRA_FUZZ))
  set(lumetra_unity_default ON)
endif()
option(LUMETRA_UNITY "Compile each target's sources in batches (unity build)" ${lumetra_unity_default})
set(LUMETRA_UNITY_BATCH 8 CACHE STRING "Sources per batch of the unity build")

function(lumetra_unity target)
  if(NOT LUMETRA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LUMETRA_UNITY_BATCH})
  # The sample data writers that tests compile in each register themselves through a variable of the same name.
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "/tools/sampledata/[^/]*Sample\\.cpp$")
  if(sources)
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  # A test fixture in a source's unnamed namespace is a base of its tests' classes; once the source is included
  # in a batch GCC takes it for a header and warns about that base.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# lumetra_library(name SOURCES ... LIBS ...): a subsystem library with its folder on the include path.
function(lumetra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  lumetra_warnings(${name})
  lumetra_unity(${name})
  lumetra_use_pch(${name} library LIBS ${ARG_LIBS})
endfunction()

# lumetra_test(name SOURCES ... LIBS ... [GUI]): a GoogleTest executable registered with CTest.
# GUI tests link the main that creates a QApplication on the offscreen platform.
function(lumetra_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_gui_testmain GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  lumetra_warnings(${name})
  lumetra_unity(${name})
  if(ARG_GUI)
    lumetra_use_pch(${name} test QT)
  else()
    lumetra_use_pch(${name} test LIBS ${ARG_LIBS})
  endif()
  lumetra_add_test(${name} $<TARGET_FILE:${name}>)
endfunction()

# lumetra_add_test(name command args...): a CTest test whose HOME, settings folder and XDG folders lie in a fresh
# folder of its own under the build tree (test-home/<name>), never the user's.
function(lumetra_add_test name)
  add_test(NAME ${name}
           COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run-isolated.sh ${PROJECT_BINARY_DIR}/test-home/${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMETRA_SOURCE_DIR=${PROJECT_SOURCE_DIR};LUMETRA_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()
