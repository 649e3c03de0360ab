# Checks every #include line of the suite's libraries against the layering table:
#   - platform/ and controls/ include nothing of lumetra/; platform/base and platform/db include no Qt header;
#   - the engine code of a subsystem (lumetra/<subsystem>/ outside ui/ and tests/) includes no Qt header and
#     nothing from any ui/ folder;
#   - a subsystem includes only itself and the subsystems below it in LUMETRA_LAYERS; its ui/ may also include
#     the ui/ of those below it.
# Tests (tests/ folders) and the program's main (lumetra/app) may include anything.
# Usage: cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)

# Lowest first. The shell sits above patients: its start-up logs the physician in and looks patients up.
set(LUMETRA_LAYERS repertory cases patients shell repertorisation remedies materiamedica extraction wordsearch)
# Engine code has an order of its own: the materia medica book files need nothing but the platform, and the
# shell's start-up reads the book tables, so that engine sits below the shell while its views sit above it.
set(LUMETRA_ENGINE_LAYERS repertory materiamedica cases patients shell repertorisation remedies extraction wordsearch)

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

file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp" "${SOURCE_DIR}/controls/*.h"
     "${SOURCE_DIR}/controls/*.cpp" "${SOURCE_DIR}/lumetra/*.h" "${SOURCE_DIR}/lumetra/*.cpp")

foreach(file ${sources})
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  if(rel MATCHES "(^|/)tests/" OR rel MATCHES "^lumetra/app/")
    continue()
  endif()
  # What the file is: platform, controls, or a subsystem's engine or ui.
  set(own_rank -1)
  set(is_ui FALSE)
  set(no_qt FALSE)
  set(no_lumetra FALSE)
  if(rel MATCHES "^platform/(base|db)/")
    set(no_qt TRUE)
    set(no_lumetra TRUE)
  elseif(rel MATCHES "^(platform|controls)/")
    set(no_lumetra TRUE)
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
    if(NOT target MATCHES "^lumetra/([^/]+)/")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(no_lumetra)
      violation("${file}" "${target}" "platform/ and controls/ include nothing of lumetra/")
      continue()
    endif()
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
