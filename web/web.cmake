# The browser build (Emscripten): the game page in <build>/site and the `quorvex` command for node in
# <build>/node. Configured by scripts/web with QV_WEB_PREFIX, the prefix of the libraries built for
# WebAssembly by scripts/web-setup.
set(QV_WEB_PREFIX "" CACHE PATH "Prefix of SDL2, its companions, freetype and Box2D built for WebAssembly")
if(NOT EXISTS "${QV_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QV_WEB_PREFIX (${QV_WEB_PREFIX}) holds no WebAssembly SDL2; run scripts/web-setup")
endif()
set(QV_WEB_DIR ${PROJECT_SOURCE_DIR}/web)

# The desktop's warnings; clang also finds captures kept for clarity, and names the coroutine library's old
# home, which is the one its libc++ has.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-unused-lambda-capture
                    -Wno-deprecated-experimental-coroutine)
if(QV_WERROR)
  add_compile_options(-Werror)
endif()

# The game's sources as the desktop has them, less the two entry points: main.cpp (the `quorvex` command,
# linked for node below) and web_main.cpp (the page's).
file(GLOB_RECURSE QV_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER QV_SOURCES EXCLUDE REGEX ".*/src/app/(main|web_main)\\.cpp$")
add_library(quorvex_core STATIC ${QV_SOURCES})
target_include_directories(quorvex_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_include_directories(quorvex_core SYSTEM PUBLIC ${QV_WEB_DIR}/compat ${QV_WEB_PREFIX}/include
                                                      ${QV_WEB_PREFIX}/include/SDL2)
# Emscripten's libc++ 13 lacks a few C++20 pieces; web/compat gives them. The coroutine hand-overs are tail
# calls, which WebAssembly has only with its tail-call feature.
target_compile_options(quorvex_core PUBLIC "SHELL:-include ${QV_WEB_DIR}/compat/libcxx13.h" -mtail-call)
target_compile_definitions(quorvex_core PUBLIC QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(QV_ASSERTS)
  target_compile_definitions(quorvex_core PUBLIC QV_ENABLE_ASSERTS=1)
endif()
target_link_libraries(quorvex_core PUBLIC
  ${QV_WEB_PREFIX}/lib/libSDL2_ttf.a ${QV_WEB_PREFIX}/lib/libfreetype.a ${QV_WEB_PREFIX}/lib/libSDL2_image.a
  ${QV_WEB_PREFIX}/lib/libSDL2_mixer.a ${QV_WEB_PREFIX}/lib/libSDL2.a ${QV_WEB_PREFIX}/lib/libbox2d.a)
# Both links: the page's JavaScript side, tail calls, a growing heap, and the library functions emscripten's
# own SDL port would add to the link (named in a file: CMake mangles a "$" on the command line).
set(QV_WEB_LINK "SHELL:--js-library ${QV_WEB_DIR}/library_quorvex.js" -mtail-call -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${QV_WEB_DIR}/library_funcs.json")

# The staged data: the game's data with the sounds as OGG, and the fonts cut to the characters the game uses.
set(QV_STAGE ${CMAKE_BINARY_DIR}/stage)
file(GLOB_RECURSE QV_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
file(GLOB_RECURSE QV_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(
  OUTPUT ${QV_STAGE}/stamp
  COMMAND ${QV_WEB_DIR}/stage-data ${PROJECT_SOURCE_DIR} ${QV_STAGE}
  DEPENDS ${QV_WEB_DIR}/stage-data ${QV_WEB_DIR}/icon.svg ${QV_DATA_FILES} ${QV_TEXT_SOURCES}
  COMMENT "Staging the game's data for the page (OGG sounds, cut fonts)")
add_custom_target(quorvex_web_data DEPENDS ${QV_STAGE}/stamp)

# The page.
set(QV_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(quorvex_page src/app/web_main.cpp)
target_link_libraries(quorvex_page PRIVATE quorvex_core)
add_dependencies(quorvex_page quorvex_web_data)
set_target_properties(quorvex_page PROPERTIES OUTPUT_NAME quorvex SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${QV_SITE})
target_link_options(quorvex_page PRIVATE ${QV_WEB_LINK} -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,UTF8ToString] -sMODULARIZE=0
  "SHELL:--preload-file ${QV_STAGE}/data@/data"
  "SHELL:--preload-file ${QV_STAGE}/fonts@/usr/share/fonts/truetype/dejavu")
# The page's own files are copied after the link, so a change to one of them links again.
set_property(TARGET quorvex_page APPEND PROPERTY LINK_DEPENDS ${QV_STAGE}/stamp ${QV_WEB_DIR}/library_quorvex.js
  ${QV_WEB_DIR}/library_funcs.json ${QV_WEB_DIR}/index.html ${QV_WEB_DIR}/sw.js ${QV_WEB_DIR}/manifest.webmanifest)
foreach(page_file index.html sw.js manifest.webmanifest)
  add_custom_command(TARGET quorvex_page POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy ${QV_WEB_DIR}/${page_file} ${QV_SITE}/${page_file})
endforeach()
add_custom_command(TARGET quorvex_page POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${QV_STAGE}/icon.svg ${QV_STAGE}/icon-192.png
                           ${QV_STAGE}/icon-512.png ${QV_SITE})

# `quorvex` for node: the headless commands (sim, bench, levels, bot) on the real file system.
add_executable(quorvex_node src/app/main.cpp)
target_link_libraries(quorvex_node PRIVATE quorvex_core)
set_target_properties(quorvex_node PROPERTIES OUTPUT_NAME quorvex SUFFIX .js
                                              RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
# Compiled at once: this emscripten would fetch the module through node's own fetch, which takes no paths.
target_link_options(quorvex_node PRIVATE ${QV_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                                         -sWASM_ASYNC_COMPILATION=0)
