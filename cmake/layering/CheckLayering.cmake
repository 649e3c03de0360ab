# Checks every #include line of the suite's libraries against the layering table:
#   - platform/ and controls/ include nothing of the programs; platform/base and platform/db include no Qt header;
#   - the engine code of a program's folder (<program>/<folder>/ outside ui/, tests/ and app/) includes no Qt
#     header and nothing from any ui/ folder;
#   - a subsystem of lumetra/ includes only itself and the subsystems below it in LUMETRA_LAYERS; its ui/ may
#     also include the ui/ of those below it;
#   - lumetra/ includes none of the other programs;
#   - folvane/, carnelio/ and bundora/ include platform/, controls/, themselves and the subsystems of lumetra/,
#     never the Lumetra application (lumetra/shell/ui/, lumetra/app/), and never another program's
#     application folder (<program>/shell/ui/, <program>/app/) or anything else of another program, save that
#     bundora/ may include carnelio's engine code (outside ui/ and app/): the viewer shows the case record file
#     and page that the records program writes, through the same codec and writer.
# Tests (tests/ folders) may include anything; a program's main (<program>/app) keeps only the rules between
# programs.
# Usage: cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)

# Lowest first. The shell sits above patients: its start-up logs the physician in and looks patients up.
set(LUMETRA_LAYERS repertory cases patients shell repertorisation remedies materiamedica extraction wordsearch)
# Engine code has an order of its own: the materia medica book files need nothing but the platform, and the
# shell's start-up reads the book tables, so that engine sits below the shell while its views sit above it.
set(LUMETRA_ENGINE_LAYERS repertory materiamedica cases patients shell repertorisation remedies extraction wordsearch)
# The suite's programs, each in a folder of its own.
set(PROGRAM_PATTERN "^(lumetra|folvane|carnelio|bundora)/")
# What a program shows of itself to no other program: its application object, frame and main.
set(APPLICATION_PATTERN "^[^/]+/(shell/ui|app)/")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations "")
macro(violation file line reason)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  list(APPEND violations "${rel}: ${line}: ${reason}")
endmacro()

