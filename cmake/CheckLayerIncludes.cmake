# Run by the build (cmake -P) before a game layer's library is compiled: reads
# every include line of the layer's files and fails, naming each offending
# line, when one reaches a folder the layer does not build on. What a layer
# builds on is written once, in game/CMakeLists.txt; the list file this script
# reads is generated from it (see game_layer there).
#
#   -D LIST=<layer list file>  sets LAYER, LAYER_FOLDER, LAYER_FILES, ALLOWED,
#                              FOLDERS ("name=folder" for every game layer and
#                              engine module) and SOURCE_ROOT
#   -D STAMP=<file>            written when every include is allowed
cmake_minimum_required(VERSION 3.25)
include("${LIST}")

# The layer a checkout-relative path belongs to: the deepest folder that
# matches, so that game/combat/view/X.h is the view's and not the rules'.
function(layer_of path out)
  set(best "")
  set(best_length 0)
  foreach(entry IN LISTS FOLDERS)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} name)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${entry}" ${start} -1 folder)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER best_length)
      set(best "${name}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The line number of a line of the file, for the report.
function(line_number file line out)
  file(READ "${file}" content)
  string(FIND "${content}" "${line}" position)
  string(SUBSTRING "${content}" 0 ${position} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR number "${count} + 1")
  set(${out} ${number} PARENT_SCOPE)
endfunction()

set(failures "")
foreach(file IN LISTS LAYER_FILES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${file}")
  get_filename_component(dir "${file}" DIRECTORY)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    # A path written relative to the including file counts where it lands.
    if(EXISTS "${dir}/${target}" AND NOT target MATCHES "^(game|engine)/")
      cmake_path(SET landed NORMALIZE "${dir}/${target}")
      file(RELATIVE_PATH target "${SOURCE_ROOT}" "${landed}")
    else()
      cmake_path(SET target NORMALIZE "${target}")
    endif()
    if(NOT target MATCHES "^(game|engine|tools|tests|bench)/")
      continue()
    endif()
    layer_of("${target}" owner)
    if(owner STREQUAL "")
      set(owner "no layer of game/ or engine/")
    elseif(owner STREQUAL LAYER OR owner IN_LIST ALLOWED)
      continue()
    endif()
    line_number("${file}" "${line}" number)
    list(APPEND failures "${shown}:${number}: includes ${target}, which is in ${owner}")
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " report)
  string(REPLACE ";" ", " allowed "${ALLOWED}")
  message(FATAL_ERROR "The ${LAYER} layer (${LAYER_FOLDER}) includes what it does not build on:\n  ${report}\n"
    "It builds on: ${allowed} (declared in game/CMakeLists.txt).")
endif()
file(WRITE "${STAMP}" "")
