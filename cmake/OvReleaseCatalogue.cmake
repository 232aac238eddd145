# Compiles Linguist files into one .qm and fails where lrelease would drop a
# message held twice (it only warns, and keeps one of them):
#   cmake -DLRELEASE=<lrelease> -DQM=<out.qm> -DTS=<a.ts>[|<b.ts>...]
#         -DFAULT=<what a duplicate means here> -P OvReleaseCatalogue.cmake
string(REPLACE "|" ";" ts_files "${TS}")
execute_process(COMMAND ${LRELEASE} -verbose ${ts_files} -qm ${QM}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lrelease failed on ${ts_files}:\n${output}")
endif()
if(output MATCHES "duplicate")
  file(REMOVE ${QM})
  message(FATAL_ERROR "${FAULT}\n${output}")
endif()
