# Runs Lumetra unattended (LUMETRA_QUIT_AFTER_START=1) with its own settings folder:
#   cmake -DLUMETRA=<exe> -DSAMPLEDATA=<exe> -DWORK=<folder> [-DNO_SETTINGS=1 | -DMISSING_ROOT=1] -P SmokeTest.cmake
# With a sample data root the program must reach its main window and end without a message and with exit
# status 0. With no settings file, or settings whose data root is gone, it must end after its message with a
# non-zero exit status.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config)
set(ini ${WORK}/config/LumetraD.ini)

if(NOT NO_SETTINGS)
  execute_process(COMMAND ${SAMPLEDATA} ${WORK}/root ${ini} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(rc)
    message(FATAL_ERROR "lumetra-sampledata failed: ${rc}")
  endif()
  # The sample physician has a password, which nobody types in an unattended run: the settings name another
  # physician as the active one, who has no password, so that the start-up goes through to the main window.
  file(READ ${ini} text)
  string(REGEX REPLACE "\\[Active Physician\\][^[]*" "[Active Physician]\nIDDR=2\nName=Dr. Smoke Test\n\n" text "${text}")
  file(WRITE ${ini} "${text}")
  if(MISSING_ROOT)
    file(REMOVE_RECURSE ${WORK}/root)
  endif()
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LUMETRA_QUIT_AFTER_START=1 LUMETRA_CONFIG_DIR=${WORK}/config
          ${LUMETRA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("${out}${err}")
if(NO_SETTINGS OR MISSING_ROOT)
  if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "a start that failed ended with status '${rc}'")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "Lumetra ended with ${rc}")
endif()

if(NO_SETTINGS)
  if(NOT err MATCHES "Error in index files")
    message(FATAL_ERROR "the settings message was not shown")
  endif()
elseif(MISSING_ROOT)
  if(NOT err MATCHES "named by \\[PathForData\\] path in LumetraD.ini does not exist")
    message(FATAL_ERROR "the message about the missing data root was not shown")
  endif()
else()
  if(err MATCHES "Error|Cannot|Insufficient|not found")
    message(FATAL_ERROR "Lumetra reported a problem on the sample data root")
  endif()
  file(READ ${ini} text)
  if(NOT text MATCHES "\\[Active Physician\\][\r\n]+IDDR=0[\r\n]+Name=LUMETRA")
    message(FATAL_ERROR "[Active Physician] was not reset at the end:\n${text}")
  endif()
endif()
