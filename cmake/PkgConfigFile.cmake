# pkg-config files for the shared libraries other programs build against.
#
#   telvora_install_pkgconfig(<library> <description>)
#
# The file finds its prefix from where it lies (${pcfiledir}), so an installation can be made
# with any --prefix and moved afterwards.
function(telvora_install_pkgconfig library description)
  file(RELATIVE_PATH pc_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  set(contents
"prefix=\${pcfiledir}/${pc_to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${library}
Description: ${description}
Version: ${PROJECT_VERSION}
Libs: -L\${libdir} -l${library}
Cflags: -I\${includedir}
")
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${library}.pc CONTENT "${contents}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${library}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
