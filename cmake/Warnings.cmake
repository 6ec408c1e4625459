# Warnings for every target of ours; third-party headers come in as SYSTEM.
function(telvora_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
  # GCC 12 reports overlapping copies inside std::string's own inlined insert when optimising
  # "text" + std::string (a false report, gone in GCC 13); the code it points at is ours only
  # by inlining.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
