# Project-wide helpers for targets.

# Warnings on for the project's own code; errors in the checked build (LUMETRA_WERROR), so that a Release or
# bench build with a newer compiler's new warnings still builds.
function(lumetra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LUMETRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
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
endfunction()

# lumetra_test(name SOURCES ... LIBS ... [GUI]): a GoogleTest executable registered with CTest.
# GUI tests link the main that creates a QApplication on the offscreen platform.
function(lumetra_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumetra_gui_testmain GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  lumetra_warnings(${name})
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
