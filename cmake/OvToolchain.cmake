# Build speed: ccache and mold when present; sanitizers on request.

find_program(OV_CCACHE ccache)
if(OV_CCACHE)
  # Precompiled headers are only cacheable with these sloppiness settings;
  # the base folder makes hits independent of where the tree is cloned. A
  # hit hashes every header the source read, the precompiled one included
  # (up to 170 MB): the inode cache keeps those hashes between calls, which
  # takes a hit from seconds of CPU to a tenth of one.
  # A source on a precompiled header hashes the header's checksum file (see
  # cmake/pch/OvPchChecksum.sh, the launcher of the header's compile) where
  # one exists, not the header's own bytes.
  set(ov_ccache_settings
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true CCACHE_INODECACHE=true
      CCACHE_PCH_EXTSUM=true)
  # env sets them: cmake -E env costs more than the rest of a hit. The
  # header's checksum names its launcher, so that one stays as it was (a new
  # one would rebuild every source on the header once).
  find_program(OV_ENV env REQUIRED)
  set(OV_LAUNCHER ${OV_ENV} ${ov_ccache_settings} ${OV_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${OV_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${OV_LAUNCHER})
  set(OV_PCH_LAUNCHER bash ${CMAKE_SOURCE_DIR}/cmake/pch/OvPchChecksum.sh ${CMAKE_COMMAND} -E env
      ${ov_ccache_settings} ${OV_CCACHE})
endif()

find_program(OV_MOLD mold)
# Clang writes the modification times of the headers into a precompiled
# header, and ccache never serves such a header to a tree whose files are
# newer (every fresh clone): without the times it is cached like any object.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp)
endif()

# GCC takes mold from 12.1 on; clang (the fuzz build) finds it as ld.mold.
if(OV_MOLD AND ((CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
                 AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
                OR CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# GCC collects its garbage from 128 MB of heap on, and every collection walks
# the whole heap, the precompiled header's 90-175 MB included: a test batch
# spent a tenth of its time collecting. From 1 GB on, most sources never
# collect and the largest once or twice, for up to a third more memory at
# their peak (1.4 GB for the largest batch); the objects are the same.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-heapsize=1048576)
endif()

if(OV_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(OV_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT OV_SANITIZE STREQUAL "")
  message(FATAL_ERROR "OV_SANITIZE must be address, thread or empty")
endif()

# SDL2 and mpv pass -D_REENTRANT to whoever links them. A precompiled header is
# only used where the same macros are defined, so every target defines it.
add_compile_definitions(_REENTRANT)
