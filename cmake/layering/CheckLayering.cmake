# Checks every #include line of the suite against the layering table:
#   platform/  <  controls/  <  suite/  <  the four programs (lumetra/, folvane/, carnelio/, bundora/)
#   - platform/ and controls/ include nothing of suite/ or of the programs; platform/base and platform/db include
#     no Qt header;
#   - engine code (outside ui/, tests/ and app/) includes no Qt header and nothing from any ui/ folder;
#   - a subsystem of suite/ includes none of the programs, and of suite/ only itself and the subsystems below it
#     in SUITE_LAYERS (its ui/ may also include the ui/ of those below it);
#   - a program includes platform/, controls/, suite/ and itself, never another program.
# Tests (tests/ folders) keep the rules between suite/ and the programs, save that the tests of a program's
# assembly (<program>/app/tests) may include another program: they start each other. The rest of app/ (main and
# the assembled program) keeps to its own program like any other folder.
# Usage: cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)

# Lowest first. The data root's tables sit above patients: the settings name the active physician.
set(SUITE_LAYERS archive workspace repertory cases patients dataroot repertorisation remedies materiamedica extraction
    wordsearch caserecord)
# Engine code has an order of its own: the materia medica book files need nothing but the platform, and the
# data root's tables read them, so that engine sits below the data root while its views sit above it.
set(SUITE_ENGINE_LAYERS archive workspace repertory materiamedica cases patients dataroot repertorisation remedies extraction
    wordsearch caserecord)
set(PROGRAM_PATTERN "^(lumetra|folvane|carnelio|bundora)/")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations "")
macro(violation file line reason)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  list(APPEND violations "${rel}: ${line}: ${reason}")
endmacro()

# Whether suite/<own> may include the suite/ header `target` (the variables of the file's loop are in scope).
function(suite_include_allowed own target is_ui out)
  string(REGEX MATCH "^suite/([^/]+)/" unused "${target}")
  set(included "${CMAKE_MATCH_1}")
  list(FIND SUITE_LAYERS "${own}" own_rank)
  list(FIND SUITE_LAYERS "${included}" included_rank)
  list(FIND SUITE_ENGINE_LAYERS "${own}" own_engine_rank)
  list(FIND SUITE_ENGINE_LAYERS "${included}" included_engine_rank)
  set(allowed FALSE)
  # A ui/ header follows the views' order; an engine header may come from an engine below in the engines'
  # order, or (from a ui/ file) from any subsystem below in the views' order.
  if(target MATCHES "/ui/")
    if(NOT included_rank EQUAL -1 AND NOT included_rank GREATER own_rank)
      set(allowed TRUE)
    endif()
  elseif(NOT included_engine_rank EQUAL -1 AND NOT included_engine_rank GREATER own_engine_rank)
    set(allowed TRUE)
  elseif(is_ui AND NOT included_rank EQUAL -1 AND NOT included_rank GREATER own_rank)
    set(allowed TRUE)
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp" "${SOURCE_DIR}/controls/*.h"
     "${SOURCE_DIR}/controls/*.cpp" "${SOURCE_DIR}/suite/*.h" "${SOURCE_DIR}/suite/*.cpp"
     "${SOURCE_DIR}/lumetra/*.h" "${SOURCE_DIR}/lumetra/*.cpp" "${SOURCE_DIR}/folvane/*.h"
     "${SOURCE_DIR}/folvane/*.cpp" "${SOURCE_DIR}/carnelio/*.h" "${SOURCE_DIR}/carnelio/*.cpp"
     "${SOURCE_DIR}/bundora/*.h" "${SOURCE_DIR}/bundora/*.cpp")

foreach(file ${sources})
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  # What the file is: platform or controls, a subsystem of suite/, or a program's; engine, ui, test or main.
  set(floor "")
  set(program "")
  set(subsystem "")
  set(is_test FALSE)
  set(is_app FALSE)
  set(is_app_test FALSE)
  set(is_ui FALSE)
  if(rel MATCHES "(^|/)tests/")
    set(is_test TRUE)
  endif()
  if(rel MATCHES "^[^/]+/app/")
    set(is_app TRUE)
  endif()
  if(rel MATCHES "^[^/]+/app/tests/")
    set(is_app_test TRUE)
  endif()
  if(rel MATCHES "/ui/")
    set(is_ui TRUE)
  endif()
  if(rel MATCHES "^(platform|controls)/")
    set(floor "${CMAKE_MATCH_1}")
  elseif(rel MATCHES "^suite/([^/]+)/")
    set(subsystem "${CMAKE_MATCH_1}")
    list(FIND SUITE_LAYERS "${subsystem}" rank)
    if(rank EQUAL -1)
      violation("${file}" "" "suite/${subsystem} is not in the layering table")
      continue()
    endif()
  elseif(rel MATCHES "${PROGRAM_PATTERN}")
    set(program "${CMAKE_MATCH_1}")
  endif()
  # Plain C++: platform/base and platform/db, and every engine folder of suite/ and of the programs.
  set(no_qt FALSE)
  if(rel MATCHES "^platform/(base|db)/")
    set(no_qt TRUE)
  elseif((subsystem OR program) AND NOT is_ui AND NOT is_test AND NOT is_app)
    set(no_qt TRUE)
  endif()

  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
    if(line MATCHES "#[ \t]*include[ \t]*<(Q|qt)")
      if(no_qt AND NOT is_test)
        violation("${file}" "${target}" "a Qt header in code that is plain C++")
      endif()
      continue()
    endif()
    set(included_program "")
    if(target MATCHES "${PROGRAM_PATTERN}")
      set(included_program "${CMAKE_MATCH_1}")
    elseif(NOT target MATCHES "^suite/")
      continue()
    endif()
    if(floor)
      violation("${file}" "${target}" "platform/ and controls/ include nothing of suite/ or the programs")
    elseif(subsystem AND included_program)
      violation("${file}" "${target}" "suite/ includes none of the programs")
    elseif(program AND included_program AND NOT included_program STREQUAL program)
      if(NOT is_app_test)
        violation("${file}" "${target}" "no program includes another program")
      endif()
    elseif(is_test OR is_app)
      # Within those rules, tests and a program's main include what they exercise.
    elseif(NOT is_ui AND target MATCHES "/ui/")
      violation("${file}" "${target}" "engine code includes a ui/ folder")
    elseif(subsystem)
      suite_include_allowed("${subsystem}" "${target}" ${is_ui} allowed)
      if(NOT allowed)
        violation("${file}" "${target}" "suite/${subsystem} may include only the subsystems below it")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH violations count)
if(count GREATER 0)
  foreach(v ${violations})
    message("layering: ${v}")
  endforeach()
  message(FATAL_ERROR "${count} include lines break the layering")
endif()
message("layering: ${CMAKE_CURRENT_LIST_FILE}: every include line keeps to the table")
