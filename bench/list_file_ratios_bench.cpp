// Reading and saving a start-up list, and single profile reads and writes,
// against their peers and floors in one interleaved run: inih, GLib's GKeyFile
// and QSettings building the same entries, one read() and a line count, and a
// write, fsync and rename of the same bytes. The list is the program's own save
// of 32,767 entries. The first read is timed again in a fresh process, as a
// start reads the list, beside a fresh process's read() and line count and
// GKeyFile's load, with the extra peak memory it takes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <INIReader.h>
#include <glib.h>
#include <QSettings>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startlist/profile_keys.h"
#include "app/startlist/startup_file.h"
#include "bench/bench_list.h"
#include "bench/child_process.h"
#include "bench/failing_dialogs.h"
#include "bench/process_figures.h"
#include "bench/ratio_report.h"
#include "bench/temp_folder.h"
#include "platform/dos/dos_paths.h"
#include "platform/profile/profile.h"
#include "platform/system/windows_directory.h"

namespace kavelto {
namespace {

namespace fs = std::filesystem;
using bench::StateWithEntries;

constexpr int kSmall = 1000;
constexpr int kLarge = kMaxEntries;

// The bench's Windows directory with the saved lists, removed at exit.
class Fixture {
 public:
  Fixture() {
    FailingDialogs dialogs;
    for (const int count : {kSmall, kLarge}) {
      ProgramState state = StateWithEntries(count, ListName(count));
      SaveStartupFile(state, dialogs);
    }
    fs::create_directory_symlink(folder(), linkedFolder());
    if (!platform::MapDrive(kLinkedDrive, linkedFolder().string()))
      throw std::runtime_error("cannot map the linked folder");
  }

  // The folder again, through a symbolic link, and a drive for it.
  static constexpr char kLinkedDrive = 'L';
  fs::path linkedFolder() const { return folder() / "link"; }

  static std::string ListName(int count) { return "list" + std::to_string(count) + ".stp"; }
  std::string ListPath(int count) const { return (windows_.host() / ListName(count)).string(); }
  const fs::path& folder() const { return windows_.host(); }

 private:
  bench::BenchWindowsDir windows_;
};

const Fixture& TheFixture() {
  static const Fixture fixture;
  return fixture;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A reader must find the list changed on disk, as at start-up.
void Touch(const std::string& path) { utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }

std::string Key(int i) { return "File" + std::to_string(i); }

void BM_ReadFloor(benchmark::State& state) {
  const std::string path = TheFixture().ListPath(static_cast<int>(state.range(0)));
  std::string buffer(FileBytes(path).size() + 1, '\0');
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    close(fd);
    benchmark::DoNotOptimize(std::count(buffer.data(), buffer.data() + std::max<ssize_t>(got, 0), '\n'));
  }
}

void BM_ReadStartupFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = TheFixture().ListPath(count);
  for (auto _ : state) {
    state.PauseTiming();
    Touch(path);
    ProgramState program = StateWithEntries(0, Fixture::ListName(count));
    state.ResumeTiming();
    ReadStartupFile(program);
    if (program.list.Count() != count) state.SkipWithError("the list did not load whole");
  }
}

// inih's C++ reader, then the same entries as ReadStartupFile builds them.
void BM_Inih(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = TheFixture().ListPath(count);
  for (auto _ : state) {
    const INIReader reader(path);
    std::vector<ProgramEntry> entries;
    for (int i = 0;; ++i) {
      const std::string key = Key(i);
      ProgramEntry entry;
      entry.ProgramDescription = reader.Get("ProgramDescription", key, "Erreur");
      if (entry.ProgramDescription == "Erreur") break;
      entry.ProgramPath = reader.Get("ProgramPath", key, "");
      entry.ProgramActive = reader.Get("ProgramActive", key, "");
      entry.ProgramStart = reader.Get("ProgramStart", key, "");
      entry.WorkingDirectory = reader.Get("Working Directory", key, "");
      entries.push_back(std::move(entry));
    }
    if (static_cast<int>(entries.size()) != count) state.SkipWithError("inih did not read the list whole");
  }
}

// GKeyFile's load, then the same entries; its raw values, since it would read
// the backslashes of a DOS path as escapes.
int GKeyFileEntries(const std::string& path) {
  GKeyFile* file = g_key_file_new();
  int read = -1;
  if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    const auto value = [file](const char* section, const std::string& key) {
      gchar* text = g_key_file_get_value(file, section, key.c_str(), nullptr);
      std::string copy = text ? text : "";
      g_free(text);
      return copy;
    };
    std::vector<ProgramEntry> entries;
    for (int i = 0;; ++i) {
      const std::string key = Key(i);
      if (!g_key_file_has_key(file, "ProgramDescription", key.c_str(), nullptr)) break;
      entries.push_back({value("ProgramDescription", key), value("ProgramPath", key),
                         value("ProgramActive", key), value("ProgramStart", key),
                         value("Working Directory", key)});
    }
    read = static_cast<int>(entries.size());
  }
  g_key_file_free(file);
  return read;
}

