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

# kavelto_layer(name folder LINKS lower layers...): a plain (Qt-free) layer.
function(kavelto_layer name folder)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  add_library(${name} STATIC)
  kavelto_include_root(${name} ${folder})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()
