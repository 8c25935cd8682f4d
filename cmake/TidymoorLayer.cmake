# The layers of the program: common and platform at the foot, the subsystems
# above them, the window on top. Every layer is a library of its own with an
# explicit source list. A layer sees only the headers listed by itself and by the
# layers it links, so an include that points up or sideways fails to build
# instead of waiting for a review.

option(TIDYMOOR_WERROR "Treat warnings in our code as errors" ON)

set(TIDYMOOR_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(TIDYMOOR_WERROR)
  list(APPEND TIDYMOOR_WARNINGS -Werror)
endif()

function(tidymoor_warnings target)
  target_compile_options(${target} PRIVATE ${TIDYMOOR_WARNINGS})
endfunction()

# tidymoor_layer(<target> FOLDER <folder under src> [QT <modules>]
#                [PUBLIC_LINKS <targets>] [LINKS <targets>] SOURCES <files relative to the folder>)
# PUBLIC_LINKS are the layers whose types the layer's own headers show, so that
# whoever includes those headers sees them too; LINKS serve the layer's sources
# alone and stay hidden from the layers above.
function(tidymoor_layer target)
  cmake_parse_arguments(L "" "FOLDER" "QT;PUBLIC_LINKS;LINKS;SOURCES" ${ARGN})
  list(TRANSFORM L_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/${L_FOLDER}/ OUTPUT_VARIABLE sources)
  add_library(${target} STATIC ${sources})

  # The layer's public headers, one link each, under a root of the layer's own.
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(file ${L_SOURCES})
    if(file MATCHES "\\.h$")
      get_filename_component(dir ${L_FOLDER}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${root}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${L_FOLDER}/${file} ${root}/${L_FOLDER}/${file} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})

  list(TRANSFORM L_QT PREPEND Qt6:: OUTPUT_VARIABLE qt)
  target_link_libraries(${target} PUBLIC ${L_PUBLIC_LINKS} ${qt} PRIVATE ${L_LINKS})
  tidymoor_warnings(${target})
endfunction()
