# ov_add_catalogue(<target> <catalogue> FOLDERS <folder>...)
#
# One translation catalogue per library or program. It holds the texts of
# every .cpp and .h under the FOLDERS (relative to the source root, searched
# through their sub-folders, tests/ folders left out) in the Linguist files
# translations/<catalogue>_<code>.ts beside the caller's CMakeLists.txt, one
# per language code (English, _en, at least).
#
#   <target>  (default build) compiles each .ts into
#             bin/Language/<code>/<catalogue>.qm, where the language manager
#             installs them. It fails when a file holds a message twice
#             (lrelease would drop one of them unseen).
#   <target>_update  refreshes the .ts files from the sources with lupdate;
#             update_translations refreshes every catalogue
#             (scripts/update_translations.sh builds it).
#   translations_check  (default build) fails when a message stands in two
#             catalogues: the one the language manager loads last would
#             hide the other's translation.
#
# lupdate's list of the catalogue's sources (with the -I folders it resolves
# includes from) is written to <build>/translations/<catalogue>.files, and
# the catalogues' index (name, English .ts file and source list,
# tab-separated, one catalogue a line) to <build>/translations/catalogues.txt,
# for the translation tests to extract afresh from the same files.
#
# The caller finds Qt5's LinguistTools.

# The folders lupdate resolves #include lines from (relative to the source
# root), so it sees the base classes of a class it reads.
set(OV_LUPDATE_INCLUDES orvanedll common/uikit common/foundation platform)
set(OV_CATALOGUE_DIR ${CMAKE_BINARY_DIR}/translations)
set(OV_RELEASE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OvReleaseCatalogue.cmake)

function(ov_add_catalogue target catalogue)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS")
  if(NOT arg_FOLDERS)
    message(FATAL_ERROR "ov_add_catalogue(${catalogue}): name the FOLDERS whose sources it translates")
  endif()
  set(ts_dir ${CMAKE_CURRENT_SOURCE_DIR}/translations)
  set(english ${ts_dir}/${catalogue}_en.ts)
  if(NOT EXISTS ${english})
    message(FATAL_ERROR "ov_add_catalogue(${catalogue}): ${english} is missing. Make it (an empty "
                        "<TS version=\"2.1\" language=\"en_US\"></TS> will do), then build update_translations "
                        "and translate the texts it finds.")
  endif()
  file(GLOB ts_files CONFIGURE_DEPENDS ${ts_dir}/${catalogue}_*.ts)
  _ov_refuse_stray_catalogues(${catalogue} "${ts_files}" ${arg_FOLDERS})

  _ov_catalogue_sources(sources ${arg_FOLDERS})
  set(includes ${OV_LUPDATE_INCLUDES})
  list(TRANSFORM includes PREPEND -I${CMAKE_SOURCE_DIR}/)
  set(list_file ${OV_CATALOGUE_DIR}/${catalogue}.files)
  _ov_write_if_changed(${list_file} "${includes};${sources}")

  _ov_add_catalogue_release(${target} ${catalogue} ${ts_files})
  _ov_add_catalogue_update(${target} ${list_file} ${ts_files})

  set_property(GLOBAL APPEND PROPERTY OV_CATALOGUE_INDEX "${catalogue}\t${english}\t${list_file}")
  set_property(GLOBAL APPEND PROPERTY OV_CATALOGUE_TS ${ts_files})
  set_property(GLOBAL APPEND PROPERTY OV_CATALOGUE_TARGETS ${target})
  get_property(deferred GLOBAL PROPERTY OV_CATALOGUE_FINISH_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY OV_CATALOGUE_FINISH_DEFERRED ON)
    # Qt's tool targets are seen only where Qt was found, not at the top.
    get_target_property(lrelease Qt5::lrelease LOCATION)
    set_property(GLOBAL PROPERTY OV_LRELEASE ${lrelease})
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _ov_finish_catalogues)
  endif()
endfunction()

