# The page (make web): build/web/index.html with the program (index.js, index.wasm) and the
# packed content and font (index.data), all of it served as static files.
set(SKYRUSH_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/app/web)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)  # GlyphAtlas::kDefaultFont

add_executable(skyrush_web ${WEB_SOURCES})
target_link_libraries(skyrush_web PRIVATE skyrush_app skyrush_game skyrush_host)
set_target_properties(skyrush_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${SKYRUSH_WEB_OUT}
  LINK_DEPENDS "${WEB_DIR}/shell.html;${WEB_DIR}/storage.js;${WEB_CONTENT}")
target_link_options(skyrush_web PRIVATE
  -sENVIRONMENT=web
  -sMINIFY_HTML=0  # its minifier is not packaged with the toolchain
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # JavaScript helpers SDL's audio calls from its inline scripts (its names start with '$',
  # which no shell should see: they are read from the file).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library-functions.json"
  # The file system reaches the page's scripts (storage.js; the browser test reads the saves).
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "SHELL:--shell-file ${WEB_DIR}/shell.html"
  "SHELL:--pre-js ${WEB_DIR}/storage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${SKYRUSH_DATA_ROOT}/content"
  "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}")
