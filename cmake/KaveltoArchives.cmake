# kavelto_archive(name module library): an imported target `name` that links
# the static archive of `library` (as in lib<library>.a) of the pkg-config
# module, with the module's include folders. For libraries the program calls
# only on some user action: from the archive, only the functions it uses are in
# the program, and nothing of the library is mapped, relocated or initialised
# when the program starts. Libraries the archive itself calls are linked by
# their own targets.
function(kavelto_archive name module library)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(${name}_module REQUIRED ${module})
  find_library(${name}_ARCHIVE NAMES lib${library}.a HINTS ${${name}_module_LIBRARY_DIRS} REQUIRED)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION ${${name}_ARCHIVE}
    INTERFACE_INCLUDE_DIRECTORIES "${${name}_module_INCLUDE_DIRS}")
endfunction()
