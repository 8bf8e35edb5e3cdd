# One library per layer. A layer sees the headers of its own folders and of the layers it
# links, nothing else: each layer gets an include directory of its own in the build tree
# holding links to its folders only, so `#include "platform/render/Painter.h"` written in
# a layer below the renderer fails to compile instead of quietly tying the layers in a knot.
# Include paths stay rooted at the repository root ("platform/display/Sprite.h").
#
#   pipkin_layer(<name> DIRS <folder>... [LINKS <layer or library>...])
#
# Every *.cpp under the folders (recursively) is compiled into the layer, so a new file is
# picked up without editing CMake.
function(pipkin_layer name)
  cmake_parse_arguments(L "" "" "DIRS;LINKS" ${ARGN})
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  set(sources "")
  foreach(dir ${L_DIRS})
    get_filename_component(parent ${view}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(REMOVE ${view}/${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${view}/${dir} SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${L_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${L_LINKS})
  endif()
endfunction()
