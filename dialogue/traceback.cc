#include "dialogue/traceback.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <unwind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fields/bytes.h"

namespace dialogue {

namespace {

constexpr int max_rows = 20;

// The return addresses of the active frames, innermost first, gathered by the unwinder that is
// linked into the program. glibc's backtrace() would first have to load libgcc_s, which fails when
// no descriptor is left, as when the report file could not be opened for that very reason.
struct Frames {
  void** pc;
  int count;
  int room;
};

_Unwind_Reason_Code take_frame(_Unwind_Context* context, void* arg) {
  Frames* frames = static_cast<Frames*>(arg);
  _Unwind_Ptr pc = _Unwind_GetIP(context);
  // The outermost frame has no return address.
  if (frames->count == frames->room || pc == 0) return _URC_END_OF_STACK;
  frames->pc[frames->count++] = reinterpret_cast<void*>(pc);
  return _URC_NO_REASON;
}

const char* base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The routine's plain name: demangled, without namespace or parameter list.
void routine_name(const char* symbol, char* out, std::size_t room) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
  const char* name = status == 0 && demangled ? demangled : symbol;
  std::size_t end = std::strlen(name);
  int depth = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (name[i] == '(' && depth == 0) {
      end = i;
      break;
    }
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i + 1 < end; ++i)
    if (name[i] == ':' && name[i + 1] == ':') begin = i + 2;
  std::size_t n = end - begin < room - 1 ? end - begin : room - 1;
  std::memcpy(out, name + begin, n);
  out[n] = '\0';
  std::free(demangled);
}

}  // namespace

int append_traceback(char* out, int used, int room) {
  fields::BoundedText text{out, used, room};
  text.add_left("Image", 19);
  text.add_left("PC", 10);
  text.add_left("Routine", 19);
  text.add_left("Line", 12);
  text.add_left("Source", 19);
  text.add("\n");

  void* frames[max_rows + 1];
  Frames walk{frames, 0, max_rows + 1};
  _Unwind_Backtrace(take_frame, &walk);
  int count = walk.count;
  // Frame 0 is this function itself.
  for (int i = 1; i < count; ++i) {
    // A return address points after the call; one byte back lies within the calling line.
    std::uintptr_t address = reinterpret_cast<std::uintptr_t>(frames[i]) - 1;
    Dl_info info{};
    const char* image = "Unknown";
    char routine[256] = "Unknown";
    std::uintptr_t pc = address;
    if (::dladdr(reinterpret_cast<void*>(address), &info)) {
      if (info.dli_fname && *info.dli_fname) image = base_name(info.dli_fname);
      pc = address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
      if (info.dli_sname) routine_name(info.dli_sname, routine, sizeof routine);
    }
    char hex[32];
    std::snprintf(hex, sizeof hex, "%08lX", static_cast<unsigned long>(pc));
    text.add_left(image, 17);
    text.add("  ");
    text.add(hex);
    text.add("  ");
    text.add_left(routine, 17);
    text.add("     Unknown  Unknown\n");
  }
  return text.used;
}

}  // namespace dialogue