# The rank of lumetra/<name> in the table, -1 when it is not listed.
function(layer_rank name out)
  list(FIND LUMETRA_LAYERS "${name}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()
function(engine_rank name out)
  list(FIND LUMETRA_ENGINE_LAYERS "${name}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# An include line of folvane/, carnelio/ or bundora/ (the variables of the file's loop are in scope).
macro(sibling_program_include file target)
  if(included_program STREQUAL "lumetra" AND "${target}" MATCHES "${APPLICATION_PATTERN}")
    violation("${file}" "${target}" "${program}/ never includes the Lumetra application")
  elseif(NOT included_program STREQUAL program AND "${target}" MATCHES "${APPLICATION_PATTERN}")
    violation("${file}" "${target}" "no program includes another program's application folder")
  elseif(program STREQUAL "bundora" AND included_program STREQUAL "carnelio")
    if("${target}" MATCHES "/ui/")
      violation("${file}" "${target}" "bundora/ includes only carnelio's engine code")
    endif()
  elseif(NOT included_program STREQUAL "lumetra" AND NOT included_program STREQUAL program)
    violation("${file}" "${target}" "${program}/ includes only platform/, controls/, lumetra/ and itself")
  elseif(NOT is_ui AND NOT is_app AND "${target}" MATCHES "/ui/")
    violation("${file}" "${target}" "engine code includes a ui/ folder")
  endif()
endmacro()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp" "${SOURCE_DIR}/controls/*.h"
     "${SOURCE_DIR}/controls/*.cpp" "${SOURCE_DIR}/lumetra/*.h" "${SOURCE_DIR}/lumetra/*.cpp"
     "${SOURCE_DIR}/folvane/*.h" "${SOURCE_DIR}/folvane/*.cpp" "${SOURCE_DIR}/carnelio/*.h"
     "${SOURCE_DIR}/carnelio/*.cpp" "${SOURCE_DIR}/bundora/*.h" "${SOURCE_DIR}/bundora/*.cpp")

foreach(file ${sources})
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  if(rel MATCHES "(^|/)tests/")
    continue()
  endif()
  # What the file is: platform, controls, a program's main, or a subsystem's engine or ui.
  set(own_rank -1)
  set(program "")
  set(is_app FALSE)
  set(is_ui FALSE)
  set(no_qt FALSE)
  set(no_lumetra FALSE)
  if(rel MATCHES "${PROGRAM_PATTERN}")
    set(program "${CMAKE_MATCH_1}")
  endif()
  if(rel MATCHES "^platform/(base|db)/")
    set(no_qt TRUE)
    set(no_lumetra TRUE)
  elseif(rel MATCHES "^(platform|controls)/")
    set(no_lumetra TRUE)
  elseif(rel MATCHES "^[^/]+/app/")
    set(is_app TRUE)
  elseif(NOT program STREQUAL "lumetra" AND NOT program STREQUAL "")
    if(rel MATCHES "/ui/")
      set(is_ui TRUE)
    else()
      set(no_qt TRUE)
    endif()
  elseif(rel MATCHES "^lumetra/([^/]+)/")
    set(subsystem "${CMAKE_MATCH_1}")
    layer_rank("${subsystem}" own_rank)
    if(own_rank EQUAL -1)
      violation("${file}" "" "lumetra/${subsystem} is not in the layering table")
      continue()
    endif()
    if(rel MATCHES "^lumetra/[^/]+/ui/")
      set(is_ui TRUE)
    else()
      set(no_qt TRUE)
    endif()
  endif()

  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
    if(line MATCHES "#[ \t]*include[ \t]*<(Q|qt)")
      if(no_qt)
        violation("${file}" "${target}" "a Qt header in code that is plain C++")
      endif()
      continue()
    endif()
    if(NOT target MATCHES "${PROGRAM_PATTERN}")
      continue()
    endif()
    set(included_program "${CMAKE_MATCH_1}")
    if(no_lumetra)
      violation("${file}" "${target}" "platform/ and controls/ include nothing of the programs")
      continue()
    endif()
    if(program STREQUAL "lumetra" AND NOT included_program STREQUAL "lumetra")
      violation("${file}" "${target}" "lumetra/ includes none of the other programs")
      continue()
    endif()
    if(NOT program STREQUAL "lumetra")
      sibling_program_include("${file}" "${target}")
      continue()
    endif()
    if(is_app)
      continue()
    endif()
    string(REGEX MATCH "^lumetra/([^/]+)/" unused "${target}")
    set(included "${CMAKE_MATCH_1}")
    if(NOT is_ui AND target MATCHES "/ui/")
      violation("${file}" "${target}" "engine code includes a ui/ folder")
      continue()
    endif()
    # A ui/ header follows the views' order; an engine header may come from an engine below in the engines'
    # order, or (from a ui/ file) from any subsystem below in the views' order.
    layer_rank("${included}" included_rank)
    engine_rank("${included}" included_engine_rank)
    engine_rank("${subsystem}" own_engine_rank)
    set(allowed FALSE)
    if(target MATCHES "/ui/")
      if(NOT included_rank EQUAL -1 AND NOT included_rank GREATER own_rank)
        set(allowed TRUE)
      endif()
    else()
      if(NOT included_engine_rank EQUAL -1 AND NOT included_engine_rank GREATER own_engine_rank)
        set(allowed TRUE)
      elseif(is_ui AND NOT included_rank EQUAL -1 AND NOT included_rank GREATER own_rank)
        set(allowed TRUE)
      endif()
    endif()
    if(NOT allowed)
      violation("${file}" "${target}" "lumetra/${subsystem} may include only the subsystems below it")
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
