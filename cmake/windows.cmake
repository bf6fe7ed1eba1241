# The Windows game (a cross build, see scripts/build-windows): everything linked statically, so
# qex.exe needs no DLLs beside it, and the program's resources (icon, manifest, version).

# The game keeps its own main(): mingw-w64 starts it in a GUI program too, so SDL's main wrapper
# and its -Dmain=SDL_main stay out.
list(FILTER SDL2_STATIC_LDFLAGS EXCLUDE REGEX "^-lSDL2main$")
list(FILTER SDL2_STATIC_CFLAGS_OTHER EXCLUDE REGEX "^-Dmain=SDL_main$")
add_library(qex_windows_libs INTERFACE)
target_include_directories(qex_windows_libs SYSTEM INTERFACE ${SDL2_STATIC_INCLUDE_DIRS}
                           ${PNG_STATIC_INCLUDE_DIRS} ${VORBISFILE_STATIC_INCLUDE_DIRS})
target_compile_options(qex_windows_libs INTERFACE ${SDL2_STATIC_CFLAGS_OTHER}
                       ${PNG_STATIC_CFLAGS_OTHER} ${VORBISFILE_STATIC_CFLAGS_OTHER})
target_link_options(qex_windows_libs INTERFACE -static)
target_link_libraries(qex_windows_libs INTERFACE ${PNG_STATIC_LDFLAGS} ${VORBISFILE_STATIC_LDFLAGS}
                      ${SDL2_STATIC_LDFLAGS})
target_link_libraries(qex_engine PUBLIC qex_windows_libs)

# Explorer's icon for qex.exe, made from the generated window icon in the sizes Windows asks for.
function(qex_windows_resources target)
  find_program(QEX_CONVERT convert REQUIRED)
  set(ico ${CMAKE_BINARY_DIR}/packaging/qex.ico)
  set(png ${QEX_HOST_BUILD}/gen/store/data/interface/icon.png)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${QEX_CONVERT} ${png} -define icon:auto-resize=256,64,48,32,16 ${ico}
    DEPENDS ${png}
    COMMENT "Making the program's icon"
    VERBATIM)
  set(QEX_ICO ${ico})
  set(QEX_MANIFEST ${CMAKE_SOURCE_DIR}/packaging/windows/qex.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/qex.rc.in ${CMAKE_BINARY_DIR}/packaging/qex.rc
                 @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/qex.rc PROPERTIES
                              OBJECT_DEPENDS "${ico};${QEX_MANIFEST}")
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/packaging/qex.rc ${ico})
  target_link_options(${target} PRIVATE -s)
endfunction()
