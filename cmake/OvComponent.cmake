# One call per folder builds that folder as a library and its tests/ folder as a
# GoogleTest program, so adding a file never means editing a list.
#
#   ov_add_component(<target> [SHARED] [NO_UNITY] [TESTS_NO_UNITY] [TESTS_LINK_WHOLE] [OUTPUT_NAME name]
#                    [INCLUDE_ROOT dir] [PCH header...] [OPTIMIZE level] [OWN_PCH]
#                    [DEPS libs...] [PRIVATE_DEPS libs...] [TEST_DEPS libs...]
#                    [SOURCES extra...] [TEST_ENV VAR=value...]
#                    [TEST_SHARDS n])
#
# Sources are the *.cpp, *.h and *.qrc files of the calling folder (tests/ is
# separate). Headers are included as "<folder>/<Class>.h": the include root
# defaults to the parent of the calling folder. TESTS_LINK_WHOLE links the
# library whole into its tests, as another area that links it whole does (a
# library may appear only one way in a link). TESTS_NO_UNITY compiles the test
# program's files one by one (see ov_add_tests). OPTIMIZE compiles the library
# at that level (say -O3) outside Debug, whatever the build's level, on a
# precompiled header of its own: GCC crashed on the shared one built at -O1.
# OWN_PCH gives the library a precompiled header of its own at the build's
# level, for flags the shared one was not built with (clang refuses it then).

# A library whose sources reach Qt's Gui or Widgets headers (pictures,
# painters, dialogs) takes the widgets header (PCH ${OV_PCH_WIDGETS}): it
# loads in the same time as the Qt Core one (both are mapped, not parsed),
# and those sources no longer parse the Gui headers each.
set(OV_PCH_QT ${CMAKE_SOURCE_DIR}/cmake/pch/OvQtPch.h)
set(OV_PCH_WIDGETS ${CMAKE_SOURCE_DIR}/cmake/pch/OvWidgetsPch.h)
set(OV_PCH_TESTS ${CMAKE_SOURCE_DIR}/cmake/pch/OvTestPch.h)

