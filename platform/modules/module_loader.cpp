#include "platform/modules/module_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/base/state_resets.h"
#include "platform/dos/conventional_memory.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/modules/segment_lock.h"

namespace platform {

// A record in the table stands for one dlopen reference, whatever usage says. The definition lies
// in the library's own memory, so it must not be read after dlclose.
struct LoadedModule {
  void* host;
  const ModuleDefinition* definition;
  int usage;
};

namespace {

constexpr KernelImports kKernel{DOS3Call, Int31, GlobalDosAlloc, GlobalDosFree, SelectorBlock, UnlockSegment};

struct Modules {
  std::recursive_mutex mutex;  // a LibMain may load further libraries
  std::map<void*, std::unique_ptr<LoadedModule>> byHostHandle;
};

Modules& TheModules() {
  static Modules modules;
  return modules;
}

// The host file of a library's Windows name: NAME.DLL is libNAME.so, in the
// named folder or else in the program's own.
std::optional<std::string> HostFileOf(std::string_view fileName) {
  // A colon ends the folder too: C:FOO.DLL splits into C: and FOO.DLL, which gives C:libFOO.so.
  const auto folderEnd = fileName.find_last_of("\\/:");
  const std::string folder = folderEnd == std::string_view::npos
                                 ? ExecutableDirectory() + "\\"
                                 : std::string(fileName.substr(0, folderEnd + 1));
  if (folder == "\\") return std::nullopt;  // no DOS path names the program's folder
  std::string_view name = fileName.substr(folderEnd == std::string_view::npos ? 0 : folderEnd + 1);
  if (name.size() > 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".dll")) {
    name.remove_suffix(4);
  }
  if (name.empty()) return std::nullopt;
  return DosPathToHost(folder + "lib" + std::string(name) + ".so");
}

LoadedLibrary Failure(LoadLibraryError error, std::string reason) {
  return LoadedLibrary{nullptr, error, std::move(reason)};
}

// Compares handles only, so a stale or made-up handle is never followed.
bool IsLoaded(const Modules& modules, HINSTANCE module) {
  return std::any_of(modules.byHostHandle.begin(), modules.byHostHandle.end(),
                     [module](const auto& entry) { return entry.second.get() == module; });
}

}  // namespace

LoadedLibrary LoadLibrary(std::string_view fileName) {
  const auto hostFile = HostFileOf(fileName);
  std::error_code error;
  // With the error argument, a file system error makes the test false instead of throwing.
  if (!hostFile || !std::filesystem::is_regular_file(*hostFile, error)) {
    return Failure(LoadLibraryError::FileNotFound, std::string(fileName) + " not found");
  }
  // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
  // keeps the library's symbols from serving libraries loaded later.
  void* host = dlopen(hostFile->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!host) return Failure(LoadLibraryError::InvalidModule, dlerror());

  Modules& modules = TheModules();
  std::lock_guard lock(modules.mutex);
  // dlopen returns the same handle for a library that is already open and adds a reference, so a
  // repeated load is recognised by its handle and libMain does not run again.
  if (auto known = modules.byHostHandle.find(host); known != modules.byHostHandle.end()) {
    dlclose(host);  // the module keeps the host's first reference
    ++known->second->usage;
    return LoadedLibrary{known->second.get(), LoadLibraryError::None, {}};
  }
  const auto* definition = static_cast<const ModuleDefinition*>(dlsym(host, kModuleDefinitionSymbol));
  if (!definition) {
    dlclose(host);
    return Failure(LoadLibraryError::InvalidModule, *hostFile + " is not a module");
  }
  auto module = std::make_unique<LoadedModule>(LoadedModule{host, definition, 1});
  *definition->imports = &kKernel;
  if (definition->libMain(module.get(), 0, definition->heapSize, "") == 0) {
    // The text is copied before dlclose, because moduleName points into the library.
    std::string reason = std::string(definition->moduleName) + " refused to start";
    dlclose(host);
    return Failure(LoadLibraryError::InitializationFailed, std::move(reason));
  }
  // Taken before the move empties the pointer; the record itself stays at the same address.
  HINSTANCE handle = module.get();
  modules.byHostHandle.emplace(host, std::move(module));
  return LoadedLibrary{handle, LoadLibraryError::None, {}};
}

void FreeLibrary(HINSTANCE module) {
  Modules& modules = TheModules();
  std::lock_guard lock(modules.mutex);
  // The count drops only for a handle found in the table. From 2 it goes to 1 and the library
  // stays; from 1 it goes to 0 and the unloading follows.
  if (!IsLoaded(modules, module) || --module->usage > 0) return;
  // Copied out first, since erase destroys the record that holds it.
  void* host = module->host;
  modules.byHostHandle.erase(host);
  dlclose(host);
}

void FreeAllLibraries() {
  Modules& modules = TheModules();
  std::lock_guard lock(modules.mutex);
  for (const auto& [host, module] : modules.byHostHandle) dlclose(host);
  modules.byHostHandle.clear();
}
const StateReset kLibrariesReset(&FreeAllLibraries);

namespace {

// Serves both lookups: the first export that matches wins, and an unknown handle or no match gives
// null. The lock covers the search only, so the caller must keep the module loaded while it uses
// the address.
template <typename Matches>
FARPROC FindExport(HINSTANCE module, Matches matches) {
  Modules& modules = TheModules();
  std::lock_guard lock(modules.mutex);
  if (!IsLoaded(modules, module)) return nullptr;
  const auto exports = module->definition->exports;
  const auto found = std::find_if(exports.begin(), exports.end(), matches);
  return found == exports.end() ? nullptr : found->address;
}

bool SameAsciiName(std::string_view a, std::string_view b) {
  // Given both ends, std::equal also compares lengths, so a mere prefix does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

FARPROC GetProcAddress(HINSTANCE module, std::uint16_t ordinal) {
  return FindExport(module, [ordinal](const ModuleExport& e) { return e.ordinal == ordinal; });
}

FARPROC GetProcAddress(HINSTANCE module, std::string_view name) {
  // An export may have a null name; it is skipped here and can still be found by ordinal.
  return FindExport(module, [name](const ModuleExport& e) { return e.name && SameAsciiName(e.name, name); });
}

}  // namespace platform
