# AUTOMOC runs moc through cmake/moc/OvMocCache.sh where the compiler cache is
# used: a fresh clone then takes its moc outputs from that cache instead of
# running moc on every header again. The launcher names moc and the installed
# packages (as they are at configure time) by checksum.
if(OV_CCACHE AND TARGET Qt5::moc AND NOT OV_MOC_CACHE STREQUAL "off")
  get_target_property(ov_moc Qt5::moc IMPORTED_LOCATION)
  file(SHA256 ${ov_moc} ov_moc_sum)
  set(ov_installed_sum "")
  if(EXISTS /var/lib/dpkg/status)
    file(SHA256 /var/lib/dpkg/status ov_installed_sum)
  endif()
  set(ov_moc_launcher ${CMAKE_BINARY_DIR}/ov_moc)
  file(WRITE ${ov_moc_launcher} "#!/bin/bash\nov_moc='${ov_moc}'\nov_moc_installed='${ov_moc_sum} ${ov_installed_sum}'\n"
       "source '${CMAKE_SOURCE_DIR}/cmake/moc/OvMocCache.sh'\n")
  file(CHMOD ${ov_moc_launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set_target_properties(Qt5::moc PROPERTIES IMPORTED_LOCATION ${ov_moc_launcher})
endif()