# Test programs need no speed of their own (what they test is built as the
# product is), and optimising their GoogleTest and Qt template code is most
# of their compile time: outside Debug they build at this level instead of
# the build type's (-Og compiled a test program's batches in 60 % of the CPU
# -O2 took, and in less than -O1 or -O0). Their precompiled header's host
# matches it.
set(OV_TEST_OPTIMIZE -Og CACHE STRING "Optimisation of the test programs' own sources (empty: the build type's)")
function(ov_optimize_as_test target)
  if(OV_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${OV_TEST_OPTIMIZE}>")
  endif()
endfunction()

# A precompiled header costs as much as compiling a large source, and most
# targets precompile the same one. Each shared header is therefore built once,
# in a small host target of its own, and every target of that kind reuses it.
# A host carries the same Qt modules (and so the same QT_*_LIB macros, which
# Qt's test headers test) and the same kind of code (-fPIC library or -fPIE
# program) as its users; GCC rejects a header built otherwise.
function(ov_add_pch_hosts)
  set(stub ${CMAKE_SOURCE_DIR}/cmake/pch/OvPchHost.cpp)
  add_library(ov_pch_core STATIC ${stub})
  target_link_libraries(ov_pch_core PRIVATE Qt5::Core)
  ov_precompile_header(ov_pch_core ${OV_PCH_QT})

  add_library(ov_pch_widgets STATIC ${stub})
  target_link_libraries(ov_pch_widgets PRIVATE Qt5::Widgets)
  ov_precompile_header(ov_pch_widgets ${OV_PCH_WIDGETS})

  if(OV_BUILD_TESTS)
    # Its main comes from the test support library, as every test program's does.
    add_executable(ov_pch_tests ${stub})
    target_link_libraries(ov_pch_tests PRIVATE ov_test_support GTest::gtest GTest::gmock)
    ov_optimize_as_test(ov_pch_tests)
    ov_precompile_header(ov_pch_tests ${OV_PCH_TESTS})
  endif()
endfunction()

# Precompiles the header for the target, and writes beside it the checksum
# its users' cache entries hash (where the compiler cache is used).
function(ov_precompile_header target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(OV_PCH_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${OV_PCH_LAUNCHER}")
  endif()
endfunction()

# Reuses the host's header where one exists for it, else precompiles its own.
function(ov_use_pch target)
  if("${ARGN}" STREQUAL "${OV_PCH_QT}")
    target_precompile_headers(${target} REUSE_FROM ov_pch_core)
  elseif("${ARGN}" STREQUAL "${OV_PCH_WIDGETS}")
    target_precompile_headers(${target} REUSE_FROM ov_pch_widgets)
  elseif("${ARGN}" STREQUAL "${OV_PCH_TESTS}" AND TARGET ov_pch_tests)
    target_precompile_headers(${target} REUSE_FROM ov_pch_tests)
  else()
    ov_precompile_header(${target} ${ARGN})
  endif()
endfunction()

# AUTOMOC runs for a target even where nothing needs moc (most test programs
# and many libraries): a step that asks the compiler for its macros and scans
# every source, then a mocs_compilation.cpp to compile and link. Such a target
# builds without it. Where only sources (not headers) need moc, they include
# its output themselves and mocs_compilation.cpp is empty: loading a
# precompiled header costs seconds of CPU even for an empty file, so that one
# compiles without. AUTOMOC also reads the header beside each source. A
# source not written yet keeps AUTOMOC; a file that gains Q_OBJECT later
# needs a new configure (CI always configures).
function(ov_automoc_where_needed target)
  set(moc_needed "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#include[ \t]*[\"<][^\">]*(moc_|\\.moc)")
  set(files "")
  foreach(file IN LISTS ARGN)
    if(file MATCHES "\\.(cpp|h)$")
      get_filename_component(dir ${file} DIRECTORY)
      get_filename_component(name ${file} NAME_WE)
      list(APPEND files ${file} ${dir}/${name}.h)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(sources_need_moc OFF)
  foreach(file IN LISTS files)
    if(NOT EXISTS ${file})
      if(file MATCHES "\\.cpp$")
        return()
      endif()
      continue()
    endif()
    file(STRINGS ${file} moc_macros REGEX "${moc_needed}" LIMIT_COUNT 1)
    if(moc_macros AND file MATCHES "\\.h$")
      return()
    elseif(moc_macros)
      set(sources_need_moc ON)
    endif()
  endforeach()
  if(sources_need_moc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  else()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# A unity-built target compiles its moc outputs inside its last batch rather
# than as a source of their own: that one loaded the precompiled header and
# parsed the target's headers again, for some forty targets. AUTOMOC still
# writes mocs_compilation.cpp; a source of the target includes it.
function(ov_compile_mocs_in_unity target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT automoc OR NOT unity)
    return()
  endif()
  set(mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
  set(includer ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs_in_unity.cpp)
  file(CONFIGURE OUTPUT ${includer} CONTENT "#include \"${mocs}\"\n")
  set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${includer} PROPERTIES SKIP_AUTOMOC ON)
  target_sources(${target} PRIVATE ${includer})
endfunction()

# Unity-builds the target in as few batches as 32 of its <count> sources each
# allow, of even size: 51 files made one batch of 32 and one of 19, and the
# large one set the build's tail. Every batch parses the headers its files
# share once: joining two library batches of 16 took a fifth less CPU.
function(ov_unity_batches target count)
  math(EXPR batches "(${count} + 31) / 32")
  if(batches LESS 1)
    set(batches 1)
  endif()
  math(EXPR batch_size "(${count} + ${batches} - 1) / ${batches}")
  if(batch_size LESS 1)
    set(batch_size 1)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
endfunction()

function(ov_add_component target)
  cmake_parse_arguments(ARG "SHARED;NO_UNITY;TESTS_NO_UNITY;TESTS_LINK_WHOLE;OWN_PCH" "OUTPUT_NAME;INCLUDE_ROOT;TEST_SHARDS;OPTIMIZE"
    "DEPS;PRIVATE_DEPS;TEST_DEPS;SOURCES;PCH;TEST_ENV" ${ARGN})

  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(APPEND srcs ${ARG_SOURCES})

  if(ARG_SHARED)
    add_library(${target} SHARED ${srcs})
  else()
    add_library(${target} STATIC ${srcs})
  endif()
  if(ARG_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)

  if(NOT ARG_INCLUDE_ROOT)
    get_filename_component(ARG_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  endif()
  target_include_directories(${target} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})

  if(NOT ARG_PCH)
    set(ARG_PCH ${OV_PCH_QT})
  endif()
  if(ARG_OPTIMIZE)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${ARG_OPTIMIZE}>)
    ov_precompile_header(${target} ${ARG_PCH})
  elseif(ARG_OWN_PCH)
    ov_precompile_header(${target} ${ARG_PCH})
  else()
    ov_use_pch(${target} ${ARG_PCH})
  endif()
  ov_automoc_where_needed(${target} ${srcs})
  if(OV_UNITY AND NOT ARG_NO_UNITY)
    set(sources ${srcs})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    # The moc outputs join the last batch as one more source: a library of
    # one file and its mocs is one batch, not two.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      math(EXPR count "${count} + 1")
    endif()
    ov_unity_batches(${target} ${count})
  endif()
  ov_compile_mocs_in_unity(${target})

  if(OV_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    set(self ${target})
    if(ARG_TESTS_LINK_WHOLE)
      set(self "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    endif()
    set(no_unity "")
    if(ARG_TESTS_NO_UNITY)
      set(no_unity NO_UNITY)
    endif()
    ov_add_tests(${target}_tests DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests
                 DEPS ${self} ${ARG_TEST_DEPS} ENV ${ARG_TEST_ENV}
                 SHARDS ${ARG_TEST_SHARDS} ${no_unity})
  endif()
endfunction()

# A GoogleTest program from every *.cpp of DIR, run through CTest as one
# entry per program: a process per test case would pay Qt's start-up some
# thousand times a run. A failed entry's output (ctest --output-on-failure)
# names every failed case. SHARDS splits a long program into that many
# entries, each running every n-th case (GoogleTest's sharding), so that two
# cores stay busy to the end. Qt runs on the offscreen platform unless ENV
# names other variables.
#
# With OV_UNITY_TESTS the files of a test program compile in unity batches:
# every test file re-instantiates and re-optimises the same GoogleTest and Qt
# templates and loads the large precompiled header again. A batch takes up to
# 32 files (most programs are one batch): the largest programs compiled in a
# third less CPU than in batches of 8. Helpers of one file
# then need names of their own within the program (an anonymous namespace
# does not separate the files of one batch, and a file-scope "using namespace"
# reaches the files after it): a helper two files share lives once in the
# area's test support header, a file-specific one that another file names
# too puts its file in a namespace of its own. NO_UNITY opts a program out.
# A file (source path) or program (target) that cannot share a batch goes in
# the list below, with the reason beside it.
set(OV_TESTS_OUTSIDE_UNITY
  # Its stations' role and secret constants share their names with the
  # footer's process test in the same program.
  orvanedll/shell/window/tests/OvStationWidgetsProcessesTest.cpp
)

# Every entry's COST is its run time in cmake/OvTestCosts.txt, so CTest
# starts the longest first, in a fresh clone as in a folder that has run
# before (CTest takes its own timings only for entries without a COST, and a
# shard given one COST for all of them started before longer programs).
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/OvTestCosts.txt OV_TEST_COST_LINES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/OvTestCosts.txt)
function(ov_set_test_cost name)
  foreach(line IN LISTS OV_TEST_COST_LINES)
    if(line MATCHES "^${name} +([0-9.]+)$")
      set_tests_properties(${name} PROPERTIES COST ${CMAKE_MATCH_1})
      return()
    endif()
  endforeach()
endfunction()

function(ov_add_tests target)
  cmake_parse_arguments(ARG "NO_UNITY" "DIR;SHARDS" "DEPS;ENV" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  add_executable(${target} ${srcs})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} ov_test_support
                        GTest::gtest GTest::gmock)
  # GoogleTest and Qt dominate a test file's compile time.
  ov_use_pch(${target} ${OV_PCH_TESTS})
  ov_optimize_as_test(${target})
  ov_automoc_where_needed(${target} ${srcs})
  if(OV_UNITY AND OV_UNITY_TESTS AND NOT ARG_NO_UNITY AND NOT target IN_LIST OV_TESTS_OUTSIDE_UNITY)
    # A batch includes its files, so GCC takes each for a header and warns of
    # every test whose fixture sits in that file's anonymous namespace
    # (clang has no such warning, nor the option).
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    set(batched 0)
    foreach(src IN LISTS srcs)
      file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${src})
      if(path IN_LIST OV_TESTS_OUTSIDE_UNITY)
        set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      elseif(src MATCHES "\\.cpp$")
        math(EXPR batched "${batched} + 1")
      endif()
    endforeach()
    ov_unity_batches(${target} ${batched})
  endif()
  ov_compile_mocs_in_unity(${target})
  # The source and build folders reach OvTestPaths.h as compile definitions
  # of ov_test_support.
  set(env ${ARG_ENV})
  if(NOT env)
    set(env QT_QPA_PLATFORM=offscreen)
  endif()
  # OV_TEST_LABEL, set by a module's top folder, lets CI run one module alone.
  set(label ${OV_TEST_LABEL})
  if(NOT label)
    set(label other)
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600 LABELS ${label})
    ov_set_test_cost(${target})
    return()
  endif()
  # A shard's cases are dealt by their order, not their length, so a
  # shard of long scenes on a loaded machine gets more time than one
  # program does; a hang is still ended.
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}_${shard} COMMAND ${target})
    set_tests_properties(${target}_${shard} PROPERTIES
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 900 LABELS ${label})
    ov_set_test_cost(${target}_${shard})
  endforeach()
endfunction()