void BM_GKeyFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = TheFixture().ListPath(count);
  for (auto _ : state) {
    if (GKeyFileEntries(path) != count) state.SkipWithError("GKeyFile did not read the list whole");
  }
}

void BM_QSettings(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QString path = QString::fromStdString(TheFixture().ListPath(count));
  const auto text = [](const QSettings& settings, const QString& key) {
    return settings.value(key).toString().toStdString();
  };
  for (auto _ : state) {
    const QSettings settings(path, QSettings::IniFormat);
    std::vector<ProgramEntry> entries;
    for (int i = 0;; ++i) {
      const QString key = QStringLiteral("File%1").arg(i);
      if (!settings.contains(QStringLiteral("ProgramDescription/") + key)) break;
      entries.push_back({text(settings, QStringLiteral("ProgramDescription/") + key),
                         text(settings, QStringLiteral("ProgramPath/") + key),
                         text(settings, QStringLiteral("ProgramActive/") + key),
                         text(settings, QStringLiteral("ProgramStart/") + key),
                         text(settings, QStringLiteral("Working Directory/") + key)});
    }
    if (static_cast<int>(entries.size()) != count)
      state.SkipWithError("QSettings did not read the list whole");
  }
}

// What any crash-safe save of the bytes costs: a temporary file written and
// flushed, renamed over the list, and the folder flushed so that the rename
// outlasts a crash.
void BM_WriteFloor(benchmark::State& state) {
  const std::string path = TheFixture().ListPath(static_cast<int>(state.range(0)));
  const std::string bytes = FileBytes(path);
  const std::string floorPath = (TheFixture().folder() / "floor.stp").string();
  const std::string temporary = floorPath + ".new";
  for (auto _ : state) {
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      state.SkipWithError("write failed");
    fsync(fd);
    close(fd);
    rename(temporary.c_str(), floorPath.c_str());
    const int folder = open(TheFixture().folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fsync(folder);
    close(folder);
  }
}

void BM_SaveStartupFile(benchmark::State& state) {
  TheFixture();  // saves into the bench's own Windows directory, never the user's
  const int count = static_cast<int>(state.range(0));
  ProgramState program = StateWithEntries(count, "saved" + std::to_string(count) + ".stp");
  // A list an earlier repetition left was not read by this one, and a save
  // would ask before replacing it.
  std::filesystem::remove(*platform::DosPathToHost(program.CurrentStartupFile));
  FailingDialogs dialogs;
  for (auto _ : state) SaveStartupFile(program, dialogs);
}

// One stat of the file: what a read of an unchanged file would cost at least
// if it had to take the file's status to know it unchanged.
void BM_StatFloor(benchmark::State& state) {
  const std::string path = TheFixture().ListPath(kLarge);
  struct stat status {};
  for (auto _ : state) benchmark::DoNotOptimize(stat(path.c_str(), &status));
}

// As the program reads a start-up file: by its full DOS path.
void BM_GetPrivateProfileString(benchmark::State& state) {
  TheFixture();
  const std::string name = WindowsDirectoryFile(platform::GetWindowsDirectory(), Fixture::ListName(kLarge));
  std::vector<std::string> keys;
  for (int i = 0; i < 1024; ++i) keys.push_back(Key(i * 31));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::GetPrivateProfileString("ProgramPath", keys[i++ & 1023], "Erreur",
                                                               kProfileBufferSize, name));
  }
}

// One key of the large list read over and over from the file of that name,
// which the first read must find.
void TimeReadsOfOneKey(benchmark::State& state, const std::string& name) {
  const auto read = [&name] {
    return platform::GetPrivateProfileString("ProgramPath", "File100", "Erreur", kProfileBufferSize, name);
  };
  if (read() == "Erreur") state.SkipWithError(("the list was not found as " + name).c_str());
  for (auto _ : state) benchmark::DoNotOptimize(read());
}

// A path through a symbolic link is not watched: each read takes one stat.
void BM_StatThroughLink(benchmark::State& state) {
  const std::string path = (TheFixture().linkedFolder() / Fixture::ListName(kLarge)).string();
  struct stat status {};
  for (auto _ : state) benchmark::DoNotOptimize(stat(path.c_str(), &status));
}

