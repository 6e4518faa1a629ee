#pragma once
// The memory limit every fuzz entry runs with. libFuzzer reads its flags
// after LLVMFuzzerInitialize, so the limit is added to the command line there
// unless the command line sets one; the replay programs of the normal build
// call it too and get the limit as a cap on their data segment.
// Include in exactly one file of each entry.

#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VEX_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEX_FUZZ_ASAN 1
#endif
#endif

namespace fuzzmodel {

// A hostile input must be refused or read well within this; past it the
// input is a finding (libFuzzer writes it out as an out-of-memory crash).
constexpr int kMemoryLimitMb = 2048;

// Caps the data segment (heap and anonymous mappings), so that an
// allocation past the limit fails instead of taking the machine's memory.
// The address sanitizer reserves terabytes of shadow memory up front: there
// its allocator enforces -malloc_limit_mb instead.
inline void limitMemory()
{
#ifndef VEX_FUZZ_ASAN
  const rlim_t bytes = rlim_t(kMemoryLimitMb) << 20;
  rlimit limit{};
  if (getrlimit(RLIMIT_DATA, &limit) == 0 && (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > bytes)) {
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_DATA, &limit);
  }
#endif
}

} // namespace fuzzmodel

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  fuzzmodel::limitMemory();
  static std::vector<char*> args;
  static char rssFlag[32];
  static char mallocFlag[32];
  bool rssGiven = false, mallocGiven = false;
  for (int i = 0; i < *argc; ++i) {
    rssGiven = rssGiven || std::strncmp((*argv)[i], "-rss_limit_mb=", 14) == 0;
    mallocGiven = mallocGiven || std::strncmp((*argv)[i], "-malloc_limit_mb=", 17) == 0;
  }
  args.assign(*argv, *argv + *argc);
  if (!rssGiven) {
    std::snprintf(rssFlag, sizeof rssFlag, "-rss_limit_mb=%d", fuzzmodel::kMemoryLimitMb);
    args.push_back(rssFlag);
  }
  if (!mallocGiven) {
    std::snprintf(mallocFlag, sizeof mallocFlag, "-malloc_limit_mb=%d", fuzzmodel::kMemoryLimitMb);
    args.push_back(mallocFlag);
  }
  args.push_back(nullptr);
  *argc = int(args.size()) - 1;
  *argv = args.data();
  return 0;
}
