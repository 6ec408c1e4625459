# Header-only libraries from Debian's packages (nlohmann-json, CLI11) for the mingw-w64 cross
# builds: a folder in the build tree that links to just their header folders, so the cross
# compiler finds them without ever seeing the rest of the host's /usr/include.
#
#   telvora_host_headers(<target> <folder under /usr/include>...)
function(telvora_host_headers target)
  set(dir ${CMAKE_BINARY_DIR}/host-headers/${target})
  file(MAKE_DIRECTORY ${dir})
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS /usr/include/${folder})
      message(FATAL_ERROR "/usr/include/${folder} is missing: install the Debian package (scripts/packages.sh)")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${dir}/${folder} SYMBOLIC)
  endforeach()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${dir})
endfunction()

if(WIN32)
  telvora_host_headers(telvora_host_nlohmann_json nlohmann)
  add_library(nlohmann_json::nlohmann_json ALIAS telvora_host_nlohmann_json)
  telvora_host_headers(telvora_host_cli11 CLI)
  add_library(CLI11::CLI11 ALIAS telvora_host_cli11)
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(CLI11 2 REQUIRED)
endif()
