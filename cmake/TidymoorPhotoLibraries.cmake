# The libraries that read today's photo formats. Each is optional: a build without
# one still runs, and the preview explains that format as unsupported.
option(TIDYMOOR_WITH_LIBHEIF "Read HEIF and AVIF pictures through libheif" ON)
option(TIDYMOOR_WITH_LIBJXL "Read JPEG XL pictures through libjxl" ON)
option(TIDYMOOR_WITH_LIBRAW "Read camera RAW files through LibRaw" ON)

if(TIDYMOOR_WITH_LIBHEIF)
  pkg_check_modules(LIBHEIF IMPORTED_TARGET libheif)
endif()
if(TIDYMOOR_WITH_LIBJXL)
  pkg_check_modules(LIBJXL IMPORTED_TARGET libjxl libjxl_threads)
endif()
if(TIDYMOOR_WITH_LIBRAW)
  # The thread-safe build: pictures decode on several workers at once.
  pkg_check_modules(LIBRAW IMPORTED_TARGET libraw_r)
endif()

foreach(library LIBHEIF LIBJXL LIBRAW)
  if(NOT ${library}_FOUND)
    message(STATUS "Photo decoder ${library} not found: its formats are explained as unsupported")
  endif()
endforeach()

# tidymoor_photo_decoders(<target> <folder of the decoder sources>): builds the
# decoder of every library found, and the table that offers them, into target.
function(tidymoor_photo_decoders target folder)
  set(decoders LIBHEIF THeifDecoder LIBJXL TJxlDecoder LIBRAW TRawDecoder)
  set(found)
  while(decoders)
    list(POP_FRONT decoders library decoder)
    if(${library}_FOUND)
      target_sources(${target} PRIVATE ${folder}/${decoder}.cpp)
      target_link_libraries(${target} PRIVATE PkgConfig::${library})
      list(APPEND found TIDYMOOR_HAVE_${library})
    endif()
  endwhile()
  target_sources(${target} PRIVATE ${folder}/PhotoDecoderTable.cpp ${folder}/PhotoPixels.cpp)
  target_compile_definitions(${target} PRIVATE TIDYMOOR_VERSION="${PROJECT_VERSION}")
  # Only the file that decides needs to know; the rest compile alike in every build.
  set_property(SOURCE ${folder}/PhotoDecoderTable.cpp TARGET_DIRECTORY ${target}
    APPEND PROPERTY COMPILE_DEFINITIONS ${found})
endfunction()

# The photo decoders are a module loaded on first use, found beside the program
# by the install layout's relative path from the programs' folder to the module's.
include(GNUInstallDirs)
# A folder below the program's own: a library straight under lib would call for ldconfig.
set(TIDYMOOR_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tidymoor/modules)
file(RELATIVE_PATH TIDYMOOR_MODULE_DIR_FROM_BINARY
  /${CMAKE_INSTALL_BINDIR} /${TIDYMOOR_MODULE_INSTALL_DIR})
# Built where the same path leads from the build's program, tests and benchmarks,
# each one folder below the build's top.
cmake_path(ABSOLUTE_PATH TIDYMOOR_MODULE_DIR_FROM_BINARY BASE_DIRECTORY ${CMAKE_BINARY_DIR}/src
  NORMALIZE OUTPUT_VARIABLE TIDYMOOR_MODULE_BUILD_DIR)
