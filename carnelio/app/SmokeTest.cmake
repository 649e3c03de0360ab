# Runs Carnelio unattended (LUMETRA_QUIT_AFTER_START=1) on a fresh sample data root with its own settings folder:
#   cmake -DCARNELIO=<exe> -DSAMPLEDATA=<exe> -DWORK=<folder> [-DMISSING_ROOT=1] -P SmokeTest.cmake
# It must reach its main window and end with [Active Physician] reset; with the data root gone it must end
# after the database message.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config)
set(ini ${WORK}/config/LumetraD.ini)
execute_process(COMMAND ${SAMPLEDATA} ${WORK}/root ${ini} RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "lumetra-sampledata failed: ${rc}")
endif()
# The sample physician has a password, which nobody types in an unattended run: the settings name another
# default physician, who has none, so that the start-up goes through to the main window.
file(READ ${ini} text)
string(REGEX REPLACE "\\[Physician Info\\][^[]*" "[Physician Info]\nIDDR=2\nName=Dr. Smoke Test\nPROMPTPWD=0\n\n"
       text "${text}")
file(WRITE ${ini} "${text}")
if(MISSING_ROOT)
  file(REMOVE_RECURSE ${WORK}/root)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LUMETRA_QUIT_AFTER_START=1 LUMETRA_CONFIG_DIR=${WORK}/config
          ${CARNELIO}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Carnelio ended with ${rc}")
endif()
file(READ ${ini} text)
if(MISSING_ROOT)
  if(NOT err MATCHES "Path To Database Incorrect. Cannot Proceed.")
    message(FATAL_ERROR "the message about the missing database was not shown")
  endif()
else()
  if(err MATCHES "Cannot|Unable|Error")
    message(FATAL_ERROR "Carnelio reported a problem on the sample data root")
  endif()
  if(NOT text MATCHES "\\[Active Physician\\][\r\n]+IDDR=0[\r\n]+Name=LUMETRA")
    message(FATAL_ERROR "[Active Physician] was not reset at the end:\n${text}")
  endif()
endif()
