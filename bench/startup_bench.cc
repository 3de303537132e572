// What a start costs: a run that ends at its first prompt, against process creation alone (an
// empty program) and against an empty program that loads the math library as the programs must,
// each started with posix_spawn and waited for.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/compare.h"

extern char** environ;

namespace {

std::string input_path;  // "n", then a zero set: the run ends at its first prompt

// Starts program with input_path as standard input and the output thrown away; true when it
// ended with status 0.
bool spawn_and_wait(const char* program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  int err = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;  // a signal to the benchmark is no reason to stop waiting
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void bench_start(benchmark::State& state, const char* program) {
  for (auto _ : state) {
    if (!spawn_and_wait(program)) {
      state.SkipWithError("the program did not end with status 0");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

struct program {
  const char* name;
  const char* path;
};

const program programs[] = {
    {"start/beamtrio", BEAMTRIO_PATH},
    {"start/beamnull", BEAMNULL_PATH},
};

}  // namespace

int main(int argc, char** argv) {
  char path[] = "/tmp/startup_bench_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0 || write(fd, "n\n0 0 0\n", 8) != 8) {
    std::perror("startup_bench: input file");
    return 1;
  }
  close(fd);
  input_path = path;

  std::vector<bench::pairing> pairings;
  benchmark::RegisterBenchmark("start/empty_program", bench_start, EMPTY_PROGRAM_PATH)
      ->UseRealTime();
  benchmark::RegisterBenchmark("start/empty_with_libm", bench_start, EMPTY_WITH_LIBM_PATH)
      ->UseRealTime();
  for (const program& p : programs) {
    benchmark::RegisterBenchmark(p.name, bench_start, p.path)->UseRealTime();
    pairings.push_back({p.name, "start/empty_program", true});
    pairings.push_back({p.name, "start/empty_with_libm", true});
  }
  int status = bench::run_and_compare(argc, argv, pairings);
  unlink(path);
  return status;
}
