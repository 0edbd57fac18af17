# The layers and the platform's folders come from one table, cmake/layers.txt:
# each row's folder, target and the folders it builds on. Read once here, into
# KAVELTO_LAYER_FOLDER_<target>, KAVELTO_LAYER_TARGET_<folder> and
# KAVELTO_LAYER_BELOW_<folder> (folders as C identifiers).
set(KAVELTO_LAYERS_FILE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KAVELTO_LAYERS_FILE})
file(STRINGS ${KAVELTO_LAYERS_FILE} kavelto_layer_rows REGEX "^[^#]")
foreach(row IN LISTS kavelto_layer_rows)
  string(REGEX MATCHALL "[^ \t]+" fields "${row}")
  list(LENGTH fields field_count)
  if(field_count LESS 2)
    continue()
  endif()
  list(POP_FRONT fields folder target)
  string(MAKE_C_IDENTIFIER ${folder} id)
  set(KAVELTO_LAYER_TARGET_${id} ${target})
  set(KAVELTO_LAYER_BELOW_${id} ${fields})
  if(NOT target STREQUAL "-")
    set(KAVELTO_LAYER_FOLDER_${target} ${folder})
  endif()
endforeach()
unset(kavelto_layer_rows)

# Each layer sees only its own folder and the folders of the layers it links:
# kavelto_include_root gives a target an include root that holds one folder of
# the source tree (as a link), so "app/launch/x.h" resolves only in targets that
# link kavelto_launch. An upward or sideways include then fails to compile.
function(kavelto_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  if(ARGN)
    target_include_directories(${target} ${ARGN} ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The targets of the folders that folder builds on; a folder that is part of a
# target around it ("-") hands on the targets it builds on.
function(kavelto_targets_below folder out)
  string(MAKE_C_IDENTIFIER ${folder} id)
  set(targets)
  foreach(below IN LISTS KAVELTO_LAYER_BELOW_${id})
    string(MAKE_C_IDENTIFIER ${below} below_id)
    if(NOT DEFINED KAVELTO_LAYER_TARGET_${below_id})
      message(FATAL_ERROR "${folder} builds on ${below}, which is no row of ${KAVELTO_LAYERS_FILE}")
    elseif(KAVELTO_LAYER_TARGET_${below_id} STREQUAL "-")
      kavelto_targets_below(${below} handed_on)
      list(APPEND targets ${handed_on})
    else()
      list(APPEND targets ${KAVELTO_LAYER_TARGET_${below_id}})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# kavelto_layer_rules(target [PRIVATE|INTERFACE] [HEADERS]): gives a target of
# the table the include root of its folder and links it (PUBLIC unless told) to
# the targets of the folders it builds on; with HEADERS it takes their headers
# only and links nothing.
function(kavelto_layer_rules target)
  cmake_parse_arguments(L "PRIVATE;INTERFACE;HEADERS" "" "" ${ARGN})
  set(folder ${KAVELTO_LAYER_FOLDER_${target}})
  if(NOT folder)
    message(FATAL_ERROR "${target} is no target of ${KAVELTO_LAYERS_FILE}")
  endif()
  set(scope PUBLIC)
  if(L_PRIVATE)
    set(scope PRIVATE)
  elseif(L_INTERFACE)
    set(scope INTERFACE)
  endif()
  kavelto_include_root(${target} ${folder} ${scope})
  kavelto_targets_below(${folder} below)
  if(L_HEADERS)
    foreach(lower IN LISTS below)
      target_include_directories(${target} ${scope} $<TARGET_PROPERTY:${lower},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
  else()
    target_link_libraries(${target} ${scope} ${below})
  endif()
endfunction()

# kavelto_layer(target): the plain (Qt-free) static library of a row of the table.
function(kavelto_layer target)
  add_library(${target} STATIC)
  kavelto_layer_rules(${target})
endfunction()
