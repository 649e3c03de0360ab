# Checks every #include line of the tree against the layering table, lowest row first:
#   platform/base  <  platform/db  <  platform/gui  <  controls/  <  suite/  <  the four programs (lumetra/,
#   folvane/, carnelio/, bundora/)  <  tools/, bench/, fuzz/
#   - a platform/ folder includes only the platform/ folders up to its own row; platform/base and platform/db
#     include no Qt header; controls/ includes platform/ and itself;
#   - engine code (outside ui/, tests/ and app/) includes no Qt header (<QString>, <QtCore>, <qstring.h>) and
#     nothing from any ui/ folder; engine code of suite/ includes nothing of platform/gui/ either;
#   - a subsystem of suite/ includes none of the programs, and of suite/ only itself and the subsystems below it
#     in SUITE_LAYERS (its ui/ may also include the ui/ of those below it);
#   - a program includes platform/, controls/, suite/ and itself, never another program;
#   - tools/ include every row below them but no ui/ folder (the sample data writer uses the programs' own
#     writers); the package stub and restorer are plain C++; bench/ and fuzz/ include what they measure;
#   - only tests, tools/, bench/ and fuzz/ include tools/; nothing includes bench/ or fuzz/ but themselves.
# Tests (tests/ folders) keep the rules between the rows, save that the tests of a program's assembly
# (<program>/app/tests) may include another program: they start each other. The rest of app/ (main and the
# assembled program) keeps to its own program like any other folder.
# Each include is resolved as the compiler does: a quoted name beside the including file first, then from the
# tree's top; a name that reaches outside the tree is not ours. Every C++ file is read: .h, .hpp, .inl and .cpp.
# Usage: cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)

# Lowest first. The data root's tables sit above patients: the settings name the active physician.
set(SUITE_LAYERS archive workspace repertory cases patients dataroot repertorisation remedies materiamedica extraction
    wordsearch caserecord records)
# Engine code has an order of its own: the materia medica book files need nothing but the platform, and the
# data root's tables read them, so that engine sits below the data root while its views sit above it.
set(SUITE_ENGINE_LAYERS archive workspace repertory materiamedica cases patients dataroot repertorisation remedies extraction
    wordsearch caserecord records)
set(PLATFORM_LAYERS base db gui)
set(PROGRAM_PATTERN "^(lumetra|folvane|carnelio|bundora)/")
set(ROW_PATTERN "^(platform|controls|suite|lumetra|folvane|carnelio|bundora|tools|bench|fuzz)/")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(REAL_PATH "${SOURCE_DIR}" SOURCE_DIR)

set(violations "")
macro(violation file line reason)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  list(APPEND violations "${rel}: ${line}: ${reason}")
endmacro()

# The tree-relative path that `#include` line `line` of `file` reaches, or "" for a file outside the tree.
function(resolve_include file line out)
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
  set(path "${SOURCE_DIR}/${name}")
  if(line MATCHES "#[ \t]*include[ \t]*\"")
    get_filename_component(dir "${file}" DIRECTORY)
    if(EXISTS "${dir}/${name}")
      set(path "${dir}/${name}")
    endif()
  endif()
  if(EXISTS "${path}")
    file(REAL_PATH "${path}" path)
  else()
    cmake_path(NORMAL_PATH path)  # a name the compiler would not find: judged by what it names
  endif()
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${path}")
  if(rel MATCHES "^\\.\\./")
    set(rel "")
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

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

# Why a platform/ or controls/ file (`floor`: base, db, gui or controls) may not include `target`, or "".
function(floor_include_refusal floor target out)
  set(reason "")
  if(target MATCHES "^platform/([^/]+)/")
    list(FIND PLATFORM_LAYERS "${floor}" own_rank)
    list(FIND PLATFORM_LAYERS "${CMAKE_MATCH_1}" included_rank)
    if(NOT own_rank EQUAL -1 AND (included_rank EQUAL -1 OR included_rank GREATER own_rank))
      if(floor STREQUAL "base")
        set(reason "platform/base includes only itself")
      else()
        set(reason "platform/${floor} includes only the platform/ folders below it and itself")
      endif()
    endif()
  elseif(target MATCHES "^controls/")
    if(NOT floor STREQUAL "controls")
      set(reason "platform/ includes nothing of controls/")
    endif()
  elseif(target MATCHES "${ROW_PATTERN}")
    set(reason "platform/ and controls/ include nothing of suite/, the programs or the tools")
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

