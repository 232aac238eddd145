# binutils' ar and ranlib load every plug-in of bfd-plugins on each call, LLVM's
# gold plug-in (and so all of LLVM) among them where clang is installed: a
# tenth of a second of CPU per call, two calls per static library. gcc-ar and
# gcc-ranlib name GCC's plug-in alone, which makes a call ten times cheaper.
find_program(OV_GCC_AR gcc-ar)
find_program(OV_GCC_RANLIB gcc-ranlib)
if(OV_GCC_AR AND OV_GCC_RANLIB)
  set(CMAKE_AR ${OV_GCC_AR})
  set(CMAKE_RANLIB ${OV_GCC_RANLIB})
endif()
