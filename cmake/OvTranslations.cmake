# ov_add_translations(<target> <catalogue> <ts files...>)
#
# Compiles the Linguist files <catalogue>_<code>.ts into
# bin/Language/<code>/<catalogue>.qm, where the language manager installs
# them; files of one language code are merged into one catalogue. <target> is
# a custom target, part of the default build, that makes them all. The caller
# finds Qt5's LinguistTools.
function(ov_add_translations target catalogue)
  set(codes)
  foreach(ts IN LISTS ARGN)
    get_filename_component(ts_name ${ts} NAME_WE)
    string(REGEX REPLACE "^${catalogue}_" "" code ${ts_name})
    list(APPEND codes ${code})
    list(APPEND ts_of_${code} ${ts})
  endforeach()
  list(REMOVE_DUPLICATES codes)
  set(qm_files)
  foreach(code IN LISTS codes)
    set(folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Language/${code})
    set(qm ${folder}/${catalogue}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND Qt5::lrelease -silent ${ts_of_${code}} -qm ${qm}
      DEPENDS ${ts_of_${code}}
      COMMENT "Translations ${catalogue} ${code}")
    list(APPEND qm_files ${qm})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${qm_files})
endfunction()