set(globs "")
foreach(row platform controls suite lumetra folvane carnelio bundora tools bench fuzz)
  foreach(extension h hpp inl cpp)
    list(APPEND globs "${SOURCE_DIR}/${row}/*.${extension}")
  endforeach()
endforeach()
file(GLOB_RECURSE sources LIST_DIRECTORIES false ${globs})

foreach(file ${sources})
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  # What the file is: a platform/ folder or controls, a subsystem of suite/, a program's, a tool, a benchmark or
  # a fuzz target; engine, ui, test or main.
  set(floor "")
  set(program "")
  set(subsystem "")
  set(tool "")
  set(top "")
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
  if(rel MATCHES "^platform/([^/]+)/")
    set(floor "${CMAKE_MATCH_1}")
    list(FIND PLATFORM_LAYERS "${floor}" rank)
    if(rank EQUAL -1)
      violation("${file}" "" "platform/${floor} is not in the layering table")
      continue()
    endif()
  elseif(rel MATCHES "^controls/")
    set(floor "controls")
  elseif(rel MATCHES "^suite/([^/]+)/")
    set(subsystem "${CMAKE_MATCH_1}")
    list(FIND SUITE_LAYERS "${subsystem}" rank)
    if(rank EQUAL -1)
      violation("${file}" "" "suite/${subsystem} is not in the layering table")
      continue()
    endif()
  elseif(rel MATCHES "${PROGRAM_PATTERN}")
    set(program "${CMAKE_MATCH_1}")
  elseif(rel MATCHES "^tools/([^/]+)/")
    set(tool "${CMAKE_MATCH_1}")
  elseif(rel MATCHES "^(bench|fuzz)/")
    set(top "${CMAKE_MATCH_1}")
  endif()
  # Plain C++: platform/base and platform/db, every engine folder of suite/ and of the programs, and the
  # package's stub and restorer.
  set(no_qt FALSE)
  if(floor STREQUAL "base" OR floor STREQUAL "db" OR tool STREQUAL "sfx" OR tool STREQUAL "unpack")
    set(no_qt TRUE)
  elseif((subsystem OR program) AND NOT is_ui AND NOT is_test AND NOT is_app)
    set(no_qt TRUE)
  endif()

  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    # Qt's headers: <QString>, <QtCore/...> and the lower-case forms <qstring.h>.
    if(line MATCHES "#[ \t]*include[ \t]*<(Q|qt|q[a-z0-9_]+\\.h>)")
      if(no_qt AND NOT is_test)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*$" "\\1" qt "${line}")
        violation("${file}" "${qt}" "a Qt header in code that is plain C++")
      endif()
      continue()
    endif()
    resolve_include("${file}" "${line}" target)
    if(NOT target MATCHES "${ROW_PATTERN}")
      continue()  # the system's, a library's or a generated file
    endif()
    set(included_program "")
    if(target MATCHES "${PROGRAM_PATTERN}")
      set(included_program "${CMAKE_MATCH_1}")
    endif()
    if(target MATCHES "^(bench|fuzz)/" AND NOT target MATCHES "^${top}/")
      violation("${file}" "${target}" "nothing includes bench/ or fuzz/ but themselves")
    elseif(top)
      # Benchmarks and fuzz targets include what they measure.
    elseif(target MATCHES "^tools/" AND NOT is_test AND NOT tool)
      violation("${file}" "${target}" "only tests and the tools include tools/")
    elseif(floor)
      floor_include_refusal("${floor}" "${target}" reason)
      if(reason)
        violation("${file}" "${target}" "${reason}")
      endif()
    elseif(tool)
      if(target MATCHES "/ui/" AND NOT is_test)
        violation("${file}" "${target}" "the tools include no ui/ folder")
      endif()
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
    elseif(subsystem AND NOT is_ui AND target MATCHES "^platform/gui/")
      violation("${file}" "${target}" "engine code of suite/ includes nothing of platform/gui/")
    elseif(subsystem AND target MATCHES "^suite/")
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
