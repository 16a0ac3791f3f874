# Flags shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
# Money is single-precision float; fused multiply-add would change its rounding.
target_compile_options(project_options INTERFACE -Wall -Wextra -ffp-contract=off)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})
# GCC 12 at -O3 reports overlaps and overflows inside the standard library's own string and
# vector code once it is inlined (known false positives, gone in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(project_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict -Wno-stringop-overflow>)
endif()
# Symbol names for the stack traces of logged exceptions.
target_link_options(project_options INTERFACE -rdynamic)

if(SHOP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SHOP_FUZZ needs clang (libFuzzer); ./dev fuzz configures it")
  endif()
  # Every library is instrumented for coverage; the fuzz targets link libFuzzer itself.
  target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(SHOP_SANITIZE AND SHOP_THREAD_SANITIZE)
  message(FATAL_ERROR "Address and thread sanitizers cannot be combined")
endif()
if(SHOP_THREAD_SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=thread)
endif()
if(SHOP_SANITIZE)
  # float-cast-overflow (a double too large for its integer) is part of clang's "undefined"
  # but not of GCC's: named, so the corpus replays of `./dev test` catch what a fuzzer found.
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# One library target per top-level code folder; sources are the folder's .cpp files, leaving
# out the sub-folders named after EXCLUDE.
function(shop_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC project_options ${ARG_DEPENDS})
endfunction()
