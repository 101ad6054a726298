# The include check of the engine's modules and the game's layers.
#
# Linking alone does not keep a library from reaching a folder it must not:
# every file includes from the checkout's root ("game/...", "engine/..."), so
# any header is found from anywhere. So the names a library is declared with
# (the engine modules and game layers it builds on) also decide what its files
# may include. check_layer_includes records them; write_layer_include_lists,
# called once every library is declared, writes one list file per library; and
# before the library's objects compile (and again whenever one of its files
# changes) the build runs CheckLayerIncludes.cmake over the library's sources
# and headers. An include of a folder the library does not build on (the rules
# reaching the battle view or the engine's drawing, the model reaching the
# screens, the engine reaching the game) fails the build, naming the file, the
# line and what it reached. A folder belongs to the deepest library declared
# over it: game/combat/view is the view's, not the rules'.
#
# The list files hold absolute paths, but no compile definition does: objects
# stay the same in every checkout and the compiler cache shares them.
set(LAYER_CHECK_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake")

# check_layer_includes(target folder FILES <sources and headers> ALLOWED <targets>)
function(check_layer_includes target folder)
  cmake_parse_arguments(C "" "" "FILES;ALLOWED" ${ARGN})
  set(stamp "${CMAKE_BINARY_DIR}/layers/${target}.checked")
  set(list_file "${CMAKE_BINARY_DIR}/layers/${target}.cmake")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -D "LIST=${list_file}" -D "STAMP=${stamp}" -P "${LAYER_CHECK_SCRIPT}"
    DEPENDS ${C_FILES} "${list_file}" "${LAYER_CHECK_SCRIPT}"
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  # A target of its own that waits for nothing, so that the libraries still
  # compile side by side; the library's objects wait for it.
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
  set_property(GLOBAL APPEND PROPERTY LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY LAYER_FOLDER_${target} "${folder}")
  set_property(GLOBAL PROPERTY LAYER_FILES_${target} "${C_FILES}")
  set_property(GLOBAL PROPERTY LAYER_ALLOWED_${target} "${C_ALLOWED}")
endfunction()

function(write_layer_include_lists)
  get_property(targets GLOBAL PROPERTY LAYER_TARGETS)
  set(folders "")
  foreach(target IN LISTS targets)
    get_property(folder GLOBAL PROPERTY LAYER_FOLDER_${target})
    list(APPEND folders "${target}=${folder}")
  endforeach()
  foreach(target IN LISTS targets)
    get_property(folder GLOBAL PROPERTY LAYER_FOLDER_${target})
    get_property(files GLOBAL PROPERTY LAYER_FILES_${target})
    get_property(allowed GLOBAL PROPERTY LAYER_ALLOWED_${target})
    set(content "set(LAYER \"${target}\")\nset(LAYER_FOLDER \"${folder}\")\n")
    string(APPEND content "set(LAYER_FILES \"${files}\")\n")
    string(APPEND content "set(ALLOWED \"${allowed}\")\n")
    string(APPEND content "set(FOLDERS \"${folders}\")\n")
    string(APPEND content "set(SOURCE_ROOT \"${CMAKE_SOURCE_DIR}\")\n")
    # Written only when it changes, so that a configuration alone checks nothing again.
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/layers/${target}.cmake" CONTENT "${content}" @ONLY)
  endforeach()
endfunction()
