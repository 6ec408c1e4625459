# telvora_import_library(<name> DEF <file.def> DLL_TARGET <target> [BY_ORDINAL])
#
# An import library for programs that load one of our DLLs, made from the DLL's .def file
# with dlltool, as an INTERFACE target <name> to link. The DLLs export undecorated names
# (--kill-at), which an import library the linker writes would also use for its symbols, so
# a 32-bit program calling the __stdcall functions of the public header (_Name@n) could not
# link against it; this one keeps the decorated symbols and imports the plain names. With
# BY_ORDINAL every entry is NONAME: the program's import table then names ordinals only.
# 64-bit names carry no "@n".
function(telvora_import_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "BY_ORDINAL" "DEF;DLL_TARGET" "")
  file(STRINGS ${ARG_DEF} lines)
  set(def "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(LIBRARY|EXPORTS)")
      string(APPEND def "${line}\n")
    elseif(line MATCHES "^[ \t]+([A-Za-z0-9_]+)(@[0-9]+)?[ \t]+@([0-9]+)")
      set(symbol ${CMAKE_MATCH_1})
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        string(APPEND symbol "${CMAKE_MATCH_2}")
      endif()
      string(APPEND def "    ${symbol} @${CMAKE_MATCH_3}")
      if(ARG_BY_ORDINAL)
        string(APPEND def " NONAME")
      endif()
      string(APPEND def "\n")
    endif()
  endforeach()
  set(def_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
  file(CONFIGURE OUTPUT ${def_file} CONTENT "${def}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_DEF})
  set(library ${CMAKE_CURRENT_BINARY_DIR}/lib${name}.a)
  add_custom_command(OUTPUT ${library}
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${def_file} --output-lib ${library}
    DEPENDS ${def_file}
    COMMENT "Import library ${name}")
  add_custom_target(${name}_file DEPENDS ${library})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${library})
  add_dependencies(${name} ${name}_file ${ARG_DLL_TARGET})
endfunction()