# The sorted .cpp and .h files under the folders, tests/ folders left out.
function(_ov_catalogue_sources out)
  set(sources)
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "ov_add_catalogue: no folder ${folder} under the source root")
    endif()
    file(GLOB_RECURSE found RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "(^|/)tests/")
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A Linguist file in another translations/ folder under the catalogue's
# folders (an area's file of old, or one a merge brought back) would be left
# out of the build unseen, with its translations.
function(_ov_refuse_stray_catalogues catalogue own)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.ts)
    list(FILTER found INCLUDE REGEX "(^|/)translations/[^/]+\\.ts$")
    list(FILTER found EXCLUDE REGEX "(^|/)tests/")
    list(TRANSFORM found PREPEND ${CMAKE_SOURCE_DIR}/)
    foreach(ts IN LISTS found)
      if(NOT ts IN_LIST own)
        message(FATAL_ERROR "${ts} is not part of the ${catalogue} catalogue, which holds the texts of ${folder}: "
                            "move its messages into ${CMAKE_CURRENT_SOURCE_DIR}/translations/, "
                            "then build update_translations")
      endif()
    endforeach()
  endforeach()
endfunction()

# Writes the lines only when they differ from the file's, so what depends on
# the file is not rebuilt by every configure.
function(_ov_write_if_changed file lines)
  string(JOIN "\n" content ${lines})
  file(WRITE ${file}.new "${content}\n")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

# <target>: one .qm per .ts, checked for messages held twice.
function(_ov_add_catalogue_release target catalogue)
  set(qm_files)
  foreach(ts IN LISTS ARGN)
    get_filename_component(ts_name ${ts} NAME_WE)
    string(REGEX REPLACE "^${catalogue}_" "" code ${ts_name})
    set(folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Language/${code})
    set(qm ${folder}/${catalogue}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -DLRELEASE=$<TARGET_FILE:Qt5::lrelease> -DQM=${qm} "-DTS=${ts}"
              "-DFAULT=${ts} holds these messages twice: keep one of each" -P ${OV_RELEASE_SCRIPT}
      DEPENDS ${ts} ${OV_RELEASE_SCRIPT}
      COMMENT "Translations ${catalogue} ${code}"
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${qm_files})
endfunction()

# <target>_update: lupdate over the listed sources into the .ts files, which
# keep the translations they have and drop the texts the sources no longer hold.
function(_ov_add_catalogue_update target list_file)
  add_custom_target(${target}_update
    COMMAND Qt5::lupdate -silent -locations none -no-obsolete @${list_file} -ts ${ARGN}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Refreshing ${target}'s catalogue from its sources"
    VERBATIM)
  if(NOT TARGET update_translations)
    add_custom_target(update_translations)
  endif()
  add_dependencies(update_translations ${target}_update)
endfunction()

# Runs once at the end of configure, when every catalogue is known: writes
# their index and checks no message stands in two of them (the .ts files of
# one language code compiled together must drop nothing).
function(_ov_finish_catalogues)
  get_property(index GLOBAL PROPERTY OV_CATALOGUE_INDEX)
  _ov_write_if_changed(${OV_CATALOGUE_DIR}/catalogues.txt "${index}")
  get_property(ts_files GLOBAL PROPERTY OV_CATALOGUE_TS)
  set(codes)
  foreach(ts IN LISTS ts_files)
    get_filename_component(ts_name ${ts} NAME_WE)
    string(REGEX REPLACE "^.*_" "" code ${ts_name})
    list(APPEND codes ${code})
    list(APPEND ts_of_${code} ${ts})
  endforeach()
  list(REMOVE_DUPLICATES codes)
  get_property(lrelease GLOBAL PROPERTY OV_LRELEASE)
  set(checked)
  foreach(code IN LISTS codes)
    set(qm ${OV_CATALOGUE_DIR}/every_catalogue_${code}.qm)
    string(JOIN "|" ts_list ${ts_of_${code}})
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -DLRELEASE=${lrelease} -DQM=${qm} "-DTS=${ts_list}"
              "-DFAULT=these messages stand in two catalogues: keep each in the catalogue of the library whose sources hold it"
              -P ${OV_RELEASE_SCRIPT}
      DEPENDS ${ts_of_${code}} ${OV_RELEASE_SCRIPT}
      COMMENT "Translations: no message in two catalogues (${code})"
      VERBATIM)
    list(APPEND checked ${qm})
  endforeach()
  add_custom_target(translations_check ALL DEPENDS ${checked})
  # A message held twice within one catalogue is reported by that catalogue.
  get_property(targets GLOBAL PROPERTY OV_CATALOGUE_TARGETS)
  add_dependencies(translations_check ${targets})
endfunction()