void BM_GetPrivateProfileString_ThroughLink(benchmark::State& state) {
  TheFixture();
  TimeReadsOfOneKey(state, std::string(1, Fixture::kLinkedDrive) + ":\\" + Fixture::ListName(kLarge));
}

// A bare name, a file of the Windows directory, is looked for afresh each time.
void BM_GetPrivateProfileString_BareName(benchmark::State& state) {
  TheFixture();
  TimeReadsOfOneKey(state, Fixture::ListName(kLarge));
}

void BM_WritePrivateProfileString(benchmark::State& state) {
  const std::string name = "written.stp";
  fs::copy_file(TheFixture().ListPath(kLarge), TheFixture().folder() / name,
                fs::copy_options::overwrite_existing);
  int flip = 0;
  for (auto _ : state) {
    if (!platform::WritePrivateProfileString("ProgramActive", "File100", ++flip % 2 ? "On" : "Off", name))
      state.SkipWithError("write failed");
  }
}

// The first read in a fresh process: what a start costs. The child times the
// read alone and reports it with the peak memory it added.
constexpr const char* kFreshArgument = "--fresh";

struct FreshFigures {
  double seconds = -1;
  long extraPeakKb = -1;
};

// The child's side: one read of the list of count entries by what, printed as
// "seconds extra-peak-kB".
int FreshRead(const std::string& what, int count) {
  // The parent's Windows directory, which it handed down as $KAVELTO_WINDIR.
  const std::string path = (fs::path(std::getenv("KAVELTO_WINDIR")) / Fixture::ListName(count)).string();
  ProgramState program = StateWithEntries(0, Fixture::ListName(count));
  std::string buffer;
  const bench::OwnResident before = bench::OwnResidentMemory();
  const auto start = std::chrono::steady_clock::now();
  long got = -1;
  if (what == "kavelto") {
    ReadStartupFile(program);
    got = program.list.Count();
  } else if (what == "gkeyfile") {
    got = GKeyFileEntries(path);
  } else {
    // The floor: the file's bytes in one read() into a buffer of their size, and a line count.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    fstat(fd, &status);
    buffer.resize(static_cast<std::size_t>(status.st_size) + 1);
    const ssize_t size = read(fd, buffer.data(), buffer.size());
    close(fd);
    if (std::count(buffer.data(), buffer.data() + std::max<ssize_t>(size, 0), '\n') > 0) got = count;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bench::OwnResident after = bench::OwnResidentMemory();
  if (got != count) return 1;
  std::printf("%.9f %ld\n", seconds, after.peakKb - before.nowKb);
  return 0;
}

FreshFigures FreshReadIn(const std::string& what, int count) {
  const std::string text = bench::OutputOfSelf({kFreshArgument, what, std::to_string(count)});
  FreshFigures figures;
  if (std::sscanf(text.c_str(), "%lf %ld", &figures.seconds, &figures.extraPeakKb) != 2) return {};
  return figures;
}

// The extra peak memory of each fresh read, by what read.
std::map<std::string, std::vector<long>>& FreshPeaks() {
  static std::map<std::string, std::vector<long>> peaks;
  return peaks;
}

void TimeFreshRead(benchmark::State& state, const std::string& what) {
  TheFixture();
  for (auto _ : state) {
    const FreshFigures figures = FreshReadIn(what, static_cast<int>(state.range(0)));
    if (figures.seconds < 0) {
      state.SkipWithError("the fresh process did not read the list whole");
      break;
    }
    state.SetIterationTime(figures.seconds);
    FreshPeaks()[what].push_back(figures.extraPeakKb);
  }
}

void BM_FreshReadStartupFile(benchmark::State& state) { TimeFreshRead(state, "kavelto"); }
void BM_FreshReadFloor(benchmark::State& state) { TimeFreshRead(state, "floor"); }
void BM_FreshGKeyFile(benchmark::State& state) { TimeFreshRead(state, "gkeyfile"); }

long Median(std::vector<long> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The extra peak memory of the first read against the file's size.
void PrintFreshPeaks() {
  const double fileKb = static_cast<double>(fs::file_size(TheFixture().ListPath(kLarge))) / 1024;
  std::printf("\n%-58s %12s %12s %9s %8s\n", "first read in a fresh process, 32,767 entries", "peak kB",
              "file kB", "ratio", "goal");
  for (const char* what : {"kavelto", "gkeyfile", "floor"}) {
    const long peak = Median(FreshPeaks()[what]);
    const std::string task = std::string("extra peak memory, ") + what;
    const double ratio = peak / fileKb;
    std::printf("%-58s %12ld %12.0f %8.2fx %7.2fx %s\n", task.c_str(), peak, fileKb, ratio, 2.0,
                peak >= 0 && ratio <= 2.0 ? "ok" : "MISSED");
  }
}

void Fresh(benchmark::internal::Benchmark* bench) {
  bench->Arg(kLarge)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(15)
      ->ReportAggregatesOnly();
}

void Repeated(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly()->MinTime(0.2);
}

BENCHMARK(BM_ReadFloor)->Arg(kLarge)->Apply(Repeated);
BENCHMARK(BM_ReadStartupFile)->Arg(kSmall)->Arg(kLarge)->Apply(Repeated);
BENCHMARK(BM_Inih)->Arg(kLarge)->Apply(Repeated);
BENCHMARK(BM_QSettings)->Arg(kLarge)->Apply(Repeated);
BENCHMARK(BM_GKeyFile)->Arg(kLarge)->Apply(Repeated);
BENCHMARK(BM_FreshReadStartupFile)->Apply(Fresh);
BENCHMARK(BM_FreshReadFloor)->Apply(Fresh);
BENCHMARK(BM_FreshGKeyFile)->Apply(Fresh);
BENCHMARK(BM_WriteFloor)->Arg(kLarge)->Apply(Repeated);
BENCHMARK(BM_SaveStartupFile)->Arg(kLarge)->Apply(Repeated);
BENCHMARK(BM_WritePrivateProfileString)->Apply(Repeated);
BENCHMARK(BM_StatFloor)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GetPrivateProfileString)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GetPrivateProfileString_BareName)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_StatThroughLink)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GetPrivateProfileString_ThroughLink)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace kavelto

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kavelto::kFreshArgument) == 0)
    return kavelto::FreshRead(argv[2], std::stoi(argv[3]));
  using kavelto::bench::Ratio;
  const std::string large = "/" + std::to_string(kavelto::kLarge);
  const std::string small = "/" + std::to_string(kavelto::kSmall);
  const int status = kavelto::bench::RunInterleaved(
      argc, argv,
      {
          Ratio{"ReadStartupFile 32,767 entries / GKeyFile", "BM_ReadStartupFile" + large,
                "BM_GKeyFile" + large, 1.0},
          Ratio{"first read, fresh process / fresh read() + line count", "BM_FreshReadStartupFile" + large,
                "BM_FreshReadFloor" + large, 3.0},
          Ratio{"first read, fresh process / fresh GKeyFile", "BM_FreshReadStartupFile" + large,
                "BM_FreshGKeyFile" + large, 1.0},
          Ratio{"ReadStartupFile 32,767 entries / inih", "BM_ReadStartupFile" + large, "BM_Inih" + large,
                1.0},
          Ratio{"ReadStartupFile 32,767 entries / QSettings", "BM_ReadStartupFile" + large,
                "BM_QSettings" + large, 1.0},
          Ratio{"ReadStartupFile 32,767 entries / read() + line count", "BM_ReadStartupFile" + large,
                "BM_ReadFloor" + large, 10.0},
          Ratio{"ReadStartupFile per entry, 32,767 / 1,000 entries", "BM_ReadStartupFile" + large,
                "BM_ReadStartupFile" + small, 1.5, kavelto::kLarge, kavelto::kSmall},
          Ratio{"SaveStartupFile 32,767 entries / write+fsync+rename+fsync", "BM_SaveStartupFile" + large,
                "BM_WriteFloor" + large, 1.5},
          Ratio{"WritePrivateProfileString, one key / write+fsync+rename+fsync",
                "BM_WritePrivateProfileString", "BM_WriteFloor" + large, 1.5},
          Ratio{"GetPrivateProfileString of an unchanged file, full path", "BM_GetPrivateProfileString", "",
                1e-6},
          Ratio{"GetPrivateProfileString of an unchanged file, bare name",
                "BM_GetPrivateProfileString_BareName", "", 1e-6},
          // A read of an unchanged file takes no stat: it polls for changes.
          Ratio{"GetPrivateProfileString, full path / one stat of the file", "BM_GetPrivateProfileString",
                "BM_StatFloor", 1.0},
          Ratio{"GetPrivateProfileString through a symbolic link / one stat",
                "BM_GetPrivateProfileString_ThroughLink", "BM_StatThroughLink", 2.0},
      });
  kavelto::PrintFreshPeaks();
  return status;
}
